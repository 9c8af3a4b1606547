#include "units/unit12/rides/waterslide/GameWaterSlide.h"

#include <algorithm>
#include <span>
#include <string>

#include "base/Error.h"
#include "kidora/Kidora.h"
#include "tween/Juggler.h"
#include "units/shared/RunMemory.h"
#include "units/unit12/rides/Activity.h"
#include "units/unit12/rides/slidepractice/WaterSlide.h"
#include "velbric/animator/AnimatorManager.h"
#include "velbric/assets/AnimationEvent.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/Label.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit12::rides::waterslide {

namespace {

using common::CommonLayout;
using velbric::assets::AudioManager;
using velbric::assets::AudioType;
using Audio = base::Ref<velbric::assets::Audio>;
using Line = Audio (WaterSlideData::*)() const;

/// What the slide remembers for the run: the levels whose tutorial has played, and how many
/// board tutorials have (from 1).
struct SlideRecord {
    std::array<bool, 3> toured{};
    std::uint32_t boardTutorials = 1;
};

SlideRecord& record()
{
    return shared::RunMemory::of(12).get<SlideRecord>();
}

constexpr std::array<Line, 6> kCountLines{
    &WaterSlideData::audio_vo_ex45_therearethree, &WaterSlideData::audio_vo_ex45_therearefour,
    &WaterSlideData::audio_vo_ex45_therearefive,  &WaterSlideData::audio_vo_ex45_therearesix,
    &WaterSlideData::audio_vo_ex45_thereareseven, &WaterSlideData::audio_vo_ex45_thereareeight,
};
constexpr std::array<Line, 4> kClosingLines{
    &WaterSlideData::audio_vo_gm27_howshouldtheyseparatedrag,
    &WaterSlideData::audio_vo_ex45_whichraftsshouldtheyuse,
    &WaterSlideData::audio_vo_ex45_separatethemintogroups,
    &WaterSlideData::audio_vo_ex45_splitthemintorafts,
};
constexpr std::array<Line, 4> kLeadIns{
    &WaterSlideData::audio_vo_ex32_howaboutthis,
    &WaterSlideData::audio_vo_ex32_canyoudo,
    &WaterSlideData::audio_vo_ex32_moremartiansarewaiting,
    &WaterSlideData::audio_vo_ex32_howabout,
};
constexpr std::array<Line, 8> kEncouragements{
    &WaterSlideData::audio_vo_ex36_finddifferentanswer, &WaterSlideData::audio_vo_ex36_keeptrying,
    &WaterSlideData::audio_vo_ex36_choosesomethingelse, &WaterSlideData::audio_vo_ex36_almostthere,
    &WaterSlideData::audio_vo_ex36_hmmmletstryagain,    &WaterSlideData::audio_vo_ex36_youcandoit,
    &WaterSlideData::audio_vo_ex36_letsgiveit,          &WaterSlideData::audio_vo_ex36_ourfriendswant,
};
constexpr std::array<Line, 4> kLevelLines{
    &WaterSlideData::audio_vo_ex10_pratice,
    &WaterSlideData::audio_vo_ex10_level1,
    &WaterSlideData::audio_vo_ex10_level2,
    &WaterSlideData::audio_vo_ex10_level3,
};
/// The level selection's introduction and prompts.
constexpr std::array<Line, 5> kSelectionLines{
    &WaterSlideData::audio_vo_ex8_letsbreaknumbersapart,       &WaterSlideData::audio_vo_ex8_tapheretopractice,
    &WaterSlideData::audio_vo_ex8_ortryoneoftheselevels,       &WaterSlideData::audio_vo_ex9_ormaybetrythiseasylevel,
    &WaterSlideData::audio_vo_ex9_themartianscantwaittogodown,
};

template <std::size_t N>
Line drawn(const std::array<Line, N>& lines)
{
    return lines.at(static_cast<std::size_t>(velbric::math::MathUtil::random(1, static_cast<int>(N)) - 1));
}

// The level selection.
constexpr double kLevelFade = 0.3;
constexpr double kSlideFade = 0.5;
constexpr int kLevelBlinks = 4;
constexpr double kPracticeBlock = 2.5;
constexpr std::array<double, 3> kPromptSeconds{2, 2, 4};
constexpr std::array<double, 3> kPromptIdle{7, 10, 7};

// Hand and card positions, design units.
constexpr int kHandInX = 917;
constexpr int kHandInY = 790;
constexpr int kTopX = 238;
constexpr int kTopY = 177;
constexpr int kHalfwayX = 515;
constexpr int kHalfwayShift = -350;
constexpr int kHalfwayY = 171;
constexpr int kLightX = 460;
constexpr int kLightY = 61;
constexpr int kLeftRaftX = 114;
constexpr int kRaftY = 161;
constexpr int kRightRaftX = 350;
constexpr int kAboveRaftY = 151;

// The test and its outcome.
constexpr double kGreenLight = 1.8;
constexpr double kBuzz = 0.6;
constexpr double kRideHold = 10;
constexpr double kQuietVolume = 0.1;
constexpr double kOutcomeAfter = 3;
constexpr double kPhotoIn = 0.6;
constexpr double kPhotoHold = 4;
constexpr float kPhotoFrom = -500;
constexpr float kPhotoTo = 600;
constexpr double kCoverFade = 1;
constexpr double kTimeOutCover = 4;
constexpr float kClockX = 110;
constexpr double kEndPicture = 2;
constexpr double kThankYou = 0.5;
constexpr double kSorryWait = 1.5;
constexpr double kShowWait = 3;

}  // namespace

const std::array<SlideLevel, 3> GameWaterSlide::kLevels{{
    {.rows = {{{5, {4, 5, 6}, {4, 2}}, {4, {3, 4, 5}, {1, 3}}, {3, {5, 3, 4}, {1, 2}}}},
     .firstVisit = 20,
     .secondVisit = 60},
    {.rows = {{{4, {4, 5, 6}, {2}}, {5, {6, 5, 4}, {3, 1}}, {6, {5, 6, 7}, {1, 5, 3}}}},
     .firstVisit = 15,
     .secondVisit = 45},
    {.rows = {{{8, {7, 8, 9}, {1, 2, 3}}, {7, {8, 7, 9}, {1, 2, 3, 4}}, {6, {5, 6, 7}, {4, 2}}}},
     .firstVisit = 10,
     .secondVisit = 30},
}};

GameWaterSlide::GameWaterSlide(std::nullptr_t /*board*/) : unit12::KidoraScene(base::make<WaterSlideData>())
{
    _data = &static_cast<WaterSlideData&>(*sceneData());
    setLeavingStops(shared::media::kAll);
    // The level selection's picture and lines are read and checked on workers from here on (the
    // hub makes the ride as it says its name), so that it shows without reading them.
    _data->atlas_levels()->prefetch();
    for (const auto& lines : {std::span<const Line>(kSelectionLines), std::span<const Line>(kLevelLines)}) {
        for (Line line : lines) {
            (_data->*line)()->prefetch();
        }
    }
}

GameWaterSlide::GameWaterSlide()
{
    setLeavingStops(shared::media::kAll);
}

base::Ref<velbric::core::Node> GameWaterSlide::makeEmpty() const
{
    throw base::Error(std::string(kClassName) + ".makeEmpty()", "The slide is made by the hub or the board");
}

bool GameWaterSlide::toured(std::uint32_t level)
{
    return level >= 1 && level <= 3 && record().toured.at(level - 1);
}

std::uint32_t GameWaterSlide::boardTutorials()
{
    return record().boardTutorials;
}

Letter& GameWaterSlide::letter(int k) const
{
    const auto& node = k == 1 ? _nodeGame->letter_1() : k == 2 ? _nodeGame->letter_2() : _nodeGame->letter_3();
    auto* card = dynamic_cast<Letter*>(node.get());
    if (card == nullptr) {
        throw base::NullReference("GameWaterSlide.letter()", "No answer card", std::to_string(k));
    }
    return *card;
}

Ladder& GameWaterSlide::ladder() const
{
    auto* node = dynamic_cast<Ladder*>(_nodeGame->ladder_1().get());
    if (node == nullptr) {
        throw base::NullReference("GameWaterSlide.ladder()", "No ladder");
    }
    return *node;
}

Boat& GameWaterSlide::boat() const
{
    auto* node = dynamic_cast<Boat*>(_nodeGame->boat().get());
    if (node == nullptr) {
        throw base::NullReference("GameWaterSlide.boat()", "No rafts");
    }
    return *node;
}

int GameWaterSlide::martians() const
{
    if (_table == nullptr || _arrayRounds.empty()) {
        return 0;
    }
    return _table->rows.at(_arrayRounds.front()).martians;
}

common::Script& GameWaterSlide::fresh()
{
    if (_script->playing()) {
        _script->stop();
    }
    _script->reset();
    return *_script;
}

void GameWaterSlide::later(double seconds, std::function<void()> fn)
{
    if (seconds <= 0) {
        fn();
        return;
    }
    auto wait = base::make<velbric::animator::Animator>();
    wait->addScript(seconds, this, std::move(fn));
    wait->play();
    std::erase_if(_waits, [](const auto& w) { return !w->playing(); });
    _waits.push_back(std::move(wait));
}

void GameWaterSlide::playLine(const Audio& line)
{
    line->loadResources();
    line->play();
}

velbric::display::Point GameWaterSlide::position(const base::Ref<velbric::core::Node>& node) const
{
    return {node->x(), node->y()};
}

void GameWaterSlide::setLights(bool green)
{
    _nodeGame->semaphore()->red_light()->setVisible(!green);
    _nodeGame->semaphore()->green_light()->setVisible(green);
}

bool GameWaterSlide::blocked() const
{
    return !_nodeGame || _nodeGame->block()->visible() || !_nodeGame->touchable() || _ending || _timedOut;
}

// --- Entry and the level selection ---

void GameWaterSlide::onAddedToStage()
{
    if (_started) {
        return;
    }
    _started = true;
    setTouchListener(static_cast<velbric::core::Node*>(this));
    if (onBoard()) {
        _level = std::clamp<std::uint32_t>(boardLevel(), 1, 3);
        if (auto* program = kidora::Kidora::instance()) {
            program->loadResourcesAsynchronously(*_data, _data->animation_loading());
        } else {
            // A board without the launcher's loading screen (a stage of its own) loads at once.
            _data->loadResources();
            later(0, [this] { buildSlide(); });
        }
    } else {
        buildLevels();
    }
    auto music = _data->audio_music_toboganacuatico();
    if (!music->playing()) {
        music->loadResources();
        music->play(-1);
    }
    unit12::KidoraScene::onAddedToStage();
}

void GameWaterSlide::buildLevels()
{
    _inLevels = true;
    _levelPressed = false;
    _changingScreen = false;
    // Its pages go to the GPU on the upload worker; the first frame waits for what it draws.
    _data->atlas_levels()->loadResourcesAside();
    // Each starts within a frame, a level's name as its button is pressed: none decodes on its
    // first play.
    for (const auto& lines : {std::span<const Line>(kSelectionLines), std::span<const Line>(kLevelLines)}) {
        for (Line line : lines) {
            (_data->*line)()->loadResources();
            (_data->*line)()->decodeAside();
        }
    }
    // The loading screen's picture lies in the game's pages: they are read on workers while the
    // child chooses, so that a pick shows the loading screen without reading them on the spot.
    _data->animation_loading()->prefetch();
    _levelSelectorNode = _data->layout_selectorlevels();
    addNode(_levelSelectorNode);
    commonData().loadResources();
    _commonLayout = commonData().layout_all();
    _commonLayout->setMode(CommonLayout::MODE_BACK);
    addNode(_commonLayout);
    disabledButton(2);
    _script = base::make<common::Script>(this, _commonLayout);
    tutorialInit();
    setButtonsListener(this);
}

void GameWaterSlide::disabledButton(int value)
{
    for (int i = 0; i <= 3; ++i) {
        auto button = _levelSelectorNode->getNodeByTag("btn_" + std::to_string(i));
        if (!button) {
            continue;
        }
        const bool practice = i == 0;
        const bool on = value == 2 || (value == 1 && practice) || (value == 0 && !practice);
        button->setTouchable(on && !_levelPressed);
    }
}

void GameWaterSlide::tutorialInit()
{
    auto levelButton = [this](int i) { return _levelSelectorNode->getNodeByTag("btn_" + std::to_string(i)); };
    auto& s = fresh();
    s.audio(_data->audio_vo_ex8_letsbreaknumbersapart());
    s.async()
        .audio(_data->audio_vo_ex8_tapheretopractice())
        .call([this] { disabledButton(0); })
        .blink(levelButton(0), kLevelBlinks)
        .wait(kPracticeBlock);
    s.async()
        .audio(_data->audio_vo_ex8_ortryoneoftheselevels())
        .call([this] { disabledButton(1); })
        .blink(levelButton(1), kLevelBlinks)
        .blink(levelButton(2), kLevelBlinks)
        .blink(levelButton(3), kLevelBlinks)
        .wait();
    s.onFinish([this] { endTutorial(); });
    s.play();
}

void GameWaterSlide::endTutorial()
{
    disabledButton(2);
    _startTimerIdle = true;
}

void GameWaterSlide::showIddle()
{
    auto levelButton = [this](int i) { return _levelSelectorNode->getNodeByTag("btn_" + std::to_string(i)); };
    const std::uint32_t prompt = _statusIddle;
    _statusIddle = prompt % 3 + 1;
    auto& s = fresh();
    s.async();
    switch (prompt) {
        case 1:
            s.audio(_data->audio_vo_ex8_tapheretopractice()).blink(levelButton(0), kLevelBlinks);
            break;
        case 2:
            s.audio(_data->audio_vo_ex9_ormaybetrythiseasylevel()).blink(levelButton(1), kLevelBlinks);
            break;
        default:
            s.audio(_data->audio_vo_ex9_themartianscantwaittogodown());
            for (int i = 0; i <= 3; ++i) {
                s.blink(levelButton(i), kLevelBlinks);
            }
            break;
    }
    s.wait(kPromptSeconds.at(prompt - 1));
    s.onFinish([this, prompt] { endIddle(kPromptIdle.at(prompt - 1)); });
    s.play();
}

void GameWaterSlide::endIddle(double seconds)
{
    _timerIdleLevel = seconds;
    _startTimerIdle = true;
}

void GameWaterSlide::pressLevel(std::uint32_t level)
{
    // The first press takes the level: every button locks at once, so a second press during the
    // fade cannot load the level again.
    if (_levelPressed) {
        return;
    }
    _levelPressed = true;
    _changingScreen = true;
    disabledButton(2);
    _script->stop();
    shared::stopMedia(shared::media::kAnimators | shared::media::kVoices);
    playLine((_data->*kLevelLines.at(level))());
    _startTimerIdle = false;
    _level = level;
    _initLevel = level;
    commonData().audio_sfx_button()->loadResources();
    commonData().audio_sfx_button()->play();
    tween::to(this, kLevelFade, {.alpha = 0}).onComplete(this, [this] { leaveLevels(); });
}

void GameWaterSlide::leaveLevels()
{
    removeNode(*_levelSelectorNode, true);
    _levelSelectorNode = nullptr;
    tween::killAll(true);
    _inLevels = false;
    if (_level == 0) {
        leaveFor(base::make<slidepractice::WaterSlide>());
        return;
    }
    kidora::Kidora::instance()->loadResourcesAsynchronously(*_data, _data->animation_loading());
}

// --- The slide screen ---

void GameWaterSlide::onLoadComplete()
{
    buildSlide();
}

void GameWaterSlide::buildSlide()
{
    _changingScreen = false;
    tween::to(this, kSlideFade, {.alpha = 1});
    _timerIdleGame = onBoard() ? kBoardIdle : kActivityIdle;
    _nodeGame = _data->layout_waterslide();
    addNodeAt(_nodeGame, 0);
    _nodeTap = _data->layout_blank();
    _posIndex = _nodeGame->getNodeIndex(*_nodeGame->boat());
    _boundsSensor = _nodeGame->sensor()->getBounds(this);
    _nodeGame->block()->setVisible(true);
    _nodeGame->semaphore()->btn_semaphore()->setTouchable(false);
    setLights(false);
    for (int k = 1; k <= 3; ++k) {
        letter(k).attach(*this);
    }
    _nodeGame->animationfail()->splash_water_fx()->setAnimationListener(this);
    _nodeGame->animationfail()->green_alien_falling()->setAnimationListener(this);
    if (onBoard()) {
        commonData().loadResources();
        _commonLayout = commonData().layout_all();
        _commonLayout->setMode(CommonLayout::MODE_HELP);
        addNode(_commonLayout);
    } else {
        _commonLayout->setMode(CommonLayout::MODE_BACK);
        setNodeIndex(*_commonLayout, nodeCount() - 1);
    }
    ladder().setData(*_data, *this, boat());
    boat().setData(*_data, *this);
    _drag = std::make_unique<shared::Drag>(*this, *this);
    if (!onBoard()) {
        if (!toured(_level)) {
            tutorialActivity();
        } else {
            _nodeGame->pulpo()->setState(WaterSlideData::SEQUENCE_PULPO_STATE_WAITING, -1);
            auto start = _data->audio_vo_ex38_helpthemartianscorrectanswer();
            start->play();
            _timeDelay = start->duration();
            properties();
            _nodeGame->semaphore()->btn_semaphore()->setTouchable(false);
            _commonLayout->setMode(CommonLayout::MODE_BACK_HELP);
        }
    }
    setButtonsListener(this);
    if (onBoard()) {
        _script = base::make<common::Script>(this, _commonLayout);
        _oclock = createTimer();
        if (boardTutorials() <= kBoardTutorials) {
            tutorialGame();
        } else {
            properties();
            _nodeGame->block()->setVisible(false);
            audioTxt(martians(), false);
        }
        if (_oclock) {
            _oclock->setX(kClockX);
            addNode(_oclock);
        }
    } else {
        _nodeGame->block()->setVisible(false);
    }
    ladder().setTouchable(false);
}

void GameWaterSlide::properties(bool start)
{
    _table = &kLevels.at(std::clamp<std::uint32_t>(_level, 1, 3) - 1);
    _timerGame = firstVisit() ? _table->firstVisit : _table->secondVisit;
    _arrayRounds = velbric::math::MathUtil::randomizeArray(std::vector<std::size_t>{0, 1, 2});
    _totalTimer = _timerGame;
    if (start) {
        configureGame();
    }
}

void GameWaterSlide::configureGame()
{
    if (_arrayRounds.empty()) {
        properties(true);
        return;
    }
    _nodeGame->pulpo()->setState(WaterSlideData::SEQUENCE_PULPO_STATE_WAITING, -1);
    if (_data->audio_sfx_ex15_happyokki()->playing()) {
        _data->audio_sfx_ex15_happyokki()->stop();
    }
    _nodeGame->endscreen()->setAlpha(0);
    const SlideQuestion& row = _table->rows.at(_arrayRounds.front());
    _nodeGame->txt()->setText(std::to_string(row.martians));
    _arrayLetter = row.splits;
    ladder().showAliens(row.martians);
    if (_correctAnswer) {
        _numFails = 0;
        const auto shuffled = velbric::math::MathUtil::randomizeArray(row.cards);
        std::copy(shuffled.begin(), shuffled.end(), _arraySelected.begin());
        for (int k = 1; k <= 3; ++k) {
            letter(k).showBoats(_arraySelected.at(static_cast<std::size_t>(k - 1)), row.martians);
        }
        later(_timeDelay, [this] { audioTxt(martians(), true); });
    } else {
        for (int k = 1; k <= 3; ++k) {
            letter(k).showBoats(_arraySelected.at(static_cast<std::size_t>(k - 1)), 0, false, false);
        }
        if (!onBoard()) {
            resetTime(true);
        }
    }
    _commonLayout->help()->setTouchable(true);
}

void GameWaterSlide::audioTxt(int martians, bool leadIn)
{
    auto& s = fresh();
    if (onBoard() && leadIn) {
        s.audio((_data->*drawn(kLeadIns))());
    }
    s.audio((_data->*kCountLines.at(static_cast<std::size_t>(std::clamp(martians, 3, 8) - 3)))());
    s.audio((_data->*drawn(kClosingLines))());
    s.onFinish([this] { resetTime(); });
    s.play();
}

void GameWaterSlide::resetTime(bool idle, bool keepClock)
{
    _timerIdleGame = onBoard() ? kBoardIdle : kActivityIdle;
    if (onBoard() && !keepClock) {
        _startTimer = idle;
    }
    _startIdleGame = idle;
}

// --- Touches: cards, rafts and martians ---

void GameWaterSlide::onTouchEvent(velbric::core::TouchEvent& event)
{
    unit12::KidoraScene::onTouchEvent(event);
    if (!_nodeGame || !_drag || _inLevels) {
        return;
    }
    const velbric::core::Touch& touch = event.touch();
    if (touch.isBegan() && _carry == Carry::None) {
        if (blocked()) {
            return;
        }
        for (velbric::core::Node* node = touch.node(); node != nullptr && node != this; node = node->parent()) {
            for (int k = 1; k <= 3; ++k) {
                Letter& card = letter(k);
                if (node == card.boats().get() && card.touchable() && card.place() == Letter::Place::Dock &&
                    card.boats()->visible()) {
                    _carry = Carry::Card;
                    _carriedCard = &card;
                    _drag->pickUp(card.boats(), touch, shared::Follow::AtFinger);
                    return;
                }
            }
            if (node == _nodeGame->boat().get() && boat().draggable() && !boat().sliding()) {
                _carry = Carry::Rafts;
                changeBoatPosition(true);
                _drag->pickUp(_nodeGame->boat(), touch, shared::Follow::AtFinger);
                return;
            }
            if (auto martian = ladder().pickable(node)) {
                _carry = Carry::Martian;
                _drag->pickUp(martian, touch, shared::Follow::AtFinger);
                return;
            }
        }
    } else if (touch.isMoved() && _carry != Carry::None && _drag->node() != nullptr) {
        _drag->follow(touch);
    } else if (touch.isEnded() && _carry != Carry::None) {
        const Carry carried = _carry;
        _carry = Carry::None;
        auto node = _drag->release();
        if (!node) {
            return;
        }
        switch (carried) {
            case Carry::Card:
                testObjects(*node, *_carriedCard);
                break;
            case Carry::Rafts:
                testObjectsLetters(*node, boat());
                break;
            case Carry::Martian:
                testObjectsBoat(*node, ladder());
                break;
            case Carry::None:
                break;
        }
        _carriedCard = nullptr;
    }
}

void GameWaterSlide::dropCarried()
{
    if (_carry == Carry::None || !_drag) {
        return;
    }
    const Carry carried = _carry;
    _carry = Carry::None;
    _drag->release();
    if (carried == Carry::Martian) {
        ladder().backPosition();
    } else if (carried == Carry::Rafts) {
        boat().backPosition();
        changeBoatPosition(false);
    }
    _carriedCard = nullptr;
}

void GameWaterSlide::testObjects(velbric::core::Node& node, Letter& card)
{
    const bool hit = node.getBounds(this).intersects(_boundsSensor);
    if (hit) {
        setLights(false);
        _aliensSelect = static_cast<std::uint32_t>(card.getID());
        AudioManager::stop(AudioType::VOICE);
        _script->stop();
        shared::stopMedia(shared::media::kAnimators);
        const auto [left, right] = card.getLetters();
        boat().showBoat(
            card.getID(), left, right,
            base::cast<velbric::assets::Audio>(_data->getAudioByTag(std::string(left) + "_" + std::string(right))));
        for (int k = 1; k <= 3; ++k) {
            letter(k).resetLetter(static_cast<int>(_aliensSelect));
        }
        const bool byHand = _level == 1;
        ladder().resetAliens(byHand);
        ladder().setTouchable(byHand);
        _nodeGame->semaphore()->btn_semaphore()->setTouchable(true);
    }
    card.result(hit);
}

void GameWaterSlide::testObjectsLetters(velbric::core::Node& area, Boat& rafts)
{
    const auto bounds = area.getBounds(this);
    bool home = false;
    for (int k = 1; k <= 3; ++k) {
        home = home || bounds.intersects(letter(k).docks()->getBounds(this));
    }
    if (!home) {
        rafts.backPosition();
        changeBoatPosition(false);
        return;
    }
    _script->stop();
    shared::stopMedia(shared::media::kAnimators);
    rafts.resetBoats();
    for (int k = 1; k <= 3; ++k) {
        letter(k).resetLetter(-1);
    }
    ladder().setTouchable(false);
    ladder().resetAliens(_level == 1);
    changeBoatPosition(false);
    _nodeGame->semaphore()->btn_semaphore()->setTouchable(false);
    _aliensSelect = 0;
}

void GameWaterSlide::testObjectsBoat(velbric::core::Node& alien, Ladder& steps)
{
    const auto bounds = alien.getBounds(this);
    Boat& rafts = boat();
    bool taken = false;
    if (bounds.intersects(rafts.boat_1()->getBounds(this)) && rafts.statusBoat_1()) {
        rafts.colocatedAlien_boat_1();
        taken = true;
    } else if (bounds.intersects(rafts.boat_2()->getBounds(this)) && rafts.statusBoat_2()) {
        rafts.colocatedAlien_boat_2();
        taken = true;
    }
    if (taken) {
        steps.colocated();
    } else {
        steps.backPosition();
    }
}

void GameWaterSlide::changeBoatPosition(bool front)
{
    auto& raft = *_nodeGame->boat();
    _nodeGame->setNodeIndex(raft, front ? _nodeGame->nodeCount() - 1 : _posIndex);
}

// --- The test, the ride and the outcome ---

void GameWaterSlide::test()
{
    _script->stop();
    shared::stopMedia(shared::media::kAnimators);
    stopTutorials();
    resetTime(false);
    _nodeGame->semaphore()->setTouchable(false);
    ladder().setTouchable(false);
    if (_statusResolved) {
        return;
    }
    _nodeGame->semaphore()->btn_semaphore()->setTouchable(false);
    if (_oclock) {
        _oclock->stop();
    }
    const bool right = static_cast<int>(_aliensSelect) == martians();
    if (!onBoard() && _level == 1 && !right) {
        // The easy level lets a wrong card go without a ride: the child hears why and tries again.
        _correctAnswer = false;
        _totalAliens = static_cast<std::uint32_t>(martians());
        boat().hideBoats();
        resetGame();
        return;
    }
    moveAliens(right);
}

void GameWaterSlide::moveAliens(bool right)
{
    boat().notTouchable();
    _commonLayout->help()->setTouchable(false);
    _nodeGame->semaphore()->btn_semaphore()->setTouchable(false);
    _nodeGame->block()->setVisible(true);
    _totalAliens = static_cast<std::uint32_t>(martians());
    _data->audio_sfx_ex51_greenlight()->setVolume(kQuietVolume);
    auto& s = fresh();
    if (right) {
        s.async().audio(_data->audio_sfx_ex51_greenlight()).wait(kGreenLight);
    } else {
        s.async().audio(_data->audio_sfx_ex51_electricbuzz()).wait(kBuzz);
    }
    s.call([this] { setLights(true); });
    s.call([this, right] { ladder().animationAlien(static_cast<int>(_aliensSelect), true, right); });
    s.wait(kRideHold);
    s.play();
}

void GameWaterSlide::endAliens()
{
    boat().putAliensInBoat(martians(), static_cast<int>(_aliensSelect) == martians());
}

void GameWaterSlide::nextRound()
{
    _nodeGame->semaphore()->setTouchable(true);
    _nodeGame->semaphore()->btn_semaphore_tutorial()->setTouchable(false);
    auto splash = _nodeGame->animationfail()->splash_water_fx();
    splash->setVisible(true);
    splash->seekAndPlay(1);
    if (static_cast<int>(_aliensSelect) == martians()) {
        if (_statusResolved) {
            changeLevel();
            _statusResolved = false;
        }
        celebrate();
        _correctAnswer = true;
    } else {
        auto falling = _nodeGame->animationfail()->green_alien_falling();
        falling->setVisible(true);
        falling->seekAndPlay(1);
        _correctAnswer = false;
    }
}

void GameWaterSlide::onAnimationEvent(const velbric::assets::AnimationEvent& event)
{
    if (event.type() != velbric::assets::AnimationEvent::FINISH || !_nodeGame || event.animation() == nullptr) {
        return;
    }
    const std::string& id = event.animation()->id();
    if (id == "splash_water_fx") {
        _nodeGame->animationfail()->splash_water_fx()->setVisible(false);
    } else if (id == "green_alien_falling") {
        _nodeGame->animationfail()->green_alien_falling()->setVisible(false);
        fail();
    }
}

void GameWaterSlide::celebrate()
{
    _data->audio_sfx_ex15_happyokki()->play(-1);
    constexpr std::array<std::int32_t, 3> kCheers{WaterSlideData::SEQUENCE_PULPO_STATE_CELEBRATION_1,
                                                  WaterSlideData::SEQUENCE_PULPO_STATE_CELEBRATION_2,
                                                  WaterSlideData::SEQUENCE_PULPO_STATE_CELEBRATION_3};
    _nodeGame->pulpo()->setState(kCheers.at(static_cast<std::size_t>(velbric::math::MathUtil::random(0, 2))), -1);
    later(kOutcomeAfter, [this] { resetGame(); });
}

void GameWaterSlide::fail()
{
    _nodeGame->pulpo()->setState(WaterSlideData::SEQUENCE_PULPO_STATE_FAIL, -1);
    if (velbric::math::MathUtil::random(0, 100) >= kPhotoPercent) {
        later(kOutcomeAfter, [this] { resetGame(); });
        return;
    }
    auto photos = _nodeGame->photos();
    photos->setVisible(true);
    for (int n = 1; n <= photos->nodeCount(); ++n) {
        if (auto photo = photos->getNodeById("photo_" + std::to_string(n))) {
            photo->setVisible(false);
        }
    }
    const int number = std::min(static_cast<int>(_aliensSelect), martians());
    auto photo = photos->getNodeById("photo_" + std::to_string(number));
    if (!photo) {
        later(kOutcomeAfter, [this] { resetGame(); });
        return;
    }
    photo->setVisible(true);
    photo->setAlpha(0);
    photo->setY(kPhotoFrom);
    _data->audio_sfx_camerashutter()->play();
    tween::to(photo, kPhotoIn, {.y = 0, .alpha = 1}).ease(tween::ease::expoOut);
    tween::to(photo, kPhotoIn, {.y = kPhotoTo, .alpha = 0})
        .delay(kPhotoHold)
        .ease(tween::ease::expoInOut)
        .onComplete(this, [this, photos] {
            photos->setVisible(false);
            resetGame();
        });
}

void GameWaterSlide::resetGame()
{
    _nodeGame->semaphore()->setTouchable(true);
    _nodeGame->semaphore()->btn_semaphore_tutorial()->setTouchable(true);
    _nodeTap = _data->layout_blank();
    if (onBoard()) {
        const bool last = firstVisit() || _cycle >= 3;
        if (_correctAnswer) {
            ++_numTrophies;
            if (last) {
                endBoard();
                return;
            }
            ++_cycle;
            _arrayRounds.erase(_arrayRounds.begin());
            newQuestion(true);
        } else if (_numFails == 0) {
            _numFails = 1;
            soundsResets();
            newQuestion(false);
        } else if (last) {
            endBoard();
        } else {
            _correctAnswer = true;
            _numFails = 0;
            _arrayRounds.erase(_arrayRounds.begin());
            newQuestion(true);
            ++_cycle;
        }
        return;
    }
    if (_correctAnswer) {
        passQuestion();
    } else if (_numErrorAnswer == 0) {
        _numErrorAnswer = 1;
        soundsResets();
        newQuestion(false);
    } else {
        showAnswer();
    }
}

void GameWaterSlide::newQuestion(bool next)
{
    setLights(false);
    for (int k = 1; k <= 3; ++k) {
        letter(k).hideLetters(next);
    }
    ladder().hideAliens(static_cast<int>(_totalAliens));
    _nodeGame->block()->setVisible(false);
    _aliensSelect = 0;
    boat().resetBoats();
    changeBoatPosition(false);
    configureGame();
}

void GameWaterSlide::passQuestion()
{
    ++_numQuestion;
    if (!_arrayRounds.empty()) {
        _arrayRounds.erase(_arrayRounds.begin());
    }
    _numErrorAnswer = 0;
    if (_numQuestion == kFirstCycle && _level != _initLevel) {
        _level = _initLevel;
        properties(false);
    }
    if (_cycle == 1) {
        newQuestion(true);
        if (_numQuestion == kFirstCycle) {
            _numQuestion = 0;
            _cycle = 2;
        }
    } else if (_cycle == 2) {
        newQuestion(true);
        _cycle = 3;
    } else {
        showEndScreen();
    }
}

void GameWaterSlide::soundsResets()
{
    AudioManager::stop(AudioType::VOICE);
    auto line = (_data->*drawn(kEncouragements))();
    line->play();
    later(line->duration(), [this] { audioTxt(martians(), false); });
}

void GameWaterSlide::showAnswer()
{
    AudioManager::stop(AudioType::VOICE);
    _startIdleGame = false;
    _statusResolved = true;
    _numErrorAnswer = 0;
    const int n = martians();
    int right = 1;
    for (int k = 3; k >= 1; --k) {
        right = letter(k).getID() == n ? k : right;
    }
    newQuestion(false);
    _commonLayout->help()->setTouchable(false);
    _correctAnswer = true;
    _nodeGame->block()->setVisible(true);
    _aliensSelect = static_cast<std::uint32_t>(n);
    boat().hideBoats();
    _nodeGame->semaphore()->btn_semaphore_tutorial()->setTouchable(false);
    auto& s = fresh();
    s.audio(_data->audio_vo_ex50_sorrytheanswerwas()).wait(kSorryWait);
    s.call([this, n] {
        for (int k = 1; k <= 3; ++k) {
            letter(k).blink(n);
        }
    });
    s.wait(kShowWait);
    s.call([this, right] {
        Letter& card = letter(right);
        const auto [left, other] = card.getLetters();
        boat().showBoat(
            card.getID(), left, other,
            base::cast<velbric::assets::Audio>(_data->getAudioByTag(std::string(left) + "_" + std::string(other))));
        card.resetLetter(card.getID());
    });
    s.wait(kShowWait);
    s.onFinish([this] { moveAliens(true); });
    s.play();
}

void GameWaterSlide::changeLevel()
{
    if (_level > 1) {
        --_level;
        properties(false);
    }
}

void GameWaterSlide::showEndScreen()
{
    _data->audio_sfx_ex15_happyokki()->stop();
    _script->stop();
    _startIdleGame = false;
    _ending = true;
    auto picture = _nodeGame->endscreen();
    picture->setVisible(true);
    picture->setAlpha(0);
    _commonLayout->help()->setVisible(false);
    tween::to(picture, 1, {.alpha = 1}).delay(kEndPicture).ease(tween::ease::expoOut);
    _data->audio_sfx_martianslaughing()->playDelayed(kEndPicture);
    _data->audio_vo_ex37_themartiansthankyou()->playDelayed(kThankYou);
    tween::to(_nodeTap, 1, {.alpha = 1}).delay(kEndScreenSeconds - 1).onComplete(this, [this] { goBack(); });
}

void GameWaterSlide::goBack()
{
    _script->stop();
    AudioManager::stop(AudioType::FX);
    tween::killAll();
    shared::stopMedia(shared::media::kAnimators);
    dropCarried();
    _numQuestion = 0;
    _cycle = 1;
    _statusResolved = false;
    _numErrorAnswer = 0;
    _startIdleGame = false;
    _correctAnswer = true;
    _ending = false;
    _changingScreen = true;
    auto cover = _data->layout_blank();
    cover->setAlpha(0);
    addNode(cover);
    _commonLayout->back()->setTouchable(false);
    tween::to(cover, kCoverFade, {.alpha = 1}).onComplete(this, [this] { backSelectLevels(); });
}

void GameWaterSlide::backSelectLevels()
{
    _script->stop();
    tween::killAll(true);
    shared::stopMedia(shared::media::kVoices | shared::media::kEffects | shared::media::kAnimations |
                      shared::media::kAnimators);
    removeNodes(true);
    _nodeGame = nullptr;
    _drag = nullptr;
    _commonLayout = nullptr;
    buildLevels();
}

void GameWaterSlide::endBoard()
{
    auto cover = _nodeTap;
    cover->setAlpha(0);
    addNode(cover);
    tween::to(cover, kCoverFade, {.alpha = 1}).onComplete(this, [this] { gotrophies(); });
}

void GameWaterSlide::timeOut()
{
    if (_oclock) {
        _oclock->stop();
    }
    _script->stop();
    _startTimer = false;
    _startIdleGame = false;
    _startTimerIdle = false;
    _timedOut = true;
    dropCarried();
    for (int k = 1; k <= 3; ++k) {
        letter(k).resetOnFinish();
    }
    _nodeTap = _data->layout_blank();
    _nodeGame->block()->setVisible(true);
    auto cover = _nodeTap;
    cover->setAlpha(0);
    addNode(cover);
    tween::to(cover, kCoverFade, {.alpha = 1}).delay(kTimeOutCover).onComplete(this, [this] { gotrophies(); });
}

void GameWaterSlide::gotrophies()
{
    tween::killAll();
    stopTutorials();
    if (_oclock) {
        _oclock->stop();
    }
    _data->audio_sfx_ex15_happyokki()->stop();
    _startTimer = false;
    _startIdleGame = false;
    _startTimerIdle = false;
    _nodeGame->block()->setVisible(true);
    for (auto& wait : _waits) {
        wait->dispose();
    }
    _waits.clear();
    finishChallenge(static_cast<int>(std::min<std::uint32_t>(_numTrophies, 2)));
}

// --- The frame: the board clock and the idle countdowns ---

void GameWaterSlide::update(double elapsed)
{
    unit12::KidoraScene::update(elapsed);
    if (_startTimer && _totalTimer > 0) {
        _timerGame -= elapsed;
        if (_oclock) {
            _oclock->setPercentage(std::max(0.0, _timerGame) / _totalTimer);
        }
        if (_timerGame <= 0) {
            timeOut();
            return;
        }
    }
    if (_startIdleGame && _script && !_script->playing() && !_iddleReproduce) {
        _timerIdleGame -= elapsed;
        if (_timerIdleGame <= 0) {
            _startIdleGame = false;
            showIddleGame();
        }
    }
    if (_startTimerIdle) {
        _timerIdleLevel -= elapsed;
        if (_timerIdleLevel < 0) {
            _startTimerIdle = false;
            showIddle();
        }
    }
}

// --- Buttons ---

void GameWaterSlide::onActionEvent(const velbric::ui::ActionEvent& event)
{
    velbric::core::Node* node = event.node();
    if (node == nullptr || leaving() || _changingScreen) {
        return;  // A fade or a load on the way to the other screen ends where it was going.
    }
    if (_inLevels && _levelSelectorNode) {
        for (std::uint32_t i = 0; i <= 3; ++i) {
            if (node->tag() == "btn_" + std::to_string(i)) {
                pressLevel(i);
                return;
            }
        }
    }
    if (_commonLayout && node == _commonLayout->skip_top_left().get()) {
        if (_tutorialRunning) {
            endTutorialGame(true);
        }
    } else if (_commonLayout && node == _commonLayout->back().get()) {
        _commonLayout->back()->setTouchable(false);
        tween::killAll();
        if (_inLevels) {
            _startTimerIdle = false;
            leaveFor(base::make<Activity>());
        } else {
            goBack();
        }
    } else if (_commonLayout && node == _commonLayout->help().get()) {
        _commonLayout->help()->setTouchable(false);
        AudioManager::stop(AudioType::VOICE);
        if (onBoard()) {
            if (_oclock) {
                _oclock->stop();
            }
            helpTutorialGame();
        } else {
            helpTutorial();
        }
    } else if (_nodeGame && node == _nodeGame->semaphore()->btn_semaphore_tutorial().get()) {
        tutorialSemaphore();
    } else if (_nodeGame && node == _nodeGame->semaphore()->btn_semaphore().get()) {
        test();
    }
}

void GameWaterSlide::stopTutorials()
{
    if (!_nodeGame) {
        return;
    }
    _commonLayout->help()->setTouchable(true);
    if (_script->playing()) {
        _script->stop();
        for (int k = 1; k <= 3; ++k) {
            letter(k).resetLetter(static_cast<int>(_aliensSelect));
        }
    } else {
        for (int k = 1; k <= 3; ++k) {
            letter(k).boats()->setPosition(0, 0);
        }
    }
    _nodeGame->semaphore()->setTouchable(true);
}

// --- Tutorials, prompts and demonstrations ---

void GameWaterSlide::tutorialActivity()
{
    _tutorialRunning = true;
    _commonLayout->setMode(CommonLayout::MODE_SKIP_TOP_LEFT);
    setNodeIndex(*_commonLayout, nodeCount() - 1);
    _data->audio_sfx_ex51_greenlight()->setVolume(kQuietVolume);
    _nodeGame->semaphore()->btn_semaphore_tutorial()->setTouchable(false);
    for (int k = 1; k <= 3; ++k) {
        letter(k).setTouchable(false);
    }
    _nodeGame->pulpo()->setState(WaterSlideData::SEQUENCE_PULPO_STATE_WAITING, -1);
    _arrayLetter = {};
    ladder().showAliens(3);
    letter(1).showBoats(4, 0);
    letter(2).showBoats(3, 0, true);
    letter(3).showBoats(2, 0);
    _nodeGame->txt()->setText("3");
    _script = base::make<common::Script>(this, _commonLayout);
    auto& s = fresh();
    const auto card = _nodeGame->letter_2();
    const auto split = letter(2).boats();
    const auto steps = _nodeGame->ladder_1();
    s.wait(1);
    s.async().audio(_data->audio_vo_ex42_thereare3martians()).wait(0.5);
    s.blink(steps, 4).wait(2);
    s.handPosition(kHandInX, kHandInY).handVisible();
    s.async()
        .audio(_data->audio_vo_ex42_howshouldtheyseparate())
        .handMove(static_cast<int>(card->x()), static_cast<int>(card->y()), 1)
        .wait(1.4);
    s.async().handMove(kTopX, kTopY, 1).move(split, -630, -60, 1).wait(1.2);
    s.handInvisible().call([this] { letter(2).result(true); }).wait(0.8);
    s.async().audio(_data->audio_mvo_ex46_2and1()).call([this] { boat().showBoat(3, "dos", "uno", nullptr); }).wait(1);
    s.blink(_nodeGame->boat(), 5).wait(0.8);
    if (_level == 1) {
        // The hand carries the three martians from the ladder into the rafts.
        struct Carry {
            int martian;
            int reachY;
            double reach;
            double reachBlock;
            int toX;
            int offsetX;
            double carry;
            double carryBlock;
            bool left;
        };
        constexpr std::array<Carry, 3> kCarries{{
            {3, 392, 1, 1.6, kLeftRaftX, -114, 1, 1, true},
            {2, 326, 0.8, 1.4, kLeftRaftX, -114, 0.8, 0.9, true},
            {1, 252, 0.6, 1.4, kRightRaftX, 114, 0.8, 0.9, false},
        }};
        s.handPosition(117, kHandInY);
        bool shown = false;
        for (const Carry& c : kCarries) {
            auto martian = ladder().martian(c.martian);
            s.call([this, martian] { ladder().setNodeIndex(*martian, ladder().nodeCount() - 1); });
            if (!shown) {
                s.handVisible();
                shown = true;
            }
            s.async().handMove(115, c.reachY, c.reach).wait(c.reachBlock);
            s.async().handMove(c.toX, kRaftY, c.carry).move(martian, c.offsetX, -360, c.carry).wait(c.carryBlock);
            s.call([this, martian, left = c.left] {
                tween::to(martian, 0.4, {.scale = 0, .alpha = 1})
                    .ease(tween::ease::expoOut)
                    .onComplete(this, [this, martian, left] {
                        martian->setVisible(false);
                        left ? boat().colocatedAlien_boat_2() : boat().colocatedAlien_boat_1();
                    });
            });
        }
        s.handInvisible();
    }
    s.handPosition(kRightRaftX, kAboveRaftY).handVisible();
    s.async().audio(_data->audio_vo_ex42_taponthetrafficlighttocheck()).handMove(kLightX, kLightY, 1, true).wait(0.5);
    s.handInvisible();
    if (_level != 1) {
        s.call([this] { ladder().hideAlinesTutorial(); }).wait(1);
        s.call([this] {
            boat().colocatedAlien_boat_2();
            boat().colocatedAlien_boat_2();
            boat().colocatedAlien_boat_1();
        });
    }
    s.wait(1);
    s.async().audio(_data->audio_sfx_ex51_greenlight()).wait(1.5);
    s.call([this] {
        setLights(true);
        boat().moveBoat(true);
    });
    s.wait(5.2);
    s.onFinish([this] { endTutorialGame(true); });
    s.play();
}

void GameWaterSlide::endMoveTutorial()
{
    if (!_tutorialRunning || !_script->playing()) {
        return;
    }
    auto splash = _nodeGame->animationfail()->splash_water_fx();
    splash->setVisible(true);
    splash->seekAndPlay(1);
}

void GameWaterSlide::tutorialGame()
{
    _tutorialRunning = true;
    _commonLayout->setMode(CommonLayout::MODE_SKIP_TOP_LEFT);
    setNodeIndex(*_commonLayout, nodeCount() - 1);
    _nodeGame->setTouchable(false);
    properties();
    auto& s = fresh();
    const auto card = _nodeGame->letter_2();
    s.wait(1);
    s.async().audio(_data->audio_vo_gm27_seethemartians()).blink(_nodeGame->ladder_1(), 3).wait(2);
    s.handPosition(kHandInX, kHandInY).handVisible();
    s.async()
        .audio(_data->audio_vo_gm27_howshouldtheyseparatedrag())
        .handMove(static_cast<int>(card->x()), static_cast<int>(card->y()), 1)
        .wait(2.4);
    s.handMove(kLeftRaftX, kRaftY, 1.5).wait(1.6);
    s.async().audio(_data->audio_vo_gm27_taponthetrafficlighttocheck()).handMove(kLightX, kLightY, 1, true).wait();
    s.onFinish([this] { endTutorialGame(true); });
    s.play();
}

void GameWaterSlide::endTutorialGame(bool start)
{
    _tutorialRunning = false;
    _nodeGame->semaphore()->btn_semaphore_tutorial()->setTouchable(true);
    for (int k = 1; k <= 3; ++k) {
        letter(k).setTouchable(true);
    }
    _script->stop();
    for (int k = 1; k <= 3; ++k) {
        letter(k).resetLetter(0);
    }
    boat().resetBoats();
    changeBoatPosition(false);
    setLights(false);
    _nodeGame->ladder_1()->setVisible(true);
    if (!start) {
        // The help put every card home and emptied the rafts: nothing is left to test.
        _aliensSelect = 0;
        _nodeGame->semaphore()->btn_semaphore()->setTouchable(false);
        ladder().resetAliens(false);
        ladder().setTouchable(false);
    }
    if (onBoard()) {
        ++record().boardTutorials;
        _nodeGame->setTouchable(true);
        _commonLayout->setMode(CommonLayout::MODE_HELP);
        if (start) {
            _nodeGame->block()->setVisible(false);
            audioTxt(martians(), false);
        }
        return;
    }
    record().toured.at(std::clamp<std::uint32_t>(_level, 1, 3) - 1) = true;
    _nodeGame->setTouchable(true);
    properties();
    _commonLayout->setMode(CommonLayout::MODE_BACK_HELP);
}

void GameWaterSlide::showIddleGame()
{
    resetTime(false);
    if (onBoard()) {
        idleGame();
    } else {
        idleActivity();
    }
}

void GameWaterSlide::idleGame()
{
    _iddleReproduce = true;
    if (_oclock) {
        _oclock->stop();
    }
    auto& s = fresh();
    s.handPosition(107, 220).handVisible().wait(0.5);
    s.async().audio(_data->audio_vo_gm28_moveyouranswertothetop()).handMove(386, 220, 1).wait(4);
    s.async().audio(_data->audio_vo_ex42_taponthetrafficlighttocheck()).handMove(kLightX, kLightY, 1, true).wait(0.6);
    s.handInvisible().wait(2);
    s.onFinish([this] { resetTime(); });
    s.play();
}

void GameWaterSlide::idleActivity()
{
    const std::uint32_t prompt = _numIddleActivity;
    _numIddleActivity = prompt % 3 + 1;
    auto& s = fresh();
    const bool answered = _nodeGame->semaphore()->btn_semaphore()->touchable();
    if (prompt == 1 && !answered) {
        const auto split = letter(2).boats();
        const auto card = _nodeGame->letter_2();
        s.handPosition(kHandInX, kHandInY).handVisible();
        s.async()
            .audio(_data->audio_vo_ex44_moveananswercard())
            .handMove(static_cast<int>(card->x()), static_cast<int>(card->y()), 1)
            .wait(1.4);
        s.async().handMove(kHalfwayX, kTopY, 0.7).move(split, -360, -60, 0.7).wait(1.2);
        s.async().handInvisible().move(split, 0, 0, 0.6).wait(2);
    } else if (prompt <= 2) {
        s.handPosition(kRightRaftX, kAboveRaftY).handVisible();
        s.async()
            .audio(_data->audio_vo_ex42_taponthetrafficlighttocheck())
            .handMove(kLightX, kLightY, 1, true)
            .wait(0.6);
        s.handInvisible().wait(prompt == 1 ? 2.2 : 3);
    } else {
        s.async().audio(_data->audio_vo_ex26_tapthisbuttontogoback()).blink(_commonLayout->back(), 4).wait(3);
    }
    s.onFinish([this] { resetTime(); });
    s.play();
}

void GameWaterSlide::helpTutorial()
{
    stopTutorials();
    _commonLayout->help()->setTouchable(false);
    resetTime(false);
    // The first card still at the dock, from the top; its split is shown going up halfway to the
    // slide, level with the rafts.
    int chosen = 0;
    for (int k : {2, 1, 3}) {
        if (!letter(k).getStatusBoat()) {
            chosen = k;
            break;
        }
    }
    if (chosen == 0) {
        _commonLayout->help()->setTouchable(true);
        return;
    }
    const auto& node = chosen == 1   ? _nodeGame->letter_1()
                       : chosen == 2 ? _nodeGame->letter_2()
                                     : _nodeGame->letter_3();
    const auto split = letter(chosen).boats();
    const int toY = kHalfwayY - static_cast<int>(node->y());
    auto& s = fresh();
    s.handPosition(kHandInX, kHandInY).handVisible();
    s.async()
        .audio(_data->audio_vo_ex43_moveyouranswer())
        .handMove(static_cast<int>(node->x()), static_cast<int>(node->y()), 1)
        .wait(1.4);
    s.async().handMove(kHalfwayX, kTopY, 0.7).move(split, kHalfwayShift, toY, 0.7).wait(1.2);
    s.async().move(split, 0, 0, 0.6).audio(_data->audio_vo_ex43_tothetop()).handMove(kTopX, kTopY, 0.5).wait(1.8);
    s.async().audio(_data->audio_vo_ex43_thetapthetrafficlight()).handMove(kLightX, kLightY, 1, true).wait(0.6);
    s.handInvisible().wait(2.2);
    s.onFinish([this] {
        _commonLayout->help()->setTouchable(true);
        resetTime();
    });
    s.play();
}

void GameWaterSlide::helpTutorialGame()
{
    stopTutorials();
    _commonLayout->help()->setTouchable(false);
    resetTime(false);
    const auto card = _nodeGame->letter_2();
    auto& s = fresh();
    s.handPosition(kHandInX, kHandInY).handVisible();
    s.async()
        .audio(_data->audio_vo_gm28_moveyouranswertothetop())
        .handMove(static_cast<int>(card->x()), static_cast<int>(card->y()), 1)
        .wait(2.4);
    s.handMove(kLeftRaftX, kRaftY, 1.5).wait(1.6);
    s.async()
        .audio(_data->audio_vo_gm28_thetapthetrafficlighttocheckit())
        .handMove(kLightX, kLightY, 1, true)
        .wait(2.2);
    s.onFinish([this] {
        _commonLayout->help()->setTouchable(true);
        resetTime();
        endTutorialGame(false);
    });
    s.play();
}

void GameWaterSlide::tutorialSemaphore()
{
    AudioManager::stop(AudioType::VOICE);
    _script->stop();
    shared::stopMedia(shared::media::kAnimators);
    stopTutorials();
    _nodeGame->semaphore()->setTouchable(false);
    resetTime(false);
    if (_oclock) {
        _oclock->stop();
    }
    const auto split = letter(2).boats();
    const auto card = _nodeGame->letter_2();
    auto& s = fresh();
    s.handPosition(kHandInX, kHandInY).handVisible();
    s.async()
        .audio(_data->audio_vo_ex48_moveyouranswercard())
        .handMove(static_cast<int>(card->x()), static_cast<int>(card->y()), 1)
        .wait(1.4);
    s.async().handMove(kHalfwayX, kTopY, 0.7).move(split, -360, -60, 0.7).wait(1.2);
    s.async().handInvisible().move(split, 0, 0, 0.6).wait(1.8);
    s.onFinish([this] {
        resetTime();
        _nodeGame->semaphore()->setTouchable(true);
    });
    s.play();
}

// --- Leaving ---

void GameWaterSlide::beforeLeaving()
{
    _startTimerIdle = false;
    _startIdleGame = false;
    _startTimer = false;
    if (_script) {
        _script->stop(true, false);
    }
}

void GameWaterSlide::onDispose()
{
    for (auto& wait : _waits) {
        wait->dispose();
    }
    _waits.clear();
    if (_script) {
        _script->stop(true, false);
        _script = nullptr;
    }
    _drag = nullptr;
    _oclock = nullptr;
    _nodeTap = nullptr;
    _nodeGame = nullptr;
    _levelSelectorNode = nullptr;
    _commonLayout = nullptr;
    unit12::KidoraScene::onDispose();
}

}  // namespace units::unit12::rides::waterslide
