#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "units/shared/Drag.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/FlowGame.h"
#include "units/shared/game/IdleLadder.h"
#include "units/unit8/KidoraScene.h"
#include "units/unit8/common/Kit.h"
#include "units/unit8/game/Building.h"
#include "units/unit8/game/Floor.h"
#include "units/unit8/game/GameData.h"
#include "units/unit8/game/RoundsData.h"
#include "units/unit8/game/Tutorial.h"
#include "velbric/assets/AudioListener.h"
#include "velbric/assets/SequenceEvent.h"
#include "velbric/ui/ActionListener.h"

namespace velbric::assets {
class Audio;
}

namespace units::unit8::game {

/// Unit 8's sorting building. Three friends walk into a tall building and the view climbs to its
/// top floor; on each of six floors the child swaps the shapes of nine windows by dragging until
/// each row holds three of the kind of the shape beside it. Then the friends cheer in the windows,
/// balloons rise, the child pops the shapes, the windows close and the view goes a floor down.
/// At the street five friends dance under fireworks and the level selection comes back. Level 1
/// is the daytime building, 2 the evening one, 3 the night one. The games started from the first
/// two selections of a run open with a tutorial; 10 s without a touch bring a spoken hint with
/// the hand, and help repeats an instruction.
///
/// The scene keeps the state of a level in its `Stage`, routes buttons, touches, lines and
/// sequences, and leaves the building (`Building`), the grid (`Floor`) and the help (`Tutorial`)
/// to their parts.
class Game : public shared::game::FlowGame<KidoraScene, GameData>,
             public velbric::ui::ActionListener,
             public velbric::assets::AudioListener,
             public velbric::assets::SequenceListener {
    VELBRIC_NODE(Game, "units.unit8.game::Game")
public:
    static constexpr unsigned NUM_ROUNDS = 6;
    static constexpr unsigned NUM_CELLS = 9;
    static constexpr unsigned TUTORIAL_NONE = 0;
    static constexpr unsigned TUTORIAL_1 = 1;
    static constexpr unsigned TUTORIAL_2 = 2;
    static constexpr unsigned TUTORIAL_3 = 3;
    /// The height of a storey, one screen.
    static constexpr double kStorey = 768;
    /// Seconds without a touch of the grid before a hint.
    static constexpr double kIdleSeconds = 10;
    static constexpr double kMusicVolume = 0.3;

    Game();

    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onAudioEvent(const velbric::assets::AudioEvent& event) override;
    void onSequenceEvent(const velbric::assets::SequenceEvent& event) override;

    /// One level's game, from its start to its end: the layout, the common buttons, the floor's
    /// waits (all cancelled at each change of floor), and the counts of the floor and the level.
    struct Stage : shared::game::Level {
        explicit Stage(Game& game);
        ~Stage() override;
        unsigned level = 1;
        unsigned round = 1;
        unsigned tutorial = TUTORIAL_NONE;
        std::vector<RoundsData::Entry> dataRoundsArray;
        unsigned rowsCompleted = 0;
        bool splashMode = false;
        std::array<unsigned, 3> splashRows{};
        unsigned cellsPopping = 0;
        unsigned numCharactersInside = 0;
        unsigned numCharactersOutside = 0;
        unsigned poppingTimeout = 7;
        /// The grid is dealt and its rows not all sorted: the idle hint has something to show.
        bool sorting = false;
        base::Ref<layout_S_game> nodeGame;
        base::Ref<common::CommonLayout> commonLayout;
        base::Ref<common::Script> tutorialScript;
        shared::game::Delays timers;
        shared::game::Delays::Id poppingTimer = 0;
        /// The pulse of the tutorial's glow, held while it runs.
        base::Ref<base::Object> glow;
    };

    // What the game stands at, for its parts and its tests.
    [[nodiscard]] Building& building() { return _building; }
    [[nodiscard]] Floor& floor() { return _floor; }
    [[nodiscard]] Tutorial& tutorial() { return _tutorial; }
    [[nodiscard]] shared::game::IdleLadder& idle() { return _idle; }
    [[nodiscard]] shared::Drag& drag() { return _drag; }
    /// Level-selection showings in this run of the application.
    [[nodiscard]] static unsigned numStarts();

    /// Sets the tutorial mode: 0 starts the game itself, 1 the tutorial, 2 and 3 its later steps.
    void setTutorial(unsigned mode);
    /// The next floor: with `inc` one down, else the first (at the tutorial's end).
    void upRound(bool inc = true);
    /// Stops every line of the voice.
    static void stopVoices();
    /// Plays `line` with the game as its listener.
    void say(const base::Ref<velbric::assets::Audio>& line);
    /// The line that names a shape of `kind`.
    [[nodiscard]] base::Ref<velbric::assets::Audio> nameOf(std::string_view kind) const;
    /// The grid and the common buttons take touches, or not.
    void blockAll(bool block);

protected:
    void loadSelection() override;
    void step(double seconds) override;

private:
    static base::Ref<GameData> readData();
    void loadSelectionAssets();
    shared::game::GameFlow::Selector makeSelector();
    std::unique_ptr<shared::game::Level> startGame(int level);
    void createRoundsData(Stage& stage);

    Building _building{*this};
    Floor _floor{*this};
    Tutorial _tutorial{*this};
    shared::game::IdleLadder _idle;
    shared::Drag _drag{*this, *this};
};

}  // namespace units::unit8::game
