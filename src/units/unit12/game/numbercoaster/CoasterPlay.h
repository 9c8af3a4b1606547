#pragma once

#include <cstdint>
#include <functional>

#include "base/Ref.h"
#include "units/shared/common/CommonLayout.h"
#include "units/shared/common/Script.h"
#include "units/unit12/common/CommonData.h"
#include "units/unit12/game/numbercoaster/NumberCoasterData.h"
#include "units/unit12/game/numbercoaster/Platform.h"
#include "units/unit12/game/numbercoaster/RoundsData.h"
#include "velbric/core/TouchEvent.h"

namespace units::unit12::game::numbercoaster {

class Wagons;

/// The coaster's game screen, the same in the activity and on the board: the game layout, the
/// train (`Wagons`), the station (`Platform`), the question sets (`RoundsData`), the common
/// buttons and the timelines of the tutorial, the help and the idle prompts. The scene that owns
/// it runs the flow of questions: `Wagons` reports each checked answer to it through
/// `startRound(1)` (right) or `startRound(0)` (wrong). Owned by that scene.
class CoasterPlay : public base::Object {
public:
    using StartRound = std::function<void(int status)>;

    /// Builds the screen on `scene`, beneath what the scene shows; `board` for the board game's
    /// challenge. The scene listens to the common buttons.
    CoasterPlay(velbric::core::NodeGroup& scene, NumberCoasterData& data, unit12::common::CommonData& common,
                bool board, StartRound startRound);
    ~CoasterPlay() override;

    [[nodiscard]] bool board() const { return _board; }
    [[nodiscard]] velbric::core::NodeGroup& scene() const { return *_scene; }
    [[nodiscard]] NumberCoasterData& data() const { return *_data; }
    [[nodiscard]] unit12::common::CommonData& common() const { return *_common; }
    void startRound(int status) { _startRound(status); }

    /// The common buttons while the child plays: back and help in the activity, help on the board.
    [[nodiscard]] std::int32_t playMode() const;
    /// The common buttons when the screen is built or a tutorial skipped: back only, or none.
    [[nodiscard]] std::int32_t restMode() const;
    /// Holds the game for a tutorial: the layout untouchable, only `skipMode` shown, the game
    /// paused, and an empty `tutorial` for the next `Wagons::init` to fill and play.
    void holdForTutorial(std::int32_t skipMode);
    /// What a tutorial's end or skip gives back: the layout touchable, the game running.
    void releaseTutorial();

    /// The help button: the hand shows what to do for the question type.
    void showHelp();
    /// A skip button: the tutorial goes, the game runs.
    void skipTutorial();
    /// A touch that begins anywhere on the screen: it puts the help away and restarts the idle
    /// prompts, unless `blocked`.
    void touchBegan();
    /// Stops and drops every timeline of the screen, before the scene clears it.
    void stopAll();

    base::Ref<numbercoasterdata_layouts::layout_S_game> layout;
    base::Ref<shared::common::CommonLayout> commonLayout;
    base::Ref<Platform> platform;
    base::Ref<Wagons> wagons;
    RoundsData roundsData;

    int level = 1;
    int questionType = 1;
    int questionLevel = 1;
    int rounds = 0;
    bool gamePaused = false;
    bool blocked = false;
    base::Ref<shared::common::Script> tutorial;
    base::Ref<shared::common::Script> help;
    base::Ref<shared::common::Script> idle;

protected:
    void onDispose() override;

private:
    velbric::core::NodeGroup* _scene;
    NumberCoasterData* _data;
    unit12::common::CommonData* _common;
    bool _board;
    StartRound _startRound;
};

}  // namespace units::unit12::game::numbercoaster
