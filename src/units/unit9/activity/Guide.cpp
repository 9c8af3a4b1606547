/*
 * Scripts the spoken guidance: a pointing hand, voice lines and strip moves queued as steps on one
 * shared `Script`, then played. The tour, the hints and the help all start from `fresh()`, so
 * starting one stops whichever still plays. Screen, bench and button positions are read from the
 * hub while the steps are queued, not while they run. The first hint and the help take touches
 * away from the help button for their length, and `interrupt()` gives them back when the guidance
 * is cut short.
 */
#include "units/unit9/activity/Guide.h"

#include <vector>

#include "tween/Juggler.h"
#include "units/shared/common/Blink.h"
#include "units/unit9/activity/Activity.h"
#include "units/unit9/activity/Pages.h"
#include "velbric/ui/Button.h"

namespace units::unit9::activity {

namespace {

using common::CommonLayout;
using velbric::core::Node;

// The tour: the line before the hand, the demonstration drag, the tap on the cube.
constexpr double kGlide = 1;
constexpr double kAfterSwipeLine = 2;
constexpr double kPulledOut = 2;
constexpr double kBackIn = 1;
constexpr double kAfterTap = 2;
// The help: each button's line and tap, the blueprint's tap, the drag.
constexpr double kHelpButton = 3;
constexpr double kHelpBlueprint = 2.5;
constexpr double kHelpSwipe = 1;
constexpr double kHelpPulled = 2;
// Hint 2: the home button blinks three times in 1.8 s.
constexpr shared::common::FadeBlink kHomeBlink{.leg = 0.3, .legs = 6};
constexpr double kHomeHint = 2;

}  // namespace

Guide::Guide(Activity& hub) : _hub(hub) {}

common::Script& Guide::fresh()
{
    // Made on first use, since it needs the hub's common layout, and reused from then on.
    if (!_script) {
        _script = base::make<common::Script>(&_hub, _hub.commonLayout());
    }
    if (_script->playing()) {
        _script->stop();
    }
    _script->reset();
    return *_script;
}

bool Guide::playing() const
{
    return _script && _script->playing();
}

void Guide::interrupt()
{
    // Before the first guidance there is nothing to undo.
    if (!_script) {
        return;
    }
    // A script stopped midway does not reach the step that makes help touchable again, so it is
    // done here.
    if (!_hub.commonLayout()->help()->touchable()) {
        _hub.commonLayout()->help()->setTouchable(true);
    }
    tween::killTweensOf(_hub.commonLayout()->hand());
    if (_script->playing()) {
        _script->stop();
    }
}

void Guide::helpTouchable(common::Script& s, bool touchable)
{
    // Queued on the script, so the change takes effect when playback gets there, not at this call.
    if (touchable) {
        s.setTouchable(_hub.commonLayout()->help());
    } else {
        s.setUntouchable(_hub.commonLayout()->help());
    }
}

void Guide::tour()
{
    const base::Ref<Strip>& strip = _hub.strip();
    common::Script& s = fresh();
    // The child must not drag the strip while the demonstration moves it.
    s.setUntouchable(strip);
    s.audio(_hub.data().audio_vo_sw1_letsexplore3dshapes());
    s.handPosition(kHandStartX, kHandStartY).handVisible().handMove(kDragFromX, kDragY, kGlide);
    s.async().audio(_hub.data().audio_vo_sw2_movethescreen()).wait(kAfterSwipeLine);
    // Hand and strip travel together: the hand goes from 572 to 20, which is the 552 the strip is
    // pulled. The strip's targets are absolute, so the tour counts on starting at the first page.
    s.async().handMove(kDragToX, kDragY, kGlide).move(strip, -kPull, 0, kGlide).wait(kPulledOut);
    s.async().handMove(kDragFromX, kDragY, kGlide).move(strip, 0, 0, kGlide).wait(kBackIn);
    s.async()
        .audio(_hub.data().audio_vo_sw2_thentaponablueprint())
        .handTarget(_hub.screen(0).group->getNodeByTag("cube"), kGlide, true)
        .wait(kAfterTap);
    s.layout(CommonLayout::MODE_HOME_HELP).setTouchable(strip);
    s.play();
}

base::Ref<Node> Guide::fallbackBlueprint() const
{
    auto& group = *_hub.screen(_hub.current()).group;
    for (int i = 0; i < group.nodeCount(); ++i) {
        base::Ref<Node> child(&group.getNodeAt(i));
        // The first child in node order whose id contains "2d" wins; null when there is none.
        if (child->id().find("2d") != std::string::npos) {
            return child;
        }
    }
    return nullptr;
}

void Guide::pointAtButtons(common::Script& s, bool help)
{
    const Activity::Screen& screen = _hub.screen(_hub.current());
    struct Target {
        base::Ref<Node> button;
        base::Ref<velbric::assets::Audio> line;
        int drop;
    };
    const std::vector<Target> targets{
        {screen.icons->icon_book(), _hub.data().audio_vo_sw7_taponthisbuttontolearn(), kButtonDrop},
        {screen.icons->sticker(), _hub.data().audio_vo_sw7_orthisbuttontoaddstickers(), kButtonDrop},
        {screen.icons->icon_alien_jumping(), _hub.data().audio_vo_sw7_ortapthisbuttontounfold(), kAlienDrop}};
    for (const Target& t : targets) {
        // A shape without this button gets no pointing at it.
        if (!t.button->visible()) {
            continue;
        }
        // Bounds are taken in the hub's space because the buttons sit inside the moving strip. A
        // button at x 600, y 300, 100 wide puts the hand at 650, 380, or 370 for the alien.
        const auto bounds = t.button->getBounds(&_hub);
        const int x = static_cast<int>(bounds.x + bounds.width / 2);
        const int y = static_cast<int>(bounds.y) + t.drop;
        // Help speaks a line for each button; the hint has already queued one line for them all
        // and just moves the hand.
        if (help) {
            s.async().audio(t.line).handMove(x, y, kGlide, true).wait(kHelpButton);
        } else {
            s.handMove(x, y, kGlide, true).wait(kAfterTap);  // the first wait closes the line's block
        }
    }
}

bool Guide::hint(int rung)
{
    common::Script& s = fresh();
    if (rung == 0) {
        const Activity::Screen& screen = _hub.screen(_hub.current());
        helpTouchable(s, false);
        if (screen.bench) {
            s.handPosition(kHandStartX, kHandStartY).handVisible();
            s.async().audio(_hub.data().audio_vo_sw8_tapononeofthesebuttons());
            pointAtButtons(s, false);
        } else {
            s.async()
                .audio(_hub.data().audio_vo_sw5_taponablueprinttoselect())
                .handPosition(kHandStartX, kHandStartY)
                .handVisible()
                .handTarget(fallbackBlueprint(), kGlide, true)
                .wait(kAfterTap);
        }
        helpTouchable(s, true);
        // The wait for the second hint counts from the end of this one.
        s.onFinish([this] { _hub.idleFrom(Activity::kIdleLater); });
        s.play();
        return true;
    }
    const base::Ref<velbric::ui::Button>& home = _hub.commonLayout()->home();
    // The blink lasts 6 x 0.3 = 1.8 s, so the 2 s wait outlasts it.
    s.async()
        .audio(_hub.data().audio_vo_sw5_tapthisbuttontogoback())
        .call([home] { kHomeBlink.play(*home); })
        .wait(kHomeHint);
    s.play();
    return false;
}

void Guide::help()
{
    const Activity::Screen& screen = _hub.screen(_hub.current());
    common::Script& s = fresh();
    helpTouchable(s, false);
    if (screen.bench) {
        s.handPosition(kHandStartX, kHandStartY).handVisible();
        pointAtButtons(s, true);
        helpTouchable(s, true);
    } else {
        const base::Ref<Strip>& strip = _hub.strip();
        const int x = static_cast<int>(strip->x());
        // The last page has nothing to its left-hand swipe, so the demonstration pulls right
        // instead: the hand goes from 572 to 1004 and the strip from -2700 to -2268, both 432. On
        // the second page the strip goes from -900 to -1452.
        const bool last = _hub.current() == Pages::kCount - 1;
        s.async()
            .audio(_hub.data().audio_vo_sw4_taponablueprint())
            .handPosition(kHandStartX, kHandStartY)
            .handVisible()
            .handTarget(fallbackBlueprint(), kGlide, true)
            .wait(kHelpBlueprint);
        s.async().audio(_hub.data().audio_vo_sw4_ormove()).handMove(kDragFromX, kDragY, kGlide).wait(kHelpSwipe);
        s.async()
            .handMove(last ? kDragToLastX : kDragToX, kDragY, kGlide)
            .move(strip, last ? x + kPullLast : x - kPull, 0, kGlide)
            .wait(kHelpPulled);
        // Back to the x read at the start, so the child stays on the same page.
        s.async().handMove(kDragFromX, kDragY, kGlide).move(strip, x, 0, kGlide);
        s.onFinish([this] { _hub.commonLayout()->help()->setTouchable(true); });
    }
    s.play();
}

}  // namespace units::unit9::activity
