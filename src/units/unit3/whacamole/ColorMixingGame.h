#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/Object.h"
#include "base/Ref.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/IdleLadder.h"
#include "units/unit3/common/Color.h"
#include "velbric/assets/AudioListener.h"
#include "velbric/assets/SequenceListener.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/TouchListener.h"
#include "velbric/gestures/GroupsMananager.h"

namespace velbric::assets {
class Audio;
}
namespace velbric::ui {
class SequenceNode;
}

namespace units::unit3::whacamole {

class Whacamole;

/// The second part of a round: for each colour to make, in turn, the machine shows it, the child
/// taps the two Martians whose colours make it (the machine moves over each and sucks it in) and
/// circles the machine with a finger; a Martian of the new colour jumps into a pot. Then the pots
/// drop into a row, a pot for every Martian's colour joins them, the Martians jump in, and the
/// row rises as the drawing part's palette. Made by the container for each round.
class ColorMixingGame : public base::Object,
                        public velbric::core::TouchListener,
                        public velbric::assets::SequenceListener,
                        public velbric::assets::AudioListener {
public:
    static constexpr double TIMEOUT_IDLE = 18;  // seconds between idle prompts

    explicit ColorMixingGame(Whacamole& container);
    ~ColorMixingGame() override;

    void init();
    void stopIdle();
    void useHelp();

    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onSequenceEvent(const velbric::assets::SequenceEvent& event) override;
    void onAudioEvent(const velbric::assets::AudioEvent& event) override;

    // What the part stands at, for its tests.
    [[nodiscard]] int tick() const { return _tick; }
    [[nodiscard]] bool touchBlocked() const { return _touchBlocked; }
    [[nodiscard]] int idle() const { return _idle; }
    [[nodiscard]] int slot(int s) const { return _colorsMixed.at(static_cast<std::size_t>(s - 1)); }
    [[nodiscard]] velbric::core::NodeGroup& alien(int k) const { return *_aliens.at(k - 1).group; }
    [[nodiscard]] int alienCount() const { return static_cast<int>(_aliens.size()); }
    [[nodiscard]] bool frozen(int k) const;
    [[nodiscard]] velbric::core::Node& machine() const { return *_machine; }
    [[nodiscard]] bool handShown() const { return _tutorialHand != nullptr; }

protected:
    void onDispose() override;

private:
    struct Alien {
        base::Ref<velbric::core::NodeGroup> group;
        base::Ref<velbric::ui::SequenceNode> mask;   // child 0: the colour
        base::Ref<velbric::ui::SequenceNode> ghost;  // child 1
        double homeX = 0, homeY = 0;
    };
    enum class Hint { None, FirstSource, And, SecondSource, Make, Target };

    [[nodiscard]] const common::Color& target() const;
    [[nodiscard]] std::size_t targetCount() const;
    [[nodiscard]] velbric::core::NodeGroup& shelf() const;
    [[nodiscard]] base::Ref<velbric::core::NodeGroup> newPot() const;
    static void setAlienState(Alien& alien, int state, int loops = 0);
    static void freeze(Alien& alien);
    void tintAliens();
    void showMachine();
    void tintMachine();
    void jumpAliens();
    void searchAlien(int s);
    void finishMove(int s, int k);
    void putAlienInside(int k);
    void resetMachine();
    void mixingColors();
    void createMixedColor();
    void paintPotPutAlien();
    void placeAliensUsed();
    void changePotColor();
    void hideMachine();
    void moveMachine(double x, double y, bool withSlots);
    void playAudioIdle1();
    void playAudioIdle2();
    void playHint(Hint step, const base::Ref<velbric::assets::Audio>& line);
    void cutHint();
    void removeHand();
    void mippoIdle();
    void moveYPaintPot();
    void createOthersPaintPots();
    void placeColorAlienWalking();
    void alienInPot(int k);
    void goToNextGame();
    [[nodiscard]] shared::game::Delays& delays() const;
    [[nodiscard]] Alien* alienOf(const velbric::assets::Sequence* sequence, bool& colourLayer);

    Whacamole& _c;
    std::vector<Alien> _aliens;
    base::Ref<velbric::core::Node> _machine, _machineUp;
    base::Ref<velbric::ui::SequenceNode> _pipe, _mippo;
    base::Ref<velbric::core::NodeGroup> _newMixedAliens, _paintPot;
    std::vector<base::Ref<velbric::core::NodeGroup>> _paintPotArray;  // alien k's pot at k - 1
    Alien _alienMixed;
    int _tick = 0;
    std::array<int, 2> _colorsMixed{0, 0};
    bool _touchBlocked = true;
    double _posXPaintPot = 170;
    double _posYPaintPot = 700;
    velbric::gestures::circles::GroupsMananager _groupsManager;
    base::Ref<velbric::core::Node> _tutorialHand;
    base::Ref<velbric::assets::Audio> _actualAudio;
    Hint _hint = Hint::None;
    shared::game::Delays::Id _hintWait = 0;  // the pause before the spoken hint
    int _idle = 0;
    /// The idle prompt, `TIMEOUT_IDLE` s after the last prompt (or after the second source has
    /// gone into the machine) while the part waits; taps do not put it off.
    shared::game::IdleLadder _idleLadder;
    int _landed = 0;
};

}  // namespace units::unit3::whacamole
