#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "base/Ref.h"
#include "velbric/core/NodeGroup.h"

namespace units::unit12::rides::waterslide {

class GameWaterSlide;

/// One answer card of the water slide: its place in the card dock (`docks`) and the split it
/// offers (`boats`: two little rafts and their numbers), the part the child drags up to the
/// slide. The card's total is its identity; which of that total's splits it shows is drawn from
/// the question's split options. The scene file stores the class on the card's root; the slide
/// screen owns it and the scene attaches itself before the first question.
class Letter : public velbric::core::NodeGroup {
    VELBRIC_NODE(Letter, "units.unit12.rides.waterslide::Letter")
public:
    /// Where the split picture is.
    enum class Place : std::uint8_t { Dock, Top, Hidden };

    /// The Spanish number words a card reports for one to five martians in a raft.
    static constexpr std::array<std::string_view, 6> kWords{"", "uno", "dos", "tres", "cuatro", "cinco"};

    void attach(GameWaterSlide& scene) { _scene = &scene; }

    /// Shows the split of `total` at the dock. `martians` is the question's number on a new
    /// question (0 otherwise); `demonstration` shows the tutorial's split, 2 and 1; without
    /// `draw` the split drawn for the question before is kept (a repeated question).
    void showBoats(int total, int martians, bool demonstration = false, bool draw = true);
    /// After an answer landed (`answer` its total) the card of that total stays up at the top and
    /// the others come home; -1 or 0 bring every card home.
    void resetLetter(int answer);
    /// Hides the card's split before the next question; `next` forgets the split drawn.
    void hideLetters(bool next);
    /// The right card (its total is `martians`) blinks while the answer is shown.
    void blink(int martians);
    /// A release of the split: up at the top when it landed there, else it glides home.
    void result(bool hit);
    /// The time is up: the card takes no more touches and its split goes home.
    void resetOnFinish();

    [[nodiscard]] int getID() const { return _total; }
    /// The split's two number words, the left raft first.
    [[nodiscard]] std::pair<std::string_view, std::string_view> getLetters() const;
    /// The split's two numbers, the left raft first.
    [[nodiscard]] std::pair<int, int> split() const { return {_left, _total - _left}; }
    /// Whether the split is away from the dock (up at the top, or hidden), so it cannot be shown
    /// being dragged.
    [[nodiscard]] bool getStatusBoat() const { return _place != Place::Dock; }
    [[nodiscard]] Place place() const { return _place; }
    [[nodiscard]] base::Ref<velbric::core::NodeGroup> boats() const;
    [[nodiscard]] base::Ref<velbric::core::Node> docks() const;

    /// Splits of `total` into two rafts of one to five, and the smallest left raft of them.
    [[nodiscard]] static int options(int total);
    [[nodiscard]] static int lowest(int total);

private:
    void home();

    GameWaterSlide* _scene = nullptr;
    int _total = 0;
    int _left = 0;
    Place _place = Place::Hidden;
};

}  // namespace units::unit12::rides::waterslide
