#include "units/unit12/game/numbercoaster/NumberCoaster.h"

#include "kidora/Kidora.h"
#include "tween/Juggler.h"
#include "units/shared/RunMemory.h"
#include "units/shared/game/LevelSelection.h"
#include "units/unit12/game/numbercoaster/Wagons.h"
#include "units/unit12/rides/Activity.h"
#include "velbric/core/Touch.h"
#include "velbric/ui/Button.h"

namespace units::unit12::game::numbercoaster {

namespace {

using shared::common::CommonLayout;
using shared::common::Script;
namespace media = shared::media;

/// The activity's own tutorials, one per question type, due once a run.
struct ActivityTutorials {
    std::array<bool, 3> due{true, true, true};
};

ActivityTutorials& tutorials()
{
    return shared::RunMemory::of(12).get<ActivityTutorials>();
}

constexpr double kInvitationGap = 0.5;
constexpr int kBlinks = 2;
constexpr double kFade = 0.5;
constexpr double kShortFade = 0.3;
constexpr double kMusicFade = 0.5;
constexpr double kEndHold = 1;
constexpr int kTypes = 3;
constexpr int kQuestionsPerType = 3;

base::Ref<NumberCoasterData> unread()
{
    return base::make<NumberCoasterData>(std::nullopt, false);
}

}  // namespace

/// One level's ride: the game screen and the counts of its questions, from the pick to the end
/// screen or a back. The flow holds it.
struct NumberCoaster::Ride : shared::game::Level, shared::game::EndScreen {
    Ride(NumberCoaster& scene, base::Ref<CoasterPlay> screen) : coaster(scene), play(std::move(screen)) {}
    ~Ride() override
    {
        play->stopAll();
        play->dispose();
    }
    Ride(const Ride&) = delete;
    Ride& operator=(const Ride&) = delete;

    void leaving() override { shared::stopMedia(media::kAnimators | media::kVoices); }
    void show() override { coaster.showEndScreen(); }
    /// From the end screen's start to the start of its fade out, which is the flow's.
    [[nodiscard]] double seconds() const override
    {
        return kShortFade + coaster._data->audio_sfx_martian_group()->duration() +
               coaster._data->audio_vo_ex37_themartiansthankyou()->duration() + kEndHold;
    }

    NumberCoaster& coaster;
    base::Ref<CoasterPlay> play;
    int numQuestions = 0;
    int numErrors = 0;
    int tempLevel = 1;
    int cycles = 0;
};

NumberCoaster::NumberCoaster(bool isFirstTime) : unit12::KidoraScene(unread()), _isFirstTime(isFirstTime)
{
    _data = base::cast<NumberCoasterData>(base::Ref<velbric::core::SceneData>(sceneData()));
    _data->load();
    setLeavingStops(media::kAll);
    // The level selection's picture and lines are read and checked on workers from here on (the
    // hub makes the ride as it says its name), so that it shows without reading them.
    _data->atlas_levelselector()->prefetch();
    for (const auto& line : levelSelectionLines()) {
        line->prefetch();
    }
    _flow = std::make_unique<shared::game::GameFlow>(
        *this, *_data, _delays, flowSetup(),
        shared::game::GameFlow::Game{
            .selector = [this] { return makeSelector(); },
            .picked =
                [this](int level) {
                    _level = level;
                    picked();
                },
            .play = [this](int level) { return startGame(level); },
            .leave = [this] { openOrMenu("rides", [] { return base::make<rides::Activity>(); }); },
            .returnTo = [this] { openOrMenu("coaster", [] { return base::make<NumberCoaster>(false); }); },
        });
}

NumberCoaster::~NumberCoaster() = default;

std::array<base::Ref<velbric::assets::Audio>, 7> NumberCoaster::levelSelectionLines() const
{
    return {_data->audio_vo_ex6_letsaddandsubtract(),
            _data->audio_vo_ex6_choosealevel(),
            _data->audio_vo_ex7_chooselevel1(),
            _data->audio_vo_ex7_themartianscantwait(),
            _data->audio_vo_ex10_level1(),
            _data->audio_vo_ex10_level2(),
            _data->audio_vo_ex10_level3()};
}

shared::game::GameFlow::Setup NumberCoaster::flowSetup() const
{
    using Selection = shared::game::LevelSelection;
    shared::common::Blink blink = Script::kBlink.times(kBlinks);
    blink.through = shared::common::Blink::Through::Alpha;
    Selection::Setup selection{
        // Level 1 blinks with its line after 7 s, all three 10 s after that line; once.
        .prompts = {{.line = _data->audio_vo_ex7_chooselevel1(), .blinks = {1}, .then = kSecondPrompt},
                    {.line = _data->audio_vo_ex7_themartianscantwait(), .blinks = {1, 2, 3}}},
        .firstPrompt = kFirstPrompt,
        .clock = Selection::PromptClock::Once,
        .stepBlink = blink,
        .linesPlayOut = true,
    };
    if (_isFirstTime) {
        // The invitation, "choose a level" half a second after it, and the prompts from half a
        // second before that line's end (the introduction lasting to its end); the buttons answer
        // throughout.
        auto invite = _data->audio_vo_ex6_letsaddandsubtract();
        auto choose = _data->audio_vo_ex6_choosealevel();
        selection.introduction = {{.line = invite, .seconds = invite->duration() + kInvitationGap},
                                  {.line = choose, .seconds = std::max(choose->duration() - kInvitationGap, 1.0 / 60)}};
        selection.firstPrompt -= std::min(kInvitationGap, choose->duration() - 1.0 / 60);
    }
    return {
        .selection = std::move(selection),
        .pickLines = {_data->audio_vo_ex10_level1(), _data->audio_vo_ex10_level2(), _data->audio_vo_ex10_level3()},
        .fadeIn = 0,
        .pickWait = 0,
        .fadeOut = 0,
        .homeFade = kShortFade,
        .loadingScreen = true,
        .loadingPicture = _data->animation_loading_activity_numbercoaster(),
        .stops = media::kAll & ~media::kMusic,
        .backFade = kShortFade,
    };
}

bool NumberCoaster::tutorialDue(int type)
{
    return type >= 1 && type <= kTypes && tutorials().due.at(static_cast<std::size_t>(type - 1));
}

NumberCoaster::Ride* NumberCoaster::ride() const
{
    return _flow ? _flow->level<Ride>() : nullptr;
}

CoasterPlay* NumberCoaster::play() const
{
    Ride* r = ride();
    return r != nullptr ? r->play.get() : nullptr;
}

int NumberCoaster::questionType() const
{
    CoasterPlay* p = play();
    return p != nullptr ? p->questionType : 0;
}

int NumberCoaster::numQuestions() const
{
    Ride* r = ride();
    return r != nullptr ? r->numQuestions : 0;
}

int NumberCoaster::tempLevel() const
{
    Ride* r = ride();
    return r != nullptr ? r->tempLevel : _level;
}

base::Ref<Script> NumberCoaster::selectionPrompts() const
{
    return _flow && _flow->selection() ? _flow->selection()->prompts() : nullptr;
}

void NumberCoaster::onAddedToStage()
{
    unit12::KidoraScene::onAddedToStage();
    if (_built) {
        return;  // The stage took the scene away and gave it back.
    }
    _built = true;
    _flow->showSelection();
    setTouchListener(static_cast<velbric::core::Node*>(this));
    auto music = _data->audio_music_montanarusa();
    music->play(-1, true, kMusicFade);
}

shared::game::GameFlow::Selector NumberCoaster::makeSelector()
{
    _screen = Screen::LevelSelection;
    // Its pages go to the GPU on the upload worker; the first frame waits for what it draws.
    _data->atlas_levelselector()->loadResourcesAside();
    for (const auto& line : levelSelectionLines()) {
        line->loadResources();
        line->decodeAside();  // Each starts within a frame: none decodes on its first play.
    }
    // The loading screen's picture lies in the game's pages: they are read on workers while the
    // child chooses, so that a pick shows the loading screen without reading them on the spot.
    _data->animation_loading_activity_numbercoaster()->prefetch();
    _levelSelector = _data->layout_levelselector();
    commonData().loadResources();
    return _flow->selectorOf(commonData(), _levelSelector, {"button1", "button2", "button3"}, this, {},
                             CommonLayout::MODE_BACK);
}

void NumberCoaster::picked()
{
    shared::stopMedia(media::kAnimators | media::kTweens);
    for (const auto& button : {_levelSelector->button1(), _levelSelector->button2(), _levelSelector->button3()}) {
        button->setAlpha(1);  // A blink cut short.
    }
    commonData().audio_sfx_button()->play();
    _screen = Screen::Loading;
}

void NumberCoaster::onLoadComplete()
{
    _flow->loaded();
}

std::unique_ptr<shared::game::Level> NumberCoaster::startGame(int level)
{
    setAlpha(0);
    tween::to(this, kFade, {.alpha = 1});
    removeNodes(true);  // What the loading screen covered.
    auto screen =
        base::make<CoasterPlay>(*this, *_data, commonData(), false, [this](int status) { startRound(status); });
    screen->level = level;
    screen->questionLevel = level;
    screen->questionType = 1;
    auto ride = std::make_unique<Ride>(*this, screen);
    ride->tempLevel = level;
    setButtonsListener(this);
    _screen = Screen::Game;
    if (tutorialDue(1)) {
        tutorials().due[0] = false;
        screen->holdForTutorial(CommonLayout::MODE_SKIP_TOP_LEFT);
    } else {
        _data->audio_vo_ex19_helpthemartiansride()->play();
    }
    screen->roundsData.fillData(screen->questionLevel, screen->questionType);
    screen->wagons->init(&screen->roundsData.questions);
    return ride;
}

void NumberCoaster::startRound(int status)
{
    Ride* r = ride();
    if (r == nullptr || _screen != Screen::Game) {
        return;
    }
    CoasterPlay& p = *r->play;
    if (status == 2) {
        p.roundsData.fillData(p.questionLevel, p.questionType);
        p.wagons->init(&p.roundsData.questions);
        return;
    }
    if (status == 1) {
        r->numErrors = 0;
        p.platform->changeTracks();
        countQuestion();
        return;
    }
    ++r->numErrors;
    if (r->numErrors == 1) {
        p.wagons->init(&p.roundsData.questions, true);
        return;
    }
    if (r->numQuestions < 2) {
        if (r->tempLevel > 1) {
            --r->tempLevel;
        }
        r->numErrors = 0;
        ++r->numQuestions;
        p.roundsData.fillData(r->tempLevel, p.questionType);
        p.wagons->init(&p.roundsData.questions);
        return;
    }
    countQuestion();
}

void NumberCoaster::countQuestion()
{
    Ride& r = *ride();
    CoasterPlay& p = *r.play;
    ++r.numQuestions;
    if (r.numQuestions < kQuestionsPerType) {
        p.wagons->init();
        return;
    }
    r.numErrors = 0;
    r.tempLevel = _level;
    r.numQuestions = 0;
    p.rounds = 0;
    ++p.questionType;
    if (p.questionType > kTypes) {
        ++r.cycles;
        _screen = Screen::EndScreen;
        p.layout->setTouchable(false);
        tween::to(this, kShortFade, {.alpha = 0});
        _flow->end(r, kShortFade);
        return;
    }
    holdForTutorialIfDue();
    p.roundsData.fillData(p.questionLevel, p.questionType);
    p.wagons->init(&p.roundsData.questions);
}

void NumberCoaster::holdForTutorialIfDue()
{
    CoasterPlay& p = *play();
    const int type = p.questionType;
    if (tutorialDue(type)) {
        tutorials().due.at(static_cast<std::size_t>(type - 1)) = false;
        p.holdForTutorial(CommonLayout::MODE_SKIP_TOP_LEFT);
    }
}

void NumberCoaster::showEndScreen()
{
    // The game's screen goes; the martians say thank you on a screen of their own.
    play()->stopAll();
    removeNodes(true);
    tween::killAll();
    _screen = Screen::EndScreen;
    shared::stopMedia(media::kAnimators | media::kVoices);
    _data->atlas_game()->loadResources();
    addNode(_data->layout_endgame());
    auto group = _data->audio_sfx_martian_group();
    group->play();
    _delays.after(group->duration(), [this] { _data->audio_vo_ex37_themartiansthankyou()->play(); });
    setAlpha(0);
    tween::to(this, kShortFade, {.alpha = 1});
}

void NumberCoaster::update(double seconds)
{
    unit12::KidoraScene::update(seconds);
    _delays.advance(seconds);
}

void NumberCoaster::onTouchEvent(velbric::core::TouchEvent& event)
{
    if (leaving()) {
        return;
    }
    if (_screen == Screen::LevelSelection) {
        if (event.touch().isBegan() && _flow->selection()) {
            _flow->selection()->touched();
        }
        return;
    }
    CoasterPlay* p = play();
    if (_screen != Screen::Game || p == nullptr) {
        return;
    }
    if (event.touch().isBegan()) {
        p->touchBegan();
    }
    p->wagons->touched(event);
}

void NumberCoaster::onActionEvent(const velbric::ui::ActionEvent& event)
{
    velbric::core::Node* node = event.node();
    if (node == nullptr || leaving()) {
        return;
    }
    const std::string& tag = node->tag();
    if (_screen == Screen::LevelSelection && _flow->press(*node)) {
        return;
    }
    CoasterPlay* p = play();
    if (tag == commonData().tag_common_back()) {
        if (_screen == Screen::Loading || _screen == Screen::EndScreen || !node->touchable()) {
            return;  // The Back key too waits until the game is built.
        }
        node->setTouchable(false);
        if (_screen == Screen::LevelSelection) {
            shared::stopMedia(media::kAnimators | media::kVoices);
            _flow->home();  // The scene fades out, then the hub.
        } else {
            _flow->back();  // The scene fades out, then a new level selection.
        }
    } else if (tag == commonData().tag_common_help() && p != nullptr) {
        p->showHelp();
    } else if (tag == commonData().tag_common_skip() && p != nullptr) {
        p->skipTutorial();
        p->platform->init(*_data, p->layout);
        startRound(2);
    }
}

void NumberCoaster::onDispose()
{
    _flow->close();
    _levelSelector = nullptr;
    unit12::KidoraScene::onDispose();
}

}  // namespace units::unit12::game::numbercoaster
