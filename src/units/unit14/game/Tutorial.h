#pragma once

#include "units/shared/game/Delays.h"
#include "units/unit14/common/Kit.h"

namespace units::unit14::game {

class Game;
class GameData;

/// The delivery's tutorial, on the first two games of a run: the hand drives the first two
/// sections with the slider while the voice explains, the child drives the third (the hand does
/// after 8 s without a touch), and at the fork the voice explains the signs and, if the child
/// waits, the hand taps the right one. A closing hint then points at the help button and the game
/// proper begins. Made with each game of a level and dropped with it; its timelines run on the
/// game's tutorial script.
class Tutorial {
public:
    /// Seconds without a touch before the hand drives again, and before it chooses at the fork.
    static constexpr double kAutoDrive = 8;
    static constexpr double kAutoChoice = 10;

    Tutorial(Game& game, GameData& data, common::Script& script);
    ~Tutorial();
    Tutorial(const Tutorial&) = delete;
    Tutorial& operator=(const Tutorial&) = delete;

    /// The opening timeline: two demonstrations, then the slider is the child's.
    void start();
    /// Cuts whatever runs: the timeline, the hand's drag and the automatic demonstration.
    void stop();
    /// A touch on the slider or a sign: the hand and the voice give way.
    void touched();
    /// Arms the automatic demonstration (after a demonstration that hands over, or a short swipe).
    void armAuto();
    /// The van has reached the fork: the two lines, then the automatic choice if the child waits.
    void atFork();
    /// The closing hint at the help button; the game proper starts at its end.
    void hideTutorial();

    [[nodiscard]] bool autoArmed() const;

private:
    void moveHandWithSlide(bool userInteraction);
    void stopHandWithSlide(bool userInteraction);
    void moveAutoHandWithSlide();
    void selectAutoRoad();
    void showLastStepTutorial();
    void cancelAuto();

    Game& _game;
    GameData& _data;
    common::Script& _script;
    shared::game::Delays::Id _auto = 0;  ///< the automatic demonstration or choice
};

}  // namespace units::unit14::game
