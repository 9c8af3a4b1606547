#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "base/Ref.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/display/Geometry.h"

namespace units::unit12::rides {

class PlusOne;

/// One martian of the treat stand: it waits on the grass, is dragged into the line, walks up as
/// the line moves, takes its treat when tapped and walks away happy. It tells the stand each
/// step through the stand's public operations. Holds its node in the stand's layout (a group of
/// its pictures: standing, walking, jumping, and the two treats); owned by the stand.
class GreenAlien {
public:
    enum class State : std::uint8_t { Floor, Carried, Joining, InLine, Served, Gone };

    /// y of the line, design units.
    static constexpr float kLineY = 423;
    /// Where a served martian walks off to.
    static constexpr float kAwayX = -90;
    static constexpr float kAwayY = 700;
    static constexpr double kWalkSpeed = 520;
    static constexpr double kAwaySpeed = 420;
    static constexpr double kBackSeconds = 0.3;
    /// The little jump with which a martian takes its place or its treat.
    static constexpr double kJoySeconds = 0.8;

    GreenAlien(PlusOne& stand, base::Ref<velbric::core::NodeGroup> node);

    /// Its number, 1 to 10, from its id ("alien_7", or "alien_7#12" in a copy).
    [[nodiscard]] std::int32_t number() const { return _number; }
    [[nodiscard]] velbric::core::NodeGroup& node() const { return *_node; }
    [[nodiscard]] State state() const { return _state; }

    /// Stands in line at place x at once (a stand that opens with martians in line).
    void colocatedFloor(float x);
    /// Walks up to place x.
    void recolocatedAlien(float x);
    /// Joins the line at the next place; `n` is the count the stand passes along.
    void touchObject(std::int32_t n);
    /// Takes a treat and walks away; nothing unless it stands in line.
    void pushAlien();
    /// Back on the grass at its own place, ready to be dragged.
    void resetAlien();
    void walking();
    void waiting();

    /// A touch on its node, handed on by the stand.
    void touched(velbric::core::TouchEvent& event);

private:
    void look(std::string_view picture);
    void walkTo(velbric::display::Point to, double speed, std::function<void()> done);
    void served();

    PlusOne& _stand;
    base::Ref<velbric::core::NodeGroup> _node;
    velbric::display::Point _home{};
    std::int32_t _number = 0;
    State _state = State::Floor;
};

}  // namespace units::unit12::rides
