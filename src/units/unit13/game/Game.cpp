/*
 * Connects the level flow to the sorting level. The constructor gives the flow callbacks that
 * build the selection screen and create a TheGame for the chosen level. From then on, frame steps,
 * touches and button presses are passed to whatever playing() returns, which is null between
 * levels, so each path tests it first. Leaving by the back button stops the music, fades the scene
 * and only then returns control to the flow.
 */
#include "units/unit13/game/Game.h"

#include "tween/Juggler.h"
#include "units/shared/game/RunRecord.h"
#include "units/unit13/game/TheGame.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace units::unit13::game {

using common::CommonLayout;
using shared::game::GameFlow;
using velbric::core::Node;
using velbric::core::NodeGroup;

// Static because it runs while the base class is being constructed, before this object's own
// members exist; the data is loaded by the time the constructor body reads it.
base::Ref<GameData> Game::readData()
{
    auto data = base::make<GameData>(std::nullopt, false);
    data->load();
    return data;
}

unsigned Game::tutorialsPlayed()
{
    return shared::game::RunRecord::of(13, "hats").counter;
}

Game::Game() : FlowGame(readData())
{
    auto& d = *_data;
    // The pick lines are listed in level order.
    GameFlow::Setup setup{.pickLines = {d.audio_vo_hs1_level1(), d.audio_vo_hs1_level2(), d.audio_vo_hs1_level3()},
                          .pickWait = 0,
                          .fadeOut = 0.3,
                          .loadingScreen = true,
                          .loadingPicture = d.animation_loading(),
                          // The game music plays on into the level selection (after the sad
                          // finish too); back and the dance stop it themselves.
                          .stops = shared::media::kAll & ~shared::media::kMusic};
    setup.selection = shared::game::LevelSelection::Setup::usual(d);
    makeFlow(std::move(setup), GameFlow::Game{.selector = [this] { return makeSelector(); },
                                              .picked = [this](int) { commonData().audio_sfx_button()->play(); },
                                              .play = [this](int level) { return play(level); }});
}

void Game::loadSelection()
{
    setTouchListener(static_cast<Node*>(this));  // The scene hears the touches on hats and friends.
    // The selection's own pictures and every sound (so that a sound file lost or cut short is named
    // at once); the game's other pictures load behind the loading screen, as a level starts.
    _data->atlas_level()->loadResources();
    _data->loadResources(false, true, false, true);
}

TheGame* Game::playing() const
{
    return staged<TheGame>();
}

// Coming back from a level with the music still playing lets it run on without a jump; volume and
// start are set only when it is silent.
GameFlow::Selector Game::makeSelector()
{
    auto music = _data->audio_music_sortinghats_game();
    if (!music->playing()) {
        music->setVolume(kMusicVolume);
        music->play(-1);
    }
    auto selector = _data->layout_selectorlevel();
    for (const auto& node : selector->getNodesByClass<velbric::ui::AnimationNode>()) {
        base::cast<velbric::ui::AnimationNode>(node)->play(-1);  // The friends breathe while they wait.
    }
    return _flow->selectorOf(commonData(), selector,
                             {GameData::TAG_BUTTON_1, GameData::TAG_BUTTON_2, GameData::TAG_BUTTON_3}, this);
}

std::unique_ptr<shared::game::Level> Game::play(int level)
{
    // The level is created with this layout before the layout joins the scene. The buttons of both
    // the layout and the round screen report to this scene, so onActionEvent is the single entry
    // for presses.
    auto layout = commonData().layout_all();
    layout->setButtonsListener(this);
    auto game = std::make_unique<TheGame>(*this, level, layout);
    addNode(layout);  // Above the round screen.
    for (auto& button : game->screen().getNodesByClass<velbric::ui::Button>()) {
        base::cast<velbric::ui::Button>(button)->setActionListener(this);
    }
    // Starts transparent and fades in over half a second, which also undoes an alpha of 0 left by
    // the fade in back().
    setAlpha(0);
    tween::to(this, 0.5, {.alpha = 1});
    return game;
}

void Game::step(double seconds)
{
    if (auto* game = playing()) {
        game->update(seconds);
    }
}

void Game::back()
{
    TheGame* game = playing();
    // Once the level has been left, a further call during the one-second fade does nothing, so the
    // flow is told to go back only once.
    if (game == nullptr || game->left()) {
        return;
    }
    // The flow's own stop mask leaves music out, so it has to be stopped here.
    _data->audio_music_sortinghats_game()->stop();
    game->leave();
    tween::to(this, kBackFade, {.alpha = 0}).onComplete(this, [this] { _flow->back(); });
}

// The order of the tests decides who gets a press. Home works with or without a level; skip and
// help need one. Other tags go to the level if there is one, otherwise to the flow, which is how
// the level buttons of the selection screen are handled.
void Game::onActionEvent(const velbric::ui::ActionEvent& event)
{
    auto* button = event.button();
    const std::string& tag = button->tag();
    TheGame* game = playing();
    if (tag == "common_home") {
        _flow->home();
    } else if (tag == "common_back") {
        button->setTouchable(false);
        back();
    } else if (tag == "common_skip" && game != nullptr) {
        button->setTouchable(false);
        game->pushSkip();
    } else if (tag == "common_help" && game != nullptr) {
        game->puhsHelp();
    } else if (game != nullptr) {
        game->pressed(tag);
    } else {
        _flow->press(*button);
    }
}

void Game::onTouchEvent(velbric::core::TouchEvent& event)
{
    if (auto* game = playing()) {
        game->touch(event);
    }
}

}  // namespace units::unit13::game
