/*
 * Runs the guided lesson, the help and the idle hints of the remote scene as a chain of numbered
 * steps. setTutorial enters a step: it clears what the last one left, builds a fresh layer with
 * block, skip button and hand, then speaks, points or changes the scene's state. A step moves on
 * through a timer, a tap judged by takesTap, or a hook such as colorPressed or mippoReactionEnded.
 * The pressed and changed flags outlive the steps, and help and setTimeout read them to choose
 * where to begin. build must run before the first step, and update must keep being called for the
 * waits and the glow to move.
 */
#include "units/unit3/colorremote/RemoteLesson.h"

#include <array>

#include "units/shared/RunMemory.h"
#include "units/shared/UnitScene.h"
#include "units/unit3/colorremote/ColorRemote.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioType.h"
#include "velbric/filters/GlowFilter.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/ButtonGroup.h"

namespace units::unit3::colorremote {

using velbric::animator::Animator;
using velbric::core::Node;
using velbric::ui::Button;

namespace {

constexpr double kLessonAfterWelcome = 6;
// Seconds without a touch before setTimeout offers a hint.
constexpr double kIdle = 10;
constexpr double kAfterChoice = 4;  // time for the colour's name before the next step
constexpr double kHandRotation = 60;
constexpr std::uint32_t kOrange = 0xFF8D13;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr double kGlowBlur = 10;
// The glow blinks five times: its alpha at these seconds.
constexpr std::array<std::pair<double, double>, 10> kGlowKeys{
    {{0, 1}, {0.5, 0}, {0.9, 1}, {1.3, 0}, {1.7, 1}, {2.1, 0}, {2.5, 1}, {2.9, 0}, {3.3, 1}, {3.7, 0}}};
// Where the hand points, in design units.
constexpr double kMippoX = 800, kMippoY = 450;
constexpr double kRemoteX = 850, kRemoteY = 455;
constexpr double kOkkiX = 510, kOkkiY = 600;
constexpr double kDrakkoX = 190, kDrakkoY = 470;
constexpr double kLightX = 770, kDarkX = 915, kNeonX = 845, kTonesY = 670;

// Kept in RunMemory rather than in the lesson, so the count outlasts this object and a later visit
// hears the other welcome.
struct Welcomes {
    int count = 0;
};

}  // namespace

// Three separate clocks, because they are cancelled at different times: _steps on entry to any
// step, _afterChoice on skip, and _idle when a step begins or a touch restarts it.
RemoteLesson::RemoteLesson(ColorRemote& scene) : _scene(scene), _steps(scene), _afterChoice(scene), _idle(scene) {}

int RemoteLesson::welcomes()
{
    return shared::RunMemory::of(3).get<Welcomes>().count;
}

// Home and help start hidden and stay so through the welcome; setTutorial decides on their
// visibility from then on.
void RemoteLesson::build()
{
    auto& kit = _scene.commonData();
    _homeAndHelp = kit.layout_home_and_help();
    _home = _homeAndHelp->getNodeByTag(kit.tag_common_home());
    _helpButton = _homeAndHelp->getNodeByTag(kit.tag_common_help());
    _home->setVisible(false);
    _helpButton->setVisible(false);
    _scene.addNode(_homeAndHelp);
}

void RemoteLesson::dispose()
{
    stopWaiting();
    if (_glowBlink) {
        _glowBlink->stop(true);
        _glowBlink = nullptr;
    }
    _glowing.clear();
    _glow = nullptr;
}

void RemoteLesson::stopWaiting()
{
    _steps.cancelAll();
    _afterChoice.cancelAll();
    _idle.cancelAll();
}

// The clocks go first because their callbacks may enter a step, which clears or replaces the glow;
// the pointers are therefore tested after them.
void RemoteLesson::update(double seconds)
{
    _steps.advance(seconds);
    _afterChoice.advance(seconds);
    _idle.advance(seconds);
    if (_glowBlink && _glow) {
        if (auto* alpha = _glowBlink->getProperty("alpha")) {
            // The animator only yields a number; copying it to the filter here is what makes the
            // glow blink.
            _glow->setAlpha(alpha->value());
        }
    }
}

void RemoteLesson::say(const base::Ref<velbric::assets::Audio>& line)
{
    line->play();
}

// ------------------------------------------------------------------------------------------------ timers

void RemoteLesson::later(double seconds, int step)
{
    // Outside the step's own waits: entering another step leaves it running, skip cancels it.
    _afterChoice.after(seconds, [this, step] { setTutorial(step); });
}

// The wait belongs to the current step: setTutorial cancels _steps, so a step left early by a tap
// cannot be followed by its old successor.
void RemoteLesson::at(double seconds, int step)
{
    _steps.after(seconds, [this, step] { setTutorial(step); });
}

// Does not cancel a timer already running, so callers first stop it or check that none is pending;
// otherwise two would run and _timeout would know only the later one.
void RemoteLesson::startIdleTimer()
{
    _timeout = _idle.after(kIdle, [this] { setTimeout(); });
}

void RemoteLesson::stopIdleTimer()
{
    _idle.cancel(_timeout);
    _timeout = 0;
}

// Restarts a running count but never starts one, so a touch during a step that has stopped the
// timer does not bring a hint on.
void RemoteLesson::touched()
{
    if (_idle.pending(_timeout)) {  // counts again from 0
        stopIdleTimer();
        startIdleTimer();
    }
}

// ------------------------------------------------------------------------------------------------ looks

void RemoteLesson::handAt(double x, double y, double alpha)
{
    // The hand exists only while a step's layer does, so this must not be called in TUTORIAL_NONE.
    // Steps that invite the child to tap pass half alpha; those where the lesson acts itself leave
    // the alpha out.
    _tutorialHand->setPosition(static_cast<float>(x), static_cast<float>(y));
    _tutorialHand->setAlpha(static_cast<float>(alpha));
    _tutorialHand->setVisible(true);
}

void RemoteLesson::glow(std::uint32_t color, const std::vector<Node*>& nodes)
{
    clearGlow();
    // One filter is shared by all the nodes, so the single alpha set in update blinks them
    // together.
    _glow = velbric::filters::FilterFactory::createGlowFilter(color, 1, kGlowBlur, kGlowBlur);
    _glowBlink = base::make<Animator>();
    auto& alpha = _glowBlink->addProperty("alpha", velbric::animator::Property::NUMBER, 0, 1);
    for (auto [time, value] : kGlowKeys) {
        alpha.addKeyframe(time, value, velbric::animator::Keyframe::SMOOTH);
    }
    _glowBlink->play();
    for (Node* node : nodes) {
        node->setFilter(_glow);
        _glowing.emplace_back(node);
    }
}

// Takes the filter off the nodes before forgetting them; _glowing is the only record here of which
// nodes wear it.
void RemoteLesson::clearGlow()
{
    for (auto& node : _glowing) {
        node->setFilter(nullptr);
    }
    _glowing.clear();
    if (_glowBlink) {
        _glowBlink->stop(true);
        _glowBlink = nullptr;
    }
    _glow = nullptr;
}

void RemoteLesson::click(Button& button)
{
    button.doClick();
}

// ------------------------------------------------------------------------------------------------ steps

void RemoteLesson::arrived()
{
    // No touch until setTutorial turns it on again, six seconds later with TUTORIAL_1A.
    _scene.setTouchable(false);
    // A reference, so the increment below reaches the stored count. Count 0 plays the first
    // welcome, 1 the second, 2 the first again.
    auto& count = shared::RunMemory::of(3).get<Welcomes>().count;
    say(count % 2 == 0 ? _scene._data->audio_vo_cr_welcome_1v() : _scene._data->audio_vo_cr_welcome_2v());
    ++count;
    later(kLessonAfterWelcome, TUTORIAL_1A);
}

void RemoteLesson::setTutorial(int step)
{
    // A lesson resumed after the colour was cleared goes back to the colour step.
    if (step == TUTORIAL_3A && _scene.color() == 0) {
        step = TUTORIAL_2A;
    }
    // Silences the last step's line, so that two voices do not overlap when a step is cut short.
    shared::stopMedia(shared::media::kVoices);
    _steps.cancelAll();
    if (_layer) {
        _layer->removeFromParent(true);
        _layer = nullptr;
        // These three belong to the removed layer; skippable relies on _skipButton being null when
        // no step is shown.
        _block = _skipButton = _tutorialHand = nullptr;
    }
    // Defaults for TUTORIAL_NONE; the other steps override them further down.
    _home->setVisible(true);
    _helpButton->setVisible(true);
    clearGlow();
    _scene.setTouchable(true);
    _tutorial = step;
    if (step == TUTORIAL_NONE) {
        // A hint begun directly by setTimeout has the timer running again already. If a hint
        // starts at 0 s and ends here at 5 s with no touch, the next comes at 10 s, not 15 s.
        if (!_idle.pending(_timeout)) {
            startIdleTimer();
        }
        return;
    }
    stopIdleTimer();
    auto& kit = _scene.commonData();
    _layer = base::make<velbric::core::NodeGroup>();
    // Added first, so it lies under the skip button and the hand. Steps that wait for the child's
    // own tap hide it to open the scene below.
    _block = Button::createPlainButton(1024, 768, 0, 0, 0);
    _layer->addNode(_block);
    auto skipLayout = kit.layout_skip();
    _layer->addNode(skipLayout);
    _skipButton = skipLayout->getNodeByTag(kit.tag_common_skip());
    // The scene hears the skip button, not the lesson.
    base::cast<Button>(_skipButton)->setActionListener(&_scene);
    _tutorialHand = kit.reference_tutorial_mippo_hand();
    _tutorialHand->setRotation(kHandRotation);
    // Lets a tap pass through the hand to the thing it points at.
    _tutorialHand->setTouchable(false);
    _tutorialHand->setVisible(false);
    _layer->addNode(_tutorialHand);
    _scene.addNode(_layer);
    _home->setVisible(false);
    _helpButton->setVisible(step == TUTORIAL_SKIP || step == TUTORIAL_SKIP_2);
    const auto& d = *_scene._data;
    switch (step) {
        // After a skipped first lesson, shows where help is: 4 seconds here and 3 in
        // TUTORIAL_SKIP_2, untouchable throughout, then TUTORIAL_NONE gives touch back.
        case TUTORIAL_SKIP:
            _skipButton->setVisible(false);
            _scene.setTouchable(false);
            say(d.audio_vo_cr_needhelp());
            glow(kOrange, {_helpButton.get()});
            at(4, TUTORIAL_SKIP_2);
            break;
        case TUTORIAL_SKIP_2:
            _skipButton->setVisible(false);
            _scene.setTouchable(false);
            say(d.audio_vo_cr_letsplay());
            at(3, TUTORIAL_NONE);
            break;
        // A tap on Mippo leads straight to TUTORIAL_1C through takesTap; without one, TUTORIAL_1B
        // follows after 10 seconds and gets there by itself 2.5 seconds later.
        case TUTORIAL_1A:
            _block->setVisible(false);
            say(d.audio_vo_cr_firsttapmippo());
            at(10, TUTORIAL_1B);
            break;
        case TUTORIAL_1B:
            handAt(kMippoX, kMippoY);
            say(d.audio_vo_cr_letmehelp());
            at(2.5, TUTORIAL_1C);
            break;
        // Sets no timer: backToIdle moves on to TUTORIAL_2A.
        case TUTORIAL_1C:
            _scene.setState(ColorRemote::STATE_SHOW_REMOTE);
            break;
        case TUTORIAL_2A:
            handAt(kRemoteX, kRemoteY, 0.5);
            _block->setVisible(false);
            say(d.audio_vo_cr_tapcolorbutton());
            at(10, TUTORIAL_2B);
            break;
        case TUTORIAL_2B:
            pointAtColor();
            say(d.audio_vo_cr_howaboutthiscolor());
            // The click alone does not end the step; colorPressed does, and it schedules
            // TUTORIAL_3A.
            _steps.after(2, [this] {
                if (_hinted != nullptr) {
                    click(*_hinted);
                }
            });
            break;
        case TUTORIAL_3A:
            handAt(kOkkiX, kOkkiY, 0.5);
            _block->setVisible(false);
            say(d.audio_vo_cr_wanttoseeokki());
            at(10, TUTORIAL_3B);
            break;
        // The lesson and the idle hint share the words but keep separate steps, so that
        // mippoReactionEnded can tell whether to go on to Drakko or back to free play.
        case TUTORIAL_3B:
        case TUTORIAL_TIMEOUT_3B:
            handAt(kOkkiX, kOkkiY);
            say(d.audio_vo_cr_letmetapokki());
            at(3.5, step == TUTORIAL_3B ? TUTORIAL_3C : TUTORIAL_TIMEOUT_3C);
            break;
        case TUTORIAL_3C:
        case TUTORIAL_TIMEOUT_3C:
            _scene.setState(ColorRemote::STATE_HIDE_REMOTE, ColorRemote::STATE_MIPPO_USE_REMOTE);
            break;
        case TUTORIAL_4A:
            _scene.enableDrakko();
            handAt(kDrakkoX, kDrakkoY, 0.5);
            _block->setVisible(false);
            say(d.audio_vo_cr_changeokkiback());
            at(10, TUTORIAL_4B);
            break;
        case TUTORIAL_4B:
            handAt(kDrakkoX, kDrakkoY);
            say(d.audio_vo_cr_tapondrakko());
            at(4, TUTORIAL_4C);
            break;
        // The step ends in drakkoReactionEnded, not by a timer.
        case TUTORIAL_4C:
            _scene.setState(ColorRemote::STATE_DRAKKO_USE_REMOTE);
            break;
        case TUTORIAL_5A:
            _scene.setState(ColorRemote::STATE_SHOW_REMOTE);
            at(2, TUTORIAL_5B);
            break;
        case TUTORIAL_5B:
            say(d.audio_vo_cr_tryusing());
            toneDemonstration();
            break;
        // With the remote already out there is nothing to wait for, so the hint follows at once;
        // otherwise backToIdle takes the same step later. Both use step + 1, so each B step must
        // be numbered one above its A step.
        case TUTORIAL_TIMEOUT_1A:
        case TUTORIAL_TIMEOUT_2A:
            if (_scene.remoteOut()) {
                setTutorial(step + 1);
                return;
            }
            _scene.setState(ColorRemote::STATE_SHOW_REMOTE);
            break;
        case TUTORIAL_TIMEOUT_1B:
            toneHint();
            break;
        case TUTORIAL_TIMEOUT_2B:
            colorHint();
            break;
        // The first time Okki is only spoken of, and play resumes after 4 seconds. Later hints go
        // on to TUTORIAL_TIMEOUT_3B, where the zap is done for the child.
        case TUTORIAL_TIMEOUT_3A:
            if (_okkiChangedAudio == -1) {
                _okkiChangedAudio = 0;
                say(d.audio_vo_cr_taponokki());
                at(4, TUTORIAL_NONE);
            } else {
                setTutorial(TUTORIAL_TIMEOUT_3B);
                return;
            }
            break;
        default:
            break;
    }
}

void RemoteLesson::pointAtColor()
{
    // From a random button on, the first shown, not chosen, and not the colour Okki wears.
    const int count = static_cast<int>(ColorRemote::COLORS.size());
    const int start = velbric::math::MathUtil::random(0, count - 1);
    // Stays null when no button qualifies; the callers test for that before clicking, and the hand
    // remains hidden.
    _hinted = nullptr;
    for (int k = 0; k < count; ++k) {
        // Wraps round the twelve buttons: from start 10 it tries 10, 11, 0, 1 and so on, each
        // once.
        const int i = (start + k) % count;
        Button* button = _scene.colorButton(i);
        auto* holder = _scene.colorHolder(i);
        auto mask = base::cast<Button>(holder->getNodeByTag(ColorRemoteData::TAG_REMOTE_BUTTON_MASK));
        if (holder->visible() && !button->selected() && mask->color() != _scene.okkiColor()) {
            _hinted = button;
            break;
        }
    }
    if (_hinted != nullptr) {
        // The button's centre in the scene's design units, whatever the screen's scale.
        const auto bounds = _hinted->getBounds(&_scene);
        handAt(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    }
}

void RemoteLesson::toneDemonstration()
{
    // Moments of the three tone clicks, the closing line and the end, counted from the start of
    // the spoken line, which is why they depend on the language.
    const bool english = _scene.isLocaleEnglish();
    const std::array<double, 5> times =
        english ? std::array<double, 5>{1, 2, 3, 6, 7} : std::array<double, 5>{2, 3, 4.5, 7, 8};
    _steps.after(times[0], [this] {
        handAt(kLightX, kTonesY);
        click(*_scene._light);
    });
    _steps.after(times[1], [this] {
        handAt(kDarkX, kTonesY);
        click(*_scene._dark);
    });
    _steps.after(times[2], [this] {
        handAt(kNeonX, kTonesY);
        click(*_scene._neon);
    });
    _steps.after(times[3], [this] { say(_scene._data->audio_vo_cr_letsplay()); });
    at(times[4], TUTORIAL_NONE);
}

void RemoteLesson::toneHint()
{
    const auto& d = *_scene._data;
    // -1 means no tone hint yet: all three toggles glow and a random one is picked for the next
    // hint. Later hints take turns, neon, light, dark, so a draw of 2 gives dark, then neon, then
    // light.
    if (_colorOptionAudio == -1) {
        glow(kOrange, {_scene._light.get(), _scene._dark.get(), _scene._neon.get()});
        say(d.audio_vo_cr_trylightdarkneon());
        _colorOptionAudio = velbric::math::MathUtil::random(0, 2);
        at(5, TUTORIAL_NONE);
        return;
    }
    Button* toggle = nullptr;
    if (_colorOptionAudio == 0) {
        toggle = _scene._neon.get();
        say(d.audio_vo_cr_tryneon());
        handAt(kNeonX, kTonesY);
    } else if (_colorOptionAudio == 1) {
        toggle = _scene._light.get();
        say(d.audio_vo_cr_letstrylight());
        handAt(kLightX, kTonesY);
    } else {
        toggle = _scene._dark.get();
        say(d.audio_vo_cr_iwonderdark());
        handAt(kDarkX, kTonesY);
    }
    // No end is scheduled here; tonePressed returns to free play 4 seconds after the press.
    _steps.after(5, [this, toggle] { click(*toggle); });
    _colorOptionAudio = (_colorOptionAudio + 1) % 3;
}

// The first hint makes all the shown buttons glow; later ones point at a single button and press
// it after 5 seconds, leaving colorPressed to end the step.
void RemoteLesson::colorHint()
{
    const auto& d = *_scene._data;
    if (_colorButtonAudio == -1) {
        std::vector<Node*> shown;
        for (int i = 0; i < static_cast<int>(ColorRemote::COLORS.size()); ++i) {
            if (_scene.colorHolder(i)->visible()) {
                shown.push_back(_scene.colorHolder(i));
            }
        }
        glow(kRed, shown);
        say(d.audio_vo_cr_howaboutacolorbutton());
        at(4.5, TUTORIAL_NONE);
        _colorButtonAudio = 0;
        return;
    }
    pointAtColor();
    say(d.audio_vo_cr_letstrythisbutton());
    _steps.after(5, [this] {
        if (_hinted != nullptr) {
            click(*_hinted);
        }
    });
}

// ------------------------------------------------------------------------------------------------ hooks

void RemoteLesson::backToIdle()
{
    // Only steps that were waiting for the remote react; in TUTORIAL_5A, for example, the timer to
    // TUTORIAL_5B carries on undisturbed.
    if (_tutorial == TUTORIAL_1C) {
        setTutorial(TUTORIAL_2A);
    } else if (_tutorial == TUTORIAL_TIMEOUT_1A || _tutorial == TUTORIAL_TIMEOUT_2A) {
        if (_scene.remoteOut()) {
            setTutorial(_tutorial + 1);
        }
    }
}

void RemoteLesson::okkiChanged()
{
    _okkiChangedColor = true;
}

void RemoteLesson::mippoReactionEnded()
{
    if (_tutorial == TUTORIAL_3C) {
        setTutorial(TUTORIAL_4A);
    } else if (_tutorial == TUTORIAL_TIMEOUT_3C) {
        setTutorial(TUTORIAL_NONE);
    }
}

void RemoteLesson::drakkoReactionEnded()
{
    if (_tutorial == TUTORIAL_4C) {
        // After help or an idle hint the lesson stops here; a first run continues with the tones.
        setTutorial(_help ? TUTORIAL_NONE : TUTORIAL_5A);
    }
}

void RemoteLesson::colorPressed()
{
    _colorButtonPressed = true;
    touched();
    if (_tutorial == TUTORIAL_2A || _tutorial == TUTORIAL_2B) {
        _tutorialHand->setVisible(false);
        // Covers the scene again until TUTORIAL_3A, so the choice stands while its name is spoken.
        _block->setVisible(true);
        // Drops the wait for TUTORIAL_2B, which could otherwise cut in during the 4 seconds after
        // the choice.
        _steps.cancelAll();
        later(kAfterChoice, TUTORIAL_3A);
    } else if (_tutorial == TUTORIAL_TIMEOUT_2B) {
        _tutorialHand->setVisible(false);
        later(kAfterChoice, TUTORIAL_NONE);
    }
}

void RemoteLesson::tonePressed()
{
    _colorOptionPressed = true;
    touched();
    if (_tutorial == TUTORIAL_TIMEOUT_1B) {
        _tutorialHand->setVisible(false);
        later(kAfterChoice, TUTORIAL_NONE);
    }
}

// True for any tap during a step, even one that moves nothing, so a wrong target is still claimed
// by the lesson. False leaves the tap to free play.
bool RemoteLesson::takesTap(Node* node)
{
    if (_tutorial == TUTORIAL_NONE) {
        return false;
    }
    if (_tutorial == TUTORIAL_1A && node == _scene._mippo.get()) {
        setTutorial(TUTORIAL_1C);
    } else if (_tutorial == TUTORIAL_3A && node == _scene._okki.get()) {
        setTutorial(TUTORIAL_3C);
    } else if (_tutorial == TUTORIAL_4A && node == _scene._drakko.get()) {
        setTutorial(TUTORIAL_4C);
    }
    return true;
}

// Picks a hint by progress: tones once Okki has changed, else colours if none was pressed, else
// tapping Okki if the remote is out with a colour chosen. If none fits, no step starts and the
// count just begins again.
void RemoteLesson::setTimeout()
{
    _help = true;
    _timeout = 0;
    if (_okkiChangedColor) {
        setTutorial(TUTORIAL_TIMEOUT_1A);
    } else if (!_colorButtonPressed) {
        setTutorial(TUTORIAL_TIMEOUT_2A);
    } else if (_scene.remoteOut() && _scene.color() != 0) {
        setTutorial(TUTORIAL_TIMEOUT_3A);
    }
    // Must follow setTutorial, which stops the timer on entering a step.
    stopIdleTimer();
    startIdleTimer();
}

void RemoteLesson::help()
{
    if (_tutorial != TUTORIAL_NONE) {
        return;
    }
    // Comes before remoteOut is read, so that the choice below rests on the state the scene ends
    // up in.
    _scene.nextState(true);
    _help = true;
    const bool out = _scene.remoteOut();
    // Resumes at the first thing not yet done. With a colour pressed but Okki unchanged, that is
    // TUTORIAL_3A if the remote is out; if it is away, TUTORIAL_1A, since the remote has to come
    // out first.
    if (!_colorButtonPressed) {
        setTutorial(out ? TUTORIAL_2A : TUTORIAL_1A);
    } else if (!_okkiChangedColor) {
        setTutorial(out ? TUTORIAL_3A : TUTORIAL_1A);
    } else if (!_colorOptionPressed) {
        setTutorial(out ? TUTORIAL_5B : TUTORIAL_5A);
    } else {
        // All is done, so help acts like an idle hint at once. Okki has changed by this point, so
        // setTimeout goes for the tone hint.
        stopIdleTimer();
        setTimeout();
    }
}

// False in free play, where there is no skip button, and in the two skip steps, which hide it and
// turn touch off.
bool RemoteLesson::skippable() const
{
    return _skipButton && _skipButton->visible() && _scene.touchable();
}

void RemoteLesson::skip()
{
    // Skipping ends the lesson: the steps a choice left waiting go with it.
    _afterChoice.cancelAll();
    // Runs before setTutorial, so the step chosen below has the last word on layer and touch.
    _scene.nextState(true);
    setTutorial(_help ? TUTORIAL_NONE : TUTORIAL_SKIP);
}

}  // namespace units::unit3::colorremote
