#include "units/unit1/activity/mipposays/TrophySceneMippoSays.h"

#include <algorithm>

#include "units/shared/boardgame/BoardData.h"
#include "units/shared/boardgame/TrophyScene.h"
#include "units/unit1/activity/Activity.h"
#include "units/unit1/game/BoardRow.h"

namespace units::unit1::activity::mipposays {

// The board game's bindings hold the trophy screen that its challenges show; this screen shows
// it from them, and leaves them with it.
TrophySceneMippoSays::TrophySceneMippoSays(int trophies)
    : units::unit1::KidoraScene(game::kBoardRow.makeData()), _trophies(std::clamp(trophies, 0, 2))
{
    _board = base::Ref<velbric::core::SceneData>(sceneData());
    setLeavingStops(shared::media::kAll);
}

void TrophySceneMippoSays::onAddedToStage()
{
    _board->loadResources(false, false, false, true);
    using shared::boardgame::TrophyScene;
    addNode(base::make<TrophyScene>(TrophyScene::art(shared::boardgame::BoardData(*_board), game::kBoardRow), kColor,
                                    _trophies,
                                    [this] { openOrMenu("activity", [] { return base::make<Activity>(); }); }));
    KidoraScene::onAddedToStage();
}

void TrophySceneMippoSays::onDispose()
{
    _board = nullptr;
    KidoraScene::onDispose();
}

}  // namespace units::unit1::activity::mipposays
