#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "base/Ref.h"
#include "units/shared/Drag.h"
#include "units/shared/Film.h"
#include "units/shared/common/Script.h"
#include "units/unit12/game/numbercoaster/RoundsData.h"
#include "velbric/core/TouchEvent.h"

namespace units::unit12::game::numbercoaster {

class CoasterPlay;

/// The train and its cars, the yard of spare cars, the answer cards, the sign and the lever: how
/// a question is put to the child and how the answer is checked. For adding, cars go from the
/// yard onto the train until it holds the total on the sign; for taking away, cars come off it
/// until the number on the sign is left; for an answer card, the train shows the first number and
/// the cars that came, and one of three cards goes onto the sign. A tap moves a car or a card as
/// well as a drag does. The lever checks: a right train takes the martians on its ride, a wrong
/// one leaves them dizzy, and the answer is reported once to the scene. Owned by the game screen.
class Wagons : public base::Object {
public:
    /// How long a right train's ride and a wrong one's dizzy moment take, seconds.
    static constexpr double kRideSeconds = 1.4;
    static constexpr double kFilmSeconds = 3.0;
    /// Quiet seconds before the hand shows again what to do.
    static constexpr double kIdleSeconds = 10;

    explicit Wagons(CoasterPlay& play);
    ~Wagons() override;

    /// Puts a question: the first of `questions` (a new set), the same one again with `repeat`,
    /// or, without `questions`, the next of the set given last. `continued`: a later question of
    /// a board challenge, which is not introduced again.
    void init(const std::vector<Question>* questions = nullptr, bool repeat = false, bool continued = false);

    /// A touch on the screen: picks up, carries and drops cars and cards, and pulls the lever.
    void touched(const velbric::core::TouchEvent& event);

    [[nodiscard]] const Question& question() const;
    [[nodiscard]] int carsOnTrain() const { return static_cast<int>(_train.size()); }
    [[nodiscard]] int carsInYard() const { return static_cast<int>(_yard.size()); }
    /// The number of the card on the sign, or 0.
    [[nodiscard]] int placedCard() const
    {
        return _placed < 0 ? 0 : _cardNumbers.at(static_cast<std::size_t>(_placed));
    }
    /// Whether an answer can be given now (the lever is up and nothing is being checked).
    [[nodiscard]] bool answering() const { return _answering; }
    [[nodiscard]] const std::vector<base::Ref<velbric::core::Node>>& trainCars() const { return _train; }
    [[nodiscard]] const std::vector<base::Ref<velbric::core::Node>>& yardCars() const { return _yard; }
    /// The card showing `number`, or none.
    [[nodiscard]] velbric::core::Node* card(int number) const;
    [[nodiscard]] velbric::core::Node& lever() const;

    /// The timeline the train is playing (the question's lines, the check and its ride), or none.
    base::Ref<shared::common::Script> script;

protected:
    void onDispose() override;

private:
    void present(bool introduce);
    void showSign();
    void startIdle();
    void fillTutorial();
    void placeCars(bool glide);
    void glide(velbric::core::Node& node, float x, float y);
    void toTrain(const base::Ref<velbric::core::Node>& car);
    void toYard(const base::Ref<velbric::core::Node>& car);
    void placeCard(int index);
    void dropped(const base::Ref<velbric::core::Node>& node, bool moved);
    void arrive();
    void pullLever();
    void right();
    void rideAway();
    void wrong();
    void leverUp();
    [[nodiscard]] base::Ref<velbric::core::Node> makeCar();

    CoasterPlay& _play;
    std::vector<Question> _set;
    std::size_t _index = 0;
    int _tries = 0;
    bool _answering = false;
    bool _firstOfSet = true;
    std::vector<base::Ref<velbric::core::Node>> _train;
    std::vector<base::Ref<velbric::core::Node>> _yard;
    std::array<base::Ref<velbric::core::NodeGroup>, 3> _cards;
    std::array<int, 3> _cardNumbers{};
    int _placed = -1;
    std::unique_ptr<shared::Drag> _drag;
    base::Ref<velbric::core::Node> _carried;
    velbric::display::Point _pressedAt{};
    base::Ref<shared::Film> _film;
    // The feedback line of each kind drawn last, so that none comes twice running.
    int _lastNext = -1;
    int _lastPraise = -1;
    int _lastTry = -1;
    int _lastCard = -1;
    int _lastMovingOn = -1;
};

}  // namespace units::unit12::game::numbercoaster
