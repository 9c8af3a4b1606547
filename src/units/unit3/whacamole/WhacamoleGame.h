#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/Object.h"
#include "base/Ref.h"
#include "units/shared/game/IdleLadder.h"
#include "velbric/assets/AnimationListener.h"
#include "velbric/assets/AudioListener.h"
#include "velbric/assets/SequenceListener.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/TouchListener.h"

namespace velbric::assets {
class Audio;
}
namespace velbric::ui {
class SequenceNode;
}

namespace units::unit3::whacamole {

class Whacamole;

/// The first part of a round: Martians pop out of nine holes (at level 3 they jump from hole to
/// hole) and the child taps the one of the colour shown. Each of the round's colours is announced,
/// hit a level's number of times, and drops a token into a row; after the last one the tokens line
/// up where the mixing part's Martians will stand and the container slides on. Made by the
/// container for each round; works on the container's nodes.
class WhacamoleGame : public base::Object,
                      public velbric::core::TouchListener,
                      public velbric::assets::SequenceListener,
                      public velbric::assets::AnimationListener,
                      public velbric::assets::AudioListener {
public:
    static constexpr double SPEED_JUMP = 1.5;  // seconds of one jump (level 3)
    static constexpr double MAX_TIMEOUT = 15;  // seconds between the no-tap prompts
    static constexpr int NUM_MARKER_ALIEN = 4;
    static constexpr int NUM_MAX_TARGET_COLOR = 6;
    static constexpr int NUM_ALIENS = 9;
    static constexpr double POS_Y_FINAL = 230;
    /// Per level (index 0 unused): hits per colour, Martians per appearance, seconds they stay up
    /// (level 3 has none: they leave at the end of their jump) and the speed of their pictures.
    static constexpr std::array<int, 4> TICKS{0, 4, 2, 4};
    static constexpr std::array<int, 4> NUMBER_OF_ALIENS{0, 4, 5, 3};
    static constexpr std::array<double, 4> TIMEOUT{0, 2, 1, 0};
    static constexpr std::array<double, 4> SPEED{0, 1, 1.1, 1};

    explicit WhacamoleGame(Whacamole& container);
    ~WhacamoleGame() override;

    void init();
    void useHelp();
    void removeTimer();

    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onSequenceEvent(const velbric::assets::SequenceEvent& event) override;
    void onAnimationEvent(const velbric::assets::AnimationEvent& event) override;
    void onAudioEvent(const velbric::assets::AudioEvent& event) override;

    // What the part stands at, for its tests.
    [[nodiscard]] int part() const { return _part; }
    [[nodiscard]] int tick() const { return _tick; }
    [[nodiscard]] bool touchBlocked() const { return _touchBlocked; }
    [[nodiscard]] const std::vector<int>& aliensHole() const { return _aliensHole; }
    [[nodiscard]] std::uint32_t targetColor() const;
    [[nodiscard]] velbric::core::NodeGroup& alien(int hole) const { return *_aliens.at(hole - 1).group; }
    [[nodiscard]] std::uint32_t alienColor(int hole) const;
    [[nodiscard]] bool jumping(int hole) const;

protected:
    void onDispose() override;

private:
    struct Alien {
        base::Ref<velbric::core::NodeGroup> group;
        base::Ref<velbric::ui::SequenceNode> mask;   // tinted with the alien's colour
        base::Ref<velbric::ui::SequenceNode> ghost;  // keeps its own colours
        double homeX = 0, homeY = 0;
    };

    [[nodiscard]] bool firstTurn() const;
    [[nodiscard]] std::size_t colorCount() const;
    void startGame();
    void tintTargetColorNode();
    void openTrapDoors();
    void closeTrapDoors();
    void showAliens();
    void tintAliens();
    void jumpAliens();
    void endJump(int hole, bool first);
    void hideAliens(int tapped, bool correct);
    void blinkCorrectAlien(int hole, bool withBlink);
    void nextTick();
    void finishTargetColor();
    void goToNextGame();
    void playSoundColor();
    void sayPrompt(const base::Ref<velbric::assets::Audio>& line);
    void nonAlienSelected();
    void wrongAlienSelected();
    void blinkTargetAlien();
    void startTimer();
    static void setAlienState(Alien& alien, std::string_view state, int loops, double speed = 0);
    static void setAlienState(Alien& alien, int state, int loops, double speed = 0);
    void playPress(Alien& alien, int loops);
    void mippoNo();
    void mippoIdle();

    Whacamole& _c;
    std::array<Alien, NUM_ALIENS> _aliens;
    std::vector<base::Ref<velbric::ui::SequenceNode>> _doors;
    base::Ref<velbric::ui::SequenceNode> _mippo;
    base::Ref<velbric::core::NodeGroup> _targetColorNode;
    base::Ref<velbric::core::Node> _finishColorGroupNode;
    std::vector<int> _aliensHole;
    int _part = 0;
    int _tick = 0;
    int _wrongTime = 0;
    /// The no-tap prompt, every `MAX_TIMEOUT` s from the first appearance of a colour until the
    /// colour is complete; a tap waits again from the bottom.
    shared::game::IdleLadder _idle;
    bool _idleOn = false;
    int _timerCount = 0;  // prompts since the last wait from the bottom
    bool _touchBlocked = true;
    bool _jumpingMode = false;
    bool _tweeningPressCorrect = false;
    bool _audioBlocked = false;
    bool _waitingForDoors = false;
    int _hitBlinking = 0;  // the hole whose Martian blinks after a hit, and starts the next turn
    base::Ref<velbric::assets::Audio> _audioToPlay;
};

}  // namespace units::unit3::whacamole
