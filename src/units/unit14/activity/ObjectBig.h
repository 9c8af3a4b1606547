#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/Object.h"
#include "base/Ref.h"
#include "units/unit14/activity/ActivityData.h"
#include "units/unit14/activity/ActivityDataLayouts.h"
#include "velbric/assets/SequenceListener.h"

namespace velbric::ui {
class SequenceNode;
}

namespace units::unit14::activity {

class Levels;

/// The eight toys that come out of the presents of the win screen: a yo-yo, a train, a rocket, a
/// plane, a bubble blower, a ball, a horn and a bicycle. Each waits hidden until a present shows
/// it; then it loops its idle picture, and each tap plays its action once with its sound (it takes
/// no tap meanwhile) and leaves it on the action's last picture until the next tap. Owned by the
/// finish screen, over the toys' group of the game layout; it hears the toys' taps from the scene.
class ObjectBig : public base::Object, public velbric::assets::SequenceListener {
public:
    /// A toy: its tag, and the positions of its idle and tap states in its sequence (the
    /// bindings' constants, so that a reordered sequence cannot swap them unseen).
    struct Toy {
        std::string_view tag;
        std::int32_t idle;
        std::int32_t tap;
    };
    using D = ActivityData;
    static constexpr std::array<Toy, 8> kToys{{
        {"toy_1", D::SEQUENCE_YOYO_STATE_IDLE, D::SEQUENCE_YOYO_STATE_ANIMATION},
        {"toy_2", D::SEQUENCE_TOY_TRAIN_STATE_IDLE, D::SEQUENCE_TOY_TRAIN_STATE_ANIMATION},
        {"toy_3", D::SEQUENCE_TOY_ROCKET_STATE_IDLE, D::SEQUENCE_TOY_ROCKET_STATE_ANIMATION},
        {"toy_4", D::SEQUENCE_TOY_PLANE_STATE_IDLE, D::SEQUENCE_TOY_PLANE_STATE_ANIMATION},
        // The bubble blower's states stand the other way round: idle first.
        {"toy_5", D::SEQUENCE_BUBBLE_BLOWER_STATE_IDLE, D::SEQUENCE_BUBBLE_BLOWER_STATE_ANIMATION},
        {"toy_6", D::SEQUENCE_BOUNCING_BALL_STATE_IDLE, D::SEQUENCE_BOUNCING_BALL_STATE_ANIMATION},
        {"toy_7", D::SEQUENCE_HORN_TOY_STATE_IDLE, D::SEQUENCE_HORN_TOY_STATE_ANIMATION},
        {"toy_8", D::SEQUENCE_BICYCLE_STATE_IDLE, D::SEQUENCE_BICYCLE_STATE_ANIMATION},
    }};

    ObjectBig(base::Ref<activitydata_layouts::reference_S_big_objects> toys, Levels& levels);

    /// Shows the toy of `tag` at (x, y) of its group, looping its idle picture; it takes taps.
    void showObjects(std::string_view tag, float x, float y);
    /// A touch on a node: a tap that begins on a shown toy plays it. Whether it was a toy's.
    bool touch(velbric::core::Node& node, bool began);
    /// The toy of `tag`, none for another tag.
    [[nodiscard]] velbric::ui::SequenceNode* toy(std::string_view tag) const;
    /// Whether the toy of `tag` plays its action now.
    [[nodiscard]] bool playing(std::string_view tag) const;

    void onSequenceEvent(const velbric::assets::SequenceEvent& event) override;

private:
    [[nodiscard]] static const Toy* find(std::string_view tag);

    base::Ref<activitydata_layouts::reference_S_big_objects> _toys;
    Levels& _levels;
};

}  // namespace units::unit14::activity
