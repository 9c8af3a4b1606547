#pragma once

namespace units::unit0::exploration {
class ExplorationMap;
}
namespace units::unit0::exploration::ai {
class Coche01;
class Coche02;
}  // namespace units::unit0::exploration::ai

namespace units::unit0::exploration::animatics {

/// The town's two cars, which a cut-scene keeps off the road while its own vehicle drives there
/// and sends on their rounds again when it stops. Owned by its cut-scene.
class Traffic {
public:
    void find(ExplorationMap& map);
    /// The cars wait out of sight.
    void hold();
    /// Back to their rounds, each after its own wait.
    void release();

private:
    ai::Coche01* _coche01 = nullptr;
    ai::Coche02* _coche02 = nullptr;
};

}  // namespace units::unit0::exploration::animatics
