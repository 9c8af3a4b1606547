#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "base/Ref.h"
#include "units/shared/FallingOverlay.h"
#include "units/shared/LoadingPicture.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/Emitters.h"
#include "units/shared/game/FlowGame.h"
#include "units/shared/game/GameFlow.h"
#include "units/shared/game/IdleLadder.h"
#include "units/shared/game/ShuffleBag.h"
#include "units/shared/game/StarRow.h"
#include "units/shared/game/VoiceRotation.h"
#include "units/unit11/KidoraScene.h"
#include "units/unit11/common/Kit.h"
#include "units/unit11/game2/Bursts.h"
#include "units/unit11/game2/GameData.h"
#include "velbric/ui/ActionListener.h"

namespace units::unit11::game2 {

/// Unit 11's whack-a-number. Red numerals pop out of the twelve holes of a machine in waves (one,
/// two or three at once by level), the board shows the round's numeral, and each tap on it as it
/// pops lights one of the round's stars; a wrong tap costs nothing. The stars of a won round fly to
/// the wall beside the machine; after the sixth round the game stays at the wall, where the child
/// bursts every star before the numbers and the friends dance under confetti, and the level
/// selection comes back. The first two level starts of a run open with the tutorial; help makes the
/// board glow and says what to do, and a prompt comes when the child waits.
class Game : public shared::game::FlowGame<KidoraScene, GameData>, public velbric::ui::ActionListener {
    VELBRIC_NODE(Game, "units.unit11.game2::Game")
public:
    static constexpr int kHoles = 12;
    static constexpr int kSlots = 30;
    /// Seconds without a tap before a prompt, and after help.
    static constexpr double kIdle = 7;
    static constexpr double kIdleAfterHelp = 12;
    /// Seconds from the last burst on the wall to the fade out of the dance.
    static constexpr double kDance = 9;

    Game();

    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;

    // What the game stands at, for its tests.
    struct State {
        int level = 0;
        int round = 0;        ///< 1 to 6; 7 once the level's last round is won
        int targets = 0;      ///< right taps this round
        int targetScore = 0;  ///< stars this round
        int target = -1;      ///< the numeral on the board
        bool tutorial = false;
        bool payoff = false;
        bool dancing = false;
        int wallStars = 0;  ///< stars on the wall
        int starsLeft = 0;  ///< stars on the wall not yet burst
        int flying = 0;     ///< stars on their way to the wall
    };
    [[nodiscard]] State state() const;
    /// The numeral that stands up in each hole (1 to 12) and takes taps, -1 for none.
    [[nodiscard]] std::array<int, kHoles> upNumerals() const;
    /// The node a tap on hole `hole` (1 to 12) reaches; none when the hole holds no numeral.
    [[nodiscard]] base::Ref<velbric::core::Node> numeralIn(int hole) const;
    /// The stars on the wall, in child order.
    [[nodiscard]] std::vector<base::Ref<velbric::core::Node>> wallStars() const;
    [[nodiscard]] std::size_t liveBursts() const { return _holeBursts.size() + _wallBursts.size(); }
    [[nodiscard]] const base::Ref<common::CommonLayout>& commonLayout() const;
    /// Level starts in this run of the application.
    [[nodiscard]] static unsigned numStarts();

protected:
    void loadSelection() override;
    void step(double seconds) override;

private:
    struct Play;

    [[nodiscard]] Play* playing() const;
    [[nodiscard]] Play& play() const;

    shared::game::GameFlow::Selector makeSelector();
    std::unique_ptr<shared::game::Level> prepareGame(int level);
    void startGame();
    void setTutorial(bool on);
    void startTutorial();
    void hideTutorial();
    void startRound();
    void upNumbers();
    void clearHoles();
    void showNumber();
    void pop(int hole, int numeral, double stayUp, bool endsWave);
    void endJump();
    void tapNumeral(velbric::core::Node& node);
    void downNumbers(int except);
    void tapBoard();
    void help();
    bool idlePrompt();
    void glowBoard(double after, double half, double pause);
    void holeBurst(int hole);
    void lightStar(int index);

    // The stars' flight and the payoff.
    void transferStars();
    void pasteInTheWall(const base::Ref<velbric::core::Node>& star);
    void startPayoff();
    void glowStars();
    void repeatGlowEffect();
    void tapWallStar(velbric::core::Node& star);
    void finalDance();

    [[nodiscard]] velbric::core::NodeGroup& inside(int hole) const;

    Bursts _bursts;
    shared::game::Emitters _holeBursts;
    shared::game::Emitters _wallBursts;
    shared::game::ShuffleBag _holes{kHoles};
    shared::game::ShuffleBag _slots{kSlots};
    shared::game::VoiceRotation _letsGo;
    shared::game::IdleLadder _idle;
    std::optional<shared::LoadingPicture> _loadingPicture;
    std::array<base::Ref<velbric::assets::Audio>, 11> _numberAudios;
    base::Ref<common::CommonLayout> _selectionLayout;
};

}  // namespace units::unit11::game2
