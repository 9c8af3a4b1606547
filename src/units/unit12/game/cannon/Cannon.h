#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "units/shared/Drag.h"
#include "units/shared/Film.h"
#include "units/shared/boardgame/BoardChallenge.h"
#include "units/shared/boardgame/ChallengeClock.h"
#include "units/shared/common/CommonLayout.h"
#include "units/shared/common/Script.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/GameClock.h"
#include "units/unit12/KidoraScene.h"
#include "units/unit12/game/cannon/CannonData.h"
#include "units/unit12/game/cannon/CannonRules.h"
#include "velbric/animator/Animator.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/ActionListener.h"

namespace units::unit12::game::cannon {

/// Unit 12's circus cannon on the board. Green martians sit in the cannon; on the first visit
/// more jump in, on the second some leave, while the equation builds up above and Mippo tells
/// the story. Then three number cards come, and the child drags the one that tells how many are
/// inside now into the cannon. The cannon fires the answer's martians, and a film shows them
/// landing on the target (the right card: one trophy) or tumbling beside it (a wrong one, after
/// which Mippo says the right number). On level 1 the first wrong card is forgiven: the cannon
/// shakes its head and the child tries again while the clock runs. The clock runs out into no
/// trophy. Once the shot or the time-out has decided, help is no longer heard.
class Cannon : public shared::boardgame::BoardChallenge<unit12::KidoraScene, CannonData>,
               public velbric::ui::ActionListener {
    using Base = shared::boardgame::BoardChallenge<unit12::KidoraScene, CannonData>;

public:
    static constexpr std::string_view kClassName = "units.unit12.game.cannon::Cannon";
    [[nodiscard]] std::string_view className() const override { return kClassName; }

    /// Where the cards are dropped: the cannon's mouth, in design units.
    static constexpr float kSensorX = 393;
    static constexpr float kSensorY = 438;
    /// From the shot to the fade into the trophy screen, and from a time-out to it.
    static constexpr double kAfterShot = 10;
    static constexpr double kAfterTimeUp = 5;
    /// Running clock without a touch before the hand shows a card going into the cannon.
    static constexpr double kIdleSeconds = 7;

    Cannon(base::Ref<kidora::KidoraScene> root, base::Ref<CannonData> kept, bool firstVisit = true);

    [[nodiscard]] const CannonRound& round() const { return _round; }
    [[nodiscard]] double secondsLeft() const { return _time.secondsLeft(); }
    [[nodiscard]] double seconds() const { return _time.seconds(); }
    /// The three cards, left to right, and the drop zone.
    [[nodiscard]] const std::array<base::Ref<velbric::core::Node>, 3>& cards() const { return _cards; }
    [[nodiscard]] int numberOf(const velbric::core::Node& card) const;
    [[nodiscard]] velbric::core::Node& sensor() const { return *_sensor; }
    /// Martians in the cannon now.
    [[nodiscard]] int inside() const;
    /// The result film chosen, once the cannon has fired.
    [[nodiscard]] velbric::assets::VideoTexture* film() const { return _film; }
    /// A hint (the idle hint or the help) is showing, and the clock waits for it.
    [[nodiscard]] bool hinting() const { return _hinting; }

    void update(double seconds) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;

protected:
    void onAddedToStage() override;
    void onDispose() override;

private:
    void tellTheStory();
    void moveMartians(int left);
    void askQuestion();
    void demonstrate();
    void idleHint();
    void peekHint();
    void hintOver();
    void dropped(velbric::core::Node& card);
    void retry();
    void fire(int number);
    void showResult();
    void timeUp();
    /// Plays `lines` one after another and runs `then` a pause after the last.
    template <class F>
    void say(const std::vector<base::Ref<velbric::assets::Audio>>& lines, F then);
    /// Ends the challenge with `trophies`; what was still to come is dropped.
    void finish(int trophies);
    void fillCannon(int count);

    bool _firstVisit;
    CannonRound _round;
    shared::game::GameClock _time;
    bool _built = false;
    bool _cardsOut = false;
    bool _hinting = false;
    double _idle = kIdleSeconds;
    base::Ref<shared::common::Script> _tutorial;
    base::Ref<velbric::core::NodeGroup> _screen;
    base::Ref<velbric::core::NodeGroup> _inside;
    base::Ref<velbric::core::NodeGroup> _walkers;
    base::Ref<velbric::ui::SequenceNode> _cannon;
    base::Ref<velbric::core::Node> _sensor;
    base::Ref<velbric::ui::Label> _equation;
    base::Ref<velbric::ui::Label> _answer;
    base::Ref<velbric::core::NodeGroup> _result;
    base::Ref<shared::Film> _filmLayer;
    std::array<base::Ref<velbric::core::Node>, 3> _cards;
    std::array<int, 3> _numbers{};
    shared::Drag _drag{*this, *this};
    base::Ref<shared::boardgame::ChallengeClock> _clock;
    base::Ref<shared::common::CommonLayout> _layout;
    shared::game::Delays _delays{*this};
    velbric::assets::VideoTexture* _film = nullptr;
};

}  // namespace units::unit12::game::cannon
