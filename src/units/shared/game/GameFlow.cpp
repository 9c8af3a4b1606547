/*
 * Runs one state machine from the choice of a level through play and back to the choice. The state
 * decides which calls count: a pick needs Selecting, a finished load needs Leaving and a back
 * needs Playing, so late touches and callbacks fall through. Waits go on the game's delays, and
 * the fades that lead to a next step call it on completion. A return, a restart and a close share
 * one teardown, dropLevel, which cancels the delays and empties the scene, so whatever should
 * outlast it has to be set up afterwards.
 */
#include "units/shared/game/GameFlow.h"

#include <algorithm>
#include <string>

#include "base/Error.h"
#include "kidora/Kidora.h"
#include "tween/Juggler.h"
#include "units/shared/UnitScene.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/SoundsAside.h"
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

base::Ref<velbric::ui::Button> GameFlow::Selector::levelButton(const NodeGroup& layout, std::string_view tag)
{
    auto button = layout.byTag<velbric::ui::Button>(tag);
    if (!button) {
        throw base::Error("GameFlow.Selector.tagged()", "No level button",
                          std::string(tag) + " in " + layout.toString());
    }
    return button;
}

void GameFlow::loadSelection(std::initializer_list<base::Ref<velbric::assets::TextureAtlas>> atlases) const
{
    for (const auto& atlas : atlases) {
        atlas->loadResources();
    }
    for (const auto& line : _setup.selection.lines()) {
        line->loadResources();
    }
    for (const auto& line : _setup.pickLines) {
        if (line) {
            line->loadResources();
        }
    }
}

bool GameFlow::ready() const
{
    return selecting() && _selection && _selection->ready();
}

void GameFlow::showSelection()
{
    _state = State::Selecting;
    // Without fresh prompts, the rotation and place carry over, so the new selection goes on where
    // the last one stopped.
    if (_setup.freshPrompts) {
        _prompts.reset();
        _place = {};
    }
    auto selector = _game.selector();
    _selector = std::move(selector.layout);
    _levels = std::move(selector.levels);
    auto home = std::move(selector.home);
    _above = std::move(selector.above);
    _selector->setAlpha(0);
    _scene.addNode(_selector);
    const double fadeIn = !_shown && _setup.entryFadeIn ? *_setup.entryFadeIn : _setup.fadeIn;
    _shown = true;
    tween::to(_selector, fadeIn, {.alpha = 1}).ease(_setup.fadeEase);
    if (_above) {
        // Above the layout, not among its buttons, which sleep until the invitation has been said.
        _above->setAlpha(0);
        _scene.addNode(_above);
        tween::to(_above, fadeIn, {.alpha = 1}).ease(_setup.fadeEase);
    }
    _selection = base::make<LevelSelection>(*_selector, _levels, _delays, _prompts, _setup.selection);
    _selection->keepPlace(_place);
    _selection->setHome(std::move(home));
    _selection->start();
    decodeLinesAside(_setup.pickLines);  // Whichever is picked, its line starts within the frame.
}

bool GameFlow::press(const velbric::core::Node& button)
{
    const auto found = std::ranges::find_if(_levels, [&](const auto& level) { return level.get() == &button; });
    if (found == _levels.end()) {
        return false;
    }
    // The index counts from 0 and levels from the setup's first: with first 1, the third button
    // picks level 3. The press counts as taken even if pick then ignores it.
    pick(static_cast<int>(found - _levels.begin()) + _setup.selection.first);
    return true;
}

void GameFlow::pick(int level)
{
    if (!ready()) {
        return;
    }
    // Leaving makes ready false, so a second tap during the wait or the fade is ignored.
    _state = State::Leaving;
    _choice = level;
    _selection->stop();  // First, so that it keeps where its prompts stand.
    // Has to come before the pick wait is scheduled below, which it would cancel too.
    _delays.cancelAll();
    stopMedia(_setup.pickStops);
    // With first 1, level 3 plays the line at index 2; a level beyond the list has no line.
    const int line = level - _setup.selection.first;
    if (line >= 0 && static_cast<std::size_t>(line) < _setup.pickLines.size()) {
        _setup.pickLines[static_cast<std::size_t>(line)]->play();
    }
    if (_game.picked) {
        _game.picked(level);
    }
    for (auto& node : _selector->getNodesByClass<velbric::ui::Button>()) {
        node->setTouchable(false);
    }
    // What stands above may be a group of buttons or a single node; a group has its buttons turned
    // off one by one.
    if (auto* above = dynamic_cast<NodeGroup*>(_above.get())) {
        for (auto& node : above->getNodesByClass<velbric::ui::Button>()) {
            node->setTouchable(false);
        }
    } else if (_above) {
        _above->setTouchable(false);
    }
    if (_setup.sceneAtPick && openSceneOf(level)) {
        return;
    }
    if (_setup.loadAtPick && loadsLevel() && kidora::Kidora::instance() != nullptr) {
        _loadingAtPick = true;  // The selection goes when the level has loaded.
        load();
        return;
    }
    // Only the layout's fade carries the completion: both fades last equally long, and
    // leaveSelection must run once.
    _delays.after(_setup.pickWait, [this] {
        if (_above) {
            tween::to(_above, _setup.fadeOut, {.alpha = 0}).ease(_setup.fadeEase);
        }
        tween::to(_selector, _setup.fadeOut, {.alpha = 0}).ease(_setup.fadeEase).onComplete(&_scene, [this] {
            leaveSelection();
        });
    });
}

void GameFlow::leaveSelection()
{
    removeSelection();
    if (openSceneOf(_choice)) {
        return;
    }
    // With no Kidora instance there is nothing to load through, so the level starts directly.
    if (loadsLevel() && kidora::Kidora::instance() != nullptr) {
        load();
        return;
    }
    start();
}

// True tells the caller to stop: either the scene is leaving or the selection has been put back.
// False goes on to play the level here.
bool GameFlow::openSceneOf(int level)
{
    if (!_game.sceneOf) {
        return false;
    }
    switch (_scene.open("level " + std::to_string(level), [&] { return _game.sceneOf(level); })) {
        case UnitScene::Opened::Leaves:
            _state = State::Home;  // The scene goes: nothing more of the flow answers.
            return true;
        case UnitScene::Opened::CannotBeRead:
            // The child is back on the choice, as it was before the tap.
            if (_selector) {
                // Only a pick with sceneAtPick still has its selection here; after the fade out it
                // is already gone.
                removeSelection();
            }
            showSelection();
            return true;
        case UnitScene::Opened::NothingToOpen:
            break;
    }
    return false;
}

void GameFlow::removeSelection()
{
    if (auto above = std::move(_above)) {
        above->removeFromParent(true);
    }
    _selector->removeFromParent(true);
    _selector = nullptr;
    _levels.clear();
    _selection = nullptr;
}

bool GameFlow::loadsLevel() const
{
    // With loadOnce, the loading screen is used until one load has finished, then skipped.
    return _setup.loadingScreen && !(_setup.loadOnce && _loaded);
}

void GameFlow::load()
{
    // The scene's onLoadComplete calls loaded.
    kidora::Kidora::instance()->loadResourcesAsynchronously(*_data, _setup.loadingPicture, _setup.loadingFade,
                                                            _setup.loadsLater.empty() ? nullptr : &_setup.loadsLater,
                                                            true);
}

void GameFlow::loaded()
{
    if (_state != State::Leaving) {
        return;
    }
    if (_loadingAtPick) {
        _loadingAtPick = false;
        removeSelection();
    } else if (_selector) {
        return;  // Still fading out: no load was asked for.
    }
    _loaded = true;
    start();
}

void GameFlow::start()
{
    // Set before play runs, so playing is already true inside it, while the new level can be found
    // only once play has returned, from begin on.
    _state = State::Playing;
    _level = _game.play(_choice);
    if (_game.begin) {
        _game.begin(_choice);
    }
}

void GameFlow::end(EndScreen& screen, double delay)
{
    // The screen is captured by reference, so it must outlive both waits. Dropping the level
    // cancels them.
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
    if (_state != State::Playing) {
        return;  // From the selection there is only home; on the way out, nothing.
    }
    if (_setup.backFade > 0) {
        // A second back during the fade finds Returning and does nothing; the level stays alive
        // until reshow drops it.
        _state = State::Returning;
        if (_level) {
            _level->leaving();
        }
        if (_game.cover) {
            auto cover = _game.cover();
            cover->setAlpha(0);
            _scene.addNode(cover);
            tween::to(cover, _setup.backFade, {.alpha = 1}).onComplete(&_scene, [this] { reshow(); });
        } else {
            tween::to(&_scene, _setup.backFade, {.alpha = 0}).onComplete(&_scene, [this] { reshow(); });
        }
        return;
    }
    reshow();
}

void GameFlow::reshow()
{
    if (_game.returnTo) {
        _state = State::Home;  // The scene goes: nothing more of the flow answers.
        dropLevel();
        _scene.setAlpha(0);  // Still faded out as the next scene comes.
        _game.returnTo();
        return;
    }
    dropLevel();
    if (_setup.reloadSelection) {
        reloadSelection();
    }
    showSelection();
}

void GameFlow::reloadSelection()
{
    // The data is held weakly and may have gone; the selection's load runs either way.
    if (auto* data = _data.peek()) {
        // All but what plays on across the way back (the music that `stops` leaves playing): an
        // unloaded sound stops, and the selection's load would start it again from its beginning.
        data->unloadResources(velbric::core::SceneData::Keep::PlayingSounds);
    }
    if (_game.loadSelection) {
        _game.loadSelection();
    }
}

void GameFlow::home()
{
    if (!selecting() || !_scene.mayLeave()) {
        return;  // A leave that cannot happen now readies nothing: the selection stays as it was.
    }
    _state = State::Home;  // A second home or a level button on the way out does nothing.
    _delays.cancelAll();
    if (_setup.homeFade <= 0) {
        // This path does not call close, so the prompts are stopped here while the selection stays
        // on screen.
        _selection->stop();
        if (_game.leave) {
            _game.leave();
        } else {
            _scene.leaveToMenu();
        }
        return;  // The scene's going closes the flow.
    }
    tween::to(&_scene, _setup.homeFade, {.alpha = 0}).onComplete(&_scene, [this] {
        // Closing sets Idle, so the close that follows when the scene is disposed returns at once.
        close();
        if (_game.leave) {
            _game.leave();
        } else {
            _scene.leaveToMenu();
        }
    });
}

void GameFlow::restart(std::unique_ptr<Level> level)
{
    if (_state != State::Playing) {
        return;
    }
    // The new level is built before this call, so it must not yet have delays or nodes on the
    // scene: dropLevel would cancel and remove them with the old one's.
    dropLevel();
    _level = std::move(level);
}

void GameFlow::dropLevel()
{
    // First, so that no delayed call reaches a level that is gone.
    _delays.cancelAll();
    stopMedia(_setup.stops);
    _level = nullptr;
    _selection = nullptr;
    _selector = nullptr;
    _above = nullptr;
    _levels.clear();
    // After the level's destructor, which still finds its nodes on the scene.
    _scene.removeNodes(true);
    _scene.setAlpha(1);
}

void GameFlow::close()
{
    if (_state == State::Idle) {
        return;
    }
    dropLevel();
    _loadingAtPick = false;
    _state = State::Idle;
}

}  // namespace units::shared::game
