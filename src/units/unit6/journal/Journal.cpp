/*
 * Runs a notebook of five sense groups: the child picks a topic on the index, the pages turn, and
 * a picture, a recording or a drawing can be made there. A tapped topic sets _pending, and the end
 * of its word reaches lineEnded, which calls loadSenses to fill the page and start the turn.
 * _indice tells the index from the topic page, and with _statusIdle it picks the hint given when
 * the countdown runs out. On the way back pressBookmark stores the page at once, and savePages
 * lets go of it when the turn has ended. endIntro has to build the book first, since handlers such
 * as bookButton use _book unchecked.
 */
#include "units/unit6/journal/Journal.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "units/shared/Language.h"
#include "units/shared/UnitScene.h"
#include "units/shared/VideoScreen.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioType.h"
#include "velbric/core/Game.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/Label.h"

namespace units::unit6::journal {

using velbric::assets::AudioType;
using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::ui::Button;

namespace {

// Far enough left of x = 0 for the hand to start outside the stage.
constexpr float kHandFromX = -200;
/// The stage's height: the hand comes in from below its left corner.
constexpr float kStageHeight = 768;
constexpr float kStageWidth = 1024;
/// Where the 3-2-1 shows over the recorder.
constexpr float kRecordNumbersX = 730;
constexpr float kRecordNumbersY = 290;

/// The stickers whose line is followed by a sound of the thing.
struct StickerSound {
    // Compared with the sticker's id after idOf has cut it, so entries here carry no '#' part.
    std::string_view id;
    // Line and effect are member pointers, called on _data at the tap, so the table itself holds
    // no sounds.
    base::Ref<velbric::assets::Audio> (JournalData::*line)() const;
    base::Ref<velbric::assets::Audio> (JournalData::*effect)() const;
};
constexpr std::array kStickerSounds{
    StickerSound{"spicy_sticker", &JournalData::audio_mvo_nb8_spicy_pepper, &JournalData::audio_sfx_firebreath},
    StickerSound{"loud_sticker_01", &JournalData::audio_mvo_nb8_loud_airplane, &JournalData::audio_sfx_loudairplane},
    StickerSound{"loud_sticker_02", &JournalData::audio_mvo_nb8_loud_firetruck,
                 &JournalData::audio_sfx_loudfiretrucksiren},
    StickerSound{"loud_sticker_03", &JournalData::audio_mvo_nb8_loud_alarmclock,
                 &JournalData::audio_sfx_loudalarmclock},
    StickerSound{"loud_sticker_04", &JournalData::audio_mvo_nb8_loud_vacuumcleaner,
                 &JournalData::audio_sfx_loudvacuumcleaner},
    StickerSound{"quiet_sticker_01", &JournalData::audio_mvo_nb8_quiet_kite, &JournalData::audio_sfx_quietkite},
    StickerSound{"quiet_sticker_02", &JournalData::audio_mvo_nb8_quiet_scooter, &JournalData::audio_sfx_quietscooter},
    StickerSound{"quiet_sticker_03", &JournalData::audio_mvo_nb8_quiet_cricket, &JournalData::audio_sfx_quietcricket},
};

// Cuts an id at its first '#': "loud_sticker_01#2" gives "loud_sticker_01", and an id without '#'
// comes back whole. The result is a view into the argument, so a caller that keeps it past the
// id's life must copy it.
std::string_view idOf(std::string_view id)
{
    return id.substr(0, id.find('#'));
}

}  // namespace

void Journal::onAddedToStage()
{
    // Only the caption's script is made here; the two tutorial scripts and the one that times the
    // page turn are made with the book in endIntro.
    _animationChangeTxt = makeScript(false);
    NotebookScene::onAddedToStage();
}

void Journal::opening()
{
    auto music = _data->audio_music_notebook();
    music->setVolume(kMusicVolume);
    music->play(-1);
    fillDictionary();
}

// Maps a topic's tag plus "_en" or "_es" to its spoken word, for the lookup in tappedTopic. When
// the game starts in "es" the two entries are swapped, so that tag + "_es" holds vo1() and tag +
// "_en" holds vo2(): vo1() belongs to the starting language in both cases.
void Journal::fillDictionary()
{
    for (const Sense& sense : _data->feelings()) {
        _dictionary[sense.tag() + "_en"] = sense.vo1();
        _dictionary[sense.tag() + "_es"] = sense.vo2();
    }
    if (velbric::core::Game::instance() != nullptr && velbric::core::Game::instance()->locale() == "es") {
        for (const Sense& sense : _data->feelings()) {
            std::swap(_dictionary[sense.tag() + "_en"], _dictionary[sense.tag() + "_es"]);
        }
    }
}

// The book.

void Journal::endIntro(int delay)
{
    // The book is built once; a second call would add another book over the first and replace the
    // scripts.
    if (_bookBuilt) {
        return;
    }
    _bookBuilt = true;
    _book = _data->layout_book();
    setUpSections({.photo = "grupo_2", .recording = "grupo_3", .drawing = "grupo_4"}, _book->pb_countdown(),
                  _book->pb_countdown(), {kRecordNumbersX, kRecordNumbersY});
    if (_draw) {
        _draw->setup(*this, *_data);
    }
    _book->page0()->setVisible(true);
    _book->page1()->setVisible(true);
    _book->page2()->setVisible(false);
    _book->page3()->setVisible(false);
    // The book stays untouchable until startTutorial opens it.
    _book->setTouchable(false);
    addNode(_book);
    _book->btn_celo()->setEnabled(false);
    _book->btn_celo()->setTouchListener(this);
    _book->grupotxt()->setVisible(false);
    _book->grupotxt()->setPosition(150, 150);
    _tutorialScript = makeScript(true);
    _secondTutorial = makeScript(true);
    _tiempoCarga = makeScript(false);
    bindBook();
    setButtonsListener(this);
    fadeInBook(delay);
    // Has to come after bindBook, because it counts the stored pages by walking _groups.
    testPages();
}

// Ties each sense to its button group, its icon and its two lines. The pointers are borrowed from
// _book. The order matters to startTutorial, which blinks entry 0 by itself before the others, and
// the name is used both to build the tag "objects_" + name and to find the group again in
// showTutorialIdle.
void Journal::bindBook()
{
    auto& g1 = *_book->page0()->grupo_1();
    auto& g2 = *_book->page0()->grupo_2();
    auto& g3 = *_book->page1()->grupo_3();
    auto& g4 = *_book->page1()->grupo_4();
    auto& g5 = *_book->page1()->grupo_5();
    _groups = {
        {"smell", g1.buttons().get(), g1.btn_smell().get(), _data->audio_vo_nb5_wanttosmell(),
         _data->audio_vo_nb6_icon_smell()},
        {"see", g2.buttons().get(), g2.btn_see().get(), _data->audio_vo_nb5_wanttosee(),
         _data->audio_vo_nb6_icon_see()},
        {"hear", g3.buttons().get(), g3.btn_hear().get(), _data->audio_vo_nb5_wanttohear(),
         _data->audio_vo_nb6_icon_hear()},
        {"taste", g4.buttons().get(), g4.btn_taste().get(), _data->audio_vo_nb5_wanttotaste(),
         _data->audio_vo_nb6_icon_taste()},
        {"touch", g5.buttons().get(), g5.btn_touch().get(), _data->audio_vo_nb5_wanttotouch(),
         _data->audio_vo_nb6_icon_touch()},
    };
}

std::vector<Button*> Journal::topicButtons() const
{
    std::vector<Button*> buttons;
    for (const SenseGroup& group : _groups) {
        for (int i = 0; i < group.buttons->nodeCount(); ++i) {
            // A group may hold nodes that are not buttons; the cast leaves them out.
            if (auto* button = dynamic_cast<Button*>(&group.buttons->getNodeAt(i))) {
                buttons.push_back(button);
            }
        }
    }
    return buttons;
}

// Gives null when no node has the tag or the node is not a button, so callers test the result.
Button* Journal::buttonOf(const std::string& tag) const
{
    return dynamic_cast<Button*>(_book->getNodeByTag(tag).get());
}

// The topic's own group on the left page, found by the name tappedTopic cut from the tag. Null
// without a name or a matching group, which callers treat as nothing to show or blink.
NodeGroup* Journal::topicGroup() const
{
    if (_objetoSelect.empty()) {
        return nullptr;
    }
    return dynamic_cast<NodeGroup*>(_book->page2()->grupo_1()->getNodeById(_objetoSelect).get());
}

// The first tutorial and the index.

void Journal::startTutorial()
{
    setLocaleTouchable(false);
    _commonLayout->setMode(Layout::MODE_HOME_LOCALE_HELP);
    _commonLayout->toFront();
    _commonLayout->setTouchable(true);
    _book->setTouchable(true);
    setSceneTouchable(true);
    RunFlags& flags = runFlags();
    if (flags.firstShowBook) {
        endFirstTutorial();
        return;
    }
    // Set before the script plays, so a tutorial that is skipped half way also counts as shown for
    // this run.
    flags.firstShowBook = true;
    auto& s = _tutorialScript->reset();
    s.wait(0.3).async();
    for (Button* button : topicButtons()) {
        s.blinkAlpha(NodeRef(button), 6);
    }
    s.audio(_data->audio_vo_nb2_tapononeofthese()).wait(4);
    // The blocker goes while the script is still running: from here on the child can tap a topic
    // or an icon, and both handlers stop this script.
    s.call([this] { setBlocker(false); });
    s.async().blinkAlpha(NodeRef(_groups[0].icon), 5).wait(2);
    for (std::size_t i = 1; i < _groups.size(); ++i) {
        s.blinkAlpha(NodeRef(_groups[i].icon), 5);
    }
    s.onFinish([this] { endFirstTutorial(); }).play();
}

// Common end of the first tutorial, whether it played out, was skipped, was cut by a language
// change or had been shown before. It arms the idle countdown, so a way out that missed it would
// leave the index without hints.
void Journal::endFirstTutorial()
{
    setLocaleTouchable(true);
    _startTimer = true;
    _book->btn_celo()->setEnabled(true);
}

// Brings icons and topic buttons back to full alpha, whatever value a blink that was cut short
// left them at.
void Journal::restoreIndex()
{
    for (const SenseGroup& group : _groups) {
        group.icon->setVisible(true);
        group.icon->setAlpha(1);
    }
    for (Button* button : topicButtons()) {
        button->setVisible(true);
        button->setAlpha(1);
    }
}

void Journal::tappedSenseIcon(const SenseGroup& group)
{
    _tutorialScript->stop(true);
    restoreIndex();
    _book->btn_celo()->setEnabled(true);
    shared::stopMedia(shared::media::kVoices | shared::media::kEffects);
    stopCountdown();
    const std::string tag = std::string("objects_") + group.name;
    // The blinking nodes are found by tag, for example "objects_smell" for the group named
    // "smell"; if there is no such group, just the line is played.
    auto objects = base::cast<NodeGroup>(_book->getNodeByTag(tag));
    auto& s = _tutorialScript->reset();
    s.async();
    if (objects) {
        for (int i = 0; i < objects->nodeCount(); ++i) {
            s.blinkAlpha(NodeRef(&objects->getNodeAt(i)), 8);
        }
    }
    // stopCountdown has halted the idle timer above; the end of this line starts it again through
    // lineEnded and resetTime.
    listen(group.iconLine);
    s.audio(group.iconLine).wait();
    s.play();
}

// Opens a topic in two stages. Here the choice is noted, input is locked and the word is spoken;
// the page is loaded when the word ends, or at once if the dictionary has no word for the tag. A
// tag without a Sense only speaks its word, if there is one, and the index stays open.
void Journal::tappedTopic(Button& button)
{
    const std::string tag(button.tag());
    setLocaleTouchable(true);
    shared::stopMedia(shared::media::kVoices);
    _tutorialScript->stop(true);
    _statusIdle = 1;
    restoreIndex();
    setSceneTouchable(false);
    const auto game = velbric::core::Game::instance();
    const std::string key = tag + "_" + (game != nullptr ? game->locale() : std::string("en"));
    const auto word = _dictionary.find(key);
    const std::size_t cut = tag.find('_');
    // Keeps what follows the first underscore: "obj_bell" gives "bell", the id topicGroup looks
    // for on the page.
    _objetoSelect = cut == std::string::npos ? std::string() : tag.substr(cut + 1);
    _senseSelection = _data->getFeeling(tag);
    stopCountdown();
    if (_senseSelection != nullptr) {
        shared::skipNextFrame();
        // Tells lineEnded that the next line to end is the topic's word and has to lead to
        // loadSenses. The scene stays untouchable from here until turnEnded.
        _pending = true;
        setBlocker(true);
        _indice = false;
    } else {
        setSceneTouchable(true);
    }
    _book->grupotxt()->txt_sense()->setVisible(true);
    _book->grupotxt()->txt_sense()->setAlpha(1);
    if (word != _dictionary.end()) {
        listen(word->second);
        word->second->play();
    } else if (_pending) {
        loadSenses();
    }
}

void Journal::loadSenses()
{
    // Cleared first, since lineEnded would otherwise load the same page again at the end of a
    // later line.
    _pending = false;
    Sense& sense = *_senseSelection;
    // The page is loaded before any section is given the sense, so that they start with its
    // contents in place.
    sense.page().load();
    // The caption exists twice: one copy stands on the open page, the other is drawn on the
    // turning one. Both need the same word or it would change as the turn ends.
    for (auto* label : {_book->grupotxt()->txt_sense().get(), _book->grupotxt_render()->txt_sense().get()}) {
        label->setText(sense.text1());
    }
    _book->grupotxt()->txt_sense()->setAlpha(1);
    if (NodeGroup* group = topicGroup()) {
        group->setVisible(true);
    }
    if (_photo) {
        _photo->setSense(&sense);
        _photo->iniciaSeccion();
    }
    if (_audio) {
        _audio->setSense(&sense);
        _audio->iniciaSeccion();
    }
    if (_draw) {
        _draw->setSense(&sense);
        _draw->iniciaSeccion();
    }
    // The turn starts after kBeforeTurn, and the script's finish then stops any voice still
    // speaking.
    _tiempoCarga->reset()
        .wait(kBeforeTurn)
        .call([this] { showPageFlip(true); })
        .onFinish([] { shared::stopMedia(shared::media::kVoices); })
        .play();
}

void Journal::showPageFlip(bool forward)
{
    _pending = false;
    // The blocker can go now because the whole scene is untouchable during the turn; tappedTopic
    // or pressBookmark locked it and turnEnded opens it.
    setBlocker(false);
    _forward = forward;
    auto pages = turnPages();
    pages.caption = _book->grupotxt_render().get();
    pages.captionAt = {kCaptionOnPageX, kCaptionOnPageY};
    turnPage(
        pages, forward,
        [this, forward] {
            // Only the way back hides anything here. The right page, page3, stays until turnEnded
            // has run savePages.
            if (!forward) {
                _book->page2()->setVisible(false);
                _book->grupotxt()->setVisible(false);
            }
        },
        [this, forward] { turnEnded(forward); });
}

// Forward, it shows the topic page and picks its tutorial. Back, it stores and releases the page
// before testPages, so that the index's lists already count what was just made.
void Journal::turnEnded(bool forward)
{
    setSceneTouchable(true);
    if (forward) {
        _book->page2()->setVisible(true);
        _book->page3()->setVisible(true);
        _book->btn_celo()->setEnabled(true);
        showSecondTutorial();
        _book->grupotxt()->setPosition(kCaptionX, kCaptionY);
        _book->grupotxt()->setVisible(true);
    } else {
        resetTime();
        savePages();
        _book->page3()->setVisible(false);
        testPages();
    }
    endTurn();
}

// Sorts the groups for the idle hints. Of a group with four topics, none stored makes it empty,
// four stored makes it full, and one to three put it in neither list. Tags of topics not yet
// stored are gathered across the groups in _arraySenseNotSave.
void Journal::testPages()
{
    _arraySenseEmpty.clear();
    _arraySenseNotSave.clear();
    _arraySenseFull.clear();
    for (const SenseGroup& group : _groups) {
        int stored = 0;
        int topics = 0;
        for (int i = 0; i < group.buttons->nodeCount(); ++i) {
            const Node& node = group.buttons->getNodeAt(i);
            const Sense* sense = _data->getFeeling(node.tag());
            // Nodes that stand for no topic must not count, or a group holding one could never be
            // full.
            if (sense == nullptr) {
                continue;
            }
            ++topics;
            if (sense->pageUrl()) {
                ++stored;
            } else {
                _arraySenseNotSave.push_back(sense->tag());
            }
        }
        if (stored == 0) {
            _arraySenseEmpty.emplace_back(group.name);
        } else if (stored == topics) {
            _arraySenseFull.emplace_back(group.name);
        }
    }
}

// The index's idle ladder.

void Journal::timeIdle()
{
    // One countdown gives one hint; the next starts when the hint's line ends, through listen and
    // resetTime.
    stopCountdown();
    setLocaleTouchable(false);
    switch (_statusIdle) {
        // With topics left to make the hints go 1, 2, 3, 1. With none left, rung 2 would only
        // repeat rung 1, so they go 1, 3, 1.
        case 1:
            showTutorialIdle();
            _statusIdle = _arraySenseNotSave.empty() ? 3 : 2;
            break;
        case 2:
            showTutorialIdle();
            _statusIdle = 3;
            break;
        default:
            showBlinkIdle3();
            _statusIdle = 1;
            break;
    }
}

void Journal::showTutorialIdle()
{
    auto& s = _tutorialScript->reset();
    // Hints from the widest gap to the narrowest: a group with nothing made, then the single
    // topics still to make, then an invitation to look at finished pages.
    if (!_arraySenseEmpty.empty()) {
        // The list is not empty in this branch, so the upper bound is at least 0.
        const auto pick = _arraySenseEmpty[static_cast<std::size_t>(
            velbric::math::MathUtil::random(0, static_cast<int>(_arraySenseEmpty.size()) - 1))];
        // Names in _arraySenseEmpty are copied from _groups by testPages, so the search finds one
        // and the result is used unchecked.
        const auto group = std::ranges::find_if(_groups, [&](const SenseGroup& g) { return pick == g.name; });
        listen(group->want);
        s.async().blinkAlpha(NodeRef(group->buttons), 8).audio(group->want).wait();
    } else if (!_arraySenseNotSave.empty()) {
        s.async();
        for (const std::string& tag : _arraySenseNotSave) {
            if (Button* button = buttonOf(tag)) {
                s.blinkAlpha(NodeRef(button), 8);
            }
        }
        listen(_data->audio_vo_nb5_wantoneofthese());
        s.audio(_data->audio_vo_nb5_wantoneofthese()).wait();
    } else {
        listen(_data->audio_vo_nb5_wanttolookalreadymade());
        s.audio(_data->audio_vo_nb5_wanttolookalreadymade());
    }
    // Gives back the language button that timeIdle or pushBackward locked before calling.
    s.onFinish([this] { setLocaleTouchable(true); }).play();
}

// Last rung of the index: the hand moves to the home button while it blinks. Like
// showTutorialIdle, it expects the caller to have locked the language button and frees it at the
// finish.
void Journal::showBlinkIdle3()
{
    _commonLayout->setAlpha(1);
    _commonLayout->hand()->setAlpha(1);
    listen(_data->audio_vo_nb5_youcantapheretogoback());
    _tutorialScript->reset()
        .handPosition(151, 133)
        .handVisible()
        .handMove(27, 28, 0.4, true)
        .wait(0.5)
        .handInvisible()
        .async()
        .blink(NodeRef(_commonLayout->home()), 3)
        .audio(_data->audio_vo_nb5_youcantapheretogoback())
        .wait()
        .onFinish([this] { setLocaleTouchable(true); })
        .play();
}

// The topic page's tutorials and ladder.

std::size_t Journal::sectionCount() const
{
    // Counts only sections that exist. pressBookmark compares this with the incomplete ones: three
    // sections with two incomplete is 2 < 3, so something was made and the child is praised.
    return (_photo ? 1U : 0U) + (_audio ? 1U : 0U) + (_draw ? 1U : 0U);
}

// Lists the unfinished sections as 0 for the photo, 1 for the recording and 2 for the drawing, the
// numbers pageIdle tells apart. A section that does not exist is never listed.
std::vector<int> Journal::checkSenses() const
{
    std::vector<int> incomplete;
    if (_photo && !_photo->getComplete()) {
        incomplete.push_back(0);
    }
    if (_audio && !_audio->getComplete()) {
        incomplete.push_back(1);
    }
    if (_draw && !_draw->getComplete()) {
        incomplete.push_back(2);
    }
    return incomplete;
}

// Chooses how a topic page begins: the long tutorial with a skip button, the short one once the
// run flag is set, or no tutorial on a finished page. The flag is set in pressBookmark and goHome,
// on leaving the page, not here.
void Journal::showSecondTutorial()
{
    if (!allComplete()) {
        if (!runFlags().firstShowSecondBook) {
            _commonLayout->setMode(Layout::MODE_SKIP);
            _showTutorial2 = true;
            startSecondTutorial();
        } else {
            startSecondMiniTutorial();
        }
        return;
    }
    _commonLayout->setMode(Layout::MODE_HOME_LOCALE_HELP);
    // A finished page starts on rung 2, the bookmark hint, as no section is left to suggest.
    _statusIdle = 2;
    resetTime();
}

void Journal::startSecondTutorial()
{
    NodeGroup* group = topicGroup();
    const auto step = [this](common::Script& s) -> common::Script& {
        // Blocker and hand are set while the script is being built, before its first line is
        // heard.
        setBlocker(true);
        _commonLayout->hand()->setAlpha(1);
        return s;
    };
    auto& s = step(_secondTutorial->reset());
    s.audio(_data->audio_vo_nb7_thisisthepagefor()).wait(1).async();
    if (group != nullptr) {
        s.blinkAlpha(NodeRef(group), 3);
    }
    s.audio(_senseSelection->vo1()).wait();
    // The hand starts at (-200, 618), 768 - 150 being 618, and is then led to the picture, drawing
    // and recording controls and to the bookmark.
    s.handInverted(false)
        .handPosition(static_cast<int>(kHandFromX), static_cast<int>(kStageHeight - 150))
        .handVisible()
        .wait(1);
    s.async().handMove(280, 595, 0.6).audio(_data->audio_vo_nb7_takeapicture()).wait();
    s.wait(1).async().handMove(596, 515, 0.6).audio(_data->audio_vo_nb7_ordrawsomething()).wait();
    s.wait(1).async().handMove(591, 616, 0.6).audio(_data->audio_vo_nb7_youcanalsorecord()).wait(5);
    // endSecondTutorial does not start the countdown itself; the end of this line does, through
    // lineEnded.
    listen(_data->audio_vo_nb7_tapthebookmark());
    s.wait(1).async().handMove(232, 60, 0.6).audio(_data->audio_vo_nb7_tapthebookmark()).wait(4);
    s.fadeOut(NodeRef(_commonLayout->hand()), 0.6);
    s.onFinish([this] { endSecondTutorial(); }).play(true, false);
}

void Journal::endSecondTutorial()
{
    _book->grupotxt()->txt_sense()->setVisible(true);
    _book->grupotxt()->txt_sense()->setAlpha(1);
    setBlocker(false);
    _commonLayout->setMode(Layout::MODE_HOME_LOCALE_HELP);
    _commonLayout->hand()->setAlpha(1);
    _secondTutorial->stop(true);
}

// Short form for later topics: the word is heard and shown as vo1() and text1(), then as vo2() and
// text2(), and the caption finally returns to text1().
void Journal::startSecondMiniTutorial()
{
    setBlocker(true);
    NodeGroup* group = topicGroup();
    Sense& sense = *_senseSelection;
    auto& s = _secondTutorial->reset();
    s.audio(_data->audio_vo_nb7_thisisthepagefor()).wait(1).async();
    if (group != nullptr) {
        s.blinkAlpha(NodeRef(group), 3);
    }
    s.audio(sense.vo1()).wait(2);
    s.call([this] { newTxt(_senseSelection->text2()); }).async().audio(sense.vo2()).wait(2);
    s.call([this] { newTxt(_senseSelection->text1()); });
    s.onFinish([this] {
         setBlocker(false);
         // newTxt has already restarted the countdown during the script; this gives the child the
         // full time from its end.
         resetTime();
     }).play(true, false);
}

// Two closing tips, the help button and then the bookmark. skip uses it after cutting the long
// tutorial, and pageIdle as its last rung; fromLadder only changes the first line.
void Journal::startTutorialSkip(double wait, bool fromLadder)
{
    _secondTutorial->stop(true);
    setLocaleTouchable(true);
    if (NodeGroup* group = topicGroup()) {
        group->setVisible(true);
    }
    const auto first = fromLadder ? _data->audio_vo_ex11_taponthisbuttonforhelp() : _data->audio_vo_nb7_ifyouneedhelp();
    auto& s = _secondTutorial->reset();
    s.wait(wait)
        .handInverted(true)
        .call([this] { _commonLayout->hand()->setAlpha(1); })
        .handPosition(static_cast<int>(kStageWidth), 400)
        .handVisible()
        .async()
        .handMove(984, 40, 0.6)
        .audio(first)
        .wait();
    s.call([this] { _commonLayout->hand()->setAlpha(1); })
        .wait(1)
        .handInverted(true)
        .async()
        .handMove(217, 70, 0.6)
        .audio(_data->audio_vo_nb7_ortapthisbuttontogoback())
        .wait(3)
        .fadeOut(NodeRef(_commonLayout->hand()), 0.6)
        .handInverted(false)
        .onFinish([this] { resetTime(); })
        .play(true, false);
}

void Journal::pageIdle()
{
    stopCountdown();
    const std::vector<int> incomplete = checkSenses();
    int rung = _statusIdle;
    // A section can be finished after rung 1 was chosen; moving on also keeps the random pick
    // below off an empty list.
    if (rung == 1 && incomplete.empty()) {
        rung = 2;
    }
    // With sections open the rungs go 1, 2, 3, 1. With all of them complete they go 2, 3, 2.
    switch (rung) {
        case 1: {
            setLocaleTouchable(false);
            const int pick = incomplete[static_cast<std::size_t>(
                velbric::math::MathUtil::random(0, static_cast<int>(incomplete.size()) - 1))];
            auto& s = _secondTutorial->reset();
            base::Ref<velbric::assets::Audio> last;
            if (pick == 0) {
                s.audio(_data->audio_vo_nb10_idle_photo());
                last = _senseSelection->vo1();
            } else if (pick == 1) {
                last = _data->audio_vo_nb10_idle_recording();
            } else {
                s.audio(_data->audio_vo_nb10_idle_drawing());
                last = _senseSelection->vo1();
            }
            // Only the last line is listened to. The photo and drawing hints have two, and the
            // countdown must not restart between them.
            listen(last);
            s.audio(last).onFinish([this] { setLocaleTouchable(true); }).play(true, false);
            _statusIdle = 2;
            break;
        }
        case 2:
            setLocaleTouchable(false);
            _commonLayout->hand()->setAlpha(1);
            _secondTutorial->reset()
                .handInverted(false)
                .handPosition(static_cast<int>(kHandFromX), static_cast<int>(kStageHeight - 150))
                .handVisible()
                .async()
                .handMove(232, 60, 0.6)
                .audio(_data->audio_vo_nb10_idle_bookmark())
                .wait(4)
                .fadeOut(NodeRef(_commonLayout->hand()), 0.6)
                .onFinish([this] {
                    setLocaleTouchable(true);
                    // This hint is not passed to listen, so the script restarts the countdown
                    // itself, once the hand has faded.
                    resetTime();
                })
                .play(true, false);
            _statusIdle = 3;
            break;
        default:
            startTutorialSkip(0, true);
            // Rung 1 suggests an unfinished section, so it is chosen again only if there is one.
            _statusIdle = incomplete.empty() ? 2 : 1;
            break;
    }
}

// Buttons.

void Journal::bookButton(Button& button, const std::string& tag)
{
    if (&button == _commonLayout->locale_top_center().get()) {
        switchLanguage();
    } else if (&button == _book->grupotxt()->btn_text().get()) {
        changeTxt();
    } else if (tag == JournalData::TAG_SENSES) {
        tappedSticker(button);
    } else if (tag.starts_with("obj_")) {
        tappedTopic(button);
        // Topics and icons return without afterButton: both handlers have restored the index
        // themselves, and doing it again would disturb the blinking an icon tap has just started.
        return;
    } else {
        for (const SenseGroup& group : _groups) {
            if (&button == group.icon) {
                tappedSenseIcon(group);
                return;
            }
        }
        return;
    }
    afterButton();
}

void Journal::afterButton()
{
    if (_indice) {
        restoreIndex();
    }
}

// On the topic page this opens a help period, during which pressBookmark explains the bookmark
// instead of leaving; a second press within it does not start it again. On the index it blinks the
// sense icons with a spoken hint.
void Journal::pressHelp()
{
    if (!_indice) {
        _secondTutorial->stop(true);
        if (!_pushHelp) {
            setBlocker(false);
            statusHelpgPage2(true);
            shared::stopMedia(shared::media::kVoices);
            _data->audio_vo_nb9_tapforhelp()->play();
        }
    } else {
        shared::stopMedia(shared::media::kVoices | shared::media::kEffects);
        setLocaleTouchable(false);
        auto& s = _tutorialScript->reset();
        s.async();
        for (const SenseGroup& group : _groups) {
            s.blinkAlpha(NodeRef(group.icon), 7);
        }
        listen(_data->audio_vo_nb4_taphelp());
        s.audio(_data->audio_vo_nb4_taphelp()).wait().onFinish([this] { setLocaleTouchable(true); }).play();
    }
    // The countdown resumes when the help period runs out in countdowns, or on the index when the
    // help line ends.
    stopCountdown();
}

// Does one of three things: on the index it gives a hint, in the help period it explains itself,
// and otherwise it stores the page and turns back.
void Journal::pressBookmark()
{
    setLocaleTouchable(true);
    if (_indice) {
        pushBackward();
        return;
    }
    shared::stopMedia(shared::media::kVoices | shared::media::kEffects);
    stopCountdown();
    if (_pushHelp) {
        listen(_data->audio_vo_nb9_help_bookmark());
        _data->audio_vo_nb9_help_bookmark()->play();
        // Undone by lineEnded, which knows this line by its id.
        blockPage(true);
        return;
    }
    _secondTutorial->stop(true);
    _statusIdle = 1;
    setSceneTouchable(false);
    // A recording under way ends as the child leaves the page, and is kept with it: the page is
    // stored now, so that one the storage refused earns no praise.
    const bool kept = storePage();
    // The return line praises a page with something on it.
    const bool made = kept && checkSenses().size() < sectionCount();
    showPageFlip(false);
    _animationChangeTxt->stop(true);
    _captionRunning = false;
    _commonLayout->setMode(Layout::MODE_HOME_LOCALE_HELP);
    // Set before the turn has ended, so lines ending meanwhile are already treated as belonging to
    // the index.
    _indice = true;
    if (_showTutorial2) {
        runFlags().firstShowSecondBook = true;
    }
    if (made) {
        static constexpr std::array kReturns{&JournalData::audio_vo_nb11_return_1, &JournalData::audio_vo_nb11_return_2,
                                             &JournalData::audio_vo_nb11_return_3};
        const auto line = (_data.get()->*kReturns[static_cast<std::size_t>(_randomEnd)])();
        // Despite its name the index is not random: it goes 0, 1, 2, 0, so the three lines take
        // turns.
        _randomEnd = (_randomEnd + 1) % 3;
        listen(line);
        line->play();
    }
}

void Journal::pushBackward()
{
    stopCountdown();
    _book->btn_celo()->setEnabled(false);
    // Runs 1, 2, 3, 1. Press 1 gives the topic hint, press 2 does so only while topics remain
    // unmade, and press 3 shows the way home.
    _pushButtonBack = _pushButtonBack % 3 + 1;
    _secondTutorial->stop(true);
    setLocaleTouchable(false);
    if (_pushButtonBack == 1 || (_pushButtonBack == 2 && !_arraySenseNotSave.empty())) {
        showTutorialIdle();
    } else {
        showBlinkIdle3();
    }
    restoreIndex();
}

// Returns false only if the page's save reported failure. The answer is kept in _stored, so the
// call from savePages at the end of the turn does not save a second time.
bool Journal::storePage()
{
    if (_senseSelection == nullptr) {
        return true;
    }
    if (_stored) {
        return *_stored;
    }
    // A recording under way is finished first, so that the page keeps it.
    if (_audio && _audio->statusAudio()) {
        _audio->recordAudio();
    }
    if (_draw) {
        _draw->save();
    }
    // A page opened and closed untouched is not stored again.
    const bool used = (_photo && _photo->used()) || (_audio && _audio->used()) || (_draw && _draw->used());
    // An untouched page counts as kept, since nothing was refused.
    _stored = !used || _senseSelection->page().save();
    return *_stored;
}

void Journal::savePages()
{
    if (_senseSelection == nullptr) {
        return;
    }
    storePage();
    // The remembered answer belongs to this page only; left in place, it would keep the next topic
    // from being saved.
    _stored.reset();
    if (_photo) {
        _photo->setSense(nullptr);
    }
    if (_audio) {
        _audio->setSense(nullptr);
    }
    if (_draw) {
        _draw->setSense(nullptr);
    }
    if (NodeGroup* group = topicGroup()) {
        group->setVisible(false);
    }
    if (_draw) {
        _draw->resetDraw();
    }
    // Disposed last, after the save and after the sections have been given null instead of the
    // sense.
    _senseSelection->page().dispose();
}

void Journal::changeTxt()
{
    stopCountdown();
    _secondTutorial->stop(true);
    // A tap while the two languages are being shown does not start the sequence over.
    if (_captionRunning || _senseSelection == nullptr) {
        return;
    }
    _captionRunning = true;
    setLocaleTouchable(false);
    _animationChangeTxt->reset()
        .audio(_senseSelection->vo1())
        .wait(1.5)
        .call([this] { newTxt(_senseSelection->text2()); })
        .audio(_senseSelection->vo2())
        .wait(2)
        .call([this] { newTxt(_senseSelection->text1()); })
        .onFinish([this] {
            _captionRunning = false;
            setLocaleTouchable(true);
        })
        .play(true, false);
}

// Writes both copies of the caption and, as the child is taken to be busy with it, sends the hints
// back to rung 1 with a fresh countdown.
void Journal::newTxt(const std::string& text)
{
    _book->grupotxt()->txt_sense()->setText(text);
    _book->grupotxt_render()->txt_sense()->setText(text);
    _statusIdle = 1;
    resetTime();
}

// Plays the sticker's sound behind the blocker. A sticker in kStickerSounds has its line followed
// by the effect, and the blocker goes after the effect; others play the audio they carry.
void Journal::tappedSticker(Button& sticker)
{
    _secondTutorial->stop(true);
    _statusIdle = 1;
    const std::string_view id = idOf(sticker.id());
    const auto sound = std::ranges::find_if(kStickerSounds, [id](const StickerSound& s) { return s.id == id; });
    if (sound != kStickerSounds.end()) {
        const auto line = (_data.get()->*sound->line)();
        const auto effect = (_data.get()->*sound->effect)();
        _ends->play(line, [this, effect] {
            // The "#line" mark keeps lineEnded from lifting the blocker and restarting the
            // countdown while the effect is still to come.
            lineEnded(std::string(idOf(effect->id())) + "#line");
            _ends->play(effect, [this] {
                setBlocker(false);
                resetTime();
            });
        });
    } else if (auto* sound = sticker.audio()) {
        const auto own = base::ref(sound);
        own->play();
        _ends->wait(own, [this] {
            setBlocker(false);
            resetTime();
        });
    }
    setBlocker(true);
    stopCountdown();
}

void Journal::switchLanguage()
{
    if (_tutorialScript->playing()) {
        _tutorialScript->stop();
        endFirstTutorial();
    }
    if (_secondTutorial->playing()) {
        _secondTutorial->stop();
        resetTime();
    }
    _animationChangeTxt->stop(true);
    // Cleared by hand because the script was cut short; if it stayed set, changeTxt would ignore
    // later taps.
    _captionRunning = false;
    shared::stopMedia(shared::media::kVoices | shared::media::kEffects);
    const auto game = velbric::core::Game::instance();
    shared::switchLanguage(shared::otherLocale(game != nullptr ? game->locale() : "en"), *_data);
    _commonLayout->setMode(Layout::MODE_HOME_LOCALE_HELP);
    _data->audio_vo_ex3_language()->play();
    // The captions are set again after the switch, and only on a topic page, because the index
    // shows none.
    if (!_indice && _senseSelection != nullptr) {
        _book->grupotxt()->txt_sense()->setText(_senseSelection->text1());
        _book->grupotxt_render()->txt_sense()->setText(_senseSelection->text1());
    }
}

void Journal::goHome()
{
    // On the index the last page has already been stored by pressBookmark.
    if (!_indice) {
        savePages();
    }
    if (_showTutorial2) {
        runFlags().firstShowSecondBook = true;
    }
    leaveToMenu();
}

void Journal::skip()
{
    if (_introRunning) {
        // Only the introduction's own fades stop: the book's fade-in goes on and hands over.
        _intro->paraAnimacion();
        // The common buttons stay locked until startTutorial makes them touchable again.
        _commonLayout->setTouchable(false);
        return;
    }
    if (_tutorialScript->playing()) {
        _tutorialScript->stop(true);
        endFirstTutorial();
        return;
    }
    // Only the long tutorial can be skipped, which is why _showTutorial2 is tested too; the short
    // one runs without a skip button.
    if (_secondTutorial->playing() && _showTutorial2) {
        _secondTutorial->stop(true);
        setBlocker(false);
        _commonLayout->setMode(Layout::MODE_HOME_LOCALE_HELP);
        _commonLayout->hand()->setAlpha(1);
        startTutorialSkip(1, false);
    }
}

// Line ends.

void Journal::listen(const base::Ref<velbric::assets::Audio>& line)
{
    if (!line) {
        return;
    }
    // Copied into a string because idOf returns a view and the callback runs later.
    const std::string id(idOf(line->id()));
    _ends->wait(line, [this, id] { lineEnded(id); });
}

// Meeting point for ended lines. A pending topic comes first and is the only thing done; otherwise
// the blocker is lifted and the countdown restarted, with exceptions for the bookmark's help line
// and for sticker lines.
void Journal::lineEnded(const std::string& id)
{
    if (_pending) {
        loadSenses();
        return;
    }
    const bool stickerLine = id.ends_with("#line");
    if (id == "vo_nb9_help_bookmark") {
        blockPage(false);
    }
    if (!_indice && allComplete()) {
        _statusIdle = 2;
    }
    // The bookmark's help line leaves the countdown alone, since the help period restarts it when
    // it runs out.
    if (id != "vo_nb9_help_bookmark" && !stickerLine) {
        setBlocker(false);
        resetTime();
    }
}

// Services.

void Journal::statusTimer(bool busy)
{
    // Any news from a section ends a tutorial still playing on the page.
    _secondTutorial->stop(true);
    if (busy) {
        stopCountdown();
        return;
    }
    if (!_indice) {
        _statusIdle = allComplete() ? 2 : 1;
    }
    resetTime();
}

// Loads the countdown for the coming rung, kIdleLong before rung 2 and kIdleShort before the
// others, and enables the bookmark again, which pushBackward disables during its hint.
void Journal::resetTime()
{
    _timeStatus = _statusIdle == 2 ? kIdleLong : kIdleShort;
    if (_book) {
        _book->btn_celo()->setEnabled(true);
    }
    _startTimer = true;
}

// Covers the drawing as well as the photo, and true means touchable, so sectionBusy passes !busy.
void Journal::blockPhoto(bool touchable)
{
    if (_photo) {
        _photo->setTouchable(touchable);
    }
    if (_draw) {
        _draw->setTouchable(touchable);
    }
}

// Holds both the common buttons and the book while the bookmark is explained; the two halves must
// be paired or the page stays locked.
void Journal::blockPage(bool block)
{
    if (block) {
        _commonLayout->setTouchable(false);
        setBlocker(true);
    } else {
        _commonLayout->setTouchable(true);
        setLocaleTouchable(true);
        setBlocker(false);
    }
}

void Journal::pushButtonsSections()
{
    _secondTutorial->stop(true);
    _book->grupotxt()->txt_sense()->setAlpha(1);
}

void Journal::statusHelpgPage2(bool on)
{
    _pushHelp = on;
    if (!on) {
        // Refilled on switching off, so the next help period starts with its full time.
        _timerHelp = kHelpSeconds;
    }
}

void Journal::setBlocker(bool shown)
{
    // The blocker is part of the book, so before the book is built there is nothing to show or
    // hide.
    if (_book) {
        _book->btn_deactivate()->setVisible(shown);
    }
}

void Journal::setLocaleTouchable(bool touchable)
{
    if (_commonLayout) {
        _commonLayout->locale_top_center()->setTouchable(touchable);
    }
}

void Journal::setSceneTouchable(bool touchable)
{
    setTouchable(touchable);
}

void Journal::sectionPressed(Section /*section*/)
{
    pushButtonsSections();
    statusTimer(true);
}

void Journal::sectionBusy(Section section, bool busy)
{
    if (busy) {
        statusTimer(true);
    }
    // A recording locks photo and drawing; another busy section locks recording and drawing.
    if (section == Section::Recording) {
        blockPhoto(!busy);
    } else {
        if (_audio) {
            _audio->setTouchable(!busy);
        }
        if (_draw) {
            _draw->setTouchable(!busy);
        }
    }
    // Restarting the countdown comes last, once the other sections are touchable again.
    if (!busy) {
        statusTimer(false);
    }
}

void Journal::sectionHelpEnded(Section /*section*/)
{
    statusTimer(false);
}

// Every frame.

void Journal::countdowns(double elapsed)
{
    // When the help period ends, resetTime arms the idle countdown, which then already loses this
    // frame's time below.
    if (_pushHelp) {
        _timerHelp -= elapsed;
        if (_timerHelp <= 0) {
            statusHelpgPage2(false);
            resetTime();
        }
    }
    // The countdown stands still during a page turn, so no hint can start over turning pages.
    if (_startTimer && !_turn) {
        _timeStatus -= elapsed;
        if (_timeStatus <= 0) {
            // Cleared before the hint is given, so it fires once and waits for resetTime to arm it
            // again.
            _startTimer = false;
            if (_indice) {
                timeIdle();
            } else {
                pageIdle();
            }
        }
    }
}

void Journal::beforeLeaving()
{
    NotebookScene::beforeLeaving();
    // Without this a countdown still running could start a hint while the scene is being left.
    _startTimer = false;
}

void Journal::onDispose()
{
    // The entries point into the book, so they are dropped before the base class disposes of the
    // scene.
    _groups.clear();
    NotebookScene::onDispose();
}

}  // namespace units::unit6::journal
