/*
 * Cross-fades the basket's looks by tweening the alpha of matching children in the foreground and
 * background groups. It keeps no record of the current look, so a call fades from whatever alphas
 * it finds.
 */
#include "units/unit5/game/DropZone.h"

#include <array>

#include "tween/Juggler.h"
#include "units/unit5/game/Game.h"
#include "velbric/core/NodeGroup.h"

namespace units::unit5::game {

namespace {

constexpr double kFade = 0.3;

struct Look {
    std::string_view name;
    double alpha;
};
constexpr std::array kLooks{Look{"white", 0.6}, Look{"blue", 1}, Look{"green", 1}, Look{"red", 1}};

}  // namespace

void DropZone::showZone(std::string_view colour) const
{
    // These defaults serve an unknown colour: the white look, but at alpha 1 instead of 0.6.
    std::size_t shown = 0;
    double alpha = 1;
    for (std::size_t i = 0; i < kLooks.size(); ++i) {
        if (kLooks.at(i).name == colour) {
            shown = i;
            alpha = kLooks.at(i).alpha;
        }
    }
    auto& front = _game.zoneGroup(true);
    auto& back = _game.zoneGroup(false);
    for (int i = 0; i < front.nodeCount(); ++i) {
        const double to = static_cast<std::size_t>(i) == shown ? alpha : 0;
        tween::to(&front.getNodeAt(i), kFade, {.alpha = to});
        // The same index is used in both groups, so their children must match in number and in the
        // order of `kLooks`.
        tween::to(&back.getNodeAt(i), kFade, {.alpha = to});
    }
}

void DropZone::hideZones() const
{
    for (const bool front : {true, false}) {
        auto& group = _game.zoneGroup(front);
        for (int i = 0; i < group.nodeCount(); ++i) {
            tween::to(&group.getNodeAt(i), kFade, {.alpha = 0});
        }
    }
}

}  // namespace units::unit5::game
