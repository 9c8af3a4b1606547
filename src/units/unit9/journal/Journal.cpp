/*
 * Runs the notebook from the index to a shape's page and back. A tap on a shape goes through
 * tappedShape, pushSense and showPageFlip, and pageEndMove then starts the page in pageObjects.
 * The bookmark turns back, and pageEndMove stores the page through savePages before the index
 * counts again. _forward, _opening and _turn tell which side is active; indexShown and pageOpen
 * read them as guards. Two idle countdowns lead to spoken hints: their flags are lowered while
 * something else speaks or moves, and raised again by the callback that ends it.
 */
#include "units/unit9/journal/Journal.h"

#include <array>
#include <utility>

#include "tween/Ease.h"
#include "tween/Juggler.h"
#include "units/shared/UnitScene.h"
#include "units/shared/common/Blink.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioType.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace units::unit9::journal {

using velbric::assets::Audio;
using velbric::assets::AudioType;
using velbric::core::NodeGroup;
using velbric::ui::Button;

namespace {

constexpr int kStageWidth = 1024;
constexpr int kStageHeight = 768;
/// Where the hand comes in for the first page's tutorial, and the targets it shows.
constexpr int kHandFromX = -200;
constexpr int kCameraX = 280;
constexpr int kCameraY = 595;
constexpr int kPencilX = 596;
constexpr int kPencilY = 515;
constexpr int kMicX = 591;
constexpr int kMicY = 616;
constexpr int kBookmarkX = 232;
constexpr int kBookmarkY = 60;
/// The help hint: the hand from the right edge to the help button, then towards the bookmark.
constexpr int kHelpHintY = 400;
constexpr int kHelpX = 984;
constexpr int kHelpY = 40;
constexpr int kBackX = 260;
constexpr int kBackY = 70;
constexpr double kHelpHintPause = 3;
constexpr double kHelpHintEnd = 2;
/// The index's home hint.
constexpr double kHomeGlide = 0.5;
constexpr double kHomePause = 0.5;
constexpr double kHomeHint = 2;
/// How an index button blinks while its word plays: down and up 0.2 s, four times.
/// A shape not yet made fades out and in twice, 0.2 s a leg.
constexpr units::shared::common::FadeBlink kBlinkBack{.leg = 0.2, .legs = 4, .from = 1};
constexpr int kBlinks = 3;
/// Where the 3-2-1 shows over the photo and over the recorder.
constexpr float kPhotoNumbersX = 290;
constexpr float kPhotoNumbersY = 470;
constexpr float kRecordNumbersX = 730;
constexpr float kRecordNumbersY = 300;

}  // namespace

void Journal::onAddedToStage()
{
    _forward = false;
    NotebookScene::onAddedToStage();
}

void Journal::opening()
{
    _script = makeScript(true);
    // Kept apart from _script, which button presses and skip stop: the wait between a tap and the
    // turn must not be cut with a hint.
    _timer = makeScript(false);
    _data->audio_music_journal()->play(-1);
}

// The book.

void Journal::endIntro(int delay)
{
    loadBook(delay, true);
}

void Journal::loadBook(int delay, bool fade)
{
    // Both endIntro and showBook lead here, and only the first call builds the book.
    if (_bookBuilt) {
        return;
    }
    _bookBuilt = true;
    _commonLayout->setMode(Layout::MODE_HOME_HELP);
    _book = _data->layout_book();
    _info = base::cast<InfoSense>(_book->page2()->getNodeById("info"));
    _photoNumbers = base::make<velbric::ui::AnimationNode>(_data->animation_pb_countdown());
    _photoNumbers->setPosition(kPhotoNumbersX, kPhotoNumbersY);
    _recordNumbers = base::make<velbric::ui::AnimationNode>(_data->animation_pb_countdown());
    for (const auto& numbers : {_photoNumbers, _recordNumbers}) {
        numbers->setVisible(false);
    }
    setUpSections({.photo = "photo", .recording = "record", .drawing = "draw"}, _photoNumbers, _recordNumbers,
                  {kRecordNumbersX, kRecordNumbersY});
    _draw->setValues(this, *_data);
    _info->setData(*_data);
    _info->setJournal(this);
    _book->btn_clip()->setTouchListener(this);
    _book->setAlpha(fade ? 0 : 1);
    addNode(_book);
    // Only the list of unfinished shapes is filled here; startTutorials decides later whether the
    // countdown starts.
    pageInCompleted(false);
    // The countdowns are added after the book so that they draw over it.
    addNode(_photoNumbers);
    addNode(_recordNumbers);
    setButtonsListener(this);
    _indexTime = kIdleShort;
    _pageTime = kIdleShort;
    // The shapes' words and their pages' lines start from timers within a frame: none decodes on
    // its first play.
    for (Button* button : shapeButtons()) {
        // A button tagged "cube" has the lines tagged "cube" and "page_cube" decoded.
        for (const std::string& tag : {std::string(button->tag()), "page_" + std::string(button->tag())}) {
            if (const auto line = tagged(tag)) {
                line->decodeAside();
            }
        }
    }
    _commonLayout->toFront();
    // Without a fade there is no later moment to wait for, so the tutorials start here; after a
    // fade bookShown starts them.
    if (!fade) {
        startTutorials();
        return;
    }
    fadeInBook(delay);
}

void Journal::startTutorials()
{
    RunFlags& flags = runFlags();
    if (!flags.firstShowBook) {
        // Raised before the tutorial plays, so a tutorial cut short is not repeated in this run.
        // Later visits go straight to the countdown.
        flags.firstShowBook = true;
        blinkButtonsIndex(_data->audio_vo_nb2_tapononeofthese3d(), true);
        return;
    }
    _indexIdle = true;
}

// Walks the children of both index pages and keeps the buttons that carry a tag. Before the book
// is built the list is empty.
std::vector<Button*> Journal::shapeButtons() const
{
    std::vector<Button*> buttons;
    if (!_book) {
        return buttons;
    }
    for (NodeGroup* page :
         {static_cast<NodeGroup*>(_book->page0().get()), static_cast<NodeGroup*>(_book->page1().get())}) {
        for (int i = 0; i < page->nodeCount(); ++i) {
            auto* button = dynamic_cast<Button*>(&page->getNodeAt(i));
            if (button != nullptr && !button->tag().empty()) {
                buttons.push_back(button);
            }
        }
    }
    return buttons;
}

// The index.

void Journal::blinkButtonsIndex(const base::Ref<Audio>& line, bool withDelay)
{
    _indexIdle = false;
    // The countdown starts again when the line ends, with the full wait of the current rung. The
    // index is checked once more because a tap may have opened a page meanwhile.
    listen(line, [this] {
        if (indexShown()) {
            _indexTime = waitOf(_indexRung);
            _indexIdle = true;
        }
    });
    // The index stays open to taps during the blinks, so the child can choose at once.
    blockPage(false);
    auto& s = _script->reset();
    if (withDelay) {
        s.wait(kBeforeTurn);
    }
    s.async().audio(line);
    for (Button* button : shapeButtons()) {
        s.blink(NodeRef(button), kBlinks);
    }
    // pressHelp turned the help button off before coming here; the end of the script gives it
    // back.
    s.wait().onFinish([this] { enabledHelp(); }).play();
}

void Journal::pageInCompleted(bool restart)
{
    _pagesInCompletes.clear();
    for (Button* button : shapeButtons()) {
        // A shape counts as unfinished while its topic has no page URL. A button whose tag has no
        // topic is left out.
        const Sense* topic = _data->getFeeling(button->tag());
        if (topic != nullptr && !topic->pageUrl()) {
            _pagesInCompletes.push_back(button);
        }
    }
    if (!restart) {
        return;
    }
    // Rung 2 names an unfinished shape, so with none left the ladder moves on to the home hint, as
    // finishIndexIdle would have done.
    if (_pagesInCompletes.empty() && _indexRung == 2) {
        _indexRung = 3;
    }
    _indexTime = waitOf(_indexRung);
    _indexIdle = true;
}

// Rung 3 points the hand at the home button. Rungs 1 and 2 say the word of a randomly picked
// unfinished shape and blink it, or ask for the favourite shape when all are stored. The countdown
// is off until finishIndexIdle.
void Journal::indexIdle()
{
    _indexIdle = false;
    auto& s = _script->reset();
    if (_indexRung == 3) {
        _commonLayout->hand()->setAlpha(1);
        s.handPosition(151, 133).handVisible().handMove(27, 28, kHomeGlide, true).wait(kHomePause);
        s.async().blink(NodeRef(_commonLayout->home()), kBlinks).audio(_data->audio_vo_nb5_youcantapheretogoback());
        s.wait(kHomeHint);
    } else if (!_pagesInCompletes.empty()) {
        // The upper bound is the last index: with four unfinished shapes the call gets 0 and 3.
        const auto pick = static_cast<std::size_t>(
            velbric::math::MathUtil::random(0, static_cast<int>(_pagesInCompletes.size()) - 1));
        Button* button = _pagesInCompletes[pick];
        // This step runs later from the script, so the button is held weakly and checked before it
        // is blinked.
        s.async().audio(tagged(button->tag())).call([this, button = base::Weak<Button>(button)] {
            if (Button* b = button.peek()) {
                blinkBack(*b);
            }
        });
        s.wait();
    } else {
        s.audio(_data->audio_vo_nb5_whatsfavoriteshape());
    }
    s.onFinish([this] { finishIndexIdle(); }).play();
}

// With unfinished shapes the rungs go 1, 2, 3, 1; with none they go 1, 3, 1. Rung 2 has the long
// wait before it, the others the short one.
void Journal::finishIndexIdle()
{
    switch (_indexRung) {
        case 1:
            _indexRung = _pagesInCompletes.empty() ? 3 : 2;
            break;
        case 2:
            _indexRung = 3;
            break;
        default:
            _indexRung = 1;
            break;
    }
    _indexTime = waitOf(_indexRung);
    _indexIdle = true;
}

void Journal::blinkBack(Button& button)
{
    // An earlier blink is ended first, so that two do not write the same alpha. The new one takes
    // 4 x 0.2 = 0.8 s.
    tween::killTweensOf(&button);
    kBlinkBack.play(button).onComplete(this, [button = base::Weak<Button>(&button)] {
        if (Button* b = button.peek()) {
            b->setAlpha(1);
        }
    });
}

void Journal::restoreIndex()
{
    // A tap that cuts a blink short, on either page, leaves every shape showing.
    for (Button* button : shapeButtons()) {
        tween::killTweensOf(button);
        button->setVisible(true);
        button->setAlpha(1);
    }
}

void Journal::tappedShape(Button& button)
{
    const std::string tag(button.tag());
    disabledHelp();
    blockPage(true);
    _data->audio_music_journal()->pause(true);
    _script->stop(true);
    // Lowered after the stop: a cut line also counts as ended, and its callback could raise the
    // flag while indexShown is still true.
    _indexIdle = false;
    // Comes after the script has stopped, so no blink can hide a button again.
    restoreIndex();
    // From here indexShown is false, so bookButton ignores a second tap until the turn or the
    // fallback below.
    _opening = true;
    auto& s = _timer->reset();
    // The word plays to its end; the page loads then, and turns a moment later.
    if (const auto word = tagged(tag)) {
        word->play();
        // The step waits for the word's duration. A shape without a word loads its page at once.
        s.wait(word->duration());
    }
    s.call([this, tag] { pushSense(tag); }).wait(kBeforeTurn).call([this] {
        // _pageLoaded is still false if pushSense found no topic. The tap is then undone: the
        // index is unblocked, and help, music and the countdown come back.
        if (_pageLoaded) {
            showPageFlip(true);
        } else {
            _opening = false;
            blockPage(false);
            enabledHelp();
            _data->audio_music_journal()->pause(false);
            _indexIdle = true;
        }
    });
    s.play(true, false);
}

void Journal::pushSense(const std::string& tag)
{
    _senseSelection = _data->getFeeling(tag);
    if (_senseSelection == nullptr) {
        return;
    }
    // The stored page is loaded before the sections get the topic, so that they start from its
    // content.
    _senseSelection->page().load();
    _pageLoaded = true;
    _info->showElements(tag);
    _photo->setSense(_senseSelection);
    _photo->iniciaSeccion();
    _draw->setSense(_senseSelection);
    _draw->iniciaSeccion();
    _audio->setSense(_senseSelection);
    _audio->iniciaSeccion();
}

// The page's turn.

void Journal::showPageFlip(bool forward)
{
    blockPage(true);
    // Set at the start of the turn. Going forward, it takes over from _opening in keeping
    // indexShown false, so the order of these two lines leaves no gap.
    _forward = forward;
    _opening = false;
    turnPage(
        turnPages(), forward,
        [this, forward] {
            if (!forward) {
                _book->page2()->setVisible(false);
            }
        },
        [this, forward] { pageEndMove(forward); });
}

void Journal::pageEndMove(bool forward)
{
    if (forward) {
        _book->page2()->setVisible(true);
        _book->page2()->setAlpha(1);
        _book->page3()->setVisible(true);
        _info->setVisible(true);
        _book->btn_clip()->setTouchable(true);
        // The page opens blocked, and each path of pageObjects lifts the block when its line or
        // tutorial is over.
        blockPage(true);
        pageObjects();
        _data->audio_music_journal()->pause(false);
    } else {
        enabledHelp();
        savePages();
        _book->page3()->setVisible(false);
        // The bookmark belongs to an open page only; the next forward turn makes it touchable
        // again.
        _book->btn_clip()->setTouchable(false);
    }
    endTurn();
}

// The open page.

void Journal::pageObjects()
{
    // A photo and a drawing without a recording make 2, so the page still gets its spoken line. At
    // 3 there is nothing to explain, and only the countdown starts.
    const int present = (_photo->getComplete() ? 1 : 0) + (_audio->getComplete() ? 1 : 0) + (_draw->getDraw() ? 1 : 0);
    if (present == 3) {
        enabledHelp();
        _pageIdle = true;
        blockPage(false);
        return;
    }
    RunFlags& flags = runFlags();
    if (!flags.secondShowBook) {
        _commonLayout->setMode(Layout::MODE_SKIP_HELP);
        // Reached only with something missing, so opening a finished page does not use up the
        // tutorial.
        flags.secondShowBook = true;
        secondTutorial();
        return;
    }
    _commonLayout->setMode(Layout::MODE_HOME_HELP);
    enabledHelp();
    blockPage(true);
    const auto line = tagged("page_" + _senseSelection->tag());
    // The listener is set before the line plays. The page stays blocked until the line ends, and
    // is freed only if it is still open.
    listen(line, [this] {
        if (pageOpen()) {
            _pageIdle = true;
            blockPage(false);
        }
    });
    if (line) {
        line->play();
    }
}

void Journal::secondTutorial()
{
    blockPage(true);
    _commonLayout->hand()->setAlpha(1);
    auto& s = _script->reset();
    s.async();
    if (const auto line = tagged("page_" + _senseSelection->tag())) {
        s.audio(line);
    }
    s.blink(NodeRef(_info), kBlinks)
        .handInverted(false)
        .handPosition(kHandFromX, kStageHeight - 150)
        .handVisible()
        .wait(kTutorialPicture);
    // Each wait is the gap between two start times: the camera step lasts 7.3 - 3 = 4.3 s.
    s.async()
        .handMove(kCameraX, kCameraY, kHandGlide)
        .audio(_data->audio_vo_nb7_takeapicture())
        .wait(kTutorialDraw - kTutorialPicture);
    s.async()
        .handMove(kPencilX, kPencilY, kHandGlide)
        .audio(_data->audio_vo_nb7_ordrawsomething())
        .wait(kTutorialRecord - kTutorialDraw);
    s.async()
        .handMove(kMicX, kMicY, kHandGlide)
        .audio(_data->audio_vo_nb7_youcanalsorecord())
        .wait(kTutorialBookmark - kTutorialRecord);
    // The line about the bookmark starts with the hand's tap on it.
    s.handMove(kBookmarkX, kBookmarkY, kHandGlide);
    // The hand's glide has already used 0.6 s of this step, so 21.7 - 18.1 - 0.6 leaves 3 s.
    s.async()
        .handClick()
        .audio(_data->audio_vo_nb7_ortapthisbuttontogoback())
        .wait(kTutorialEnd - kTutorialBookmark - kHandGlide);
    s.onFinish([this] {
         blockPage(false);
         _commonLayout->setMode(Layout::MODE_HOME_HELP);
         _pageIdle = true;
         enabledHelp();
     }).play();
}

void Journal::stopSecondTutorial()
{
    _commonLayout->setMode(Layout::MODE_HOME_HELP);
    blockPage(false);
    _script->stop(true);
    // The cut may fall in the middle of a blink, so the shape's information is made fully visible
    // again.
    _info->setVisible(true);
    _info->setAlpha(1);
    // A child who skips still learns where help and the way back are; the countdown starts only
    // after this hint.
    helpHint([this] {
        enabledHelp();
        _pageIdle = true;
    });
}

void Journal::helpHint(std::function<void()> finished)
{
    _commonLayout->hand()->setAlpha(1);
    auto& s = _script->reset();
    s.handPosition(kStageWidth, kHelpHintY).handVisible().handInverted(true);
    s.async().handMove(kHelpX, kHelpY, kHandGlide).audio(_data->audio_vo_nb7_ifyouneedhelp()).wait();
    s.wait(kHelpHintPause);
    s.async().handMove(kBackX, kBackY, kHandGlide).audio(_data->audio_vo_nb7_ortapthisbuttontogoback()).wait();
    // A hint that runs to its end turns the hand back, since the index's home hint does not set
    // this itself.
    s.wait(kHelpHintEnd).handInverted(false);
    s.onFinish(std::move(finished)).play();
}

void Journal::pageIdle()
{
    _pageIdle = false;
    // Rung 1 speaks of the first missing section, in the order photo, recording, drawing.
    if (_pageRung == 1) {
        auto& s = _script->reset();
        if (!_photo->getComplete()) {
            s.audio(_data->audio_vo_nb10_bommiwantshelp());
            if (const auto word =
                    base::cast<Audio>(_data->getAudioById("mvo_nb6_button_" + _senseSelection->tag(), false, true))) {
                s.audio(word);
            }
        } else if (!_audio->getComplete()) {
            s.audio(_data->audio_vo_nb10_idle_recording());
        } else if (!_draw->getDraw()) {
            s.audio(_data->audio_vo_nb10_idle_drawing());
        } else {
            // Nothing is missing, so the same call goes on to the bookmark hint below.
            _pageRung = 2;
        }
        if (_pageRung == 1) {
            s.onFinish([this] { endPageIdle(); }).play();
            return;
        }
    }
    if (_pageRung == 2) {
        _commonLayout->hand()->setAlpha(1);
        auto& s = _script->reset();
        s.handInverted(false).handPosition(kStageWidth / 2, kStageHeight / 2).handVisible();
        s.handMove(kBookmarkX, kBookmarkY, kHandGlide);
        s.async().handClick().audio(_data->audio_vo_nb10_idle_bookmark()).wait();
        s.onFinish([this] { endPageIdle(); }).play();
        return;
    }
    helpHint([this] { endPageIdle(); });
}

void Journal::endPageIdle()
{
    // 1 gives 2, 2 gives 3, and 3 % 3 + 1 starts again at 1.
    _pageRung = _pageRung % 3 + 1;
    resetPageTime();
    _pageIdle = true;
}

void Journal::resetPageTime()
{
    _pageTime = waitOf(_pageRung);
}

// Buttons.

void Journal::bookButton(Button& button, const std::string& tag)
{
    // A tap counts only on a resting index and for a tag that has a topic; any other is dropped.
    if (indexShown() && !_turn && _data->getFeeling(tag) != nullptr) {
        tappedShape(button);
    }
}

bool Journal::bookmarkHeld()
{
    if (!pageOpen()) {
        return false;
    }
    // The countdown stops as soon as the bookmark is held, so that no hint starts under the
    // finger.
    _pageIdle = false;
    return true;
}

bool Journal::helpTouchable() const
{
    return _commonLayout->help()->touchable();
}

void Journal::pressBookmark()
{
    if (!pageOpen()) {
        return;
    }
    if (!helpTouchable()) {
        // Help mode, a tutorial or a section's help line: the bookmark says what it does.
        shared::stopMedia(shared::media::kVoices);
        // Lowered after the voices stop, since the end of a cut line may have raised it.
        _pageIdle = false;
        const auto line = _data->audio_vo_nb9_help_bookmark();
        listen(line, [this] {
            _pageIdle = true;
            statusHelp(false);
        });
        line->play();
        return;
    }
    disabledHelp();
    _script->stop(true);
    // The next page starts its ladder from the first rung, with that rung's short wait.
    _pageRung = 1;
    _pageTime = kIdleShort;
    _pageIdle = false;
    // A recording under way ends as the child turns back, and is kept with the page.
    if (_audio->statusAudio()) {
        _audio->recordAudio();
    }
    showPageFlip(false);
}

void Journal::pressHelp()
{
    shared::stopMedia(shared::media::kVoices);
    disabledHelp();
    // On the index, help repeats the blinking of the shapes, this time without the 1.2 s wait
    // before it.
    if (!_forward) {
        blinkButtonsIndex(_data->audio_vo_nb4_taphelp(), false);
        return;
    }
    _script->stop(true);
    const auto line = _data->audio_vo_nb9_tapforhelp();
    listen(line, [this] {
        // If a section has begun a line of its own, the countdown stays off here and starts when
        // that section reports its end.
        const bool sectionTalks = _photo->getReproduceHelp() || _info->getReproduceHelp() ||
                                  _audio->getReproduceHelp() || _draw->getReproduceHelp();
        if (pageOpen() && !sectionTalks) {
            _pageIdle = true;
        }
    });
    line->play();
    statusHelp(true);
    _pageIdle = false;
}

// Storing.

bool Journal::storeUsedPage()
{
    // goHome also calls this from the index, where no page is loaded and there is nothing to
    // store.
    if (!_pageLoaded || _senseSelection == nullptr) {
        return false;
    }
    // A recording under way is finished first, so that the page keeps it.
    if (_audio->statusAudio()) {
        _audio->recordAudio();
    }
    // Asked only after the recording is finished, so that a page with nothing but that recording
    // counts as used.
    if (!_photo->used() && !_audio->used() && !_draw->getUsed()) {
        return false;
    }
    _draw->save();
    return _senseSelection->page().save();  // Refused, it waits in the saver, and earns no praise.
}

void Journal::releaseSections()
{
    // With the flag down, leaving from the index later does not store the same page twice.
    _pageLoaded = false;
    _photo->setSense(nullptr);
    _draw->setSense(nullptr);
    _audio->setSense(nullptr);
}

void Journal::savePages()
{
    if (_senseSelection == nullptr) {
        return;
    }
    _info->hideElements();
    const bool stored = storeUsedPage();
    // The sections are released only after the store, which still asks them what was used.
    releaseSections();
    if (!stored) {
        pageInCompleted(true);
        blockPage(false);
        return;
    }
    static constexpr std::array kReturns{&JournalData::audio_vo_nb11_return_1, &JournalData::audio_vo_nb11_return_2,
                                         &JournalData::audio_vo_nb11_return_3};
    // _audioReturn runs from 1 to 3 and the array from 0, hence the minus 1. The praise lines take
    // turns, the first following the third.
    const auto line = (_data.get()->*kReturns[static_cast<std::size_t>(_audioReturn - 1)])();
    _audioReturn = _audioReturn % 3 + 1;
    // The index stays blocked from the turn until the praise ends; only then is the list of
    // unfinished shapes rebuilt and the countdown started.
    listen(line, [this] {
        if (indexShown()) {
            pageInCompleted(true);
            blockPage(false);
        }
    });
    _script->reset().audio(line).play();
}

void Journal::goHome()
{
    // What the child made on the open page is kept before the notebook goes.
    storeUsedPage();
    leaveToMenu();
}

void Journal::skip()
{
    if (_forward) {
        stopSecondTutorial();
    } else if (_introRunning && _intro) {
        // Only the introduction's own fades stop: the book's fade-in goes on and hands over.
        _intro->paraAnimacion();
    }
}

// What the sections ask.

void Journal::enabledHelp()
{
    if (_commonLayout) {
        _commonLayout->help()->setTouchable(true);
    }
}

void Journal::disabledHelp()
{
    if (_commonLayout) {
        _commonLayout->help()->setTouchable(false);
    }
}

void Journal::statusTutorial()
{
    if (_script->playing()) {
        _script->stop(true);
        _info->setVisible(true);
        _info->setAlpha(1);
        // A page that is still turning keeps its block; only an open one is freed when its
        // tutorial is cut.
        if (_book->block()->visible() && pageOpen()) {
            blockPage(false);
            _commonLayout->setMode(Layout::MODE_HOME_HELP);
        }
    }
    // The countdown is refilled but held. It runs again once a section or a line reports its end.
    resetPageTime();
    _pageIdle = false;
}

void Journal::statusTimerPageObjects(bool on)
{
    _pageIdle = on && pageOpen();
}

void Journal::statusHelp(bool on)
{
    _helpMode = on;
    _draw->statusHelp(on);
    // Leaving help mode also frees the page and the help button. Entering it leaves both as they
    // are, because pressHelp has already set the button.
    if (!on) {
        enabledHelp();
        blockPage(false);
    }
}

void Journal::blockPage(bool on)
{
    if (_book) {
        _book->block()->setVisible(on);
    }
}

// Here `on` means touchable. During a recording sectionBusy passes "audio" and false: the photo,
// drawing, information, bookmark and help go dead, while the recorder stays touchable so that it
// can be stopped.
void Journal::blockSections(std::string_view section, bool on)
{
    if (section == "audio") {
        _photo->setTouchable(on);
    } else {
        _audio->setTouchable(on);
    }
    _draw->setTouchable(on);
    _info->setTouchable(on);
    _book->btn_clip()->setTouchable(on);
    _commonLayout->help()->setTouchable(on);
    _pageIdle = on && pageOpen();
}

void Journal::sectionPressed(Section /*section*/)
{
    statusTutorial();
    enabledHelp();
}

void Journal::sectionBusy(Section section, bool busy)
{
    blockSections(section == Section::Recording ? "audio" : "photo", !busy);
}

void Journal::sectionHelpEnded(Section /*section*/)
{
    statusHelp(false);
    statusTimerPageObjects(true);
}

// Line ends.

void Journal::listen(const base::Ref<Audio>& line, std::function<void()> ended)
{
    _ends->wait(line, std::move(ended));
}

base::Ref<Audio> Journal::tagged(std::string_view tag) const
{
    return base::cast<Audio>(_data->getAudioByTag(tag));
}

// Every frame.

void Journal::countdowns(double elapsed)
{
    // Only one side can count in a frame, as pageOpen needs _forward and indexShown needs it
    // false. The called hint lowers its own flag, so it does not start again on the next frame.
    if (_pageIdle && pageOpen()) {
        _pageTime -= elapsed;
        if (_pageTime <= 0) {
            pageIdle();
        }
    }
    if (_indexIdle && indexShown() && !_turn) {
        _indexTime -= elapsed;
        if (_indexTime <= 0) {
            indexIdle();
        }
    }
}

void Journal::beforeLeaving()
{
    NotebookScene::beforeLeaving();
    // With both flags down, no hint can start while the notebook is closing.
    _indexIdle = false;
    _pageIdle = false;
}

void Journal::onDispose()
{
    // The list holds plain pointers to the book's buttons, so it is emptied before the base class
    // disposes of the scene.
    _pagesInCompletes.clear();
    NotebookScene::onDispose();
}

}  // namespace units::unit9::journal
