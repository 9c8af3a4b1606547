#pragma once

#include "base/Ref.h"
#include "velbric/core/NodeGroup.h"

namespace velbric::assets {
class Animation;
}
namespace units::shared {
class FallingOverlay;
}

namespace units::unit5::game::snow {

/// The confetti of the friendship game's final screen: 200 pieces, made once, each showing one
/// colour of the confetti picture. A start sends them all falling, most at once and the last
/// within 10 s, and a landed piece falls again within 3 s; a stop fades the layer out over 1 s
/// while the pieces on their way land. Owned by the final screen; the game calls `update` every
/// frame while it keeps the layer.
class Snow : public velbric::core::NodeGroup {
public:
    static constexpr int kPieces = 200;

    explicit Snow(const velbric::assets::Animation& confeti);

    /// Falling at full opacity, also after a stop.
    void start();
    /// Fades out over 1 s; nothing when not falling or already fading.
    void stop();
    void update(double elapsed);

    [[nodiscard]] bool falling() const { return _falling; }
    [[nodiscard]] shared::FallingOverlay& pieces() const { return *_pieces; }

private:
    base::Ref<shared::FallingOverlay> _pieces;
    bool _falling = false;
};

}  // namespace units::unit5::game::snow
