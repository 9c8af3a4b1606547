/*
 * Fits the toy factory to the shared game flow: the constructor hands the flow its lines, waits
 * and callbacks, and the flow calls back for the selector, the picked level, the play and the
 * cover. Touches go to the running play or its tally, while buttons are sorted by tag and the rest
 * go to the flow. The play exists only during a level, so whatever uses it first checks play() for
 * null.
 */
#include "units/unit9/game/Game.h"

#include <algorithm>

#include "tween/Juggler.h"
#include "units/shared/UnitScene.h"
#include "units/shared/game/RunRecord.h"
#include "units/unit9/game/TheGame.h"
#include "velbric/Debug.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"

namespace units::unit9::game {

using common::CommonLayout;
using shared::game::GameFlow;
using velbric::core::Node;

namespace {

constexpr double kChooseWait = 7;    // from "choose a level" to the first prompt
constexpr double kAfterLevel1 = 10;  // from "level 1" to the waiting line
constexpr double kAfterWaiting = 7;  // from the waiting line to "level 1" again
constexpr double kPickFade = 0.3;

}  // namespace

// The data is made and loaded in the argument of the base's constructor, because the setup below
// already takes sounds and pictures from it.
Game::Game()
    : FlowGame([] {
          auto data = base::make<GameData>(std::nullopt, false);
          data->load();
          return data;
      }())
{
    auto& d = *_data;
    GameFlow::Setup setup{.pickLines = {d.audio_vo_tf3_level1(), d.audio_vo_tf3_level2(), d.audio_vo_tf3_level3()},
                          .fadeIn = kCurtain,
                          .entryFadeIn = 0.5,
                          .pickWait = 0,
                          .fadeOut = kPickFade,
                          .loadingScreen = true,
                          .loadingPicture = d.animation_loading(),
                          .freshPrompts = true,
                          .reloadSelection = true,
                          .pickStops = shared::media::kVoices | shared::media::kEffects,
                          .backFade = kCurtain};
    // The tally's pictures are read as the level ends (`TheGame::endLevel`) and go after it.
    setup.loadsLater = {d.atlas_tallyboard(), d.font_tally()};
    setup.selection.invitation = d.audio_vo_tf1_wanttohelp();
    setup.selection.chooseLevel = d.audio_vo_tf1_choosealevel();
    setup.selection.prompts = {{.line = d.audio_vo_tf2_chooselevel1(), .level = 1, .wait = kAfterLevel1},
                               {.line = d.audio_vo_tf2_mippodrakkowaiting(), .level = 0, .wait = kAfterWaiting}};
    setup.selection.firstPrompt = kChooseWait;
    setup.selection.stopCountsAsEnd = true;
    makeFlow(std::move(setup),
             GameFlow::Game{.selector = [this] { return makeSelector(); },
                            .picked = [this](int level) { picked(level); },
                            .play =
                                [this](int level) {
                                    // Read each time a play is made, so the tutorial is given only
                                    // while the run's record doesn't yet mark it as shown.
                                    const bool tutorial =
                                        !shared::game::RunRecord::of(9, "toyfactory").tutorialShown[1];
                                    return std::make_unique<TheGame>(*this, level, _tunables, tutorial);
                                },
                            .cover =
                                [this] {
                                    auto curtain = _data->layout_blank();
                                    // The cover is handed over transparent.
                                    curtain->setAlpha(0);
                                    return base::Ref<Node>(curtain);
                                }});
    setLeavingStops(shared::media::kAll);
}

// The panel goes first, while the game that its callback writes to is still whole.
void Game::onDispose()
{
    if (_properties) {
        _properties->dispose();
        _properties = nullptr;
    }
    FlowGame::onDispose();
}

TheGame* Game::play() const
{
    return staged<TheGame>();
}

void Game::loadSelection()
{
    auto& d = *_data;
    d.atlas_levels()->loadResources();
    for (const auto& sound : {d.audio_vo_tf1_wanttohelp(), d.audio_vo_tf1_choosealevel(), d.audio_vo_tf2_chooselevel1(),
                              d.audio_vo_tf2_mippodrakkowaiting(), d.audio_vo_tf3_level1(), d.audio_vo_tf3_level2(),
                              d.audio_vo_tf3_level3(), d.audio_sfx_button()}) {
        sound->loadResources();
    }
}

// Called for each new selector. The music is started only if it isn't already playing, so coming
// back from a level doesn't restart it.
GameFlow::Selector Game::makeSelector()
{
    loadSelection();
    auto music = _data->audio_music_toyfactory();
    if (!music->playing()) {
        music->loadResources();
        music->setVolume(kMusicVolume);
        music->play(-1);
    }
    return _flow->selectorOf(commonData(), _data->layout_selectorlevels(), {"btn_1", "btn_2", "btn_3"}, this);
}

// Takes the level's number, held to 1 to 3, and makes new tunables, so that changes from an
// earlier level don't carry over.
void Game::picked(int level)
{
    _level = std::clamp(level, 1, 3);
    // A fresh set of tunables at every level start; only a debug build's panel changes them.
    if (_properties) {
        _properties->dispose();
    }
    _properties = base::make<PropertiesGame>();
    // Copied out before the panel may be disposed just below; without debug the copy is all that
    // remains.
    _tunables = _properties->tunables();
    if (!velbric::Debug::enabled()) {
        _properties->dispose();
        _properties = nullptr;
    } else {
        // The panel stays in a debug build, and its callback copies the values again into
        // _tunables.
        _properties->show("level" + std::to_string(_level), [this] { _tunables = _properties->tunables(); });
    }
}

// Passes the time on to the play; without one, as during the selection, there is nothing to step.
void Game::step(double seconds)
{
    if (TheGame* p = play()) {
        p->update(seconds);
    }
}

namespace {

/// The curtain that comes down over the end of a level before the selection comes back.
class Curtain : public shared::game::EndScreen {
public:
    Curtain(Game& game, base::Ref<Node> curtain) : _game(game), _curtain(std::move(curtain)) {}
    void show() override
    {
        // Made transparent before it joins the scene, so that it doesn't show at full strength
        // ahead of the tween.
        _curtain->setAlpha(0);
        _game.addNode(_curtain);
        tween::to(_curtain, Game::kCurtain, {.alpha = 1});
    }
    // The same constant as the tween's length, so the end screen lasts just as long as the curtain
    // takes to cover.
    [[nodiscard]] double seconds() const override { return Game::kCurtain; }

private:
    Game& _game;
    base::Ref<Node> _curtain;
};

}  // namespace

// The flow is given only a reference, so the member keeps the curtain alive after this call
// returns.
void Game::backToSelection()
{
    _curtain = std::make_unique<Curtain>(*this, _data->layout_blank());
    _flow->end(*_curtain);
}

void Game::onTouchEvent(velbric::core::TouchEvent& event)
{
    TheGame* p = play();
    if (p == nullptr) {
        return;
    }
    // While the tally is up it takes the touches and the train gets none. Only the press counts;
    // moves and releases are dropped.
    if (p->tally() != nullptr) {
        if (event.touch().isBegan()) {
            p->tally()->touched();
        }
        return;
    }
    p->touch(event);
}

// Each common button works only in its own phase: home during the selection, back during play,
// help when there is a play. Presses outside it do nothing.
void Game::onActionEvent(const velbric::ui::ActionEvent& event)
{
    auto* button = event.button();
    const std::string& tag = button->tag();
    auto& c = commonData();
    TheGame* p = play();
    if (tag == c.tag_common_home()) {
        if (_flow->selecting()) {
            _flow->home();
        }
    } else if (tag == c.tag_common_back()) {
        if (p != nullptr && _flow->playing()) {
            setAlpha(1);
            _flow->back();
        }
    } else if (tag == c.tag_common_help()) {
        if (p != nullptr) {
            p->help();
        }
    } else if (tag == c.tag_common_skip()) {
        // Skip serves two demonstrations, the level's tutorial and the one in the payoff.
        if (p != nullptr && (p->tutorial() || (p->payoff() != nullptr && p->payoff()->demonstrating()))) {
            setAlpha(1);
            // One press is enough; with the button off, a second can't skip again.
            button->setTouchable(false);
            // Silenced before stopTutorial, so that a sound started from there isn't cut off with
            // the old ones.
            shared::stopMedia(shared::media::kVoices | shared::media::kEffects);
            p->stopTutorial();
        }
    } else {
        // Whatever isn't a common button, such as the selector's three level buttons, is the
        // flow's to handle.
        _flow->press(*button);
    }
}

}  // namespace units::unit9::game
