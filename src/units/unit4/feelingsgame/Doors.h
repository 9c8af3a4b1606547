#pragma once

#include <cstddef>

namespace velbric::core {
class NodeGroup;
class Node;
}  // namespace velbric::core

namespace units::unit4::feelingsgame {

class Game;

/// The three doors of the play screen, read from the game's nodes at every call: the group tagged
/// "doors", whose children are the doors (door 0 first), each a group of its closing animation,
/// its opening animation and its touch area. A door's state is the visibility and the frame of its
/// two animations (frame 0 of the opening is the closed door, frame 5 the open one).
class Doors {
public:
    explicit Doors(Game& feelingsGame) : _feelingsGame(feelingsGame) {}

    /// Shows every door closed; tags each touch area with its door number and gives it the game.
    void showClosedDoors();
    /// Admits (true) or blocks taps on one door, or on all three when `door` is negative.
    void setblockDoors(bool touchable, int door = -1);
    void openDoor(std::size_t i);
    void closeDoor(std::size_t i);
    void openAllDoors();
    void closeAllDoors();
    /// Shows the door wide open at once, without the animation.
    void showOpenedDoor(std::size_t i);
    void showOpenedDoors();

    /// Whether the door shows closed or closing (for the tests and the game's checks).
    [[nodiscard]] bool isShut(std::size_t i) const;

private:
    [[nodiscard]] velbric::core::NodeGroup& doors() const;
    [[nodiscard]] velbric::core::NodeGroup& door(std::size_t i) const;
    [[nodiscard]] std::size_t count() const;

    Game& _feelingsGame;
};

}  // namespace units::unit4::feelingsgame
