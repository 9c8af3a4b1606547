#pragma once

#include <array>
#include <vector>

#include "base/Bound.h"
#include "base/Ref.h"
#include "velbric/core/NodeGroup.h"

namespace velbric::assets {
class Animation;
class Audio;
}  // namespace velbric::assets
namespace velbric::ui {
class AnimationNode;
class Button;
}  // namespace velbric::ui

namespace units::unit10::activity {

/// A drum in its window at the top of the painting: it shows one of its pictures, and a tap or a
/// swipe on it rolls it one picture on, with a click, and tells its owner, whose brush then
/// takes the new picture. Its pictures come in pairs, small and large, one pair for each of the
/// brush's sizes. Made by the scene file's reference; owned by the painting's layout.
class PatternRoller : public velbric::core::NodeGroup {
    VELBRIC_NODE(PatternRoller, "units.unit10.activity::PatternRoller")
public:
    /// The window's side, design units; the drum clips to it, centred on the roller's place.
    static constexpr float kWindow = 88;
    /// Seconds a roll takes on screen (the choice changes at once).
    static constexpr double kRollSeconds = 0.25;
    /// How far a finger moves on the drum before it counts as a swipe, design units.
    static constexpr float kSwipe = 20;

    PatternRoller() = default;

    /// The pictures, small and large alike in number and order, and the click of a roll.
    void setPatterns(std::vector<base::Ref<velbric::assets::Animation>> small,
                     std::vector<base::Ref<velbric::assets::Animation>> large, base::Ref<velbric::assets::Audio> sound);
    /// Shows picture `index` (taken modulo their number) without rolling.
    void setChoice(int index);
    /// The picture shown, small or large; none before `setPatterns`.
    [[nodiscard]] base::Ref<velbric::assets::Animation> getPattern(bool small) const;
    [[nodiscard]] int choice() const { return _choice; }
    /// Rolls one picture on, as a tap does.
    void roll();
    /// What runs after each roll the child makes.
    void onRolled(base::Task task) { _onRolled = std::move(task); }

    void onTouchEvent(velbric::core::TouchEvent& event) override;

protected:
    void onDispose() override;

private:
    void build();
    void showAround(int choice);

    std::vector<base::Ref<velbric::assets::Animation>> _small;
    std::vector<base::Ref<velbric::assets::Animation>> _large;
    base::Ref<velbric::assets::Audio> _sound;
    base::Ref<velbric::core::NodeGroup> _drum;
    /// The picture shown and the one that rolls in under it.
    std::array<base::Ref<velbric::ui::AnimationNode>, 2> _faces;
    base::Ref<velbric::ui::Button> _plate;
    base::Task _onRolled;
    int _choice = 0;
    bool _swiped = false;
    float _downY = 0;
};

}  // namespace units::unit10::activity
