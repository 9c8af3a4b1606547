#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/Ref.h"
#include "units/unit12/rides/slidepractice/Alien.h"
#include "velbric/core/NodeGroup.h"

namespace units::unit12::rides::slidepractice {

class WaterSlide;

/// One of the practice's two ladders: the martians of its container, the first at the top. When
/// one leaves for the slide the others climb a step each. Owned by the practice scene.
class Ladder {
public:
    static constexpr double kClimbSeconds = 0.4;

    /// Takes the martians of `container` (its children "alien_<n>").
    void init(base::Ref<velbric::core::NodeGroup> container, WaterSlide& scene);
    /// The martian `number` has gone to the slide: the others move up.
    void recolocatedAliens(std::int32_t number);

    /// The martians still waiting, the first at the top.
    [[nodiscard]] const std::vector<Alien*>& waiting() const { return _aliens; }
    /// Martians still waiting.
    [[nodiscard]] std::int32_t getTotalAliens() const { return static_cast<std::int32_t>(_aliens.size()); }
    /// The martian a demonstration moves: the one at the top.
    [[nodiscard]] std::int32_t getNumAlien() const;
    /// The waiting martian of `node`, or none.
    [[nodiscard]] Alien* alienOf(const velbric::core::Node* node) const;
    [[nodiscard]] Alien* alien(std::int32_t number) const;
    [[nodiscard]] const base::Ref<velbric::core::NodeGroup>& container() const { return _container; }

private:
    base::Ref<velbric::core::NodeGroup> _container;
    std::vector<std::unique_ptr<Alien>> _all;
    std::vector<Alien*> _aliens;
    std::vector<velbric::display::Point> _steps;
};

}  // namespace units::unit12::rides::slidepractice
