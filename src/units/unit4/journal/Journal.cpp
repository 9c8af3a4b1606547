/*
 * Runs the journal's index, where a feeling is chosen and the booth, the pages or the fast photos
 * are opened. Loading leads to build, and the fade-in then starts either the introduction or a
 * welcome-back prompt. One script plays all guidance and spoken lines, and _guide says which
 * guidance holds: Choose leads to Go, and Go and Help lead back to None, the resting state.
 * Presses are judged against _guide and _chosen, and leaving goes through a last line to leaveTo,
 * which hands the shared data to the next screen.
 */
#include "units/unit4/journal/Journal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kidora/Kidora.h"
#include "kidora/StoryLoadingData.h"
#include "units/shared/game/RunRecord.h"
#include "units/unit4/journal/FastPhotos.h"
#include "units/unit4/journal/JournalPages.h"
#include "units/unit4/journal/JournalUtil.h"
#include "units/unit4/journal/Photobooth.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioSequence.h"
#include "velbric/core/Game.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/ActionEvent.h"

namespace units::unit4::journal {

using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::ui::Button;
using Mode = common::CommonLayout;

namespace {

constexpr int kCentreX = 512;
constexpr int kCentreY = 384;
constexpr double kHandGlide = 0.5;
constexpr double kNameSilence = 0.5;
constexpr double kFlipsFrom =
    3;  // seconds into the make-a-page-first line at which go flips  // between Mippo's two names
constexpr double kBlinkStep = 0.5;  // a welcome-back prompt blinks once per half second of its line

// The counter in this record goes up in onFadedIn, and only for entries from the menu; returns
// from other screens leave it alone.
shared::game::RunRecord& entryRecord()
{
    return shared::game::RunRecord::of(4, "journal");
}

/// The index's own pictures: its backdrop, and its buttons (with the button back to it that the
/// other screens show). The other screens' pictures load with them.
ScreenPictures indexPictures(JournalExtendedData& data)
{
    return {data, {"index", "pb_scenario"}};
}

/// What the first loading leaves out: every atlas but the index's own.
std::vector<velbric::core::SceneData::AssetRef> laterPictures(const JournalExtendedData& data,
                                                              const ScreenPictures& own)
{
    std::vector<velbric::core::SceneData::AssetRef> later;
    for (const auto& atlas : data.getAtlases()) {
        if (std::find(own.atlases().begin(), own.atlases().end(), atlas) == own.atlases().end()) {
            later.emplace_back(atlas);
        }
    }
    return later;
}

/// Decodes the index's opening lines on the workers, behind the loading screen or the white fade,
/// so that the first seconds of the index decode nothing at a line's first play: from the menu the
/// introduction (and on the first entry of a run the first tutorial's lines, with the names of
/// the two feelings it chooses), on a return the three welcome-back prompts. The other lines
/// decode as they first play, each in well under a frame; all of them aside would hold tens of
/// megabytes of samples until they play.
void decodeOpeningLines(JournalExtendedData& data, bool fromMenu, bool firstEntry)
{
    std::vector<base::Ref<velbric::assets::Audio>> lines;
    if (!fromMenu) {
        lines = {data.audio_vo_okki_your_picture(), data.audio_vo_fi_taponnotebookbutton(),
                 data.audio_vo_how_notebook()};
    } else if (firstEntry) {
        lines = {data.audio_vo_fi_bymakinganotebook(), data.audio_vo_learn_feelings(), data.audio_vo_you_try(),
                 data.audio_vo_fi_letstrythisone()};
        for (const int button : {Journal::kKindButton, Journal::kProudButton}) {
            const Feeling& feeling = data.feelings().at(static_cast<std::size_t>(button));
            lines.push_back(feeling.mvo1());
            lines.push_back(feeling.mvo2());
        }
    } else {
        lines = {data.audio_vo_fi_letsmakemorepages()};
    }
    for (const auto& line : lines) {
        line->decodeAside();
    }
}

}  // namespace

unsigned Journal::entries()
{
    return entryRecord().counter;
}

Journal::Journal()
    : units::unit4::KidoraScene(nullptr, false, ONREMOVE_DISPOSE),
      _idle(_delays, {.first = kIdleFirst,
                      .later = kIdleSecond,
                      .quiet = [this] { return _guide != Guide::None || _tutorialScript == nullptr; },
                      .prompt =
                          [this](int rung) {
                              // After the first prompt (rung 0) the later wait is kIdleSecond, and
                              // from rung 1 on it is kIdleLater. The waits are set before
                              // setGuide, which cancels the idle timer; the end of the help resets
                              // it through Guide::None.
                              _idle.setWaits(kIdleFirst, rung == 0 ? kIdleSecond : kIdleLater);
                              setGuide(Guide::Help);
                              return true;
                          }})
{
}

Journal::Journal(base::Ref<JournalExtendedData> data) : Journal()
{
    // This way in is for a return with data that is already loaded. Since _data is set,
    // onAddedToStage skips the loading screen, and the pages are not read from storage again.
    shared::stopMedia(shared::media::kScreen);
    _data = std::move(data);
    _pictures = indexPictures(*_data);  // Read while the white fade hides the change.
}

void Journal::onAddedToStage()
{
    commonKit().loadResources();
    if (_data) {
        // The music may still be playing from the screen before, so it is started only when it is
        // silent and does not begin again on each return.
        if (const auto music = _data->audio_musica_activity(); !music->playing()) {
            music->play(-1);
        }
        _pictures.load();
        decodeOpeningLines(*_data, false, false);
        onLoadComplete();
        return;
    }
    // From the menu: the journal's picture first, read on a worker while the content is read.
    _fromMenu = true;
    _loadingPictures = base::make<kidora::StoryLoadingData>();
    auto picture = base::cast<velbric::assets::Animation>(_loadingPictures->getAnimationById(kLoadingPicture, true));
    if (picture) {
        picture->prefetch();
    }
    _data = base::make<JournalExtendedData>();
    const auto music = _data->audio_musica_activity();
    music->setVolume(kMusicVolume);
    music->play(-1);
    // The pages must be read before build runs, because the stars and _hasJournalPages take their
    // state from exists().
    for (Feeling& feeling : _data->feelings()) {
        feeling.page().load();
    }
    // The counter is still 0 here on a first entry; onFadedIn raises it later and then tests for
    // 1, so both places agree on what a first entry is.
    decodeOpeningLines(*_data, true, entryRecord().counter == 0);
    // The pictures are read and the sounds checked on the workers from now, while the dots fade
    // in; behind the loading screen each tick then takes one picture as read and sends it to the
    // GPU on the upload worker, and the last takes the sounds as checked.
    _pictures = indexPictures(*_data);
    const auto later = laterPictures(*_data, _pictures);
    for (const auto& audio : _data->getAudios()) {
        audio->prefetch();
    }
    kidora::Kidora::instance()->loadResourcesAsynchronously(*_data, std::move(picture), true, &later, true);
}

void Journal::onLoadComplete()
{
    // The base's onAddedToStage is held back to this point, so that it runs only once the layouts,
    // buttons and script exist.
    build();
    units::unit4::KidoraScene::onAddedToStage();
}

void Journal::build()
{
    _layout = _data->layout_index();
    addNode(_layout);
    _go = _layout->byId<Button>("go");
    // Go stays disabled until a feeling is chosen. Its touch listener lets onTouchEvent answer a
    // finger on it even in that state.
    _go->setEnabled(false);
    _go->setTouchListener(this);
    _book = _layout->byId<Button>("journal");
    _fastPhotos = _layout->byId<Button>("minigame");
    _feelingsGroup = _layout->byId<NodeGroup>("feelings");
    // _chosen and the script's steps hold pointers and references to elements of _buttons, so the
    // vector must not grow or be reordered once this loop has filled it.
    _buttons.reserve(_data->feelings().size());
    for (Feeling& feeling : _data->feelings()) {
        auto button = _feelingsGroup->byId<Button>(feeling.tag());
        button->setClickMode(Button::CLICK_MODE_PRESS);
        button->setTouchListener(this);
        _buttons.emplace_back(feeling, button, _data->animation_fix_star_over_btn());
        _hasJournalPages = _hasJournalPages || feeling.page().exists();
    }
    _commonLayout = commonData().layout_all();
    _commonLayout->setMode(Mode::MODE_NONE);
    addNode(_commonLayout);
    _commonLayout->setButtonsListener(this);
    // Until this line the script is null, which the idle timer's quiet test takes as a reason to
    // stay silent.
    _tutorialScript = base::make<common::Script>(this, _commonLayout);
    setButtonsListener(this);
    shared::stopMedia(shared::media::kVideos);
}

void Journal::onFadedIn()
{
    if (_loadingPictures && !kidora::Kidora::instance()->loading()) {
        _loadingPictures->dispose();  // The loading screen has gone, and its picture is not drawn again.
        _loadingPictures = nullptr;
    }
    setSceneTouchable(true);
    if (!_fromMenu) {
        // The order matters: setGuide stops the script, so it must come before the prompt starts,
        // and it also resets the idle timer, which is then cancelled so that help does not break
        // into the prompt. The prompt's end resets the timer again.
        setGuide(Guide::None);
        _idle.cancel();
        playWelcomeBack();
        return;
    }
    // The first entry of a run goes on to the tutorial when its introduction ends; later entries
    // go straight to the resting state. The scene takes no touches while the introduction plays.
    const bool first = ++entryRecord().counter == 1;
    _tutorialScript->reset()
        .call([this] { setSceneTouchable(false); })
        .audio(first ? _data->audio_vo_fi_bymakinganotebook() : _data->audio_vo_fi_letsmakemorepages())
        .call([this] { setSceneTouchable(true); })
        .onFinish([this, first] { setGuide(first ? Guide::Choose : Guide::None); })
        .play();
}

void Journal::onDispose()
{
    // Delays and script go first, because their callbacks capture this scene and use the buttons
    // and data released below.
    _delays.cancelAll();
    if (_tutorialScript) {
        _tutorialScript->stop();
    }
    shared::stopMedia(shared::media::kAnimations | shared::media::kAnimators | shared::media::kEffects |
                      shared::media::kVoices | shared::media::kVideos);
    // The buttons point at feelings owned by the data, so they are cleared before the data can be
    // disposed of.
    _buttons.clear();
    _pictures.release();
    if (_loadingPictures) {
        _loadingPictures->dispose();
        _loadingPictures = nullptr;
    }
    // goHome sets _disposeData. On the way to another journal screen the data has been passed on,
    // so only this scene's reference is dropped.
    if (_disposeData && _data) {
        _data->dispose();
    }
    _data = nullptr;
    units::unit4::KidoraScene::onDispose();
}

void Journal::update(double seconds)
{
    // The flips of go, the step to the second tutorial and the idle waits all run on _delays, so
    // they advance with the time passed in here.
    _delays.advance(seconds);
}

// The guidance.

void Journal::setGuide(Guide guide)
{
    // Every change of guidance first clears what the last one left running: the pending step to
    // the second tutorial, the flips of go, the script and the idle timer. Without this an old
    // callback could act in the new state. None then gives back touches, the common buttons and
    // full alpha, and is the only case that resets the idle timer.
    _guide = guide;
    _delays.cancel(_toSecond);
    _delays.cancel(_flip);
    _tutorialScript->stop(true);
    _idle.cancel();
    switch (guide) {
        case Guide::None:
            setSceneTouchable(true);
            _feelingsGroup->setTouchable(true);
            _commonLayout->setMode(Mode::MODE_HOME_LOCALE_HELP);
            _book->setAlpha(1);
            _fastPhotos->setAlpha(1);
            _idle.reset(false);
            break;
        case Guide::Choose:
            playFirstTutorial();
            break;
        case Guide::Go:
            playSecondTutorial();
            break;
        case Guide::Help:
            playHelp();
            break;
    }
}

void Journal::playFirstTutorial()
{
    IndexButton& kind = _buttons.at(kKindButton);
    IndexButton& proud = _buttons.at(kProudButton);
    auto& s = _tutorialScript->reset();
    // The script shows the choice of kind, then opens the feelings to the child for kTryWindow. A
    // choice made in that window stops the script in choose. If none comes, proud is shown and
    // stays chosen, so the Go guidance starts with a feeling chosen either way.
    s.layout(Mode::MODE_SKIP_TOP_LEFT)
        .call([this] { _feelingsGroup->setTouchable(false); })
        .audio(_data->audio_vo_learn_feelings())
        .handPosition(kCentreX, kCentreY)
        .handVisible()
        .handTarget(base::ref(&kind.button()), kHandGlide, true)
        .call([this, &kind] {
            if (_chosen != nullptr && _chosen != &kind) {
                _chosen->setSelected(false);
            }
            _chosen = &kind;
            // The look is set without speech because the script itself says both names after the
            // button sound; otherwise they would be heard twice.
            kind.setSelected(true, false);
        })
        .audio(commonData().audio_sfx_button())
        .handInvisible()
        .audioSequence(kNameSilence, kind.feeling().mvo1(), kind.feeling().mvo2())
        .call([this] { _feelingsGroup->setTouchable(true); })
        .audio(_data->audio_vo_you_try())
        .wait(kTryWindow)
        .call([this] { _feelingsGroup->setTouchable(false); })
        .audio(_data->audio_vo_fi_letstrythisone())
        .handPosition(kCentreX, kCentreY)
        .handVisible()
        .handTarget(base::ref(&proud.button()), kHandGlide, true)
        .call([this, &kind, &proud] {
            kind.setSelected(false);
            _chosen = &proud;
            proud.setSelected(true, false);
        })
        .audio(commonData().audio_sfx_button())
        .handInvisible()
        .audioSequence(kNameSilence, proud.feeling().mvo1(), proud.feeling().mvo2())
        .onFinish([this] { setGuide(Guide::Go); })
        .play();
}

void Journal::playSecondTutorial()
{
    // Go takes no touches while its line plays and it flips. It then opens to the child for
    // kGoWindow, and if it is not pressed the hand shows the press and the script calls pressGo
    // itself.
    _go->setTouchable(false);
    auto& s = _tutorialScript->reset();
    s.layout(Mode::MODE_SKIP_TOP_LEFT);
    const double goLine = _data->audio_vo_tap_go_button()->duration();
    s.async().audio(_data->audio_vo_tap_go_button()).call([this, goLine] { flipGo(goLine); }).wait();
    s.call([this] {
         // The flips may end on either state, depending on whether their number is odd or even, so
         // go is set enabled outright.
         _go->setEnabled(true);
         _go->setTouchable(true);
     })
        .wait(kGoWindow)
        .call([this] { _go->setTouchable(false); })
        .audio(_data->audio_vo_let_me_help())
        .layout(Mode::MODE_SKIP_HAND)
        .handTarget(_go)
        .handClick()
        .audio(commonData().audio_sfx_button())
        .call([this] { pressGo(); })
        .play();
}

void Journal::playHelp()
{
    IndexButton& kind = _buttons.at(kKindButton);
    auto& s = _tutorialScript->reset();
    s.call([this] { setSceneTouchable(false); }).layout(Mode::MODE_HOME_LOCALE_HELP | Mode::MODE_HAND);
    // With nothing chosen, the help acts out the whole way on kind. _chosen stays null throughout,
    // and kind and go are switched off again at the end, so the help makes no choice for the
    // child.
    if (_chosen == nullptr) {
        const auto line = _data->audio_vo_fi_firstchoose();
        // The line is started without holding up the script, so the hand glides while it is
        // spoken. The wait for its full length after the hand arrives keeps the next line from
        // talking over it.
        s.async().audio(line).call([] {}).wait(0);
        s.handPosition(kCentreX, kCentreY)
            .handTarget(base::ref(&kind.button()), kHandGlide, true)
            .call([&kind] { kind.setSelected(true, false); })
            .wait(line->duration());
        const double goLine = _data->audio_vo_fi_thentaponthegobutton()->duration();
        s.async().audio(_data->audio_vo_fi_thentaponthegobutton()).call([this, goLine] { flipGo(goLine); }).wait();
        s.handClick().handInvisible().call([this, &kind] {
            kind.setSelected(false);
            _go->setEnabled(false);
        });
    } else {
        // A feeling is already chosen, so only go is pointed out, and it is enabled again
        // afterwards whatever state the flips left it in.
        s.handTarget(_go);
        const double goLine = _data->audio_vo_fi_whenyouareready()->duration();
        s.async().audio(_data->audio_vo_fi_whenyouareready()).call([this, goLine] { flipGo(goLine); }).wait();
        s.handInvisible().call([this] { _go->setEnabled(true); });
    }
    s.layout(Mode::MODE_HOME_LOCALE_HELP)
        .call([this] { setSceneTouchable(true); })
        .onFinish([this] { setGuide(Guide::None); })
        .play();
}

void Journal::flipGo(double seconds)
{
    // A chain of flips still running is dropped, since two chains would undo each other's changes.
    _delays.cancel(_flip);
    // The count is rounded up, so the last flip still falls within the line. If kFlipStep were
    // 0.5, 2.2 seconds would give 4.4 and so 5 flips, at 0, 0.5, 1, 1.5 and 2 seconds. Taking off
    // 1e-9 keeps a rounding error just above a whole number from adding a flip at the very end.
    // Zero or negative time gives no flips.
    const int flips = static_cast<int>(std::ceil(seconds / kFlipStep - 1e-9));
    flipGoTimes(flips);
}

void Journal::flipGoTimes(int flips)
{
    if (flips <= 0) {
        return;
    }
    // The first flip happens at once and each later one a step after the last. _flip holds the
    // newest delay, so cancelling it ends the whole chain.
    _go->setEnabled(!_go->enabled());
    _flip = _delays.after(kFlipStep, [this, flips] { flipGoTimes(flips - 1); });
}

void Journal::playWelcomeBack()
{
    const unsigned which = JournalUtil::nextOfThree("journal-welcome");
    const auto line = which == 0   ? _data->audio_vo_okki_your_picture()
                      : which == 1 ? _data->audio_vo_fi_taponnotebookbutton()
                                   : _data->audio_vo_how_notebook();
    // Only whole blinks are counted: a line of 3.2 seconds gives floor(6.4) = 6, so the blinking
    // ends no later than the line.
    const int blinks = static_cast<int>(std::floor(line->duration() / kBlinkStep));
    auto& s = _tutorialScript->reset();
    s.async().audio(line);
    if (which == 0) {
        s.blinkAlpha(_fastPhotos, blinks);
    } else if (which == 1) {
        s.blinkAlpha(_book, blinks);
    } else {
        // This prompt blinks the feelings that have no stored page yet; when all have one, the
        // line plays with no blinking.
        for (IndexButton& button : _buttons) {
            if (!button.feeling().page().exists()) {
                s.blink(base::ref(&button.button()), blinks);
            }
        }
    }
    // While this is set, a touch may cut the prompt short through noticeChild. Both the finish and
    // the skip clear it.
    _welcoming = true;
    s.wait()
        .onFinish([this] {
            _welcoming = false;
            _idle.reset(false);
        })
        .onSkip([this] {
            // A skip can come in the middle of a blink, so the buttons are put back to fully
            // visible.
            _welcoming = false;
            showButtonsAgain();
        })
        .play();
}

void Journal::showButtonsAgain()
{
    // Both visibility and alpha are restored, and on all the buttons, so it need not be known
    // which prompt was cut short.
    for (Node* node : {static_cast<Node*>(_book.get()), static_cast<Node*>(_fastPhotos.get())}) {
        node->setVisible(true);
        node->setAlpha(1);
    }
    for (IndexButton& button : _buttons) {
        button.button().setVisible(true);
        button.button().setAlpha(1);
    }
}

void Journal::showMakeAPageFirst()
{
    // This clears any running script such as the welcome prompt. It also resets the idle timer,
    // which is therefore cancelled next.
    setGuide(Guide::None);
    _idle.cancel();
    setSceneTouchable(false);
    // _chosen itself is not changed during the demonstration. The child's choice only loses its
    // look for a while and gets it back at the end.
    IndexButton* before = _chosen;
    if (before != nullptr) {
        before->setSelected(false);
    }
    _go->setEnabled(false);
    IndexButton& kind = _buttons.at(kKindButton);
    const auto line = _data->audio_vo_fi_makeajournalpagefirst();
    auto& s = _tutorialScript->reset();
    s.layout(Mode::MODE_HOME_LOCALE_HELP | Mode::MODE_HAND);
    // The line plays on under the hand's way from kind to go; go flips for the rest of it.
    s.async().audio(line).wait(1);
    // The steps add up to kFlipsFrom: 1 second of waiting, 0.5 of glide to kind, 1 of waiting and
    // 0.5 of glide to go make 3. Changing one of them means changing that constant too.
    s.handPosition(kCentreX, kCentreY)
        .handVisible()
        .handTarget(base::ref(&kind.button()), kHandGlide, true)
        .call([&kind] { kind.setSelected(true, false); })
        .wait(1)
        .handTarget(_go, kHandGlide);
    // A line of 5 seconds leaves 2 for the flips and the wait. For a line shorter than 3 the
    // difference is negative, so flipGo does nothing and the wait is held at 0.
    s.call([this, line] { flipGo(line->duration() - kFlipsFrom); }).wait(std::max(0.0, line->duration() - kFlipsFrom));
    s.handInvisible()
        .layout(Mode::MODE_HOME_LOCALE_HELP)
        .call([this, &kind, before] {
            // Kind is let go before the earlier choice is shown again, because the two may be the
            // same button. Go ends up enabled only if there was a choice.
            kind.setSelected(false);
            _go->setEnabled(before != nullptr);
            if (before != nullptr) {
                before->setSelected(true, false);
            }
            setSceneTouchable(true);
        })
        .onFinish([this] { setGuide(Guide::None); })
        .play();
}

void Journal::skipGuide()
{
    // Skipping the first tutorial drops its choice, so the child starts with nothing chosen.
    // Skipping the second keeps the chosen feeling and enables go, which a flip may have left
    // disabled.
    if (_guide == Guide::Choose) {
        for (int i : {kKindButton, kProudButton}) {
            _buttons.at(i).setSelected(false);
        }
        _chosen = nullptr;
    } else if (_guide == Guide::Go) {
        _go->setEnabled(true);
    }
    _delays.cancel(_toSecond);
    _delays.cancel(_flip);
    // The state is set directly, because setGuide would also bring back the buttons and the idle
    // timer before the hint about help has played. The hint's end calls setGuide for that.
    _guide = Guide::None;
    auto& s = _tutorialScript->reset();
    s.call([this] { setSceneTouchable(false); }).layout(Mode::MODE_HELP_HAND).handInverted(true).handHelp();
    s.async().audio(_data->audio_vo_if_you_need_help()).wait();
    s.handInverted(false)
        .layout(Mode::MODE_HOME_HELP)
        .call([this] {
            // The tutorials may have been cut off while the feelings or go took no touches, so
            // both are opened again along with the scene.
            setSceneTouchable(true);
            _feelingsGroup->setTouchable(true);
            _go->setTouchable(true);
        })
        .onFinish([this] { setGuide(Guide::None); })
        .play();
}

// The child's touches and presses.

void Journal::noticeChild()
{
    // With no script playing, a touch resets the idle timer. A welcome-back prompt is skipped,
    // while tutorials, help and spoken lines play on undisturbed.
    if (!_tutorialScript->playing()) {
        _idle.reset(false);
    } else if (_guide == Guide::None && _welcoming) {
        _tutorialScript->skip();
    }
}

void Journal::onTouchEvent(velbric::core::TouchEvent& event)
{
    const velbric::core::Touch& touch = event.touch();
    if (!touch.isBegan() || touch.node() == nullptr) {
        return;
    }
    noticeChild();
    // This answers a finger on the disabled go by saying that a feeling comes first. Presses on
    // the enabled go are handled in onActionEvent.
    if (touch.node() == _go.get() && !_go->enabled() && _guide == Guide::None && !_tutorialScript->playing()) {
        _tutorialScript->reset()
            .call([this] { setSceneTouchable(false); })
            .audio(_data->audio_vo_fi_firstchoose())
            .call([this] { setSceneTouchable(true); })
            .play();
    }
}

IndexButton* Journal::buttonOf(const Node* node)
{
    for (IndexButton& button : _buttons) {
        if (&button.button() == node) {
            return &button;
        }
    }
    return nullptr;
}

void Journal::choose(IndexButton& button)
{
    // The tutorial is stopped before the choice is made, or its next steps would go on to choose
    // proud over the child's own feeling.
    if (_guide == Guide::Choose) {
        _tutorialScript->stop();
    }
    if (_chosen != nullptr && _chosen != &button) {
        _chosen->setSelected(false);
    }
    _chosen = &button;
    button.setSelected(true);
    _go->setEnabled(true);
    if (_guide == Guide::Choose) {
        // In the tutorial the choice is then fixed and go is held back until the feeling's name
        // pair has been heard: a pair of 2 seconds starts the Go guidance 2 seconds from now.
        // setGuide and skipGuide cancel this delay.
        _feelingsGroup->setTouchable(false);
        _go->setEnabled(false);
        _toSecond = _delays.after(button.feeling().mvo12()->duration(), [this] { setGuide(Guide::Go); });
    }
}

void Journal::unchoose()
{
    if (_chosen != nullptr) {
        _chosen->setSelected(false);
    }
    _chosen = nullptr;
}

void Journal::onActionEvent(const velbric::ui::ActionEvent& event)
{
    Button* button = event.button();
    if (button == nullptr) {
        return;
    }
    if (IndexButton* feeling = buttonOf(button)) {
        // A feeling is chosen as the finger comes down; a tap on the chosen one keeps it.
        noticeChild();
        if (_guide == Guide::None || _guide == Guide::Choose) {
            choose(*feeling);
        } else {
            // During the Go and Help guidance a press must not change the choice, so the button's
            // look is set back to match _chosen, without speech.
            feeling->setSelected(feeling == _chosen, false);
        }
        return;
    }
    noticeChild();
    const std::string& tag = button->tag();
    if (button == _go.get()) {
        // The test on _chosen matters, since pressGo uses it without checking. Presses during the
        // Choose and Help guidance are ignored.
        if (_chosen != nullptr && (_guide == Guide::None || _guide == Guide::Go)) {
            pressGo();
        }
    } else if (button == _book.get()) {
        if (_guide != Guide::None) {
            return;
        }
        if (!_hasJournalPages) {
            showMakeAPageFirst();
            return;
        }
        setGuide(Guide::None);
        _idle.cancel();
        // The pages open at the chosen feeling only if it has a stored page; otherwise null is
        // passed on and no feeling is named.
        Feeling* feeling = _chosen != nullptr && _chosen->feeling().page().exists() ? &_chosen->feeling() : nullptr;
        const Next next{.screen = Next::Screen::Pages, .feeling = feeling};
        // Touches are shut off before the line, so that no second press can replace the script
        // whose end opens the next screen.
        setSceneTouchable(false);
        _tutorialScript->reset()
            .audio(_data->audio_vo_fi_notebookpagest())
            .onFinish([this, next] { leaveTo(next); })
            .play();
    } else if (button == _fastPhotos.get()) {
        if (_guide != Guide::None) {
            return;
        }
        setGuide(Guide::None);
        _idle.cancel();
        setSceneTouchable(false);
        _tutorialScript->reset()
            .audio(_data->audio_vo_fi_fastphotos())
            .onFinish([this] { leaveTo({.screen = Next::Screen::FastPhotos}); })
            .play();
    } else if (tag == commonData().tag_common_home()) {
        goHome();
    } else if (tag == commonData().tag_common_locale()) {
        switchLanguage();
    } else if (tag == commonData().tag_common_help()) {
        // Help starts only from the resting state, whereas home and the language button are
        // answered under any guidance.
        if (_guide == Guide::None) {
            setGuide(Guide::Help);
        }
    } else if (tag == commonData().tag_common_skip()) {
        skipGuide();
    }
}

void Journal::onBack()
{
    goHome();
}

void Journal::goHome()
{
    if (!mayLeave()) {
        return;  // Nothing is readied for a leave that would not happen: the data stays the next screen's.
    }
    _disposeData = true;
    setLeavingStops(shared::media::kAll);
    leaveToMenu();
}

void Journal::pressGo()
{
    // Reached from the child's press or from the tutorial's own script, with a feeling chosen in
    // both cases. setGuide ends the tutorial but brings back the common buttons, so they are
    // hidden again for the leave.
    if (_guide == Guide::Go) {
        setGuide(Guide::None);
        _commonLayout->setMode(Mode::MODE_NONE);
    }
    _idle.cancel();
    shared::stopMedia(shared::media::kVoices);
    Feeling& feeling = _chosen->feeling();
    // A feeling with a stored page opens that page; one without goes to the booth to have its
    // picture taken.
    const Next next{.screen = feeling.page().exists() ? Next::Screen::Pages : Next::Screen::Booth, .feeling = &feeling};
    setSceneTouchable(false);
    _tutorialScript->reset().audio(_data->audio_sfx_mippolaughing()).onFinish([this, next] { leaveTo(next); }).play();
}

void Journal::leaveTo(Next next)
{
    _next = next;
    const Opened opened = open("journal screen", [this, next]() -> base::Ref<kidora::KidoraScene> {
        switch (next.screen) {
            case Next::Screen::Booth:
                // The booth needs a feeling and takes it by reference, so a request for it must
                // carry one; pressGo is where it is asked for and always sets it. The pages accept
                // null.
                return base::make<Photobooth>(_data, *next.feeling, true);
            case Next::Screen::Pages:
                return base::make<JournalPages>(_data, next.feeling, false, false);
            case Next::Screen::FastPhotos:
                break;
        }
        return base::make<FastPhotos>(_data);
    });
    if (opened == Opened::CannotBeRead) {
        _next.reset();  // The index answers again.
        setSceneTouchable(true);
    }
}

void Journal::switchLanguage()
{
    shared::stopMedia(shared::media::kVoices);
    // Pairs already speaking are stopped while they can still be reached, before the locale and
    // its sounds change.
    for (IndexButton& button : _buttons) {
        button.feeling().stopPairs();
    }
    auto* game = velbric::core::Game::instance();
    // Any locale other than "es" counts as English here, so it switches to Spanish, which matches
    // how Feeling reads the locale.
    const std::string locale = game->locale() == "es" ? "en" : "es";
    game->setLocale(locale);
    if (auto* kidora = kidora::Kidora::instance()) {
        kidora->config().setLocale(locale);
        kidora->config().save();
    }
    // The sounds are reloaded before the language line is fetched, so that the line is taken from
    // the data after the switch. The feeling buttons need no rebuilding, as their names are looked
    // up by locale at each read.
    _data->reloadLocale(locale);
    _data->audio_vo_fi_language()->play();
}

void Journal::setSceneTouchable(bool touchable)
{
    setTouchable(touchable);
}

}  // namespace units::unit4::journal
