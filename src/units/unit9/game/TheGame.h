#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "units/shared/Drag.h"
#include "units/shared/game/GameFlow.h"
#include "units/shared/game/IdleLadder.h"
#include "units/shared/game/LineEnds.h"
#include "units/unit9/common/Kit.h"
#include "units/unit9/game/Characteres.h"
#include "units/unit9/game/Levels.h"
#include "units/unit9/game/PlayOff.h"
#include "units/unit9/game/PropertiesGame.h"
#include "units/unit9/game/Semaphores.h"
#include "units/unit9/game/TallyScreen.h"
#include "units/unit9/game/WagonFront.h"

namespace velbric::core {
class TouchEvent;
}

namespace units::unit9::game {

class Game;
class GameData;

/// One level of the toy factory, from the machines' arrival to the tally: the tutorial of the
/// run's first level, the rounds and their groups of drops, the naming of the targets, the idle
/// and help lines, the break before round 3, Okki's crossing, the catches and the score, the
/// curtain and the tally. The flow holds it while the level plays and drops it with its screen.
class TheGame : public shared::game::Level {
public:
    enum class Phase : std::uint8_t {
        Tutorial,  ///< the hand's demonstration and the help hint
        Arriving,  ///< the machines slide in
        Prompt,    ///< the round's line and the targets' names
        Dropping,  ///< the machines run
        Leaving,   ///< the machines slide out
        Break,
        Curtain,
        Tally,
        Payoff,
    };

    TheGame(Game& game, int level, const Tunables& tunables, bool tutorial);
    ~TheGame() override;

    void update(double seconds);
    void help();
    /// The skip button: the tutorial ends where it stands.
    void stopTutorial();
    void leaving() override;
    void touch(velbric::core::TouchEvent& event);

    // Called by the machines.
    void checkPiecesWeagon(const std::string& cart, const std::string& shape, const velbric::core::Node& piece);
    void chekPieceTutoial(const std::string& cart, const std::string& shape, const velbric::core::Node& piece);
    void nextSemaphores();

    // What the tests read.
    [[nodiscard]] int level() const { return _level; }
    [[nodiscard]] int score() const { return _score; }
    [[nodiscard]] int round() const { return _round; }
    [[nodiscard]] int group() const { return _group; }
    [[nodiscard]] Phase phase() const { return _phase; }
    [[nodiscard]] bool tutorial() const { return _tutorialMode; }
    [[nodiscard]] bool okkiCrossed() const { return _crossed; }
    [[nodiscard]] int breaks() const { return _breaks; }
    [[nodiscard]] int machineStarts() const { return _machineStarts; }
    /// Drops reported over since the level began.
    [[nodiscard]] int reports() const { return _reports; }
    [[nodiscard]] const Levels& levels() const { return _levels; }
    [[nodiscard]] Characteres& train() const { return *_train; }
    [[nodiscard]] Semaphores& machine(int index) const { return *_machines.at(static_cast<std::size_t>(index)); }
    [[nodiscard]] velbric::core::NodeGroup& root() const { return *_root; }
    [[nodiscard]] common::CommonLayout& overlay() const { return *_overlay; }
    [[nodiscard]] TallyScreen* tally() const { return _tally.get(); }
    [[nodiscard]] PlayOff* payoff() const { return _payoff.get(); }

    /// Mippo's sensor and Drakko's, for the machines.
    static constexpr int kTutorialCarts[] = {1, 2, 3};
    static constexpr float kTrainRight[] = {762, 707, 602};
    static constexpr float kTrainLeft[] = {512, 602, 512};

private:
    [[nodiscard]] GameData& data() const;
    [[nodiscard]] base::Ref<velbric::assets::Audio> line(const char* id) const;
    /// The tally's count of the score.
    [[nodiscard]] base::Ref<velbric::assets::Audio> countLine() const;
    /// The toys that the score opens the workshop with (0: no workshop).
    [[nodiscard]] int toysEarned() const;
    /// Gives back the tally's pictures, and the readings of them under way.
    void unloadTally();
    void changeCommonHome();
    void statusHelp(bool show);
    void setIdle(bool on, bool reset);
    void blockIdle(bool blocked);
    bool idlePrompt();
    void arrivalSound(double delay);
    void armMachines(double speed);

    void prepareTutorial();
    void tutorialStep();
    void moveTrain(float to);
    void tutorialOver();
    void startPlay();
    void startRound();
    void crossOkki();
    void choosePieces();
    void slideIn();
    void arrived();
    void roundPrompt();
    void sayTargets();
    void startMachines();
    void machinesLeave();
    void roundCheck();
    void endBreakTime();
    void endLevel();
    void showTally();
    void endTallyScreen();
    void landed(Semaphores& machine, const Semaphores::Landing& landing);

    Game& _game;
    int _level;
    Tunables _tunables;
    base::Ref<velbric::core::NodeGroup> _root;
    base::Ref<common::CommonLayout> _overlay;
    base::Ref<velbric::core::NodeGroup> _container;
    base::Ref<velbric::core::Node> _okki;
    base::Ref<velbric::core::Node> _curtain;
    std::unique_ptr<Characteres> _train;
    std::unique_ptr<WagonFront> _fronts;
    std::array<std::unique_ptr<Semaphores>, 3> _machines;
    std::vector<Semaphores*> _order;  // this group's start order
    Levels _levels;
    shared::game::IdleLadder _idle;
    base::Ref<shared::game::LineEnds> _ends;
    base::Ref<common::Script> _tutorial;
    base::Ref<common::Script> _names;
    std::unique_ptr<shared::Drag> _drag;
    base::Ref<velbric::core::NodeGroup> _tallyNode;
    std::unique_ptr<TallyScreen> _tally;
    base::Ref<velbric::core::NodeGroup> _payoffNode;
    std::unique_ptr<PlayOff> _payoff;

    Phase _phase = Phase::Arriving;
    bool _tutorialMode = false;
    int _tutorialStep = 1;
    int _machineStep = 1;
    int _finished = 0;  // finished drops of an all-at-once group
    int _round = 1;
    int _group = 1;
    int _carts = 1;
    int _score = 0;
    int _breaks = 0;
    int _machineStarts = 0;
    int _reports = 0;
    bool _crossed = false;
    bool _promptDue = true;
    bool _arrived = false;     // the machines stand after their slide, the round line not yet said
    bool _usingCarts = false;  // the opening line still plays
    bool _counting = false;
    bool _blocked = true;
    bool _ended = false;
};

}  // namespace units::unit9::game
