#pragma once

#include <cstddef>
#include <vector>

namespace platform {
class Random;
}  // namespace platform

namespace units::shared::game {

/// Draws the items of a set (boats, prizes, holes, stories: indexes 0 to count - 1 of the game's
/// table) in a shuffled order, each once before any comes again; an emptied bag is refilled with
/// a new order at the next draw. The order comes from the platform's random numbers, so a seeded
/// run always draws the same; a test may hand it a source of its own to fix the draw. Owned by
/// the game, one bag per set; `game::VoiceRotation` is the fixed rotation of alternative lines.
class ShuffleBag {
public:
    /// A bag of `count` items; with `random`, which must outlive the bag, its order comes from
    /// that source instead of the platform's.
    explicit ShuffleBag(int count = 0, platform::Random* random = nullptr);

    /// The next item; -1 when the set is empty.
    [[nodiscard]] int draw();
    /// The item the next draw gives, left in the bag; -1 when the set is empty.
    [[nodiscard]] int peek();
    /// A set of `count` items: a different count empties the bag, the same one keeps its order.
    void setCount(int count);
    /// Empties the bag: the next draw begins a new order.
    void reset() { _left.clear(); }

    [[nodiscard]] int count() const { return _count; }
    /// Items still to come before the bag is refilled.
    [[nodiscard]] std::size_t left() const { return _left.size(); }

private:
    void refill();

    int _count;
    platform::Random* _random;
    std::vector<int> _left;  // In the order they are drawn.
};

}  // namespace units::shared::game
