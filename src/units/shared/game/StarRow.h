#pragma once

#include "base/Ref.h"

namespace velbric::assets {
class Audio;
}  // namespace velbric::assets

namespace velbric::core {
class NodeGroup;
}  // namespace velbric::core

namespace units::shared::game {

/// A row of round stars that counts a round's successes: a fresh unlit row each round, one star
/// for each success to come, lit one by one with a turn, a pulse and a sparkle. The stars are
/// copies of a template group whose child 0 is the unlit star and child 1 the lit one. Owned by
/// the game, which makes it for the row's group in its layout and drops it with that layout.
class StarRow {
public:
    /// Where the row stands: centred on `centreX` at `y`, `gap` units from star to star.
    struct Place {
        float centreX = 512;
        float y = 50;
        float gap = 80;
    };

    /// A row of stars copied from `star` into `row` (emptied first by `fresh`); `sparkle`, if
    /// given, plays as each star lights.
    StarRow(base::Ref<velbric::core::NodeGroup> row, base::Ref<velbric::core::NodeGroup> star, Place place,
            base::Ref<velbric::assets::Audio> sparkle = nullptr);

    /// How a fresh row comes in: each star fades in over `fade` seconds, `stagger` seconds after
    /// the one before it; with no fade the row shows at once.
    struct Entrance {
        double fade = 0;
        double stagger = 0;
    };

    /// A fresh row of `count` unlit stars (none for 0) in place of the stars before, shown.
    void fresh(int count);
    /// The same, coming in as `entrance` says.
    void fresh(int count, Entrance entrance);
    /// Lights star `n` (from 1): its unlit picture fades out and its lit one in over 1 s, it turns
    /// once in 0.8 s and grows to 1.5 times and back in 0.4 s each way. A star already lit does so
    /// again but counts once; a number outside the row is left alone.
    void light(int n);
    /// Lights the first unlit star; none when all are lit.
    void lightNext();
    /// Fades the row out in 0.3 s (the end of a level).
    void hide();

    [[nodiscard]] int count() const;
    [[nodiscard]] int lit() const { return _lit; }
    [[nodiscard]] bool full() const { return _lit >= count(); }
    [[nodiscard]] velbric::core::NodeGroup& row() const { return *_row; }
    /// A lit copy of the star, for an end screen.
    [[nodiscard]] base::Ref<velbric::core::NodeGroup> litStar() const;

private:
    base::Ref<velbric::core::NodeGroup> _row;
    base::Ref<velbric::core::NodeGroup> _star;
    Place _place;
    base::Ref<velbric::assets::Audio> _sparkle;
    int _lit = 0;
    unsigned _litMask = 0;  // Bit n - 1 for each lit star n.
};

}  // namespace units::shared::game
