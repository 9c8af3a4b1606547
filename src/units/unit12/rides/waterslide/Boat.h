#pragma once

#include <array>
#include <string_view>

#include "base/Ref.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/NodeGroup.h"

namespace units::unit12::rides::waterslide {

class GameWaterSlide;
class WaterSlideData;

/// The two rafts at the top of the water slide, `boat_2` on the left and `boat_1` on the right,
/// each with five seats, and the numbers over them (`points`). An answer card put at the top
/// shows its split on them: that many seats wait, faint, in each raft, and the martians fill
/// them. Sent, the rafts ride the chute down into the pool and tell the scene at the water. The
/// child may drag the rafts back onto the card dock to take the answer back. The scene file
/// stores the class on the rafts' group; the slide screen owns it.
class Boat : public velbric::core::NodeGroup {
    VELBRIC_NODE(Boat, "units.unit12.rides.waterslide::Boat")
public:
    static constexpr int kSeats = 5;
    /// From the top of the chute to the pool, seconds.
    static constexpr double kSlideSeconds = 2.4;

    void setData(WaterSlideData& data, GameWaterSlide& scene);

    /// The split of `total`: `left` martians for the left raft, `right` for the right one, said
    /// by `line` (none: silent).
    void showBoat(int total, std::string_view left, std::string_view right, base::Ref<velbric::assets::Audio> line);
    /// Empties the rafts and hides the numbers.
    void hideBoats();
    /// Back at the top, empty, still.
    void resetBoats();
    /// The rafts can no longer be dragged.
    void notTouchable();
    [[nodiscard]] bool draggable() const { return _draggable; }
    /// A drag that missed the dock: the rafts glide back to the top.
    void backPosition();
    /// The martians are in: the rafts ride down, `martians` aboard.
    void putAliensInBoat(int martians, bool right);
    /// The tutorial's ride down.
    void moveBoat(bool tutorial);

    /// One more martian sits down in the right (1) or left (2) raft.
    void colocatedAlien_boat_1();
    void colocatedAlien_boat_2();
    /// Whether the right (1) or left (2) raft has an empty seat.
    [[nodiscard]] bool statusBoat_1() const { return _seated[0] < _room[0]; }
    [[nodiscard]] bool statusBoat_2() const { return _seated[1] < _room[1]; }
    [[nodiscard]] int seated(int raft) const { return _seated.at(static_cast<std::size_t>(raft - 1)); }
    [[nodiscard]] int room(int raft) const { return _room.at(static_cast<std::size_t>(raft - 1)); }
    [[nodiscard]] bool sliding() const { return _sliding; }

    [[nodiscard]] base::Ref<velbric::core::NodeGroup> boat_1() const;
    [[nodiscard]] base::Ref<velbric::core::NodeGroup> boat_2() const;

private:
    void showSeats(int raft);
    void ride(bool tutorial);

    WaterSlideData* _data = nullptr;
    GameWaterSlide* _scene = nullptr;
    std::array<int, 2> _room{};
    std::array<int, 2> _seated{};
    bool _draggable = false;
    bool _sliding = false;
};

}  // namespace units::unit12::rides::waterslide
