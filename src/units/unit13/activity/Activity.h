#pragma once

#include <array>
#include <cstdint>

#include "base/Ref.h"
#include "units/shared/Drag.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/IdleLadder.h"
#include "units/unit13/KidoraScene.h"
#include "units/unit13/activity/ActivityData.h"
#include "units/unit13/activity/Wardrobe.h"
#include "units/unit13/common/Kit.h"
#include "velbric/assets/SequenceListener.h"
#include "velbric/display/Geometry.h"
#include "velbric/ui/ActionListener.h"

namespace velbric::ui {
class AnimationNode;
class SequenceNode;
}  // namespace velbric::ui

namespace units::unit13::activity {

/// Unit 13's dress-up, a lesson in sizes. The baby bird (small), Mippo (medium) and Bommi (large)
/// stand as mannequins under a row of five costume hats. A hat opens a panel of that costume's six
/// pieces, a top and a hat for each friend, each of its owner's size; the child drags each piece
/// onto the friend it fits (Drakko shakes his head at a wrong one). A friend with both pieces
/// poses; when all three are dressed the boxes come, and each outfit goes into the small, medium
/// or large box. Endless, with no score; the first two visits of a run open on a spoken tutorial.
///
/// The scene owns its bindings, the screen, the tutorial, its waits and idle prompts, and the one
/// drag; it listens to the hats, the pieces, the friends (their touches and their sequences) and
/// the buttons.
class Activity : public KidoraScene, public velbric::ui::ActionListener, public velbric::assets::SequenceListener {
    VELBRIC_NODE(Activity, "units.unit13.activity::Activity")
public:
    /// What the screen is doing.
    enum class Stage { Loading, Tutorial, Choosing, Dressing, Posing, Packing, Packed };

    /// Seconds without a touch before the stage's prompt, and between prompts.
    static constexpr double kIdle = 10;
    /// How fast a dropped piece or outfit glides back, design units a second.
    static constexpr double kGlideSpeed = 2000;

    Activity();

    void update(double seconds) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onSequenceEvent(const velbric::assets::SequenceEvent& event) override;
    void onFadedIn() override;

    // What the tests read.
    [[nodiscard]] ActivityData& data() const { return *_data; }
    [[nodiscard]] Stage stage() const;
    [[nodiscard]] bool built() const { return _main != nullptr; }
    /// Built, faded in and taking touches.
    [[nodiscard]] bool ready() const;
    [[nodiscard]] Wardrobe& wardrobe() const { return *_wardrobe; }
    [[nodiscard]] common::CommonLayout& commonLayout() const { return *_commonLayout; }
    /// The theme chosen (0 clown .. 4 policeman), or -1 while none is.
    [[nodiscard]] int theme() const { return _wardrobe ? _wardrobe->theme() : -1; }
    /// How many right-drop sounds each theme has played in this visit.
    [[nodiscard]] int rightDrops(int theme) const { return _rightDrops.at(static_cast<std::size_t>(theme)); }
    [[nodiscard]] bool tutorialPlaying() const;
    /// Seconds until the next idle prompt; 0 while none waits.
    [[nodiscard]] double idleLeft() const { return _idle.running() ? _idle.left() : 0; }
    /// The visits of this run whose tutorial has started, as the next visit sees them.
    static unsigned tutorialsStarted();

protected:
    void onLoaded() override;
    void onDispose() override;

private:
    void build();
    void startPlay();
    void skipTutorial();
    void selectHat(velbric::ui::AnimationNode* hat);

    // Dressing.
    void pressPiece(velbric::ui::SequenceNode& piece, const velbric::core::Touch& touch);
    void movePiece(const velbric::core::Touch& touch);
    void dropPiece();
    bool putDisguise();
    void allDressed();
    /// Touch returns to the screen once the glide back and the duck are both over.
    void touchBack();

    // Packing.
    void pressFriend(Wardrobe::Friend who, const velbric::core::Touch& touch);
    void moveOutfit(const velbric::core::Touch& touch);
    void dropOutfit();

    void playStageHint();
    void touched(const velbric::core::Touch& touch);
    void home();

    base::Ref<ActivityData> _data;
    shared::game::Delays _delays{*this};
    shared::game::IdleLadder _idle;
    shared::Drag _drag{*this, *this};
    base::Ref<activitydata_layouts::layout_S_main> _main;
    base::Ref<common::CommonLayout> _commonLayout;
    base::Ref<common::Script> _tutorial;
    std::unique_ptr<Wardrobe> _wardrobe;

    /// What is carried: a piece of the panel (its copy under the finger), or a friend's outfit.
    base::Weak<velbric::ui::SequenceNode> _piece;
    base::Ref<velbric::core::Node> _carried;
    int _outfitOf = -1;
    /// The friend or box under what is carried, at the finger's last move.
    velbric::core::Node* _over = nullptr;
    bool _moved = false;
    std::array<int, 5> _rightDrops{};
    bool _posing = false;
    bool _gliding = false;
    bool _duckUp = false;
    bool _packed = false;
};

}  // namespace units::unit13::activity
