#include "units/shared/game/GameFlow.h"

#include "kidora/Kidora.h"
#include "tween/Juggler.h"
#include "units/shared/UnitScene.h"
#include "units/shared/game/Delays.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/SceneData.h"
#include "velbric/ui/Button.h"

namespace units::shared::game {

using velbric::core::NodeGroup;

GameFlow::GameFlow(UnitScene& scene, velbric::core::SceneData& data, Delays& delays, Setup setup, Game game)
    : _scene(scene), _data(&data), _delays(delays), _setup(std::move(setup)), _game(std::move(game))
{
}

GameFlow::~GameFlow() = default;

bool GameFlow::ready() const
{
    return _selection && _selection->ready();
}

void GameFlow::showSelection()
{
    _selecting = true;
    if (_setup.freshPrompts) {
        _prompts.reset();
    }
    _selector = _game.selector();
    _selector->setAlpha(0);
    _scene.addNode(_selector);
    tween::to(_selector, _setup.fadeIn, {.alpha = 1});
    _selection = base::make<LevelSelection>(*_data, *_selector, _delays, _prompts, _setup.selection);
    _selection->start();
}

void GameFlow::pick(int choice)
{
    if (!_selecting || !ready()) {
        return;
    }
    _selecting = false;
    _choice = choice;
    _delays.cancelAll();
    stopMedia(media::kVoices);
    _selection->stop();
    if (choice >= 1 && static_cast<std::size_t>(choice) <= _setup.pickLines.size()) {
        if (auto line = base::cast<velbric::assets::Audio>(
                _data->getAudioById(_setup.pickLines[static_cast<std::size_t>(choice - 1)]))) {
            line->play();
        }
    }
    if (_game.picked) {
        _game.picked(choice);
    }
    for (auto& node : _selector->getNodesByClass<velbric::ui::Button>()) {
        node->setTouchable(false);
    }
    _delays.after(_setup.pickWait, [this] {
        tween::to(_selector, _setup.fadeOut, {.alpha = 0}).onComplete(&_scene, [this] { leaveSelection(); });
    });
}

void GameFlow::leaveSelection()
{
    _selector->removeFromParent(true);
    _selector = nullptr;
    if (_setup.loadingScreen) {
        if (auto* host = kidora::Kidora::instance()) {
            host->loadResourcesAsynchronously(*_data, _setup.loadingPicture, false);
            return;  // The scene's onLoadComplete calls loaded.
        }
    }
    _game.play(_choice);
}

void GameFlow::loaded()
{
    if (!_selecting && _choice > 0) {
        _game.play(_choice);
    }
}

void GameFlow::end(EndScreen& screen, double delay)
{
    auto show = [this, &screen] {
        screen.show();
        _delays.after(screen.seconds(), [this] { back(); });
    };
    if (delay > 0) {
        _delays.after(delay, show);
    } else {
        show();
    }
}

void GameFlow::back()
{
    _game.clear();
    close();
    showSelection();
}

void GameFlow::home()
{
    if (!_selecting) {
        return;
    }
    _selecting = false;  // The selection is over: a second home or a level button on the way out does nothing.
    _delays.cancelAll();
    tween::to(&_scene, _setup.homeFade, {.alpha = 0}).onComplete(&_scene, [this] {
        _game.clear();
        close();
        if (_game.leave) {
            _game.leave();
        } else {
            _scene.leaveToMenu();
        }
    });
}

void GameFlow::close()
{
    _selection = nullptr;
    _selector = nullptr;
}

}  // namespace units::shared::game
