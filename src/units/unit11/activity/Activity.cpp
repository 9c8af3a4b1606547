/*
 * Runs the piano scene from loading to leaving, with a touch or a melody both sounding a key
 * through playKey. Each touch or button first stops the melody, then skips the introduction and
 * settles the idle prompt, and only then does its own work; that order matters because stopping
 * and skipping can both start the prompt again. update moves the clocks and, while a melody plays,
 * watches the last note to know when to press the next key. Key and melody numbers count from 1,
 * with 0 for none, while the tables behind them are indexed from 0.
 */
#include "units/unit11/activity/Activity.h"

#include <algorithm>

#include "units/shared/UnitScene.h"
#include "units/shared/game/RunRecord.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/SequenceEvent.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/ButtonGroup.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit11::activity {

using common::CommonLayout;
using common::Script;
using velbric::assets::Audio;
using velbric::core::Node;
using velbric::ui::Button;
using velbric::ui::SequenceNode;

namespace {

using D = ActivityData;

// Melodies are lists of key numbers, not of table indices, so the values must stay within 1 to 10;
// playKey takes 1 off before it looks anything up.
constexpr std::array kMelody1{1, 3, 5, 7, 9};
constexpr std::array kMelody2{2, 4, 6, 8, 10};
constexpr std::array kMelody3{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr std::array kMelody4{10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
// The spans only point at the arrays above, which have static storage, so _melody can keep one
// without owning it. Melody 2 is entry 1 and plays keys 2, 4, 6, 8 and 10. No entry may be empty:
// startMelody reads the first key at once, and an empty _melody means that nothing plays.
const std::array<std::span<const int>, 4> kMelodies{kMelody1, kMelody2, kMelody3, kMelody4};

/// The number lines of keys 1 to 10.
constexpr std::array kNumbers{D::AUDIO_MVO_EX2_1, D::AUDIO_MVO_EX2_2, D::AUDIO_MVO_EX2_3, D::AUDIO_MVO_EX2_4,
                              D::AUDIO_MVO_EX2_5, D::AUDIO_MVO_EX2_6, D::AUDIO_MVO_EX2_7, D::AUDIO_MVO_EX2_8,
                              D::AUDIO_MVO_EX2_9, D::AUDIO_MVO_EX2_10};
/// The notes of keys 1 to 10 (c4 to e5) of each sound: the piano, then the instruments of
/// buttons 1 to 4 (trumpet, pan flute, saxophone, banjo).
constexpr std::array<std::array<std::int32_t, 10>, 5> kNotes{{
    {D::AUDIO_SFX_PIANO_C, D::AUDIO_SFX_PIANO_D, D::AUDIO_SFX_PIANO_E, D::AUDIO_SFX_PIANO_F, D::AUDIO_SFX_PIANO_G,
     D::AUDIO_SFX_PIANO_A, D::AUDIO_SFX_PIANO_B, D::AUDIO_SFX_PIANO_C2, D::AUDIO_SFX_PIANO_D2, D::AUDIO_SFX_PIANO_E2},
    {D::AUDIO_SFX_TRUMPET_C, D::AUDIO_SFX_TRUMPET_D, D::AUDIO_SFX_TRUMPET_E, D::AUDIO_SFX_TRUMPET_F,
     D::AUDIO_SFX_TRUMPET_G, D::AUDIO_SFX_TRUMPET_A, D::AUDIO_SFX_TRUMPET_B, D::AUDIO_SFX_TRUMPET_C2,
     D::AUDIO_SFX_TRUMPET_D2, D::AUDIO_SFX_TRUMPET_E2},
    {D::AUDIO_SFX_PANFLUTE_C, D::AUDIO_SFX_PANFLUTE_D, D::AUDIO_SFX_PANFLUTE_E, D::AUDIO_SFX_PANFLUTE_F,
     D::AUDIO_SFX_PANFLUTE_G, D::AUDIO_SFX_PANFLUTE_A, D::AUDIO_SFX_PANFLUTE_B, D::AUDIO_SFX_PANFLUTE_C2,
     D::AUDIO_SFX_PANFLUTE_D2, D::AUDIO_SFX_PANFLUTE_E2},
    {D::AUDIO_SFX_SAXOPHONE_C, D::AUDIO_SFX_SAXOPHONE_D, D::AUDIO_SFX_SAXOPHONE_E, D::AUDIO_SFX_SAXOPHONE_F,
     D::AUDIO_SFX_SAXOPHONE_G, D::AUDIO_SFX_SAXOPHONE_A, D::AUDIO_SFX_SAXOPHONE_B, D::AUDIO_SFX_SAXOPHONE_C2,
     D::AUDIO_SFX_SAXOPHONE_D2, D::AUDIO_SFX_SAXOPHONE_E2},
    {D::AUDIO_SFX_BANJO_C, D::AUDIO_SFX_BANJO_D, D::AUDIO_SFX_BANJO_E, D::AUDIO_SFX_BANJO_F, D::AUDIO_SFX_BANJO_G,
     D::AUDIO_SFX_BANJO_A, D::AUDIO_SFX_BANJO_B, D::AUDIO_SFX_BANJO_C2, D::AUDIO_SFX_BANJO_D2, D::AUDIO_SFX_BANJO_E2},
}};

// Key 1's state numbers serve all ten keys. The assertion below samples keys 5 and 10, so the
// build stops if their numbering drifts from key 1's.
constexpr std::int32_t kKeyNormal = D::SEQUENCE_KEY1_STATE_NORMAL;
constexpr std::int32_t kKeyPressed = D::SEQUENCE_KEY1_STATE_PRESSED;
static_assert(D::SEQUENCE_KEY10_STATE_PRESSED == kKeyPressed && D::SEQUENCE_KEY5_STATE_NORMAL == kKeyNormal);

/// The introduction's flag for the run.
shared::game::RunRecord& record()
{
    // A reference is returned, so setting tutorialShown through it changes the run's own record,
    // which a later visit reads again.
    return shared::game::RunRecord::of(11, "piano");
}

base::Ref<Audio> audio(const ActivityData& data, std::int32_t index)
{
    return base::cast<Audio>(data.getAudio(index));
}

}  // namespace

bool Activity::introduced()
{
    return record().tutorialShown[1];
}

Activity::Activity()
    : units::unit11::KidoraScene(base::make<ActivityData>()),
      _idle(_delays, {.first = kIdle, .later = kIdle, .prompt = [this](int) { return idlePrompt(); }})
{
    _data = base::cast<ActivityData>(base::Ref<velbric::core::SceneData>(sceneData()));
    loadBehindPicture(11, "storymaker");
    // Leaving the scene stops all kinds of media, so beforeLeaving has only the timers, the script
    // and the melody to end.
    setLeavingStops(shared::media::kAll);
}

void Activity::onLoaded()
{
    _data->loadResources();
    // What the first seconds and the first keys play starts within a frame: decoded on workers now.
    if (!introduced()) {
        // These lines are needed only on a first visit, so a later one spares the decoding.
        for (const auto& line : {_data->audio_vo_ex1_keyboard1(), _data->audio_vo_ex1_keyboard2(),
                                 _data->audio_vo_ex1_keyboard3(), _data->audio_vo_ex1_keyboard4()}) {
            line->decodeAside();
        }
    }
    _data->audio_vo_ex3_tap()->decodeAside();
    _data->audio_vo_ex4_idle()->decodeAside();
    for (std::size_t key = 0; key < kNumbers.size(); ++key) {
        audio(*_data, kNumbers.at(key))->decodeAside();
        // Only the piano's row is decoded ahead, as no instrument is chosen when the scene opens.
        audio(*_data, kNotes.front().at(key))->decodeAside();
    }
    _main = _data->layout_main();
    addNode(_main);

    // The six listeners are set before Friends is built, because its constructor already starts
    // the first pictures and needs their finish events to go on. onSequenceEvent checks _friends
    // for any event that comes before it exists.
    _main->mippo()->setSequenceListener(this);
    _main->drakko()->setSequenceListener(this);
    auto& players = *_main->piano()->instruments()->characters();
    for (const auto* player : {&players.drakko(), &players.bommi(), &players.mippo(), &players.okki()}) {
        (*player)->setSequenceListener(this);
    }
    _friends = std::make_unique<Friends>(*_main);

    const auto& colors = *_main->piano()->colors();
    // The buttons are listed in the order of kColors, so the group's selected index is also the
    // index of the tint. A colour added to one needs its partner in the other.
    _colorGroup = base::make<velbric::ui::ButtonGroup>(std::vector<Button*>{
        colors.c1().get(), colors.c2().get(), colors.c3().get(), colors.c4().get(), colors.c5().get()});
    const std::int32_t first = velbric::math::MathUtil::random(0, static_cast<std::int32_t>(kColors.size()) - 1);
    _colorGroup->setSelectedIndex(first);
    _hologram = std::make_unique<Hologram>(*_main->hologram(), kColors.at(static_cast<std::size_t>(first)));

    for (SequenceNode* key : keys()) {
        key->setState(kKeyNormal);
        key->setTouchListener(static_cast<Node*>(this));
    }

    commonData().loadResources();
    _commonLayout = commonData().layout_all();
    _commonLayout->setMode(CommonLayout::MODE_HOME_HELP);
    addNode(_commonLayout);
    setButtonsListener(this);
}

void Activity::onFadedIn()
{
    // The prompt comes 6 s after the child's last touch, then 6 s after each time it has been said.
    _idle.setWaits(kIdle, kIdle + _data->audio_vo_ex4_idle()->duration());
    if (introduced()) {
        _commonLayout->setMode(CommonLayout::MODE_HOME_HELP);
        playIdle();
        return;
    }
    // The flag is set before the first line is spoken, so an introduction that is skipped or left
    // halfway still counts as shown.
    record().tutorialShown[1] = true;
    _tutorial = base::make<Script>(this, _commonLayout);
    _tutorial->layout(CommonLayout::MODE_SKIP)
        .audio(_data->audio_vo_ex1_keyboard1())
        .wait(kIntroductionGap)
        .audio(_data->audio_vo_ex1_keyboard2())
        .wait(kIntroductionGap)
        .audio(_data->audio_vo_ex1_keyboard3())
        .wait(kIntroductionGap)
        .audio(_data->audio_vo_ex1_keyboard4())
        .layout(CommonLayout::MODE_HOME_HELP)
        .call([this] { playIdle(); });
    // Skipping must leave the scene as the script's own last two steps do: the home and help
    // buttons back and the idle prompt running. Change both endings together.
    _tutorial->onSkip([this] {
        _commonLayout->setMode(CommonLayout::MODE_HOME_HELP);
        playIdle();
    });
    _tutorial->play();
}

void Activity::beforeLeaving()
{
    _delays.cancelAll();
    _idle.cancel();
    if (_tutorial) {
        _tutorial->stop(false, false);
    }
    // The fields are cleared directly because stopMelody would end in playIdle and start the
    // prompt again in a scene that is being left. _melodyIndex may keep its old value: it is not
    // read while _melody is empty, and startMelody sets it to 0.
    _melody = {};
    _melodyNumber = 0;
    _note = nullptr;
}

void Activity::onDispose()
{
    _delays.cancelAll();
    if (_tutorial) {
        _tutorial->dispose();
        _tutorial = nullptr;
    }
    _notes.clear();
    _note = nullptr;
    if (_colorGroup) {
        _colorGroup->dispose();
        _colorGroup = nullptr;
    }
    // Both are let go before the base class is disposed of, since Friends works with plain
    // pointers to nodes of the layout.
    _hologram = nullptr;
    _friends = nullptr;
    units::unit11::KidoraScene::onDispose();
}

bool Activity::introducing() const
{
    return _tutorial && _tutorial->playing();
}

int Activity::melodyKey() const
{
    return _melody.empty() ? 0 : _melody[_melodyIndex];
}

// A key's number is its place in this array plus 1, which is what onTouchEvent and showKeyPressed
// count on. The pointers are borrowed from the layout, so use them at once and don't keep them.
std::array<SequenceNode*, 10> Activity::keys() const
{
    const auto& k = *_main->piano()->keys();
    return {k.k1().get(), k.k2().get(), k.k3().get(), k.k4().get(), k.k5().get(),
            k.k6().get(), k.k7().get(), k.k8().get(), k.k9().get(), k.k10().get()};
}

std::array<Button*, 4> Activity::melodyButtons() const
{
    const auto& m = *_main->piano()->melodies();
    return {m.m1().get(), m.m2().get(), m.m3().get(), m.m4().get()};
}

std::array<Button*, 4> Activity::instrumentButtons() const
{
    const auto& i = *_main->piano()->instruments();
    return {i.i1().get(), i.i2().get(), i.i3().get(), i.i4().get()};
}

// The frame.

void Activity::update(double seconds)
{
    units::unit11::KidoraScene::update(seconds);
    _delays.advance(seconds);
    _notes.update();
    // Until onLoaded has run there is no layout, and the friends and hologram used below don't
    // exist either.
    if (!_main) {
        return;
    }
    _friends->update(seconds);
    _hologram->flicker();
    if (!_melody.empty()) {
        advanceMelody();
    }
}

// Keys.

velbric::assets::Audio& Activity::noteOf(int key) const
{
    // Row 0 of kNotes is the piano and row i + 1 belongs to instrument button i. With the second
    // button selected, i is 1, so row 2 is used and key 3 gives AUDIO_SFX_PANFLUTE_E.
    // Friends::choose unselects the other buttons, so at most one should match.
    std::size_t sound = 0;  // the piano, unless an instrument is chosen
    const auto buttons = instrumentButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->selected()) {
            sound = i + 1;
            break;
        }
    }
    return *audio(*_data, kNotes.at(sound).at(static_cast<std::size_t>(key - 1)));
}

// Shared by touches and melodies. It leaves the key's picture alone: a touch changes only its own
// key, while a melody calls showKeyPressed to release the key before as well. A key outside 1 to
// 10 makes at() throw.
void Activity::playKey(int key)
{
    _hologram->show(key);
    // A number still being said from an earlier press goes on; each note is a copy of its own,
    // so quick presses sound together.
    audio(*_data, kNumbers.at(static_cast<std::size_t>(key - 1)))->play(0, false);
    _note = _notes.play(noteOf(key));
    _friends->keyPlayed();
}

void Activity::showKeyPressed(int key)
{
    int number = 1;
    for (SequenceNode* node : keys()) {
        node->setState(number == key ? kKeyPressed : kKeyNormal);
        ++number;
    }
}

void Activity::onTouchEvent(velbric::core::TouchEvent& event)
{
    if (!_main) {
        return;
    }
    // Comes before the idle calls below because stopping a melody starts the idle prompt, and so
    // does the introduction's skip handler. Cancelling last keeps the prompt quiet while a finger
    // is down; lifting it starts the wait afresh.
    stopMelody();
    const auto& touch = event.touch();
    if (touch.isBegan()) {
        if (_tutorial) {
            _tutorial->skip();
        }
        _idle.cancel();
    } else if (touch.isEnded()) {
        _idle.reset();
    }
    stopLines();
    int number = 1;
    for (SequenceNode* key : keys()) {
        if (key == event.node()) {
            if (touch.isBegan()) {
                playKey(number);
                key->setState(kKeyPressed);
            } else if (touch.isEnded()) {
                key->setState(kKeyNormal);
            }
            return;
        }
        ++number;
    }
}

// Buttons.

void Activity::onActionEvent(const velbric::ui::ActionEvent& event)
{
    Button* button = event.button();
    if (button == nullptr || !_main) {
        return;
    }
    stopMelody();
    if (_tutorial) {
        _tutorial->skip();
    }
    _idle.reset();
    stopLines();

    if (button->group() == _colorGroup.get()) {
        _hologram->tint(kColors.at(static_cast<std::size_t>(_colorGroup->selectedIndex())));
        return;
    }
    const auto melodies = melodyButtons();
    for (std::size_t i = 0; i < melodies.size(); ++i) {
        if (melodies[i] == button) {
            startMelody(static_cast<int>(i) + 1);
            return;
        }
    }
    const auto instruments = instrumentButtons();
    if (std::ranges::find(instruments, button) != instruments.end()) {
        auto& players = *_main->piano()->instruments()->characters();
        const std::array<SequenceNode*, 4> playerOf{players.drakko().get(), players.bommi().get(),
                                                    players.mippo().get(), players.okki().get()};
        for (std::size_t i = 0; i < instruments.size(); ++i) {
            // All four friends are told on each tap, with true only for the tapped button and only
            // if the tap left it selected. That one call both brings the new friend and sends the
            // old one away, and a second tap on the same button sends false to all four, which
            // brings the piano back.
            _friends->choose(*instruments[i], *playerOf[i], instruments[i] == button && button->selected());
        }
        return;
    }
    if (button->tag() == commonData().tag_common_home()) {
        leaveToMenu();
    } else if (button->tag() == commonData().tag_common_help()) {
        _data->audio_vo_ex3_tap()->play();
    }
}

// Melodies.

void Activity::startMelody(int number)
{
    // Any melody playing has stopped by now, its button with it, so this one's button lights.
    _melody = kMelodies.at(static_cast<std::size_t>(number - 1));
    _melodyNumber = number;
    _melodyIndex = 0;
    melodyButtons().at(static_cast<std::size_t>(number - 1))->setSelected(true);
    playKey(_melody.front());
    showKeyPressed(_melody.front());
    _commonLayout->setMode(CommonLayout::MODE_HOME);
    // onActionEvent has just restarted the prompt's wait, so it is cancelled here for the length
    // of the tune; stopMelody starts it again.
    _idle.cancel();
}

// Called once a frame while a tune plays, and does nothing until the last note has ended. Melody 1
// has five keys: startMelody plays index 0, the next calls play indices 1 to 4, and when the index
// reaches 5 the tune stops. A missing note counts as ended, so the tune can't get stuck on it.
void Activity::advanceMelody()
{
    if (_note && _note->playing()) {
        return;
    }
    if (++_melodyIndex < _melody.size()) {
        playKey(_melody[_melodyIndex]);
        showKeyPressed(_melody[_melodyIndex]);
    } else {
        stopMelody();
    }
}

void Activity::stopMelody()
{
    // Each touch and button comes through here, so without a melody nothing may change: going on
    // would release keys, switch the buttons' mode and start the prompt for no reason.
    if (_melody.empty()) {
        return;
    }
    _note = nullptr;
    _melody = {};
    _melodyNumber = 0;
    _melodyIndex = 0;
    for (Button* button : melodyButtons()) {
        button->setSelected(false);
    }
    // No key has the number -1, so all ten go back to normal.
    showKeyPressed(-1);
    _commonLayout->setMode(CommonLayout::MODE_HOME_HELP);
    playIdle();
}

// Lines and the idle prompt.

void Activity::stopLines()
{
    _data->audio_vo_ex3_tap()->stop();
    _data->audio_vo_ex4_idle()->stop();
}

void Activity::playIdle()
{
    // A wait already under way is left to run on, so calling this twice does not put the prompt
    // off.
    if (!_idle.running()) {
        _idle.reset();
    }
}

bool Activity::idlePrompt()
{
    _data->audio_vo_ex4_idle()->play();
    return true;
}

void Activity::onSequenceEvent(const velbric::assets::SequenceEvent& event)
{
    if (_friends) {
        _friends->onFinish(event);
    }
}

}  // namespace units::unit11::activity
