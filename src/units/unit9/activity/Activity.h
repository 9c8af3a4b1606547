#pragma once

#include <array>
#include <memory>
#include <string>

#include "base/Ref.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/IdleLadder.h"
#include "units/unit9/KidoraScene.h"
#include "units/unit9/activity/ActivityData.h"
#include "units/unit9/activity/ActivityDataLayouts.h"
#include "units/unit9/common/Kit.h"
#include "velbric/assets/AnimationEvent.h"
#include "velbric/assets/SequenceEvent.h"
#include "velbric/ui/ActionListener.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit9::activity {

class Guide;
using Strip = activitydata_layouts::layout_S_activitynode;
using Icons = activitydata_layouts::layout_S_activitynode_S_icons;

/// Unit 9's toy workshop: four workbenches side by side that the child swipes page by page. A
/// tapped blueprint goes up onto its bench's drafting board with its name; a shape there gets its
/// buttons (the book opens its facts, the alien and the net its unfolding, the sticker its
/// stickers), and a toy opens its building 2 s later. Every activity comes back by making a new
/// hub, which shows the same screen with the same shape on its bench (`WorkshopMemory`). The first
/// hub of a run shows the child round; an idle child gets two hints, and help points at what there
/// is to tap. Home goes back to the unit's menu. The game owns it while it is current; it owns
/// its bindings and the activity it has made until it leaves for it.
class Activity : public unit9::KidoraScene,
                 public velbric::ui::ActionListener,
                 public velbric::assets::AnimationListener,
                 public velbric::assets::SequenceListener {
    VELBRIC_NODE(Activity, "units.unit9.activity::Activity")
public:
    /// Where a blueprint lies on the bench, in its screen.
    static constexpr double kBenchX = 420;
    static constexpr double kBenchY = 270;
    /// Seconds: a blueprint's move, the buttons' fade and its delay, the page turn.
    static constexpr double kCarry = 0.5;
    static constexpr double kButtonsFade = 0.3;
    static constexpr double kButtonsDelay = 0.5;
    static constexpr double kPageTurn = 0.3;
    /// After a tap on a blueprint or a button, the strip takes no touch for this long.
    static constexpr double kTapLock = 1;
    /// A toy on the bench opens its building after this long; an activity opens this long after
    /// its button.
    static constexpr double kToyWait = 2;
    static constexpr double kOpenWait = 1;
    /// Idle: the first hint after a touch, after a skipped tour, and the next after a hint.
    static constexpr double kIdleFirst = 7;
    static constexpr double kIdleAfterSkip = 9;
    static constexpr double kIdleLater = 7;

    /// One workbench page: its group, its character, its copy of the buttons and its dust.
    struct Screen {
        velbric::core::NodeGroup* group = nullptr;
        velbric::ui::SequenceNode* character = nullptr;
        base::Ref<Icons> icons;
        velbric::ui::AnimationNode* dust = nullptr;
        /// The blueprint on the bench, and where it came from.
        base::Ref<velbric::core::Node> bench;
        double homeX = 0;
        double homeY = 0;
        /// The shape whose buttons the icons show; empty for none.
        std::string shape;
        [[nodiscard]] bool toys() const;
    };

    Activity();

    void update(double elapsed) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onAnimationEvent(const velbric::assets::AnimationEvent& event) override;
    void onSequenceEvent(const velbric::assets::SequenceEvent& event) override;

    [[nodiscard]] ActivityData& data() const { return *_data; }
    [[nodiscard]] const base::Ref<Strip>& strip() const { return _strip; }
    [[nodiscard]] const base::Ref<common::CommonLayout>& commonLayout() const { return _commonLayout; }
    [[nodiscard]] int current() const { return _current; }
    [[nodiscard]] const Screen& screen(int index) const { return _screens.at(static_cast<size_t>(index)); }
    [[nodiscard]] bool pagesLocked() const { return _locked; }
    [[nodiscard]] const shared::game::IdleLadder& idle() const { return _idle; }
    [[nodiscard]] Guide& guide() const { return *_guide; }
    /// The activity made by a button, until the hub leaves for it.
    [[nodiscard]] const base::Ref<kidora::KidoraScene>& next() const { return _next; }
    /// Whether a button ("book", "alien", "sticker", or "toy" for a toy's blueprint) opens a
    /// screen that is built.
    [[nodiscard]] static bool opens(const std::string& button);

    /// The tour's skip: the strip back to its first page, the idle hints 9 s later.
    void skipTour();
    /// The idle ladder starts again from its first hint after `seconds`.
    void idleFrom(double seconds);

protected:
    void onLoaded() override;
    void beforeLeaving() override;
    void onDispose() override;

private:
    void touchTagged(velbric::core::Node& node);
    void drag(const velbric::core::Touch& touch);
    void lockPages(bool locked);
    void setCurrent(int screen);
    void show(const base::Ref<velbric::core::Node>& node, double seconds = kCarry);
    void hide(int screen);
    void openActivity(velbric::core::Node& node);
    void playName(const std::string& tag);
    [[nodiscard]] int screenOf(const velbric::core::Node& node) const;
    [[nodiscard]] int iconsOf(const velbric::core::Node& node) const;
    void replay(const base::Ref<velbric::ui::AnimationNode>& icon);

    base::Ref<ActivityData> _data;
    base::Ref<Strip> _strip;
    base::Ref<common::CommonLayout> _commonLayout;
    std::array<Screen, 4> _screens{};
    int _current = 0;
    bool _locked = false;
    /// The start of a drag: touch x minus strip x, and the strip's x; `_dragging` while a drag
    /// that began unlocked lasts.
    double _offsetX = 0;
    double _firstClick = 0;
    bool _dragging = false;
    /// The hub's waits (a replay, the carry after a return, the toy's opening), cancelled all at
    /// once by a tap on a blueprint or button; the idle ladder waits on delays of its own.
    shared::game::Delays _delays{*this};
    shared::game::Delays::Id _toyTimer = 0;
    shared::game::Delays _idleDelays{*this};
    shared::game::IdleLadder _idle;
    std::unique_ptr<Guide> _guide;
    base::Ref<kidora::KidoraScene> _next;
};

}  // namespace units::unit9::activity
