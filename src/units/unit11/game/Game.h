#pragma once

#include <memory>
#include <optional>

#include "base/Ref.h"
#include "units/shared/LoadingPicture.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/Emitters.h"
#include "units/shared/game/FlowGame.h"
#include "units/shared/game/GameFlow.h"
#include "units/shared/game/ShuffleBag.h"
#include "units/shared/game/VoiceRotation.h"
#include "units/unit11/KidoraScene.h"
#include "units/unit11/common/Kit.h"
#include "units/unit11/game/GameData.h"
#include "units/unit11/game/PropertiesGame.h"
#include "velbric/assets/SequenceEvent.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/ActionListener.h"

namespace units::unit11::game {

class Track;
class Streak;

/// Unit 11's jump game. Mippo runs along a floor that scrolls to the left; groups of one to three
/// crate stacks come towards him, and the child taps their total on a row of number buttons
/// before he reaches them. A right number makes him jump the group, a wrong or missing one stops
/// him and he walks past it. Eight groups a level; the level's error limit ends it in a game over,
/// and the eighth group in the payoff: a crate to open, one of five toys and its film. The first
/// two level starts of a run open with a tutorial in which the hand taps.
///
/// The scene owns its bindings, tunables, prize bag and line rotations; each level's screen and
/// parts (the track, the streak, the tutorial, the payoff) belong to the level's `Play`, which
/// the flow drops at the level's end. The scene listens to the buttons, the number buttons, the
/// payoff's crates and Mippo's sequence, and hands the play's events to the track.
class Game : public shared::game::FlowGame<KidoraScene, GameData>,
             public velbric::ui::ActionListener,
             public velbric::assets::SequenceListener {
    VELBRIC_NODE(Game, "units.unit11.game::Game")
public:
    static constexpr unsigned TUTORIAL_NONE = 0;
    static constexpr unsigned TUTORIAL_1 = 1;
    static constexpr unsigned TUTORIAL_2 = 2;
    /// Seconds from the error that ends a level to the level selection.
    static constexpr double kGameOverSeconds = 4.5;

    Game();

    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onSequenceEvent(const velbric::assets::SequenceEvent& event) override;

    // What the parts and the tests read.
    [[nodiscard]] unsigned level() const { return _level; }
    [[nodiscard]] unsigned tutorial() const { return _tutorial; }
    [[nodiscard]] const PropertiesGame& properties() const { return _properties; }
    [[nodiscard]] bool playing() const { return staged<Play>() != nullptr && staged<Play>()->screen != nullptr; }
    /// The level's screen; throws between levels.
    [[nodiscard]] gamedata_layouts::layout_S_game& screen() const { return *stage<Play>().screen; }
    [[nodiscard]] Track& track() const;
    [[nodiscard]] Streak& streak() const;
    [[nodiscard]] common::CommonLayout& commonLayout() const { return *_commonLayout; }
    /// The payoff while it shows; none otherwise.
    [[nodiscard]] gamedata_layouts::layout_S_payoff* payoff() const
    {
        return staged<Play>() != nullptr ? staged<Play>()->payoff.get() : nullptr;
    }
    /// The prize of the last crate opened (0 balloon to 4 pogo stick), -1 before any.
    [[nodiscard]] int lastPrize() const { return _lastPrize; }
    [[nodiscard]] bool gameOver() const { return staged<Play>() != nullptr && staged<Play>()->over; }
    [[nodiscard]] int helps() const { return _numHelps; }
    /// Level starts of this game that began with the tutorial, in this run of the application.
    [[nodiscard]] static unsigned numStarts();

    // What the track calls back.
    /// The level's error limit is reached: the try-again line, the white cover and the picture.
    void showGameOver();
    /// The eighth group has been judged and the run-out is over: the crates of the payoff.
    void showPayOff();
    /// The next of two alternative lines, alternating from a random first.
    int nextLine(shared::game::VoiceRotation& rotation) { return rotation.next(2); }
    shared::game::VoiceRotation& idleLines() { return _idleLines; }
    shared::game::VoiceRotation& easyLines() { return _easyLines; }

private:
    /// One level, from its start to its end.
    struct Play : shared::game::Level {
        base::Ref<velbric::core::NodeGroup> gameContainer;
        base::Ref<gamedata_layouts::layout_S_game> screen;
        base::Ref<common::Script> tutorialScript;
        base::Ref<gamedata_layouts::layout_S_payoff> payoff;
        shared::game::Emitters emitters;  ///< the streak's sparks
        std::unique_ptr<Streak> streak;
        std::unique_ptr<Track> track;
        bool over = false;
        ~Play() override;
    };

    void levelLoaded() override;
    shared::game::GameFlow::Selector makeSelector();
    void startGame();
    void setTutorial(unsigned mode);
    void runTutorial();
    void help();
    void skip();
    void openCrate(velbric::core::Node& crate);
    void showPrize(velbric::core::Node& crate);
    void showPayOffVideo(int prize);
    void step(double seconds) override;
    void endLevel(double seconds);

    PropertiesGame _properties;
    shared::game::ShuffleBag _prizes{5};
    shared::game::VoiceRotation _goLines;
    shared::game::VoiceRotation _idleLines;
    shared::game::VoiceRotation _easyLines;
    base::Ref<common::CommonLayout> _commonLayout;
    std::optional<shared::LoadingPicture> _loadingPicture;
    std::unique_ptr<shared::game::EndScreen> _ending;  ///< the end the flow waits for

    unsigned _level = 1;
    unsigned _tutorial = TUTORIAL_NONE;
    int _numHelps = 0;
    int _lastPrize = -1;
    bool _loaded = false;
};

}  // namespace units::unit11::game
