/*
 * Lays out one word's panel (background, title, option buttons) and runs its speech: a delayed
 * opening line, reminders when nothing is tapped, and the lines of the tapped option. The
 * constructor loads the record's resources and starts the reminder timer; onAddedToStage() starts
 * the opening speech. Prompts start and stop in instructions(), which pairs each spoken line with
 * blinking pictures. The reminder counts sit in a memory object that the caller owns, so they
 * carry over from one panel to the next. Removal from the stage and disposal share one teardown.
 */
#include "units/unit0/wordmachine/InteractiveMenu.h"

#include <algorithm>
#include <array>

#include "base/Error.h"
#include "units/shared/common/Blink.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/SceneData.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/AnimationNode.h"

namespace units::unit0::wordmachine {

using base::make;
using base::Ref;
using velbric::animator::Animator;
using velbric::assets::Audio;

namespace {

/// Hidden 0.2 s, then shown 0.5 s, as many times as the line lasts.
constexpr units::shared::common::Blink kBlink{.shown = 0.5, .hidden = 0.2};
constexpr float kRaised = -10;  // The pictures sit 10 design units higher than the background.

struct Slot {
    float x, y;
};
// Where a panel's pictures stand (their centres, in the panel's space): the background, the title,
// the person on the left card, and the things in the grid on the right, by how many there are.
constexpr Slot kBackground{512, 270};
constexpr Slot kTitle{512, 66};
constexpr Slot kPerson{190, 512};
// Row n - 1 serves a panel with n things. A panel with three options has two things and uses row
// 1, so they stand at x 540 and x 800 on the same height.
constexpr std::array<std::array<Slot, 4>, 4> kThings{{
    {{{668, 322}}},
    {{{540, 322}, {800, 322}}},
    {{{540, 218}, {800, 218}, {670, 418}}},
    {{{540, 218}, {800, 218}, {540, 418}, {800, 418}}},
}};

}  // namespace

InteractiveMenu::InteractiveMenu(velbric::core::SceneData& data, Ref<velbric::assets::Animation> background,
                                 Ref<data::Interactive> interactive, bool help, bool intro,
                                 const Ref<velbric::core::Node>& hat, shared::wordmachine::WordMachineMemory& memory)
    : _interactive(std::move(interactive)), _help(help), _intro(intro), _hat(hat), _memory(&memory)
{
    // The panel's own lines, held: they are stopped when the panel leaves, also as the scene goes.
    for (auto* id : {"vo_iwm_tapbutton_learnmore", "vo_iwm_taptolearnmore", "vo_iwm_taptogoback"}) {
        auto audio = base::cast<Audio>(data.getAudioById(id));
        if (!audio) {
            throw base::NullReference("InteractiveMenu(): no sound - " + std::string(id));
        }
        _lines.push_back(audio);
    }
    // Paired with manageResources(false) in onRemovedFromStage().
    _interactive->manageResources(true);
    auto back = make<velbric::ui::AnimationNode>(std::move(background));
    back->setPosition(kBackground.x, kBackground.y);
    addNode(back);
    auto main = make<velbric::core::NodeGroup>();
    main->setY(kRaised);
    auto title = make<velbric::ui::AnimationNode>(_interactive->text());
    title->setPosition(kTitle.x, kTitle.y);
    main->addNode(title);
    const auto& options = _interactive->options();
    // The first option is the person; the others are things, and the grid has room for four. Five
    // options give 4 things, and a sixth would get no button. The empty test keeps size() - 1 from
    // wrapping round.
    const std::size_t things = options.empty() ? 0 : std::min<std::size_t>(options.size() - 1, 4);
    for (std::size_t i = 0; i < options.size() && i <= things; ++i) {
        const auto& option = options[i];
        auto button = make<velbric::ui::Button>();
        button->setIcon(option->image());
        // With four options, things is 3, so option 2 takes row 2, slot 1, at (800, 218).
        const Slot slot = i == 0 ? kPerson : base::at(base::at(kThings, things - 1), i - 1);
        button->setPosition(slot.x, slot.y);
        // onActionEvent() reads this back by its exact type, so both must agree on
        // Ref<data::InteractiveOption>.
        button->setUserObject(option);
        button->setClickMode(velbric::ui::Button::CLICK_MODE_PRESS);
        button->setActionListener(this);
        main->addNode(button);
        _buttons.push_back(button);
    }
    addNode(main);
    setTouchInternalListener(true);

    _timeout = make<Animator>();
    _timeout->addScript(kTimeout, this, [this] { remind(); });
    // Starting over at the end keeps the timer running round until onRemovedFromStage() stops it.
    _timeout->addFinishScript(this, [this] { _timeout->restart(false); });
    _timeout->play(false);
}

Audio& InteractiveMenu::line(std::string_view id) const
{
    for (const auto& audio : _lines) {
        if (audio->id() == id) {
            return *audio;
        }
    }
    throw base::NullReference("InteractiveMenu.line(): no sound - " + std::string(id));
}

void InteractiveMenu::onAddedToStage()
{
    // With neither flag set the panel opens in silence, as it does when the demonstrating hand
    // opens it.
    if (!_help && !_intro) {
        return;
    }
    _delay = make<Animator>();
    _delay->addScript(kSpeakDelay, this, [this] {
        // Help goes first because instructions() queues the intro behind the help line itself.
        if (_help) {
            instructions(INSTRUCTIONS_HELP);
        } else {
            _interactive->intro().play();
        }
    });
    _delay->play();
}

void InteractiveMenu::restartTimeout()
{
    _timeout->restart(false);
}

void InteractiveMenu::instructions(std::int32_t type)
{
    // The hat is held weakly, so it can be gone by now and is tested before each use.
    auto hat = _hat.lock();
    // Stops the lines and blinking of whichever prompt is running. A blink can be cut off in its
    // hidden part, so the pictures are shown again after the reset.
    if (type == INSTRUCTIONS_NONE) {
        for (auto* id : {"vo_iwm_tapbutton_learnmore", "vo_iwm_taptolearnmore", "vo_iwm_taptogoback"}) {
            line(id).stop();
        }
        if (hat) {
            hat->animator().reset();
            hat->setVisible(true);
        }
        for (auto& button : _buttons) {
            button->animator().reset();
            button->setVisible(true);
        }
        return;
    }
    Audio& first = line(type == INSTRUCTIONS_TIMEOUT2 ? "vo_iwm_taptolearnmore" : "vo_iwm_tapbutton_learnmore");
    first.play();
    const double d = first.duration();
    // One blink takes 0.7 s and the cast drops the fraction: a 3 s line gives 4 blinks, done after
    // 2.8 s, so the blinking does not outlast the line.
    const auto blink = kBlink.times(static_cast<int>(d / (kBlink.shown + kBlink.hidden)));
    for (auto& button : _buttons) {
        blink.playOwn(*button);
    }
    // Help leads into the panel's intro: after a 3 s help line it starts at 3.75 s. The reminders
    // go on with the way back instead, and the hat blinks along with it.
    if (type == INSTRUCTIONS_HELP) {
        _interactive->intro().playDelayed(d + kSpeakDelay);
        return;
    }
    line("vo_iwm_taptogoback").playDelayed(d + kSpeakDelay);
    if (hat) {
        blink.playOwn(*hat, d + kSpeakDelay);
    }
}

void InteractiveMenu::remind()
{
    // The first reminder needs timeout1Count at 0 and the second needs timeout2Count at 0. Once
    // neither is 0, the timer still runs but nothing is said.
    if (_memory->timeout1Count == 0) {
        instructions(INSTRUCTIONS_TIMEOUT1);
        _memory->timeout1Count = 1;
    } else if (_memory->timeout2Count == 0) {
        instructions(INSTRUCTIONS_TIMEOUT2);
        _memory->timeout2Count = 1;
    }
}

void InteractiveMenu::onTouchEvent(velbric::core::TouchEvent& /*event*/)
{
    // A touch during the help line skips straight to the intro. Clearing _help lets this happen
    // only once.
    if (_help && line("vo_iwm_tapbutton_learnmore").playing()) {
        restartTimeout();
        instructions(INSTRUCTIONS_NONE);
        _help = false;
        _interactive->intro().play();
    }
}

void InteractiveMenu::onActionEvent(const velbric::ui::ActionEvent& event)
{
    auto* button = event.button();
    if (button == nullptr || _left) {
        return;
    }
    // The pointer form of any_cast gives null for a button that carries something else, where the
    // reference form would throw.
    const auto* held = std::any_cast<Ref<data::InteractiveOption>>(&button->userObject());
    if (held == nullptr || !*held) {
        return;
    }
    const Ref<data::InteractiveOption>& tapped = *held;
    // An option that is not skippable would hold off taps until its lines end; skippable() returns
    // true, so taps pass.
    const bool accepted = !_option || _option->skippable() || !_option->audioSequence().playing();
    if (!accepted) {
        return;
    }
    _interactive->intro().stop();
    restartTimeout();
    instructions(INSTRUCTIONS_NONE);
    // Any value but 0 makes remind() pass over the first reminder: a child who has tapped an
    // option has no need of it.
    _memory->timeout1Count = -1;
    if (_memory->timeout2Count <= 0) {
        _memory->timeout2Count = 0;
    }
    if (_option && _option != tapped) {
        _option->audioSequence().stop();
    }
    _option = tapped;
    // Tapping the option that is still speaking lets it speak on; once it has finished, a tap
    // plays it again.
    if (!_option->audioSequence().playing()) {
        _option->audioSequence().play();
    }
}

void InteractiveMenu::onRemovedFromStage()
{
    // onDispose() calls this too, so the flag keeps the resources from being released twice.
    if (_left) {
        return;
    }
    _left = true;
    _timeout->stop(true);
    if (_delay) {
        _delay->stop(true);
    }
    instructions(INSTRUCTIONS_NONE);
    _interactive->intro().stop();
    if (_option) {
        _option->audioSequence().stop();
    }
    _interactive->manageResources(false);
    if (auto hat = _hat.lock()) {
        hat->setVisible(true);
    }
}

void InteractiveMenu::onDispose()
{
    onRemovedFromStage();
    NodeGroup::onDispose();
}

}  // namespace units::unit0::wordmachine
