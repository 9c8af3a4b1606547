/*
 * Adds to the shared word machine a panel for each of the play positions 0 to 10 and a two-step
 * guide. showInteractiveMenu() starts a panel's slide and onAnimatorEvent() completes it: touch is
 * off in between, and a closed panel is dropped when its slide ends. updateMore() decides when a
 * guide step starts, counting the steps in the run's instructionsIndex, and finishTutorial()
 * clears a step up, whether it ran out or was cut short. _onHideShowOtherMenu carries a swap
 * between the panel and the shared menu over the closing slide.
 */
#include "units/unit0/wordmachine/WordMachine.h"

#include "units/shared/wordmachine/WordMachineRows.h"
#include "units/unit0/common/CommonData.h"
#include "units/unit0/wordmachine/data/WordMachineExtendedData.h"
#include "velbric/animator/AnimatorEvent.h"
#include "velbric/animator/Keyframe.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/math/MathUtil.h"

namespace units::unit0::wordmachine {

using base::make;
using velbric::animator::Animator;
using velbric::animator::AnimatorEvent;
using velbric::animator::Keyframe;
using velbric::assets::Audio;

namespace {

constexpr int kPanels = 11;  // Word videos 1 to 11 of the play order have a panel.
constexpr double kSlide = 0.6;
// How far a panel moves above its resting place, just before it settles and again just before it
// drops away.
constexpr double kRise = 25;
constexpr float kHandX = 45;
constexpr float kHandHidden = 780;  // Just below the design stage.
constexpr float kHandShown = 725;
constexpr double kHandVoiceDelay = 0.25;

const shared::wordmachine::WordMachineRow kRow =
    shared::wordmachine::rowOf<data::WordMachineExtendedData, common::CommonData>(
        0, shared::wordmachine::Leaving::DropPicture);

void skipNextFrame()
{
    if (auto* game = velbric::core::Game::instance()) {
        game->skipNextFrame();
    }
}

}  // namespace

WordMachine::WordMachine() : shared::wordmachine::WordMachine(kRow) {}

const shared::wordmachine::WordMachineRow& WordMachine::row()
{
    return kRow;
}

// The cast is unchecked; it relies on kRow, which names WordMachineExtendedData as the bindings'
// type.
data::WordMachineExtendedData& WordMachine::extended() const
{
    return static_cast<data::WordMachineExtendedData&>(data());
}

void WordMachine::loadResources()
{
    // Only what the machine shows at once; each panel loads its own pictures and lines.
    commonKit().loadResources();
    auto& bindings = data();
    for (auto* atlas : {"buttons", "interactive_menu", "loading", "menu"}) {
        bindings.getAtlasById(atlas)->loadResources();
    }
    for (auto* id : {"sfx_button", "sfx_slidein", "sfx_slideout", "vo_iwm_tapbutton_learnmore", "vo_iwm_taptogoback",
                     "vo_iwm_taptolearnmore", "vo_wm_taponbommisbackpack", "vo_wm_taponindex"}) {
        audio(id).loadResources();
    }
    // The lookup may give no button, so later uses test _hat first.
    _hat = base::cast<velbric::ui::Button>(getNodeByTag(data::WordMachineData::TAG_INTERACTIVE_BUTTON));
}

void WordMachine::playMusic()
{
    _hat = base::cast<velbric::ui::Button>(getNodeByTag(data::WordMachineData::TAG_INTERACTIVE_BUTTON));
    Audio& music = audio("music_wordmachine");
    music.setVolume(0.5);
    music.play(-1);
}

void WordMachine::playFirstWord()
{
    _needTutorial = false;  // Unit 0 has its own two steps.
    // The bounds are the first and last positions that have a panel, so a run opens with a word
    // that shows the hat.
    playVideo(velbric::math::MathUtil::random(0, kPanels - 1));
}

void WordMachine::replayUnstarted()
{
    playVideo(velbric::math::MathUtil::random(0, kPanels - 1));
}

void WordMachine::onWordStarted(int index)
{
    if (_hat) {
        _hat->setVisible(index < kPanels);
    }
}

void WordMachine::onFinished(velbric::assets::Video& /*video*/, bool word)
{
    if (!word) {
        return;
    }
    if (_hat) {
        _hat->setVisible(false);
    }
    // Asks updateMore() for the next step. At index 1 that is the index tutorial. At 0 it would be
    // the hand, which needs a visible hat, so the request lapses while the hat stays hidden.
    _instructions = memory().instructionsIndex < 2;
    _wm5Time = 0;
}

void WordMachine::idleClipStarted(double duration)
{
    // The clip's whole length counts as rest at once: a 20 s clip leaves 40 s of the 60 to go.
    _wm5Time += duration;
}

void WordMachine::updateMore(double elapsed, bool paused)
{
    auto& run = memory();
    if (!paused) {
        if (!menuShown() && _idleTime > 0) {
            _wm5Time += elapsed;
            // wm5 lets this happen once a run. Setting the index to 1 picks the index tutorial
            // whether the hand has not come yet (0), has come (1) or both steps are done (2).
            if (_wm5Time >= kRestReminder && !run.wm5) {
                run.wm5 = true;
                _instructions = true;
                run.instructionsIndex = 1;
            }
        } else if (run.instructionsIndex == 0 && _video && _videoIndex >= 0 && _videoIndex < kPanels &&
                   _video.get() == _videos[static_cast<std::size_t>(_videoIndex)].get()) {
            // The flag is worked out anew on each update from the video's own time: at position 0
            // it turns true at 9.5 s. The pointer test above makes sure that the word's video is
            // playing and not some other clip.
            _instructions = _video->time() >= kInstructionsTimes[static_cast<std::size_t>(_videoIndex)];
        }
    }
    // One step at a time: a running animator blocks the next. The index goes up before the step
    // starts, so finishTutorial() finds 1 after the hand and 2 after the index tutorial.
    if (_instructions && !_instructionsAnimator) {
        if (run.instructionsIndex == 0 && _hat && _hat->visible()) {
            run.instructionsIndex += 1;
            startHandDemonstration();
            skipNextFrame();
        } else if (run.instructionsIndex == 1) {
            run.instructionsIndex += 1;
            startIndexTutorial();
            skipNextFrame();
        } else {
            _instructions = false;
        }
    }
}

// Holds the word while a hand acts out the use of the backpack: it is up at 0.5 s, taps at 1 s and
// 3.5 s, and is gone at 4.5 s. The panel opens at 1.5 s and closes at 4 s, each half a second
// after a tap.
void WordMachine::startHandDemonstration()
{
    if (_video) {
        _video->pause(true);
    }
    _hand = hand();
    if (_hand) {
        _hand->setRotation(60);
        // The hand must not catch touches meant for what lies beneath it.
        _hand->setTouchable(false);
        _hand->setPosition(kHandX, kHandHidden);
        addNode(_hand);
    }
    Audio& line = audio("vo_wm_taponbommisbackpack");
    _instructionsAnimator = make<Animator>();
    auto& animator = *_instructionsAnimator;
    if (_hand) {
        auto& y = _hand->animator().y();
        y.addKeyframe(0.5, kHandShown);
        y.addKeyframe(4, kHandShown, Keyframe::CONSTANT);
        y.addKeyframe(4.5, kHandHidden);
        _hand->animator().play();
    }
    auto tap = [this] {
        if (auto* hand = dynamic_cast<velbric::ui::AnimationNode*>(_hand.get())) {
            hand->seekAndPlay(0);
        }
    };
    animator.addScript(1, this, tap);
    animator.addScript(3.5, this, tap);
    animator.addScript(1.5, this, [this] { showInteractiveMenu(true); });
    animator.addScript(4, this, [this] { showInteractiveMenu(false); });
    // An empty script that only makes the animator last long enough: a 5 s line ends at 5.25 s,
    // after the hand has gone, and must not be cut off by finishTutorial().
    animator.addScript(std::max(4.5, line.duration() + kHandVoiceDelay), this, [] {});
    animator.addFinishScript(this, [this] { finishTutorial(); });
    animator.play();
    line.playDelayed(kHandVoiceDelay);
}

void WordMachine::startIndexTutorial()
{
    _instructionsAnimator = makeIndexTutorial();
    _instructionsAnimator->addFinishScript(this, [this] { finishTutorial(); });
    _instructionsAnimator->play();
}

void WordMachine::finishTutorial()
{
    // Taps call this whether or not a step is running, so without one it must do nothing.
    if (!_instructions) {
        return;
    }
    _instructions = false;
    if (_instructionsAnimator) {
        _instructionsAnimator->reset();
        // Letting the animator go is what allows a next step and ends this step's part in
        // holdsPause().
        _instructionsAnimator = nullptr;
    }
    if (_hand) {
        _hand->removeFromParent(true);
        _hand = nullptr;
    }
    audio("vo_wm_taponbommisbackpack").stop();
    audio("vo_wm_taponindex").stop();
    removeGlow();
    // The panel closed at 4 s slides until 4.6 s. If the step ends at 4.5 s the panel is still
    // there, and onAnimatorEvent() lets the word go on; if a longer line ends the step later, that
    // happens here.
    if (memory().instructionsIndex == 1 && _video && !_interactiveMenu && !menuShown()) {
        _video->pause(false);  // The hand's step held the word; it goes on.
    }
}

void WordMachine::showMenu(bool show)
{
    showMenuThen(show, false);
}

// The follow-up is noted before the menu moves, for onMenuClosed() to find. A plain showMenu()
// passes false and so cancels an older one.
void WordMachine::showMenuThen(bool show, bool next)
{
    _onHideShowOtherMenu = next;
    shared::wordmachine::WordMachine::showMenu(show);
}

bool WordMachine::onMenuClosed()
{
    if (!_onHideShowOtherMenu) {
        return false;
    }
    _onHideShowOtherMenu = false;
    showInteractiveMenu(true);
    return true;
}

void WordMachine::showInteractiveMenu(bool show, bool next)
{
    auto& run = memory();
    // A panel opened by the hand is only for show: it stays silent, takes no touches and leaves
    // interactionStartTable set, so the first panel the child opens still gives the help.
    const bool tutorial = _instructionsAnimator != nullptr;
    if (show) {
        if (_interactiveMenu || _lastVideoIndex < 0 || _lastVideoIndex >= kPanels) {
            return;
        }
        // Touch comes back in onAnimatorEvent() when the slide has finished.
        setTouchable(false);
        if (_video) {
            _video->pause(true);
        }
        // An open panel holds the 180 s pause away: the child is busy with it.
        stopIdle();
        auto& records = extended().interactives();
        auto record = base::at(records, static_cast<std::size_t>(_lastVideoIndex), "unit 0 panels");
        _interactiveMenu = make<InteractiveMenu>(
            data(), base::cast<velbric::assets::Animation>(data().getAnimationById("interactive_background")), record,
            !tutorial && run.interactionStartTable, !tutorial, _hat, run);
        if (!tutorial) {
            run.interactionStartTable = false;
        } else {
            _interactiveMenu->setTouchable(false);
        }
        auto& animator = _interactiveMenu->animator();
        animator.reset();
        animator.y().addKeyframe(0, _menuY1);
        // Opening overshoots the resting place by 25 units at 0.5 s and settles at 0.6 s.
        animator.y().addKeyframe(0.5, _menuY0 - kRise, Keyframe::SMOOTH, 0, 0);
        animator.y().addKeyframe(kSlide, _menuY0);
        // Puts the panel at its start before it joins the scene, without waiting for the
        // animator's first step.
        _interactiveMenu->setY(_menuY1);
        addNode(_interactiveMenu);
        if (_hand) {
            _hand->toFront();  // The demonstrating hand stays above the panel it opens.
        }
        audio("sfx_slidein").play();
    } else {
        if (!_interactiveMenu) {
            return;
        }
        setTouchable(false);
        auto& animator = _interactiveMenu->animator();
        animator.reset();
        animator.y().addKeyframe(0, _menuY0);
        animator.y().addKeyframe(0.1, _menuY0 - kRise, Keyframe::SMOOTH, 0, 0);
        animator.y().addKeyframe(kSlide, _menuY1);
        // Hiding the panel at the end of the slide is how onAnimatorEvent() tells a closed panel
        // from an opened one.
        animator.visible().addKeyframe(kSlide, false);
        audio("sfx_slideout").play();
    }
    auto& animator = _interactiveMenu->animator();
    animator.setListener(this);
    animator.play();
    skipNextFrame();
    _onHideShowOtherMenu = next;
}

void WordMachine::onAnimatorEvent(const AnimatorEvent& event)
{
    // Events from other animators belong to the shared machine.
    if (!_interactiveMenu || event.animator() != &_interactiveMenu->animator()) {
        shared::wordmachine::WordMachine::onAnimatorEvent(event);
        return;
    }
    if (event.type() != AnimatorEvent::FINISH || _quiet) {
        return;
    }
    setTouchable(true);
    if (_interactiveMenu->visible()) {
        return;
    }
    dropPanel();
    startIdle();
    // When the shared menu follows, the word stays paused; otherwise it goes on, unless a guide
    // step is still holding it.
    if (_onHideShowOtherMenu) {
        _onHideShowOtherMenu = false;
        showMenuThen(true, false);
    } else if (!_instructionsAnimator && _video) {
        _video->pause(false);
    }
}

void WordMachine::dropPanel()
{
    if (_interactiveMenu) {
        // The member is emptied first, so code that runs during the removal no longer finds a
        // panel.
        auto panel = std::move(_interactiveMenu);
        panel->removeFromParent(true);
    }
}

void WordMachine::onActionEvent(const velbric::ui::ActionEvent& event)
{
    auto* button = event.button();
    if (button == nullptr || _quiet) {
        return;
    }
    const auto& tag = button->tag();
    if (tag == data::WordMachineData::TAG_INTERACTIVE_BUTTON) {
        // Ending the guide first clears _instructionsAnimator, so a panel opened by this tap
        // speaks and takes touches.
        finishTutorial();
        if (_interactiveMenu) {
            showInteractiveMenu(false);
        } else if (menuShown()) {
            // The shared menu has to close first; onMenuClosed() then opens the panel.
            showMenuThen(false, true);
        } else {
            showInteractiveMenu(true);
        }
        return;
    }
    // With a panel open these two buttons do not reach the shared machine. The menu button closes
    // the panel and asks for the menu after it; the next button only ends the guide.
    if (_interactiveMenu && (tag == data::WordMachineData::TAG_NEXT || tag == data::WordMachineData::TAG_BUTTON_MENU)) {
        finishTutorial();
        if (tag == data::WordMachineData::TAG_BUTTON_MENU) {
            showInteractiveMenu(false, true);
        }
        return;
    }
    shared::wordmachine::WordMachine::onActionEvent(event);
}

bool WordMachine::onSceneTouch(velbric::core::TouchEvent& event)
{
    const auto& touch = event.touch();
    // A touch that lands on the machine itself, not on the panel or a button, closes the panel,
    // but only once it has stopped sliding.
    if (_interactiveMenu && touch.isBegan() && touch.node() == this && _interactiveMenu->visible() &&
        !_interactiveMenu->animator().playing()) {
        showInteractiveMenu(false);
        return true;
    }
    return false;
}

bool WordMachine::holdsPause() const
{
    return shared::wordmachine::WordMachine::holdsPause() || _interactiveMenu != nullptr ||
           _instructionsAnimator != nullptr;
}

void WordMachine::onRemovedFromStage()
{
    // The panel stops its lines and releases its resources before the shared machine leaves.
    dropPanel();
    shared::wordmachine::WordMachine::onRemovedFromStage();
}

}  // namespace units::unit0::wordmachine
