/*
 * Runs the balloon game's scene from the choice of a level to the return to it. The flow calls
 * makeSelector() and then play(), which builds a Stage; startIntro(), fadeIntro(), endIntro() and
 * startGame() follow in that order, and the last creates the rounds controller that frames,
 * touches and buttons then reach. Apart from the level number, what belongs to one game sits in
 * its Stage. Deferred steps fetch the Stage again through staged() instead of keeping a pointer,
 * since it may be gone by then. Its flags intro, fail and leaving turn repeated or late calls into
 * no-ops.
 */
#include "units/unit14/activity/Activity.h"

#include "kidora/Kidora.h"
#include "tween/Juggler.h"
#include "units/unit14/activity/Levels.h"
#include "units/unit14/activity/PropertiesGame.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"

namespace units::unit14::activity {

using common::CommonLayout;
using shared::game::GameFlow;
using velbric::core::Node;

// Static because the constructor calls it for the base class's argument, before the members of
// this object exist.
base::Ref<ActivityData> Activity::readData()
{
    return base::make<ActivityData>();
}

Activity::Activity() : FlowGame(readData())
{
    auto& d = *_data;
    GameFlow::Setup setup{.pickLines = {d.audio_vo_bb1_level1(), d.audio_vo_bb1_level2(), d.audio_vo_bb1_level3()},
                          .pickWait = 0.3,
                          .fadeOut = 0.5,
                          .loadingScreen = true,
                          .loadingPicture = d.animation_loading()};
    setup.selection = shared::game::LevelSelection::Setup::usual(d);
    makeFlow(std::move(setup), GameFlow::Game{.selector = [this] { return makeSelector(); },
                                              .picked = [this](int level) { _level = level; },
                                              .play = [this](int level) { return play(level); }});
}

Activity::Stage::~Stage()
{
    // The controller goes first, while the layouts and the tunables it was built with are still
    // held by the stage. After that a film still held, intro or fail, is stopped.
    levels = nullptr;
    if (film) {
        film->stop();
    }
}

Levels* Activity::levels() const
{
    auto* stage = staged<Stage>();
    return stage != nullptr ? stage->levels.get() : nullptr;
}

bool Activity::introPlaying() const
{
    auto* stage = staged<Stage>();
    return stage != nullptr && stage->intro;
}

bool Activity::failPlaying() const
{
    auto* stage = staged<Stage>();
    return stage != nullptr && stage->fail;
}

bool Activity::leaving() const
{
    auto* stage = staged<Stage>();
    return stage != nullptr && stage->leaving;
}

CommonLayout* Activity::commonLayout() const
{
    auto* stage = staged<Stage>();
    return stage != nullptr ? stage->common.get() : nullptr;
}

void Activity::step(double seconds)
{
    if (auto* game = levels()) {
        game->update(seconds);
    }
}

// The level selection.

GameFlow::Selector Activity::makeSelector()
{
    auto& d = *_data;
    d.audio_sfx_button()->loadResources();
    auto music = d.audio_music_balloon();
    if (!music->playing()) {
        music->loadResources();
        music->setVolume(kMusicVolume);
        music->play(-1);
    }
    return _flow->selectorOf(commonData(), d.layout_selectorlevels(), {"btn_1", "btn_2", "btn_3"}, this,
                             {d.atlas_atlas_level()});
}

// A game: the intro film, then the rounds.

std::unique_ptr<shared::game::Level> Activity::play(int level)
{
    // Kept in the scene because startGame() needs it only after the intro, when this argument is
    // long gone.
    _level = level;
    auto stage = std::make_unique<Stage>();
    stage->tunables = base::make<PropertiesGame>();
    stage->common = commonData().layout_all();
    stage->common->setButtonsListener(this);
    stage->common->setMode(CommonLayout::MODE_NONE);
    addNode(stage->common);
    if (kidora::Kidora::instance() == nullptr) {
        _data->loadResources();  // No loading screen: read here.
    }
    // startIntro() looks the stage up through staged(), and the flow receives it only when this
    // function returns. A direct call here would not find it, hence the delay of zero.
    _delays.after(0, [this] { startIntro(); });
    return stage;
}

void Activity::startIntro()
{
    auto* stage = staged<Stage>();
    if (stage == nullptr) {
        return;
    }
    stage->intro = true;
    stage->film = base::make<shared::Film>();
    stage->film->setTouchable(false);
    addNodeAt(stage->film, 0);
    // A film whose file cannot be read has been named and ends at once: the game goes on as
    // after a skip, rather than showing an empty intro for its 10 s.
    stage->film->onSectionEnd(ActivityData::VIDEO_SUBITIZE_INTRO_SECTION_INTRO,
                              [this](velbric::assets::VideoTexture& film) {
                                  if (film.failed()) {
                                      fadeIntro();
                                  }
                              });
    stage->film->play(*_data->video_subitize_intro(), ActivityData::VIDEO_SUBITIZE_INTRO_SECTION_INTRO);
    stage->film->setAlpha(0);
    tween::to(stage->film, kFade, {.alpha = 1}).ease(tween::ease::quadOut);
    _delays.after(kIntro, stage->film.get(), [this] { fadeIntro(); });
    stage->common->setMode(CommonLayout::MODE_SKIP_TOP_LEFT);
    stage->common->skip_top_left()->setTouchable(true);
    stage->common->toFront();
    // This check stands last because fadeIntro() switches the skip button off; run any earlier,
    // the lines above would switch it on again. If the film's callback reports the failure too,
    // the second call does nothing.
    if (_data->video_subitize_intro()->failed()) {
        fadeIntro();
    }
}

void Activity::fadeIntro()
{
    // The timer, the skip button and a failed film all lead here, and the first to arrive clears
    // the intro flag, so later ones return. Left alone, the film starts to fade at 10 s,
    // endIntro() runs at 10.8 s and the tutorial starts at 11.6 s; with a skip at 3 s the tutorial
    // starts at 4.6 s.
    auto* stage = staged<Stage>();
    if (stage == nullptr || !stage->intro || !stage->film) {
        return;
    }
    stage->intro = false;
    stage->common->skip_top_left()->setTouchable(false);
    tween::to(stage->film, kFade, {.alpha = 0}).ease(tween::ease::quadOut).onComplete(stage->film.get(), [this] {
        endIntro();
    });
}

void Activity::endIntro()
{
    auto* stage = staged<Stage>();
    if (stage == nullptr) {
        return;
    }
    // The skip button was off during the fade so that it could not be pressed twice. It goes back
    // on because the same button later ends the tutorial.
    stage->common->skip_top_left()->setTouchable(true);
    stage->film->stop();
    stage->film->removeFromParent(true);
    stage->film = nullptr;
    startGame();
}

void Activity::startGame()
{
    // Needs a stage, which endIntro() has just checked. The common buttons stay hidden for the 0.8
    // s fade, so none of them can be pressed before showTutorial(), although step() already feeds
    // the controller from here on.
    auto& stage = *staged<Stage>();
    stage.common->setVisible(false);
    stage.layout = _data->layout_game();
    stage.layout->setAlpha(0);
    addNodeAt(stage.layout, 0);
    stage.levels = std::make_unique<Levels>(*this, stage.layout, _level, stage.common, *stage.tunables);
    tween::to(stage.layout, kFade, {.alpha = 1}).ease(tween::ease::quadOut).onComplete(stage.layout.get(), [this] {
        auto* s = staged<Stage>();
        if (s == nullptr || !s->levels) {
            return;
        }
        s->common->setVisible(true);
        s->common->toFront();
        s->levels->showTutorial();
    });
}

// What the controller asks for.

void Activity::backLeveles()
{
    auto* stage = staged<Stage>();
    if (stage == nullptr || stage->leaving) {
        return;  // A game leaves once, whatever asks a second time.
    }
    // Set before anything else, so that touches and help are ignored during the 1 s fade. step()
    // still runs in that time, which is why the controller's timer is stopped below.
    stage->leaving = true;
    shared::stopMedia(shared::media::kMusic);
    if (stage->common->back()) {
        stage->common->back()->setTouchable(false);
    }
    if (stage->levels) {
        stage->levels->stopTimer();
    }
    tween::to(this, kBackFade, {.alpha = 0}).ease(tween::ease::quadOut).onComplete(this, [this] { _flow->back(); });
}

void Activity::changeCommonBackHelp()
{
    if (auto* layout = commonLayout()) {
        layout->setVisible(true);
        layout->setMode(CommonLayout::MODE_BACK_HELP);
        layout->back()->setTouchable(true);
    }
}

void Activity::changeCommonBack()
{
    if (auto* layout = commonLayout()) {
        layout->setVisible(true);
        layout->setMode(CommonLayout::MODE_BACK);
    }
}

void Activity::hideCommonData()
{
    if (auto* layout = commonLayout()) {
        layout->setVisible(false);
    }
}

void Activity::showVideoFinal()
{
    auto* stage = staged<Stage>();
    if (stage == nullptr || stage->fail || !stage->layout) {
        return;
    }
    stage->fail = true;
    setAlpha(0);
    tween::to(this, kFade, {.alpha = 1}).ease(tween::ease::quadOut);
    stage->film = base::make<shared::Film>();
    stage->film->setTouchable(false);
    stage->layout->finishgame()->fail()->fail_film()->addNode(stage->film);
    stage->film->play(*_data->video_payoff_fail(), ActivityData::VIDEO_PAYOFF_FAIL_SECTION_FAIL);
    stage->common->toFront();
    changeCommonBackHelp();
    // Both delays are tied to the fail film. Counted from its start, "try again" sounds at 2.2 s,
    // the fade starts at 3.5 s, backLeveles() runs at 4.3 s and the flow goes back at 5.3 s. If
    // the back button was pressed before that, the call at 4.3 s finds leaving set and returns.
    auto* owner = stage->film.get();
    _delays.after(kTryAgainAt, owner, [this] { _data->audio_vo_bb9_tryagain()->play(); });
    _delays.after(kFailFadeAt, owner, [this] {
        tween::to(this, kFade, {.alpha = 0}).ease(tween::ease::quadOut).onComplete(this, [this] {
            if (auto* s = staged<Stage>(); s != nullptr && s->film) {
                s->film->stop();
            }
            backLeveles();
        });
    });
}

// Buttons and touches.

void Activity::onActionEvent(const velbric::ui::ActionEvent& event)
{
    auto* button = event.button();
    const std::string& tag = button->tag();
    auto* stage = staged<Stage>();
    if (tag == commonData().tag_common_home()) {
        _flow->home();
    } else if (tag == commonData().tag_common_back()) {
        if (stage != nullptr && stage->levels) {
            stage->levels->goBack();
        }
        backLeveles();
    } else if (tag == commonData().tag_common_help()) {
        if (stage != nullptr && stage->levels && !stage->leaving) {
            stage->levels->pushHelp();
        }
    } else if (tag == commonData().tag_common_skip()) {
        if (stage == nullptr) {
            return;
        }
        // Off at once, so one press counts once. During the intro's own fade the flag is already
        // cleared and there is no controller yet, so a press then would have no effect.
        button->setTouchable(false);
        if (stage->intro) {
            fadeIntro();
        } else if (stage->levels) {
            stage->levels->stopTutorial();
        }
    } else {
        // Any tag that is not a common button's goes to the flow, which built the level selection.
        _flow->press(*button);
    }
}

void Activity::onTouchEvent(velbric::core::TouchEvent& event)
{
    auto* stage = staged<Stage>();
    Node* node = event.node();
    if (stage == nullptr || !stage->levels || node == nullptr || stage->leaving) {
        return;
    }
    // A touch that has neither just begun nor ended reaches the controller with both flags false.
    const auto& touch = event.touch();
    stage->levels->touch(*node, touch.isBegan(), touch.isEnded());
}

}  // namespace units::unit14::activity
