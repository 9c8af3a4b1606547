/*
 * Runs the five senses activity as a chain of screens under one scene. From the index a tapped
 * sense opens its explanation the first time and is then skipped past it; see and taste go on to a
 * dock of pairs, the other three straight to the start screen of their only pair, and that
 * screen's film leads to the pair screen. `_step` tells which stage is on, `_actualSense` and
 * `_actualScreen` what was chosen. Nearly all hand-overs go through `_delays`, so a change of
 * screen cancels them before it sets its own. Picture atlases are freed and loaded again between
 * stages.
 */
#include "units/unit6/activity/Activity.h"

#include <algorithm>
#include <array>
#include <utility>

#include "kidora/Kidora.h"
#include "tween/Juggler.h"
#include "units/shared/Language.h"
#include "units/shared/RunMemory.h"
#include "units/shared/UnitScene.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"
#include "velbric/assets/SequenceEvent.h"
#include "velbric/assets/SequenceState.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/assets/VideoEvent.h"
#include "velbric/assets/VideoManager.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeClipping.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit6::activity {

using velbric::assets::Audio;
using velbric::assets::AudioManager;
using velbric::assets::AudioType;
using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::ui::Button;
namespace media = shared::media;

namespace {

constexpr double kBackAfter = 0.1;      // from the back button to the index
constexpr double kOpenAfterTap = 0.2;   // from a sense tap to its opening
constexpr double kNextAfterOpen = 1;    // from a sense's opening to its explanation or dock
constexpr double kFilmAfter = 1;        // from the explanation's lines to its film
constexpr double kBackShownAfter = 2;   // the back button of explanations and start screens
constexpr double kPairAfterButton = 1;  // from a pair button to its start screen
constexpr double kScreenAfterFilm = 1;  // from a start film's end to the pair screen
constexpr double kHelpDockAfter = 0.5;  // from the dock sliding in for help to the dock help
constexpr double kSenseButtonFade = 0.3;
constexpr double kStartFadeIn = 1;
constexpr double kHomeFade = 0.3;

/// The run's flags: which senses have been explained, and whether the tap and drag screens still
/// play their tutorials.
struct SensesRun {
    // By position in `Activity::kSenses`, as `senseIndex` gives it.
    std::array<bool, 5> explained{};
    bool tutorialTapping = true;
    bool tutorialDragging = true;
};

SensesRun& run()
{
    // The flags are kept outside the scene, so a new `Activity` finds what an earlier one set. A
    // fresh set has no sense explained and both tutorials on.
    return shared::RunMemory::of(6).get<SensesRun>();
}

std::size_t senseIndex(std::string_view sense)
{
    // An unknown name gives the length of `kSenses`, one past the last valid index. Callers that
    // may get a foreign tag have to compare against that before they use the result.
    const auto* at = std::find(std::begin(Activity::kSenses), std::end(Activity::kSenses), sense);
    return static_cast<std::size_t>(at - std::begin(Activity::kSenses));
}

using AudioOf = base::Ref<Audio> (ActivityData::*)() const;
using VideoOf = base::Ref<velbric::assets::VideoTexture> (ActivityData::*)() const;
using AtlasOf = base::Ref<velbric::assets::TextureAtlas> (ActivityData::*)() const;

/// A sense's explanation: its film and its four lines with their delays, seconds from the moment
/// the explanation opens (the film starts 1 s after it).
struct Explanation {
    std::string_view sense;
    VideoOf film;
    std::array<AudioOf, 4> lines;
    // 0 plays the line at once instead of through a delay.
    std::array<double, 4> at;
};

// Picked by position with `senseIndex`, not by the `sense` field, so the rows must stay in the
// order of `Activity::kSenses`. The delays count from the opening and the film starts at 1 s: the
// lines of "touch" at 4, 4.6 and 10 s fall 3, 3.6 and 9 s into its film.
constexpr std::array kExplanations{
    Explanation{"see",
                &ActivityData::video_act_explanation_screens_see,
                {&ActivityData::audio_vo_ex6_see_explanation_a, &ActivityData::audio_mvo_ex6_see_explanation_b,
                 &ActivityData::audio_vo_ex6_see_explanation_c, &ActivityData::audio_mvo_ex6_see_explanation_d},
                {1, 6, 7, 12}},
    Explanation{"taste",
                &ActivityData::video_act_explanation_screens_taste,
                {&ActivityData::audio_vo_ex6_taste_explanation_a, &ActivityData::audio_mvo_ex6_taste_explanation_b,
                 &ActivityData::audio_vo_ex6_taste_explanation_c, &ActivityData::audio_mvo_ex6_taste_explanation_d},
                {1, 6, 7, 11}},
    Explanation{"hear",
                &ActivityData::video_act_explanation_screens_hear,
                {&ActivityData::audio_vo_ex6_hear_explanation_a, &ActivityData::audio_mvo_ex6_hear_explanation_b,
                 &ActivityData::audio_vo_ex6_hear_explanation_c, &ActivityData::audio_mvo_ex6_hear_explanation_d},
                {0, 6, 7, 11.4}},
    Explanation{"touch",
                &ActivityData::video_act_explanation_screens_touch,
                {&ActivityData::audio_vo_ex6_touch_explanation_a, &ActivityData::audio_mvo_ex6_touch_explanation_b,
                 &ActivityData::audio_vo_ex6_touch_explanation_c, &ActivityData::audio_mvo_ex6_touch_explanation_d},
                {1, 4, 4.6, 10}},
    Explanation{"smell",
                &ActivityData::video_act_explanation_screens_smell,
                {&ActivityData::audio_vo_ex6_smell_explanation_a, &ActivityData::audio_mvo_ex6_smell_explanation_b,
                 &ActivityData::audio_vo_ex6_smell_explanation_c, &ActivityData::audio_mvo_ex6_smell_explanation_d},
                {0, 6, 7, 11.3}},
};

/// The line that names a sense as it opens, in the order of `Activity::kSenses`.
constexpr std::array<AudioOf, 5> kSenseNames{&ActivityData::audio_cvo_ex1_see, &ActivityData::audio_cvo_ex2_taste,
                                             &ActivityData::audio_cvo_ex2_hear, &ActivityData::audio_cvo_ex2_touch,
                                             &ActivityData::audio_cvo_ex2_smell};

/// A pair's start screen: its film, its two words (each plain, then its English and Spanish
/// twins) and the line about opposites.
struct StartScreen {
    std::string_view pair;
    // Loaded when the pair screen opens, not with the start screen.
    AtlasOf atlas;
    VideoOf film;
    std::array<AudioOf, 3> first;
    std::array<AudioOf, 3> second;
    AudioOf opposites;
};

// Searched by `pair`, so the order of the rows is free, but the text must equal the tag of the
// dock button or the result of `onlyPair` letter for letter, "stinky_fragant" included.
// "salty_sour_spicy" has no row, because `showStartScreen` sends it straight to its pair screen.
constexpr std::array kStartScreens{
    StartScreen{"big_small",
                &ActivityData::atlas__bigsmall,
                &ActivityData::video_act_start_big_small,
                {&ActivityData::audio_mvo_ex13_big, &ActivityData::audio_mvo_ex13_big_en,
                 &ActivityData::audio_mvo_ex13_big_spn},
                {&ActivityData::audio_mvo_ex13_small, &ActivityData::audio_mvo_ex13_small_en,
                 &ActivityData::audio_mvo_ex13_small_spn},
                &ActivityData::audio_vo_ex13_opposites},
    StartScreen{"dim_bright",
                &ActivityData::atlas__dimbright,
                &ActivityData::video_act_start_dim_bright,
                {&ActivityData::audio_mvo_ex11_bright, &ActivityData::audio_mvo_ex11_bright_en,
                 &ActivityData::audio_mvo_ex11_bright_spn},
                {&ActivityData::audio_mvo_ex11_dim, &ActivityData::audio_mvo_ex11_dim_en,
                 &ActivityData::audio_mvo_ex11_dim_spn},
                &ActivityData::audio_vo_ex11_opposites},
    StartScreen{"empty_full",
                &ActivityData::atlas__emptyfull,
                &ActivityData::video_act_start_empty_full,
                {&ActivityData::audio_mvo_ex12_empty, &ActivityData::audio_mvo_ex12_empty_en,
                 &ActivityData::audio_mvo_ex12_empty_spn},
                {&ActivityData::audio_mvo_ex12_full, &ActivityData::audio_mvo_ex12_full_en,
                 &ActivityData::audio_mvo_ex12_full_spn},
                &ActivityData::audio_vo_ex12_opposites},
    StartScreen{"hard_soft",
                &ActivityData::atlas__hardsoft,
                &ActivityData::video_act_start_hard_soft,
                {&ActivityData::audio_mvo_ex14_hard, &ActivityData::audio_mvo_ex14_hard_en,
                 &ActivityData::audio_mvo_ex14_hard_spn},
                {&ActivityData::audio_mvo_ex14_soft, &ActivityData::audio_mvo_ex14_soft_en,
                 &ActivityData::audio_mvo_ex14_soft_spn},
                &ActivityData::audio_vo_ex14_opposites},
    StartScreen{"loud_quiet",
                &ActivityData::atlas__loudquiet,
                &ActivityData::video_act_start_loud_quiet,
                {&ActivityData::audio_mvo_ex15_loud, &ActivityData::audio_mvo_ex15_loud_en,
                 &ActivityData::audio_mvo_ex15_loud_spn},
                {&ActivityData::audio_mvo_ex15_quiet, &ActivityData::audio_mvo_ex15_quiet_en,
                 &ActivityData::audio_mvo_ex15_quiet_spn},
                &ActivityData::audio_vo_ex15_opposites},
    StartScreen{"stinky_fragant",
                &ActivityData::atlas__stinkyfragrant,
                &ActivityData::video_act_start_stinky_fragant,
                {&ActivityData::audio_mvo_ex18_stinky, &ActivityData::audio_mvo_ex18_stinky_en,
                 &ActivityData::audio_mvo_ex18_stinky_spn},
                {&ActivityData::audio_mvo_ex18_fragrant, &ActivityData::audio_mvo_ex18_fragrant_en,
                 &ActivityData::audio_mvo_ex18_fragrant_spn},
                &ActivityData::audio_vo_ex18_opposites},
    StartScreen{"sweet_bitter",
                &ActivityData::atlas__sweetbitter,
                &ActivityData::video_act_start_sweet_bitter,
                {&ActivityData::audio_mvo_ex16_sweet, &ActivityData::audio_mvo_ex16_sweet_en,
                 &ActivityData::audio_mvo_ex16_sweet_spn},
                {&ActivityData::audio_mvo_ex16_bitter, &ActivityData::audio_mvo_ex16_bitter_en,
                 &ActivityData::audio_mvo_ex16_bitter_spn},
                &ActivityData::audio_vo_ex16_opposites},
};

/// The pair of hearing, touch and smell, which have no dock.
std::string onlyPair(std::string_view sense)
{
    if (sense == "hear") {
        return "loud_quiet";
    }
    if (sense == "touch") {
        return "hard_soft";
    }
    // See and taste get an empty name, which tells `showSense` to leave `_actualScreen` for the
    // dock to fill.
    return sense == "smell" ? "stinky_fragant" : "";
}

}  // namespace

bool Activity::explained(std::string_view sense)
{
    const std::size_t i = senseIndex(sense);
    // A name that is no sense counts as not explained.
    return i < run().explained.size() && run().explained.at(i);
}

bool Activity::tutorialTapping() const
{
    return run().tutorialTapping;
}

void Activity::setTutorialTapping(bool on)
{
    run().tutorialTapping = on;
}

bool Activity::tutorialDragging() const
{
    return run().tutorialDragging;
}

void Activity::setTutorialDragging(bool on)
{
    run().tutorialDragging = on;
}

base::Ref<ActivityData> Activity::readData()
{
    // Read after the layout classes are known, so that every layout is built as its class.
    auto data = base::make<ActivityData>(std::nullopt, false);
    data->load();
    return data;
}

// The data is read before the base class is built, since the base takes it as its argument. The
// body then fetches it back from the base under its own type, so both share one object.
Activity::Activity() : unit6::KidoraScene(readData())
{
    _data = base::cast<ActivityData>(base::Ref<velbric::core::SceneData>(sceneData()));
    setLeavingStops(media::kAll);
}

void Activity::onAddedToStage()
{
    // Hundreds of sounds: each is looked at on the workers now and taken in a few a frame, so
    // that entering costs one frame; the index's music is taken at once.
    for (const auto& audio : _data->getAudios()) {
        audio->prefetch();
    }
    _data->audio_music_activity()->loadResources();
    // The index's opening line comes a second in, before the few a frame reach it: decoded
    // on a worker, so that it starts within its frame.
    for (const auto& line : {_data->audio_vo_ex4_taponapicture(), _data->audio_vo_ex1_letsexplore(),
                             _data->audio_vo_ex1_tofindoutmore(), _data->audio_vo_ex1_wanttocontinue()}) {
        line->decodeAside();
    }
    // The next sound for `update` to load, as a position in the data's list.
    _soundsToLoad = 0;
    _activity = base::make<NodeGroup>();
    addNode(_activity);
    commonData().loadResources();
    _commonLayout = commonData().layout_all();
    addNode(_commonLayout);
    setButtonsListener(this);
    showSenseScreen(true);
    // Last, since the index stops every animator: the white fade, after which touches count.
    unit6::KidoraScene::onAddedToStage();
}

void Activity::onDispose()
{
    // Prompts and delays go first, so that none of them can fire into a screen that is being taken
    // down.
    _prompts.stop();
    _delays.cancelAll();
    dropScreen();
    unit6::KidoraScene::onDispose();
}

void Activity::beforeLeaving()
{
    // The same order as in `onDispose`. Running both does no harm, as `dropScreen` does nothing
    // the second time.
    _prompts.stop();
    _delays.cancelAll();
    dropScreen();
}

void Activity::update(double seconds)
{
    const auto& audios = _data->getAudios();
    // Takes up to `kSoundsAFrame` sounds and remembers where it stopped. Once the position reaches
    // the end of the list the loop no longer runs.
    for (int n = 0; n < kSoundsAFrame && _soundsToLoad < audios.size(); ++n) {
        audios[_soundsToLoad++]->loadResources();
    }
    _delays.advance(seconds);
    // Looked at after the delays have advanced, because one of them may just have made the pair
    // screen or dropped it.
    if (_screen) {
        _screen->advance(seconds);
    }
}

void Activity::dropScreen()
{
    // The member is emptied before the screen is disposed of, so a call that comes back here
    // meanwhile finds no screen to dispose of again.
    if (const auto screen = std::exchange(_screen, nullptr)) {
        screen->dispose();
    }
}

void Activity::skip()
{
    if (game() != nullptr) {
        game()->skipNextFrame();
    }
}

// The index.

void Activity::showSenseScreen(bool fromStart)
{
    // Serves both the first entry and each return by the back button, so it first clears whatever
    // stage was on. `removeActivity` stops media and delays and frees the atlases, which is why
    // the index's atlas is loaded and its music started only after it.
    _commonLayout->setMode(common::CommonLayout::MODE_HOME_LOCALE_HELP);
    _commonLayout->help()->setActionListener(this);
    _commonLayout->help()->setTouchable(true);
    _startScreen = nullptr;
    dropScreen();
    _indexScreen = nullptr;
    _explanationScreen = nullptr;
    _container = nullptr;
    _mippo = nullptr;
    _menu = nullptr;
    _dockShowed = false;
    removeActivity();
    _step = Step::Index;
    _data->atlas__bird()->loadResources();
    _indexScreen = _data->layout_index_screen();
    filmIn(*_indexScreen->video(), false)->play(*_data->video_act_senses_index(), "idle", -1);
    skip();
    for (const auto& area : areas()) {
        area->setTouchListener(static_cast<Node*>(this));
    }
    _activity->addNode(_indexScreen);
    _prompts.startIdleIndex(fromStart);
    auto music = _data->audio_music_activity();
    music->stop();
    music->play(-1);
    music->setVolume(kMusicVolume);
}

std::vector<base::Ref<Button>> Activity::areas() const
{
    // Empty once `showMenu` has let the index go.
    if (!_indexScreen) {
        return {};
    }
    return {_indexScreen->area_hear(), _indexScreen->area_see(), _indexScreen->area_smell(), _indexScreen->area_taste(),
            _indexScreen->area_touch()};
}

void Activity::onTouchEvent(velbric::core::TouchEvent& event)
{
    unit6::KidoraScene::onTouchEvent(event);
    if (!event.touch().isBegan() || _step != Step::Index || !_indexScreen) {
        return;  // Once a sense is tapped, the other areas wait until it is open.
    }
    Node* area = nullptr;
    // The touch may land on a child of an area, so the search climbs from the touched node towards
    // the scene. An area is a node that bears a sense's name and sits directly in the index
    // screen; the second test keeps out equally named nodes elsewhere, such as the dock's "see"
    // button.
    for (Node* node = event.node(); node != nullptr && node != this; node = node->parent()) {
        if (senseIndex(node->tag()) < std::size(kSenses) && node->parent() == _indexScreen.get()) {
            area = node;
            break;
        }
    }
    if (area == nullptr) {
        return;
    }
    area->setTouchable(false);
    // Set at once, not when the sense opens, so a second touch within the 0.2 s wait is turned
    // away by the test above.
    _step = Step::Opening;
    shared::stopMedia(shared::media::kVoices);
    _prompts.stop();
    _data->audio_sfx_button()->play();
    _delays.after(kOpenAfterTap, [this, tag = area->tag()] { showSense(tag); });
}

void Activity::showSense(const std::string& tag)
{
    const std::size_t sense = senseIndex(tag);
    // Checked again, since the index may have gone between the tap and this delayed call.
    if (sense >= std::size(kSenses) || !_indexScreen) {
        return;
    }
    _step = Step::Opening;
    _actualSense = tag;
    (_data.get()->*kSenseNames.at(sense))()->play();
    _data->audio_sfx_projectionscreen()->play();
    filmIn(*_indexScreen->video(), false)->play(*_data->video_act_senses_index(), "exit");
    skip();
    for (const auto& area : areas()) {
        area->setTouchable(false);
    }
    // Hearing, touch and smell settle their pair here, which `showStartScreen` later reads. See
    // and taste wait for a dock button.
    if (auto pair = onlyPair(tag); !pair.empty()) {
        _actualScreen = pair;
    }
    // Counted from the tap, the explanation or dock comes at 0.2 + 1 = 1.2 s. The flag is read
    // only then, and `showExplanationScreen` sets it, so the next visit in the run goes straight
    // to `showMenu`.
    _delays.after(kNextAfterOpen, [this, sense] {
        if (run().explained.at(sense)) {
            showMenu();
        } else {
            showExplanationScreen();
        }
    });
}

// The explanation, the presenter and the dock.

void Activity::revealBackLater()
{
    _commonLayout->back()->setVisible(false);
    // A reveal still pending from the stage before would show the button too early.
    _delays.cancel(_backReveal);
    _backReveal = _delays.after(kBackShownAfter, [this] { _commonLayout->back()->setVisible(true); });
}

base::Ref<shared::Film> Activity::filmIn(NodeGroup& group, bool listen)
{
    // A film that already is the group's first child is handed back as it is, which lets the index
    // go from its "idle" to its "exit" section on one layer. `listen` therefore counts only when
    // the film is made here.
    if (group.nodeCount() > 0) {
        if (auto* film = dynamic_cast<shared::Film*>(&group.getNodeAt(0))) {
            return base::Ref<shared::Film>(film);
        }
    }
    group.removeNodes(true);
    auto film = base::make<shared::Film>();
    group.addNode(film);
    if (listen) {
        // The listener holds the film weakly: a strong reference would make the film keep itself
        // alive through its own callback. The check covers an event that arrives after the film is
        // gone.
        film->onEvents([this, layer = base::Weak<shared::Film>(film)](const velbric::assets::VideoEvent& event) {
            if (event.type() == velbric::assets::VideoEvent::FINISH && layer.alive()) {
                filmEnded(*layer.peek());
            }
        });
    }
    return film;
}

void Activity::showExplanationScreen()
{
    _step = Step::Explanation;
    _commonLayout->setMode(common::CommonLayout::MODE_BACK);
    revealBackLater();
    _explanationScreen = _data->layout_explanation_screen();
    // `_actualSense` must be one of the five names here, because `at` throws for the index of an
    // unknown one. `showSense` makes sure of it before it stores the tag.
    const auto& row = kExplanations.at(senseIndex(_actualSense));
    run().explained.at(senseIndex(_actualSense)) = true;  // Set as it starts: back does not undo it.
    for (std::size_t i = 0; i < row.lines.size(); ++i) {
        auto line = (_data.get()->*row.lines.at(i))();
        if (row.at.at(i) > 0) {
            line->playDelayed(row.at.at(i));
        } else {
            line->play();
        }
    }
    // The screen is tested when the delay ends, as it may have been left by then. The pointer to
    // the film's getter is copied out of the row, and the film itself is fetched only when it is
    // due.
    _delays.after(kFilmAfter, [this, film = row.film] {
        if (_explanationScreen) {
            velbric::assets::VideoManager::stop();
            filmIn(*_explanationScreen->video(), true)->play(*(_data.get()->*film)());
        }
    });
    _activity->addNode(_explanationScreen);
    // Made here for the stages that follow; `showMenu` makes one only if the explanation was
    // skipped.
    _container = base::make<NodeGroup>();
    _activity->addNode(_container);
}

void Activity::filmEnded(shared::Film& film)
{
    // The film is told apart by the group it sits in. The end of a start film leads to the pair
    // screen 1 s later, that of an explanation to `showMenu` at once; the index's film is made
    // without a listener and does not come here.
    if (_startScreen && film.parent() == _startScreen->video().get()) {
        _container->removeNode(*_startScreen);
        setPresenter(Presenter::Exit);
        _commonLayout->back()->setVisible(false);
        _delays.cancel(_backReveal);
        _delays.after(kScreenAfterFilm, [this] { showScreen(); });
    } else if (_explanationScreen && film.parent() == _explanationScreen->video().get()) {
        showMenu();
    }
}

void Activity::showMenu()
{
    _commonLayout->setMode(common::CommonLayout::MODE_BACK);
    revealBackLater();
    // When the sense was explained earlier in the run, this is reached straight from the index and
    // no container exists yet.
    if (!_container) {
        _container = base::make<NodeGroup>();
        _activity->addNode(_container);
    }
    for (const base::Ref<NodeGroup>& screen :
         {base::Ref<NodeGroup>(_indexScreen), base::Ref<NodeGroup>(_explanationScreen)}) {
        if (screen) {
            _activity->removeNode(*screen, true);
        }
    }
    _indexScreen = nullptr;
    _explanationScreen = nullptr;
    _data->atlas__explain()->loadResources();
    _mippo = _data->layout_mippo();
    _activity->addNode(_mippo);
    // Without a dock `_menu` stays null, and the later steps use that to tell the two kinds of
    // sense apart.
    if (_actualSense != "see" && _actualSense != "taste") {
        showStartScreen();
        return;
    }
    _step = Step::Dock;
    shared::stopMedia(shared::media::kVoices);
    _data->audio_sfx_dock()->play();
    _data->audio_vo_ex7_whichofthese()->playDelayed(1);
    _menu = _data->layout_menu();
    _dockShowed = false;
    _data->atlas__dock()->loadResources();
    _container->addNode(base::make<velbric::ui::AnimationNode>(_data->animation_dock_backdrop()));
    auto button = senseButton();
    button->setAlpha(0);
    tween::to(button, kSenseButtonFade, {.alpha = 1});
    button->setVisible(true);
    button->setActionListener(this);
    _activity->addNode(_menu);
    for (auto& node : _menu->dock()->getNodesByClass<Button>()) {
        // The buttons report to `onActionEvent`, where their tags name the pair to open.
        base::cast<Button>(node)->setActionListener(this);
    }
    showDock(true, false);
    _commonLayout->setMode(common::CommonLayout::MODE_BACK_HELP);
    _delays.cancel(_backReveal);
    setPresenter(Presenter::Point);
    _mippo->animation()->setSequenceListener(this);
}

base::Ref<Button> Activity::senseButton() const
{
    if (!_menu) {
        return nullptr;
    }
    // Means something only for see and taste, the senses with a dock: whatever is not "see" is
    // given the taste button.
    return _actualSense == "see" ? _menu->see() : _menu->taste();
}

base::Ref<NodeGroup> Activity::dockPanel() const
{
    if (!_menu) {
        return nullptr;
    }
    if (_actualSense == "see") {
        return _menu->dock()->dock_see();
    }
    return _menu->dock()->dock_taste();
}

// Toggles the dock: it slides in when hidden and out when shown. `activateIdle` and `autoHide`
// take effect only on the way in. Touches stay off for the whole slide, and `endDockSlide` turns
// them on again, so a slide that is killed midway leaves that to whoever killed it.
void Activity::showDock(bool activateIdle, bool autoHide)
{
    if (!_menu) {
        return;
    }
    setTouchable(false);  // Nothing is touched while the dock slides.
    base::Ref<NodeGroup> panel = dockPanel();
    for (auto& node : _menu->dock()->getNodesByClass<Button>()) {
        base::cast<Button>(node)->setActionListener(this);
    }
    // At least the stage's 1024, and more on a wider view: a view 1366 wide starts the slide at
    // 1366, one of 960 still at 1024.
    const auto outside = static_cast<float>(std::max(1024, game() != nullptr ? game()->viewport().width() : 1024));
    tween::killTweensOf(panel.get());
    if (!_dockShowed) {
        // The panel is put at its resting place just long enough to measure it there, then moved
        // outside for the slide. The clipping needs the resting bounds; measured outside, they
        // would let the panel show beyond its place.
        panel->setX(kDockX);
        const auto bounds = panel->getBounds(this);
        panel->setX(outside);
        tween::to(panel, kDockIn, {.x = kDockX}).ease(tween::ease::backOut(1)).onComplete(this, [this] {
            endDockSlide(false);
        });
        panel->setVisible(true);
        // Nothing of the panel shows beyond where it rests, on screens wider than the stage.
        _menu->dock()->clipping().setTo(0, bounds.y, bounds.x + bounds.width, bounds.height);
    } else {
        tween::to(panel, kDockOut, {.x = outside}).ease(tween::ease::backIn(1.2)).onComplete(this, [this] {
            endDockSlide(true);
        });
    }
    _data->audio_sfx_dock()->play();
    _dockShowed = !_dockShowed;
    if (_dockShowed && activateIdle) {
        _prompts.useIdleDock();
    }
    // Cancelled at each toggle, so a timer that does fire finds the dock open and its plain
    // `showDock` call closes it.
    _delays.cancel(_autoHide);
    if (_dockShowed && autoHide) {
        _autoHide = _delays.after(kDockAutoHide, [this] { showDock(); });
    }
}

void Activity::endDockSlide(bool dispose)
{
    setTouchable(true);
    // `_menu` is tested because the screen may have changed during the slide. The panel is hidden
    // only if the dock is still meant to be closed.
    if (dispose && _menu) {
        _menu->dock()->clipping().setTo(0, 0, 0, 0);
        if (!_dockShowed) {
            dockPanel()->setVisible(false);  // Out of sight on every width of screen.
        }
    }
}

void Activity::setPresenter(Presenter state, std::int32_t loops)
{
    // The values of `Presenter` are used as state indexes of Mippo's animation, and
    // `onSequenceEvent` turns them back. The order of the enum and that of the states must stay
    // the same. Without Mippo the call does nothing and `_presenter` keeps its old value.
    if (_mippo && _mippo->animation()) {
        _presenter = state;
        _mippo->animation()->setState(static_cast<std::int32_t>(state), loops);
    }
}

void Activity::onSequenceEvent(const velbric::assets::SequenceEvent& event)
{
    // Events count only while there is a dock menu; on the start screen of hearing, touch or smell
    // they are ignored.
    if (event.type() != velbric::assets::SequenceEvent::FINISH || !_menu || event.state() == nullptr) {
        return;
    }
    const auto state = static_cast<Presenter>(event.state()->index());
    // A finished entrance leads to pointing, and finished pointing to idling. The other states end
    // without a follow-up here, as the scripts set what comes after them.
    if (state == Presenter::Enter) {
        setPresenter(Presenter::Point);
    } else if (state == Presenter::Point) {
        setPresenter(Presenter::Idle, -1);
    }
}

// The buttons.

void Activity::onActionEvent(const velbric::ui::ActionEvent& event)
{
    Button* button = event.button();
    if (button == nullptr) {
        return;
    }
    const std::string tag = button->tag();
    // Asked before `stop`, which ends the prompts and with them the answer.
    const bool dockPrompting = _prompts.dockRunning();
    _prompts.stop();
    if (dockPrompting && _menu) {
        _menu->setTouchable(true);  // The prompts may have held the dock while they pointed.
    }
    if (tag == commonData().tag_common_help()) {
        help();
    } else if (tag == commonData().tag_common_back()) {
        // The index is not built inside the button's own event but 0.1 s later, when the button
        // that sent it is no longer in the middle of its call.
        _delays.after(kBackAfter, [this] { showSenseScreen(false); });
    } else if (tag == commonData().tag_common_locale()) {
        switchLanguage();
    } else if (tag == commonData().tag_common_home()) {
        // The tags tested so far belong to the common buttons. What is left comes from the dock
        // menu and is dropped when there is none.
        goHome();
    } else if (_menu) {
        // The sense's own button opens and closes the dock. Other tags are taken as names of
        // pairs.
        if (tag == "see" || tag == "taste") {
            if (_screen) {
                _screen->resetIdleTimer();
            }
            showDock();
        } else {
            pickPair(tag);
        }
    }
}

void Activity::pickPair(const std::string& tag)
{
    _actualScreen = tag;
    // Animators and delays are stopped before `showDock` below, not after it. Stopping them later
    // would kill the dock's slide, whose end gives touches back, and cancel the delay that opens
    // the start screen.
    shared::stopMedia(media::kVoices | media::kAnimations | media::kAnimators | media::kVideos);
    _delays.cancelAll();
    dropScreen();  // What the screen left running ends with it.
    _menu->setTouchable(false);
    if (_dockShowed) {
        showDock();
    }
    _data->audio_sfx_button()->play();
    _delays.after(kPairAfterButton, [this] { showStartScreen(); });
}

// Opens a pair without a button press. Unlike `pickPair` it stops no media and no delays and
// leaves the current pair screen in place; `showScreen` drops that one when the next is made.
void Activity::startScreenAutomatically(const std::string& tag)
{
    _actualScreen = tag;
    if (_menu) {
        _menu->setTouchable(false);
    }
    if (_dockShowed) {
        showDock();
    }
    _delays.after(1.5, [this] { showStartScreen(); });
}

void Activity::help()
{
    // On the index help starts at once. At the dock it waits for silence: a press while a voice
    // plays is ignored, and so is one in the stages other than these two.
    if (_step == Step::Index) {
        _prompts.startHelpIndex();
        return;
    }
    if (_step != Step::Dock || AudioManager::playing(AudioType::VOICE)) {
        return;
    }
    if (_dockShowed) {
        showHelpDock(false);
    } else {
        // The dock has to be open before its help can point at it, so it slides in first and the
        // help follows 0.5 s later.
        showDock();
        _delays.after(kHelpDockAfter, [this] { showHelpDock(false); });
    }
}

void Activity::showHelpDock(bool hideMippo)
{
    _prompts.showHelpDock(hideMippo);
}

void Activity::switchLanguage()
{
    shared::switchLanguage(shared::otherLocale(game()->locale()), *_data);
    // Fetched after the switch, so the line comes from the data as it stands then.
    _data->audio_vo_ex3_language()->play();
}

void Activity::goHome()
{
    // Touches go off first, so that no second press can start another stage during the 0.3 s fade.
    setTouchable(false);
    tween::to(this, kHomeFade, {.alpha = 0}).onComplete(this, [this] {
        killAll();
        _menu = nullptr;
        _container = nullptr;
        _activity->removeNodes(true);  // Its pictures are let go already.
        leaveToMenu();
    });
}

// The start screen and the pair screen.

void Activity::showStartScreen()
{
    _step = Step::Start;
    // Forgets the atlas of an earlier pair, so that `showScreen` cannot load it for this one.
    _atlasToLoad = nullptr;
    skip();
    _commonLayout->setMode(common::CommonLayout::MODE_BACK);
    revealBackLater();
    // Relies on `_container` existing, which `showMenu` or `showExplanationScreen` has seen to;
    // the new start screen is added to it below.
    removeContainer();
    // Brings touches back in case the dock's slide was cut off before its end did so.
    setTouchable(true);
    if (!_mippo) {
        _data->atlas__explain()->loadResources();
        _mippo = _data->layout_mippo();
        _activity->addNode(_mippo);
    }
    if (_menu) {
        tween::to(senseButton(), kSenseButtonFade, {.alpha = 0});
        _menu->setTouchable(false);
    }
    // All listed atlases are released first, then the ones this stage shows are loaded again. An
    // atlas that is needed here has to be loaded below this call.
    freeAtlas();
    _data->atlas_tap_ghost()->loadResources();
    _data->atlas__explain()->loadResources();
    if (_menu) {
        _data->atlas__dock()->loadResources();  // The faded docks stay on stage.
    }
    // This pair has no start film or talk. Its three atlases are loaded here, since `_atlasToLoad`
    // is empty and `showScreen` would load none.
    if (_actualScreen == "salty_sour_spicy") {
        for (const auto& atlas : {_data->atlas__salty_sour_spicy(), _data->atlas__balloon(), _data->atlas__fire()}) {
            atlas->loadResources();
        }
        showScreen();
        // Its screen has a presenter of its own.
        if (_presenter == Presenter::Point || _presenter == Presenter::Idle) {
            setPresenter(Presenter::Exit);
        }
        return;
    }
    const auto* row = std::find_if(kStartScreens.begin(), kStartScreens.end(),
                                   [&](const auto& r) { return r.pair == _actualScreen; });
    // A name without a row ends here, with the container already emptied and no start screen
    // shown.
    if (row == kStartScreens.end()) {
        return;
    }
    if (row->atlas != nullptr) {
        // Only noted here; `showScreen` loads it when the film is over.
        _atlasToLoad = (_data.get()->*row->atlas)();
    }
    setPresenter(Presenter::Idle);
    // The other language's twin: Spanish on an English screen, English on a Spanish one.
    const std::size_t twin = game()->locale() == "en" ? 2 : 1;
    auto& d = *_data;
    // Three pairs add sounds of their own, timed from the opening of the start screen: for
    // "sweet_bitter" one sound comes at 4 s and again at 7 s. The music that "loud_quiet" stops is
    // started again by `showSenseScreen`.
    if (_actualScreen == "loud_quiet") {
        d.audio_sfx_louddrumscymbals()->play(8, true, 3);
        d.audio_music_activity()->stop();
        d.audio_sfx_quietbell()->setVolume(0.1);
        d.audio_sfx_quietbell()->playDelayed(5, 5);
    } else if (_actualScreen == "stinky_fragant") {
        d.audio_sfx_sparkles()->playDelayed(4.5);
    } else if (_actualScreen == "sweet_bitter") {
        d.audio_sfx_drinkingspitting()->playDelayed(4);
        _delays.after(7, [this] { _data->audio_sfx_drinkingspitting()->play(); });
    }
    _startScreen = d.layout_start_screen();
    velbric::assets::VideoManager::stop();
    filmIn(*_startScreen->video(), true)->play(*(d.*row->film)());
    _startScreen->setAlpha(0);
    _container->addNode(_startScreen);
    tween::to(_startScreen, kStartFadeIn, {.alpha = 1});
    setPresenter(Presenter::Idle);
    // Says each word plain and then as its twin. On an "en" screen `twin` is 2, so "big" is
    // followed by its Spanish recording; on other screens it is 1, the English one.
    startTalk((d.*row->first.at(0))(), (d.*row->first.at(twin))(), (d.*row->second.at(0))(),
              (d.*row->second.at(twin))(), (d.*row->opposites)());
}

void Activity::startTalk(const base::Ref<Audio>& first, const base::Ref<Audio>& firstTwin,
                         const base::Ref<Audio>& second, const base::Ref<Audio>& secondTwin,
                         const base::Ref<Audio>& opposites)
{
    // An earlier talk is stopped before it is replaced, or two scripts would steer Mippo at the
    // same time.
    if (_talk) {
        _talk->stop();
    }
    _talk = base::make<common::Script>(this);
    auto state = [this](Presenter s) { return [this, s] { setPresenter(s); }; };
    // The steps run in the order they are added, and nothing happens until `play`. Mippo comes in
    // at 0.7 s and starts the first word at 1.2 s. The talking state is set anew for each
    // recording, and the line on opposites comes as he leaves.
    _talk->wait(0.7)
        .call(state(Presenter::RightIn))
        .wait(0.5)
        .call(state(Presenter::RightTalking))
        .audio(first)
        .call(state(Presenter::RightTalking))
        .audio(firstTwin)
        .call(state(Presenter::RightOff))
        .wait(0.5)
        .call(state(Presenter::LeftTalking))
        .audio(second)
        .call(state(Presenter::LeftTalking))
        .audio(secondTwin)
        .call(state(Presenter::LeftOut))
        .audio(opposites)
        .play();
}

void Activity::showScreen()
{
    removeContainer();
    // Tweens and delays of the start screen end here, before the new screen exists, so they cannot
    // reach into it and what it sets up itself is not cancelled.
    shared::stopMedia(media::kAnimators);
    _delays.cancelAll();
    if (_talk) {
        _talk->stop(false, false);  // The line being said is not cut.
    }
    if (_atlasToLoad) {
        _atlasToLoad->loadResources();
    }
    dropScreen();
    _screen = PairScreen::make(_actualScreen, *this);
    // `make` gives null for a name it has no screen for. The activity then returns to the index
    // rather than stay on an empty stage.
    if (!_screen) {
        showSenseScreen(false);
        return;
    }
    _step = Step::Pair;
}

void Activity::finishExplication(base::Ref<Audio> first, base::Ref<Audio> second, std::function<void()> finish)
{
    // Said at the end of a pair: the two words once more, then `finish`. The waits add up to 1 +
    // 0.5 + 0.5 + 0.5 = 2.5 s on top of the recordings. `finish` is moved into the script and runs
    // as its last step, so stopping the script early means it is not reached.
    if (_closing) {
        _closing->stop();
    }
    _closing = base::make<common::Script>(this);
    auto state = [this](Presenter s) { return [this, s] { setPresenter(s); }; };
    // Mippo turns from his second word straight to his exit.
    _closing->call(state(Presenter::Enter))
        .wait(1)
        .call(state(Presenter::RightIn))
        .wait(0.5)
        .call(state(Presenter::RightTalking))
        .audio(first)
        .call(state(Presenter::RightOff))
        .wait(0.5)
        .call(state(Presenter::LeftTalking))
        .audio(second)
        .call(state(Presenter::Exit))
        .wait(0.5)
        .call(std::move(finish))
        .play();
}

// Teardown.

void Activity::killAll()
{
    _prompts.stop();
    // Either script may not have been made yet.
    for (auto* script : {_talk.get(), _closing.get()}) {
        if (script != nullptr) {
            script->stop(false, false);
        }
    }
    shared::stopMedia(media::kAll);
    _delays.cancelAll();
    // After the media are stopped, so the films and animations are no longer running when their
    // pictures go.
    freeAtlas();
}

void Activity::freeAtlas()
{
    // The atlases of all stages in one list, whichever is on, so callers need not know what is
    // loaded. A new atlas that a stage loads belongs here as well, or it stays in memory when the
    // stage changes.
    for (const auto& atlas :
         {_data->atlas__bird(), _data->atlas__dock(), _data->atlas__explain(), _data->atlas__loudquiet(),
          _data->atlas__hardsoft(), _data->atlas__bigsmall(), _data->atlas__dimbright(), _data->atlas__emptyfull(),
          _data->atlas__sweetbitter(), _data->atlas__stinkyfragrant(), _data->atlas__salty_sour_spicy(),
          _data->atlas__balloon(), _data->atlas__fire(), _data->atlas_dim(), _data->atlas_less_dim(),
          _data->atlas_neutral(), _data->atlas_less_bright(), _data->atlas_bright()}) {
        atlas->unloadResources();
    }
}

void Activity::removeActivity()
{
    // Stops everything before the nodes go, so that no script, tween or delay acts on a node
    // already removed.
    killAll();
    _activity->removeNodes(true);
}

void Activity::removeContainer()
{
    // Empties the container but keeps it on stage for the next screen. It does not exist before
    // the first sense is opened, nor after a return to the index.
    if (_container) {
        _container->removeNodes(false);
    }
}

}  // namespace units::unit6::activity
