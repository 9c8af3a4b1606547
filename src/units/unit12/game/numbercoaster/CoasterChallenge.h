#pragma once

#include <array>
#include <string_view>

#include "base/Ref.h"
#include "units/shared/boardgame/BoardChallenge.h"
#include "units/shared/boardgame/BoardRow.h"
#include "units/shared/boardgame/ChallengeClock.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/GameClock.h"
#include "units/unit12/KidoraScene.h"
#include "units/unit12/game/numbercoaster/CoasterPlay.h"
#include "units/unit12/game/numbercoaster/NumberCoasterData.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/ActionListener.h"

namespace units::unit12::game::numbercoaster {

/// The number coaster as a challenge of unit 12's board: on the board's level, one question on
/// the first visit of the board's coaster squares and three on the second, each of a random
/// type, against one clock for the whole challenge. A question allows two tries; a right answer
/// at either counts. The clock stands still while a tutorial or the help holds the game and while
/// the lever is down; each player sees the tutorial of a type once a board game. One right answer
/// gives one trophy, two or more give two; when the time runs out the trophy screen comes 3 s
/// later with what was earned.
class CoasterChallenge : public shared::boardgame::BoardChallenge<unit12::KidoraScene, NumberCoasterData>,
                         public velbric::ui::ActionListener {
    using Base = shared::boardgame::BoardChallenge<unit12::KidoraScene, NumberCoasterData>;

public:
    static constexpr std::string_view kClassName = "units.unit12.game.numbercoaster::CoasterChallenge";
    [[nodiscard]] std::string_view className() const override { return kClassName; }

    /// Seconds and questions by level, for a first and a second visit.
    struct Allowance {
        int firstSeconds;
        int secondSeconds;
    };
    static constexpr std::array kAllowances{
        Allowance{.firstSeconds = 25, .secondSeconds = 65},
        Allowance{.firstSeconds = 20, .secondSeconds = 50},
        Allowance{.firstSeconds = 15, .secondSeconds = 35},
    };
    static constexpr int kSecondVisitQuestions = 3;
    /// From the time running out to the trophy screen.
    static constexpr double kAfterTimeUp = 3;

    CoasterChallenge(base::Ref<kidora::KidoraScene> root, base::Ref<NumberCoasterData> kept, bool firstVisit = true);
    /// The board's maker of the coaster's squares.
    static base::Ref<kidora::KidoraScene> make(const shared::boardgame::ChallengeStart& start);

    [[nodiscard]] CoasterPlay* play() const { return _play.get(); }
    [[nodiscard]] double secondsLeft() const { return _clock.secondsLeft(); }
    [[nodiscard]] int seconds() const { return _seconds; }
    [[nodiscard]] int totalQuestions() const { return _total; }
    [[nodiscard]] int asked() const { return _asked; }
    [[nodiscard]] int answeredRight() const { return _right; }
    [[nodiscard]] bool clockRuns() const { return _gameStarted; }

    /// One answer checked (1 right, 0 wrong), or 2: the first question.
    void startRound(int status = 2);

    void update(double seconds) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;

protected:
    void onAddedToStage() override;
    void onDispose() override;

private:
    void build();
    void endGame();

    bool _firstVisit;
    bool _built = false;
    bool _gameStarted = false;
    int _level = 1;
    int _seconds = 0;
    /// One budget for the whole challenge, which `_face` shows.
    shared::game::GameClock _clock{0};
    int _total = 1;
    int _asked = 0;
    int _right = 0;
    int _numErrors = 0;
    base::Ref<CoasterPlay> _play;
    base::Ref<shared::boardgame::ChallengeClock> _face;
    shared::game::Delays _delays{*this};
};

}  // namespace units::unit12::game::numbercoaster
