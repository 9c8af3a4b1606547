#pragma once

#include <memory>

#include "base/Ref.h"
#include "units/shared/game/IdleLadder.h"
#include "units/unit10/game/BoatLines.h"
#include "units/unit10/game/CabinBoat.h"
#include "units/unit10/game/Container.h"
#include "units/unit10/game/GameData.h"
#include "units/unit10/game/Grua.h"
#include "units/unit10/game/Host.h"
#include "units/unit10/game/Plataform.h"

namespace units::unit10::game {

/// What the crane game's levels share: a boat whose cabin checks it, the crane, the idle prompts
/// (7 s to the first, 15 s to each later one, from the end of each line waited for) and the help
/// button's three steps of growing strength, which each level shows in its own way. A full boat
/// makes the help button check it instead. Owned, as its level, by the game's stage.
class BoatLevel {
public:
    enum class Help : std::uint8_t { Idle, PushButton };
    static constexpr double kIdleFirst = 7;
    static constexpr double kIdleLater = 15;
    /// From a full boat's wrong check by the help button to the boat opening again.
    static constexpr double kFullRowWait = 2;

    BoatLevel(const BoatLevel&) = delete;
    BoatLevel& operator=(const BoatLevel&) = delete;
    virtual ~BoatLevel() = default;

    /// The help button ("pushButton") or the idle countdown ("idle").
    void help(Help type);
    /// Stops the level's countdown and lines as it is left.
    void stop();

    [[nodiscard]] bool blocked() const { return _blockScene; }
    /// The help step that the next press of the help button gives, 1 to 3.
    [[nodiscard]] int helpStep() const { return _stepForHelp; }
    [[nodiscard]] CabinBoat& cabin() { return *_cabin; }
    [[nodiscard]] shared::game::IdleLadder& idle() { return _idle; }

protected:
    /// `level` (1 to 3) names its lines; with `tutorial` the hand plays it and no prompt comes.
    BoatLevel(Host& host, GameData& data, Grua& grua, int level, bool tutorial);

    /// Plays `line` and reacts to its end.
    void listen(const base::Ref<velbric::assets::Audio>& line);
    /// The boat opens again after a wrong check.
    virtual void resume() = 0;
    /// The outline of what the first place still wanting wants, steady or blinking.
    virtual void hint(bool blink) = 0;
    /// The last help step: the platform that holds what the first place still wanting wants.
    virtual void pointAtPlatform() = 0;
    [[nodiscard]] virtual bool full() const = 0;
    [[nodiscard]] virtual bool rowRight() const = 0;
    /// Takes off what is wrong on the boat, and opens it `wait` seconds later.
    virtual void takeOffWrong(double wait) = 0;
    [[nodiscard]] virtual const base::Object* owner() const = 0;

    Host& _host;
    GameData& _data;
    Grua& _grua;
    shared::game::IdleLadder _idle;
    BoatLines _lines;
    std::unique_ptr<CabinBoat> _cabin;
    bool _tutorial;
    bool _blockScene = true;
    bool _firstPlay = true;
    bool _over = false;
    int _stepForIddle = 1;
    int _stepForHelp = 1;

private:
    void lineEnded(BoatLines::End end);
    void fullRowHelp();
};

}  // namespace units::unit10::game
