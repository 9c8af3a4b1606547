/*
 * Runs one visit to the town: the ground is read on a worker while the loading screen is up, then
 * moved into a map that this scene steps each frame until the player leaves. The worker's result
 * is taken once, in `onLoaded`; from then on a set `_map` is what lets the welcome and the steps
 * run.
 */
#include "units/unit0/exploration/Exploration.h"

#include "platform/WorkerPool.h"
#include "units/shared/UnitScene.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"

namespace units::unit0::exploration {

namespace {

constexpr double kMusicFadeIn = 1;

base::Ref<ExplorationData> readData()
{
    return base::make<ExplorationData>();
}

}  // namespace

Exploration::Exploration() : unit0::KidoraScene(readData(), false, ONREMOVE_STOP_DISPOSE)
{
    _data = base::cast<ExplorationData>(base::Ref<velbric::core::SceneData>(sceneData()));
    setLeavingStops(shared::media::kAll);
    loadBehind(nullptr, {.kitFirst = true});  // The arrival fade waits for the loading screen.
}

void Exploration::beforeLoading()
{
    // The names are taken from the bindings here, so the worker is handed plain strings only.
    _ground = platform::WorkerPool::shared().run(
        [files = ExplorationMap::groundFiles(*_data)] { return ExplorationMap::readGround(files); });
}

void Exploration::onLoaded()
{
    // An invalid future means no read was begun, so the files are read here; otherwise `get` waits
    // for the worker if it is still busy.
    ExplorationMap::Ground ground =
        _ground.valid() ? _ground.get() : ExplorationMap::readGround(ExplorationMap::groundFiles(*_data));
    _map = base::make<ExplorationMap>(base::Ref<common::CommonData>(&commonData()), _data, std::move(ground));
    addNode(_map);
    auto corner = base::make<velbric::core::NodeGroup>();
    addNode(corner);
    corner->addNode(commonData().layout_home());
    setButtonsListener(this);
    _data->audio_music_activity()->play(-1, true, kMusicFadeIn);
}

void Exploration::onFadedIn()
{
    if (_map) {
        _map->intro();
    }
}

void Exploration::update(double elapsed)
{
    if (_map) {
        // Held through the step, so that the map outlives it even if `_map` is cleared meanwhile.
        base::Ref<ExplorationMap> keep = _map;
        keep->update(elapsed);
    }
}

void Exploration::onActionEvent(const velbric::ui::ActionEvent& event)
{
    if (event.node() == nullptr || event.node()->tag() != common::CommonData::TAG_COMMON_HOME) {
        return;
    }
    leaveToMenu();
}

void Exploration::beforeLeaving()
{
    // The map is stepped no more; everything it and its cut-scenes have pending stops with it.
    _map = nullptr;
    shared::stopMedia(shared::media::kAnimators | shared::media::kAnimations);
}

void Exploration::onDispose()
{
    _ground = {};
    _map = nullptr;
    unit0::KidoraScene::onDispose();
}

}  // namespace units::unit0::exploration
