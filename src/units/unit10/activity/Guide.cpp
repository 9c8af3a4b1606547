/*
 * Runs the painting's spoken help as three timelines (the tutorial, the hand's walk to the help
 * button, the idle lines) beside one idle countdown. The tutorial's end and its skip both lead
 * through afterTutorial(), which gives the painting back, starts the countdown and sends the hand
 * to help. The countdown's prompt plays the idle lines, and their finish starts the countdown
 * again. A touch or the help button stops those lines.
 */
#include "units/unit10/activity/Guide.h"

#include "units/unit10/activity/Activity.h"
#include "velbric/assets/Audio.h"
#include "velbric/ui/Button.h"

namespace units::unit10::activity {

using common::CommonLayout;
using common::Script;

namespace {

/// The hand's glide across the tools takes a third of their line each, across the canvases a
/// quarter each.
constexpr double kToolGlides = 3;
constexpr double kCanvasGlides = 4;
/// After the tutorial, the hand sets out for help this much later.
constexpr double kToHelp = 0.3;

}  // namespace

Guide::Guide(Activity& activity)
    : _activity(activity),
      _delays(activity.delays()),
      _idle(_delays, {.first = kIdle,
                      .later = kIdle,
                      .prompt =
                          [this](int) {
                              sayIdleLines();
                              return true;
                          },
                      .holdsAtPrompt = true})
{
}

void Guide::start(bool tutorial)
{
    if (tutorial) {
        buildTutorial();
        return;
    }
    _activity.commonLayout()->setMode(CommonLayout::MODE_HOME_HELP);
    _idle.reset();
}

void Guide::buildTutorial()
{
    auto& d = _activity.data();
    const auto& main = _activity.main();
    const auto& menu = *main->menu();
    const auto& left = *menu.left();
    const auto& right = *menu.right();
    const auto& rollers = *menu.rollers();
    // The hand starts on the first tool and makes three glides to the others, so a 6 s line gives
    // 2 s to each and the last tool is reached as the line ends.
    const double tools = d.audio_vo_ex1_drawpatt3()->duration() / kToolGlides;
    // Here three glides cover only three quarters of the line. With an 8 s line each takes 2 s,
    // the hand goes at 6 s, and the wait of 2 + 0.5 s puts the camera's line half a second after
    // this one ends.
    const double canvases = d.audio_vo_ex1_drawpatt4()->duration() / kCanvasGlides;
    _tutorial = base::make<Script>(&_activity, _activity.commonLayout());
    _tutorial->layout(CommonLayout::MODE_SKIP_TOP_LEFT)
        .setUntouchable(main)
        .audio(d.audio_vo_ex1_drawpatt1())
        .wait(kGap)
        // The rollers: the hand glides along them over the whole line.
        .handTarget(rollers.roller1())
        .handVisible()
        .async()
        .audio(d.audio_vo_ex1_drawpatt2())
        .handTarget(rollers.roller3(), d.audio_vo_ex1_drawpatt2()->duration())
        .wait()
        .handInvisible()
        .wait(kGap)
        // The tools, a third of the line each.
        .handTarget(left.small_brush())
        .handVisible()
        .async()
        .audio(d.audio_vo_ex1_drawpatt3())
        .wait(0)
        .handTarget(left.large_brush(), tools)
        .handTarget(left.erase(), tools)
        .handTarget(left.cleaning(), tools)
        .handInvisible()
        .wait(kGap)
        // The canvases, a quarter of the line each; the hand goes as the line's last quarter is
        // said, and the camera's line waits for it to end rather than speak over it.
        .handTarget(right.docks_boats())
        .handVisible()
        .async()
        .audio(d.audio_vo_ex1_drawpatt4())
        .wait(0)
        .handTarget(right.sail_boats(), canvases)
        .handTarget(right.mippo(), canvases)
        .handTarget(right.white(), canvases)
        .handInvisible()
        .wait(canvases + kGap)
        // The camera.
        .handInverted(true)
        .handTarget(menu.save())
        .handVisible()
        .audio(d.audio_vo_ex1_drawpatt5())
        .handInvisible()
        .call([this] { afterTutorial(false); });
    // Set before play(), so that a skip finds its handler from the first moment. The skip handler
    // and the timeline's last call differ only in the flag they pass.
    _tutorial->onSkip([this] { afterTutorial(true); });
    _tutorial->play();
}

void Guide::afterTutorial(bool skipped)
{
    _activity.commonLayout()->setMode(CommonLayout::MODE_HOME_HELP);
    // Undoes the setUntouchable(main) that opens the tutorial; a skipped timeline may not have
    // reached any later step, so it is done here for both ways out.
    _activity.main()->setTouchable(true);
    _idle.reset();
    if (skipped) {
        walkToHelp();
        return;
    }
    // Once the timeline's own end has put the hand away.
    _delays.after(kToHelp, &_activity, [this] { walkToHelp(); });
}

void Guide::walkToHelp()
{
    const auto& main = _activity.main();
    const auto& help = _activity.commonLayout()->help();
    _helpHand = base::make<Script>(&_activity, _activity.commonLayout());
    // The painting and the help button both stay closed to touches until the last step opens them
    // again, so a step added to this timeline belongs before that setTouchable.
    _helpHand->setUntouchable(main, help)
        .handInverted(true)
        .handPosition(kHelpFromX, kHelpFromY)
        .async()
        .audio(_activity.data().audio_vo_nb7_ifyouneedhelp())
        .wait(0)
        .wait(kHelpGlide)
        .handVisible()
        .handHelp(kHelpGlide, true)
        .wait(kHelpRest)
        .setTouchable(help, main);
    _helpHand->play();
}

void Guide::skip()
{
    // Once the tutorial has ended, a late press does nothing, and afterTutorial() is not run a
    // second time.
    if (_tutorial && _tutorial->playing()) {
        _tutorial->skip();
    }
}

void Guide::sayIdleLines()
{
    auto& d = _activity.data();
    // Built at the first prompt and kept; later prompts restart the same timeline, finish handler
    // included.
    if (!_idleLines) {
        _idleLines = base::make<Script>(&_activity);
        _idleLines->audioSequence(kGap, d.audio_vo_ex1_drawpatt1(), d.audio_vo_ex1_drawpatt2(), d.audio_vo_ex4_choose())
            .onFinish([this] { _idle.reset(false); });
    }
    _idleLines->restart(false, false);
}

void Guide::touched(bool down)
{
    if (down) {
        // The countdown stays off for as long as the finger is down, so a long stroke is not
        // interrupted by the prompt; the 10 s count from the lift.
        _idle.cancel();
        if (_idleLines) {
            _idleLines->stop(false, false);
        }
    } else {
        _idle.reset();
    }
}

void Guide::help()
{
    // The idle lines are silenced before the help line plays, so that the two do not speak over
    // each other.
    if (_idleLines) {
        _idleLines->stop(false, false);
    }
    _idle.reset();
    _activity.data().audio_vo_ex3_help()->play();
}

void Guide::stop()
{
    // Cancelled before the timelines go, as a prompt after that would build the idle lines anew.
    _idle.cancel();
    for (auto* script : {&_tutorial, &_helpHand, &_idleLines}) {
        if (*script) {
            (*script)->stop(false, false);
            (*script)->dispose();
            *script = nullptr;
        }
    }
}

bool Guide::tutorialPlaying() const
{
    return _tutorial && _tutorial->playing();
}

bool Guide::handWalking() const
{
    return _helpHand && _helpHand->playing();
}

}  // namespace units::unit10::activity
