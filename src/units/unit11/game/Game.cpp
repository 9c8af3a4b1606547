/*
 * Runs a jump game from the level selection through tutorial and play to its ending. A GameFlow
 * asks for the selector and for a new Play per level; startGame() and setTutorial() then fill that
 * Play with its screen, streak and track. From there frames, touches and finished sequences go to
 * the track, which calls back showGameOver() or showPayOff(). Both ways out finish in endLevel(),
 * which hands the flow a timed end. Code that can run between levels, or before the parts are
 * built, has to ask staged<Play>() and test the part it needs.
 */
#include "units/unit11/game/Game.h"

#include <array>

#include "kidora/Kidora.h"
#include "tween/Juggler.h"
#include "units/shared/Film.h"
#include "units/shared/UnitScene.h"
#include "units/shared/game/RunRecord.h"
#include "units/shared/game/SoundsAside.h"
#include "units/unit11/game/Streak.h"
#include "units/unit11/game/Track.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit11::game {

using shared::game::GameFlow;
using velbric::core::Node;
using velbric::core::NodeGroup;
using M = GameData;

namespace {

constexpr double kMusicVolume = 0.1;
constexpr double kMusicFade = 1;
constexpr double kHomeFade = 0.3;
constexpr double kSkipWakes = 1;
constexpr double kTrombone = 1;
constexpr double kWhiteFade = 0.5;
constexpr double kGameOverHold = 3;
constexpr double kPayoffFade = 0.3;
constexpr double kCrateMove = 0.3;
constexpr double kBoxOpenAfter = 1;
constexpr double kPrizeFade = 0.3;
constexpr double kPrizeFadeDelay = 0.5;
constexpr double kFilmAfter = 1;
constexpr double kFilmFade = 1;
constexpr double kFilmFadeDelay = 1;
constexpr float kCrateOpenX = 0;
constexpr float kCrateOpenY = 70;

// The tutorial's timeline, in seconds.
constexpr double kTutorialRunSpeed = 2;
constexpr double kTutorialGap = 1;
constexpr double kHandGlide = 0.5;
constexpr double kBeforeSecondTap = 6;
constexpr double kBeforeHelpPart = 4;
constexpr double kTutorialSlowSpeed = 0.5;
constexpr double kHelpHandAfter = 4;
constexpr double kHelpGlide = 1;
constexpr double kTutorialEnd = 3;
constexpr int kHandFromX = 512;
constexpr int kHandFromY = 768;
constexpr int kTutorials = 2;

// Returned by reference, so startGame() raises the counter in the record itself, and the static
// numStarts() can read it without a Game.
shared::game::RunRecord& record()
{
    return shared::game::RunRecord::of(11, "jump");
}

}  // namespace

unsigned Game::numStarts()
{
    return record().counter;
}

Game::Game() : FlowGame(base::make<GameData>(std::nullopt, false))
{
    _data->load();
    auto& d = *_data;
    _loadingPicture.emplace(11);
    GameFlow::Setup setup{.pickLines = {d.audio_vo_ij1_level1(), d.audio_vo_ij1_level2(), d.audio_vo_ij1_level3()},
                          .homeFade = kHomeFade,
                          .loadingScreen = true,
                          .loadOnce = true,
                          .loadingPicture = _loadingPicture->take(),
                          // The selection's tune plays on into the level; the selection restarts it.
                          .stops = shared::media::kAll & ~shared::media::kMusic};
    setup.selection = shared::game::LevelSelection::Setup::usual(d);
    // The flow calls these hooks: `picked` stores the level number, and `play` makes an empty Play
    // whose parts are built later by setTutorial().
    makeFlow(std::move(setup),
             GameFlow::Game{.selector = [this] { return makeSelector(); },
                            .picked = [this](int level) { _level = static_cast<unsigned>(level); },
                            .play = [this](int /*level*/) -> std::unique_ptr<shared::game::Level> {
                                auto play = std::make_unique<Play>();
                                // The first level alone has resources to wait for. With a Kidora
                                // instance it starts from levelLoaded(); without one the resources
                                // are loaded here and the start follows by delay. Later levels
                                // skip both.
                                if (!_loaded) {
                                    _loaded = true;
                                    if (kidora::Kidora::instance() == nullptr) {
                                        _data->loadResources();  // No loading screen: start next frame.
                                        _delays.after(0, [this] { startGame(); });
                                    }
                                    return play;  // Else levelLoaded starts the level.
                                }
                                // The delay of 0 is needed because the Play still belongs to this
                                // callback: setTutorial() asks for stage<Play>(), which can find
                                // it only after it has been returned to the flow.
                                _delays.after(0, [this] { startGame(); });
                                return play;
                            }});
}

// The script was made with the scene and the layout, so a level dropped in the middle of a
// tutorial has to dispose of it. A Play that never reached setTutorial() has none, hence the test.
Game::Play::~Play()
{
    if (tutorialScript) {
        tutorialScript->dispose();
    }
}

// Needs a staged Play whose track has been built. Callers that can run earlier, such as step(),
// test for both first.
Track& Game::track() const
{
    return *stage<Play>().track;
}

Streak& Game::streak() const
{
    return *stage<Play>().streak;
}

// The level selection.

GameFlow::Selector Game::makeSelector()
{
    auto& d = *_data;
    // The help count starts again with each selection, so the order of the help lines does too.
    _numHelps = 0;
    shared::stopMedia(shared::media::kSounds);
    auto music = d.audio_music_4_i_can_jump();
    music->loadResources();
    music->setVolume(kMusicVolume);
    music->play(-1, true, kMusicFade);
    auto selector =
        _flow->selectorOf(commonData(), d.layout_levelselector(), {M::TAG_BUTTON1, M::TAG_BUTTON2, M::TAG_BUTTON3},
                          this, {d.atlas_levelselector(), d.atlas_img_levels(), d.atlas_img_select()});
    _commonLayout = selector.corner;
    return selector;
}

void Game::levelLoaded()
{
    // The picture exists for the first load only; resetting the optional keeps it from being
    // disposed of twice.
    if (_loadingPicture) {
        _loadingPicture->dispose();
        _loadingPicture.reset();
    }
    startGame();  // Built under the loading screen's white, before it fades.
}

// A level.

void Game::startGame()
{
    // Its jumps, chimes and lines start from tweens and sequences, within a frame.
    shared::game::decodeSoundsAside(*_data);
    // The counter goes from 0 to 1 and from 1 to 2 with a tutorial; the third start finds 2 and
    // goes straight to play. A start that finds `_tutorial` still set is not counted: it plays the
    // plain level and clears the mode.
    auto& r = record();
    if (r.counter < kTutorials && _tutorial == TUTORIAL_NONE) {
        ++r.counter;
        setTutorial(TUTORIAL_1);
    } else {
        setTutorial(TUTORIAL_NONE);
    }
}

// Builds the level's parts in the staged Play, for the tutorial or for play. It serves a first
// start, where the Play is still empty, as well as the change from tutorial to level, where the
// old Play has a screen and is replaced first.
void Game::setTutorial(unsigned mode)
{
    if (staged<Play>() != nullptr && staged<Play>()->screen) {
        // A level under way starts afresh: its screen, parts, waits and tweens go.
        _flow->restart(std::make_unique<Play>());
    }
    // Taken after the restart, since a reference from before it would point into the Play that was
    // replaced.
    auto& s = stage<Play>();
    _tutorial = mode;
    s.gameContainer = base::make<NodeGroup>();
    addNode(s.gameContainer);
    _commonLayout = commonData().layout_all();
    _commonLayout->setButtonsListener(this);
    addNode(_commonLayout);
    s.tutorialScript = base::make<common::Script>(this, _commonLayout);
    s.screen = base::cast<gamedata_layouts::layout_S_game>(base::Ref<Node>(_data->layout_game()));
    s.gameContainer->addNode(s.screen);
    // The streak is given the emitters and the track is given the streak, so they are built in
    // this order. Play declares them in the same order and therefore destroys the track first.
    s.streak = std::make_unique<Streak>(*s.screen, s.emitters);
    s.track = std::make_unique<Track>(*this, *s.screen, *s.streak);
    s.track->prepare();
    if (mode == TUTORIAL_1) {
        runTutorial();
        return;
    }
    s.track->setPaused(false);
    _commonLayout->setMode(common::CommonLayout::MODE_BACK_HELP);
    s.track->createFloor();
    s.track->createButtons();
    (_goLines.next(2) == 1 ? _data->audio_vo_ij3_lvl1go1() : _data->audio_vo_ij3_lvl1go2())->play();
}

// Sets the scene with the track paused, then queues a timeline of spoken lines, waits and hand
// moves. The hand only points; the taps themselves are made by demonstrate(), with 1 at the first
// button and 2 at the second.
void Game::runTutorial()
{
    auto& s = stage<Play>();
    auto& track = *s.track;
    auto& d = *_data;
    _commonLayout->setMode(common::CommonLayout::MODE_SKIP_TOP_LEFT);
    auto skipButton = _commonLayout->skip_top_left();
    // The skip button sleeps for the first second.
    skipButton->setTouchable(false);
    _delays.after(kSkipWakes, skipButton.get(), [skip = skipButton.get()] { skip->setTouchable(true); });
    track.createButtons();
    // The child's taps must not mix with the demonstration while the timeline runs. The level that
    // follows gets a new screen, so this is not undone here.
    s.screen->setTouchable(false);
    track.setMippo(M::SEQUENCE_MIPPO_STATE_START, -1);
    track.setPaused(true);
    track.createFloor();
    auto& buttons = track.buttons();
    // The buttons must exist by now, as the hand's targets are looked up at once: child 1 of the
    // first and of the second button group. The cast to a reference throws if an entry is not a
    // group.
    auto first = base::Ref<Node>(&dynamic_cast<NodeGroup&>(buttons.getNodeAt(0)).getNodeAt(1));
    auto second = base::Ref<Node>(&dynamic_cast<NodeGroup&>(buttons.getNodeAt(1)).getNodeAt(1));
    auto& script = *s.tutorialScript;
    // These calls queue steps that run later, so the queued functions ask for the track again
    // through `this` instead of keeping the local reference.
    script.audio(d.audio_vo_ij2_tutorial1())
        .call([this] {
            auto& t = this->track();
            t.setPaused(false);
            t.setGameStarted(true);
            t.setScrollingSpeed(kTutorialRunSpeed);
            t.setMippo(M::SEQUENCE_MIPPO_STATE_RUNNING, -1);
        })
        .wait(kTutorialGap)
        .audio(d.audio_vo_ij2_tutorial2())
        .wait(kTutorialGap)
        .audio(d.audio_vo_ij2_tutorial3())
        .handPosition(kHandFromX, kHandFromY)
        .handVisible()
        .handTarget(first, kHandGlide, true)
        .call([this] {
            this->track().demonstrate(1);
            _tutorial = TUTORIAL_2;
        })
        .handInvisible()
        .wait(kBeforeSecondTap)
        .audio(d.audio_vo_ij2_tutorial4())
        .handInverted(true)
        .handPosition(kHandFromX, kHandFromY)
        .handVisible()
        .handTarget(second, kHandGlide, true)
        .call([this] { this->track().demonstrate(2); })
        .handInvisible()
        .wait(kBeforeHelpPart)
        .call([this] {
            this->track().setScrollingSpeed(kTutorialSlowSpeed);
            _commonLayout->setMode(common::CommonLayout::MODE_HOME_HELP);
            _commonLayout->home()->setTouchable(false);  // Home waits for the level selection.
            _data->audio_vo_ij2_tutorial5()->play();
        })
        .wait(kHelpHandAfter)
        .handInverted(true)
        .handPosition(kHandFromX, kHandFromY)
        .handVisible()
        .handHelp(kHelpGlide, true)
        .handInvisible()
        .wait(kTutorialEnd)
        // The level starts after this frame, so that nothing of the timeline's end cuts its line.
        .call([this] { _delays.after(0, [this] { setTutorial(TUTORIAL_NONE); }); });
    script.play(false, false);
}

// Ends the tutorial early and starts the plain level in its place; outside a tutorial, or between
// levels, it does nothing.
void Game::skip()
{
    if (_tutorial == TUTORIAL_NONE || staged<Play>() == nullptr) {
        return;
    }
    // Every tween ends where it was going; what their ends start goes with the level just after.
    tween::killAll(true);
    shared::stopMedia(shared::media::kVoices | shared::media::kAnimations | shared::media::kAnimators);
    // Asked again because finishing the tweens runs their completion handlers, which can change
    // what is staged.
    if (staged<Play>() != nullptr && staged<Play>()->screen) {
        setTutorial(TUTORIAL_NONE);
    }
}

// Between levels there is no Play, and a new one has no track until setTutorial() has run, so such
// frames pass without effect.
void Game::step(double seconds)
{
    if (auto* s = staged<Play>(); s != nullptr && s->track) {
        s->track->step(seconds);
    }
}

// Cuts the line being spoken and says the one that fits. During the payoff that is the request to
// choose, which leaves the help count alone.
void Game::help()
{
    shared::stopMedia(shared::media::kVoices);
    if (payoff() != nullptr) {
        _data->audio_vo_ij8_choose()->play();
        return;
    }
    // Raised before the test, so the first request gives 1, which is odd, and plays help2; the
    // second gives 2 and plays help1.
    ++_numHelps;
    (_numHelps % 2 == 0 ? _data->audio_vo_ij6_lvl1_help1() : _data->audio_vo_ij6_lvl1_help2())->play();
}

// The ends of a level.

void Game::showGameOver()
{
    auto& s = stage<Play>();
    s.over = true;
    _commonLayout->help()->setVisible(false);
    shared::stopMedia(shared::media::kVoices);
    _data->audio_vo_ij7_tryagain()->play();
    _data->audio_sfx_ij9_sadtrombone()->playDelayed(kTrombone);
    s.streak->remove();
    s.track->halt();
    s.track->setMippo(M::SEQUENCE_MIPPO_STATE_WAITING);
    auto* white = s.screen->whitearea().get();
    auto* picture = s.screen->game_i_can_jump_game_over().get();
    // White covers the screen by 0.5 s, the picture is switched on beneath it, white clears by 1,
    // stays away for 3 s and closes again from 4 to 4.5. That sum is kGameOverSeconds, so a change
    // to the fade or the hold has to be made there too.
    tween::to(white, kWhiteFade, {.alpha = 1}).onComplete(white, [white, picture] {
        picture->setVisible(true);
        tween::to(white, kWhiteFade, {.alpha = 0}).onComplete(white, [white] {
            tween::to(white, kWhiteFade, {.alpha = 1}).delay(kGameOverHold);
        });
    });
    endLevel(kGameOverSeconds);
}

void Game::showPayOff()
{
    auto& s = stage<Play>();
    s.streak->remove();
    s.track->setMippo(M::SEQUENCE_MIPPO_STATE_RUNNING_TO_WAITING);
    s.screen->mippo_container()->setY(0);
    s.track->halt();
    s.payoff = base::cast<gamedata_layouts::layout_S_payoff>(base::Ref<Node>(_data->layout_payoff()));
    auto& payoff = *s.payoff;
    // Made transparent before it is added, so that it does not show at full strength ahead of its
    // fade.
    payoff.setAlpha(0);
    auto& crates = *payoff.cratescontainer();
    // The crates report to the scene, where onTouchEvent() tells them from other nodes by their
    // parent.
    for (Node* crate : {crates.crate1().get(), crates.crate2().get(), crates.crate3().get()}) {
        crate->setTouchListener(this);
    }
    payoff.drakko_waiting_loop()->play(-1);
    s.gameContainer->addNode(s.payoff);
    tween::to(s.payoff, kPayoffFade, {.alpha = 1});
    _data->audio_music_4_i_can_jump()->stop(kMusicFade);
    auto fiesta = _data->audio_music_i_can_jump_fiesta();
    fiesta->setVolume(kMusicVolume);
    fiesta->play(-1, true, kMusicFade);
    _data->audio_vo_ij8_choose()->play();
}

void Game::openCrate(Node& crate)
{
    auto& s = stage<Play>();
    auto& payoff = *s.payoff;
    // This also locks the choice: onTouchEvent() opens a crate only while the payoff is touchable,
    // so a second tap cannot start another prize.
    payoff.setTouchable(false);
    _commonLayout->help()->setVisible(false);
    auto& crates = *payoff.cratescontainer();
    for (int i = 0; i < crates.nodeCount(); ++i) {
        if (&crates.getNodeAt(i) != &crate) {
            tween::to(&crates.getNodeAt(i), kCrateMove, {.alpha = 0});
        }
    }
    // The prize waits for the crate to arrive. Shadows 1 and 3 go during the move, while shadow 2
    // stays until showPrize() fades it with the crate.
    tween::to(&crate, kCrateMove, {.x = kCrateOpenX, .y = kCrateOpenY}).onComplete(&crate, [this, &crate] {
        showPrize(crate);
    });
    tween::to(payoff.crate1_shadow(), kCrateMove, {.alpha = 0});
    tween::to(payoff.crate3_shadow(), kCrateMove, {.alpha = 0});
    _delays.after(kBoxOpenAfter, &payoff, [this] {
        _data->audio_sfx_ij9_boxopen()->play();
        (velbric::math::MathUtil::random(0, 1) == 0 ? _data->audio_vo_ij8_oooh() : _data->audio_vo_ij8_wow())->play();
    });
}

void Game::showPrize(Node& crate)
{
    auto& payoff = *stage<Play>().payoff;
    tween::to(&crate, kPrizeFade, {.alpha = 0}).delay(kPrizeFadeDelay);
    tween::to(payoff.crate2_shadow(), kPrizeFade, {.alpha = 0}).delay(kPrizeFadeDelay);
    // The prize comes from the bag and not from the crate that was tapped. Its number indexes both
    // the toys here and the films in showPayOffVideo(), so the two lists must keep the same order:
    // 3 is the trampoline in both.
    const int prize = _prizes.draw();
    _lastPrize = prize;
    auto& objects = *payoff.objects();
    const std::array<Node*, 5> toys{objects.balloon().get(), objects.jump_rope().get(),
                                    objects.pair_of_sneakers().get(), objects.trampoline().get(),
                                    objects.pogo_stick().get()};
    tween::to(toys.at(static_cast<std::size_t>(prize)), kPrizeFade, {.alpha = 1}).delay(kPrizeFadeDelay);
    _delays.after(kFilmAfter, &payoff, [this, prize] { showPayOffVideo(prize); });
}

// Plays the film of prize 0 to 4 and sets the level's end by its length. at() throws for a number
// outside that range.
void Game::showPayOffVideo(int prize)
{
    auto& s = stage<Play>();
    shared::stopMedia(shared::media::kAnimators);
    const std::array films{M::VIDEO_MIPPO_DRAKKO__BALLOON, M::VIDEO_MIPPO_DRAKKO_JUMP_ROPE, M::VIDEO_MIPPO_SNEAKERS,
                           M::VIDEO_MIPPO_DRAKKO_TRAMPOLINE, M::VIDEO_MIPPO_POGO_STICK};
    auto video = base::cast<velbric::assets::VideoTexture>(_data->getVideo(films.at(static_cast<std::size_t>(prize))));
    auto holder = base::make<NodeGroup>();
    holder->setAlpha(0);
    auto film = base::make<shared::Film>();
    holder->addNode(film);
    s.gameContainer->addNode(holder);
    // The film starts while its holder is still transparent; the fade begins a second later. The
    // end below is counted from this start, not from the end of the fade.
    film->play(*video);
    tween::to(holder, kFilmFade, {.alpha = 1}).delay(kFilmFadeDelay);
    endLevel(video->duration());
}

void Game::endLevel(double seconds)
{
    // The flow is handed a reference, so the scene keeps the end object alive in a member while
    // the flow waits for it.
    _ending = std::make_unique<shared::game::TimedEnd>(seconds);
    _flow->end(*_ending);
}

// Touches and buttons.

void Game::onTouchEvent(velbric::core::TouchEvent& event)
{
    auto* s = staged<Play>();
    if (s == nullptr || !s->track) {
        return;
    }
    // Once the payoff exists it takes over the touches and the track gets none. Only the beginning
    // of a touch on a direct child of the crates' container opens a crate.
    if (s->payoff) {
        Node* node = event.node();
        if (node != nullptr && node->parent() == s->payoff->cratescontainer().get() && event.touch().isBegan() &&
            s->payoff->touchable()) {
            openCrate(*node);
        }
        return;
    }
    s->track->onTouch(event);
}

// Passes on the index of the state that finished; other event types and events without a sequence
// are dropped.
void Game::onSequenceEvent(const velbric::assets::SequenceEvent& event)
{
    if (event.type() != velbric::assets::SequenceEvent::FINISH || event.sequence() == nullptr) {
        return;
    }
    if (auto* s = staged<Play>(); s != nullptr && s->track) {
        s->track->stateFinished(event.sequence()->stateIndex());
    }
}

void Game::onActionEvent(const velbric::ui::ActionEvent& event)
{
    auto* button = event.button();
    const std::string& tag = button->tag();
    auto& kit = commonData();
    if (tag == kit.tag_common_home()) {
        _flow->home();
    } else if (tag == kit.tag_common_back()) {
        _flow->back();
    } else if (tag == kit.tag_common_skip()) {
        skip();
    } else if (tag == kit.tag_common_help()) {
        if (playing()) {
            help();
        }
    } else {
        // Tags that are not the kit's go to the flow, which handles the level selection's buttons.
        // Help is ignored unless a level's screen is up.
        _flow->press(*button);
    }
}

}  // namespace units::unit11::game
