#pragma once

#include <memory>

#include "base/Ref.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/FlowGame.h"
#include "units/shared/game/LineEnds.h"
#include "units/shared/game/ShuffleBag.h"
#include "units/unit10/KidoraScene.h"
#include "units/unit10/common/Kit.h"
#include "units/unit10/game/GameData.h"
#include "units/unit10/game/GameEnd.h"
#include "units/unit10/game/Grua.h"
#include "units/unit10/game/Host.h"
#include "units/unit10/game/Level_1.h"
#include "units/unit10/game/Level_2.h"
#include "units/unit10/game/Water.h"
#include "velbric/ui/ActionListener.h"

namespace units::unit10::game {

using gamedata_layouts::layout_S_game;

/// Unit 10's crane game. Boats sail into the harbour with a row of boxes that begins a pattern;
/// the child taps the platforms so that Mippo's crane brings the boxes that finish it, then
/// checks the row with the button on the cabin. Three levels of nine boats: levels 1 and 3 finish
/// rows of three kinds of box (level 3 with more gaps at once), level 2 builds stairs of stacks.
/// The first two starts of levels 1 and 3 in a run open with a tutorial in which the hand loads a
/// boat, and the first two starts of level 2 one in which it builds a step of the stairs. After
/// the ninth boat a last boat brings a parade, and the level selection comes back.
///
/// The scene keeps one level start in its `Stage` and routes the buttons to it; the crane, the
/// level's rounds, the tutorial and the end are parts of their own.
class Game : public shared::game::FlowGame<KidoraScene, GameData>, public velbric::ui::ActionListener {
    VELBRIC_NODE(Game, "units.unit10.game::Game")
public:
    static constexpr double kMusicVolume = 0.6;
    static constexpr double kFiestaVolume = 0.5;
    /// Starts of a level group in a run that open with its tutorial.
    static constexpr unsigned kTutorialStarts = 2;

    Game();

    /// One level start: its screen, its crane, its level and its waits. Dropped by the flow.
    struct Stage : shared::game::Level, Host {
        Stage(Game& game, int level);
        ~Stage() override;
        void leaving() override;
        void touchableHelp(bool touchable = true) override;
        void showEndGame() override;
        shared::game::Delays& timers() override { return delays; }
        shared::game::LineEnds& lineEnds() override { return *ends; }
        common::CommonLayout& overlay() override { return *commonLayout; }

        Game& game;
        int level;
        shared::game::Delays delays;
        base::Ref<shared::game::LineEnds> ends;
        base::Ref<layout_S_game> nodeGame;
        base::Ref<common::CommonLayout> commonLayout;
        base::Ref<velbric::core::Node> cover;
        std::unique_ptr<Grua> grua;
        std::unique_ptr<Water> water;
        std::unique_ptr<Level_1> rows;    ///< levels 1 and 3, and the tutorial
        std::unique_ptr<Level_2> stacks;  ///< level 2
        std::unique_ptr<GameEnd> end;
        base::Ref<common::Script> tutorial;
        bool ending = false;
    };

    void onActionEvent(const velbric::ui::ActionEvent& event) override;

protected:
    void loadSelection() override;
    void step(double seconds) override;

private:
    static base::Ref<GameData> readData();
    shared::game::GameFlow::Selector makeSelector();
    std::unique_ptr<Stage> makeStage(int level, bool tutorial);
    void buildStage(Stage& stage, bool tutorial);
    void runTutorial(Stage& stage);
    void runStairsTutorial(Stage& stage);
    void startLevelProper();
    /// A tap on a platform, a slot or the check button of the level in play.
    void play(Stage& stage, const std::string& tag, const std::string& parent);

    shared::game::ShuffleBag _captains{3};
    shared::game::ShuffleBag _kinds{3};
};

}  // namespace units::unit10::game
