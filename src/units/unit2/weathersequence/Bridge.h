#pragma once

#include <optional>
#include <string>
#include <vector>

#include "units/unit2/weathersequence/RoundTable.h"

namespace units::unit2::weathersequence {

/// Where a picture block stands: free (flying, held or drifting), fixed (on its right slot, or
/// there from the start) or loose (on a slot that is not its own, or put there by the guiding hand).
enum class Placement : std::uint8_t { Free, Fixed, Loose };

/// What a picture block shows. The story is counted within its group, the stories of one length
/// (2 to 4 pictures), so a block's identity holds the group too: story 3 of the three-picture
/// stories is not story 3 of the two-picture ones. A row of mixed pictures belongs to no story.
struct BlockId {
    int group = 0;              ///< Pictures of the block's story: 2 to 4.
    int story = 0;              ///< Within the group.
    std::vector<int> pictures;  ///< Step numbers from 1, left to right: one, or a whole row.
    bool mixed = false;         ///< A row of pictures of several stories: never a story in order.

    [[nodiscard]] bool row() const { return pictures.size() > 1 || mixed; }
    /// A row whose steps rise from left to right, of one story.
    [[nodiscard]] bool inOrder() const;
    /// "group.story-k" or "group.story-k1-k2...", "mixed" for a mixed row: for logs and tests.
    [[nodiscard]] std::string text() const;

    friend bool operator==(const BlockId&, const BlockId&) = default;
};

/// The slots of the bridge and what lies in them: the drop of a block onto a slot, the press
/// that takes one off, and the judging of a full bridge. Blocks are told apart by a number the
/// game gives each (a pre-placed block gets none and can never be taken off).
///
/// Owned by the game, made again for every story.
class Bridge {
public:
    enum class Drop : std::uint8_t { Right, Wrong, Taken };
    enum class Verdict : std::uint8_t { NotFull, Right, Wrong };

    /// An empty bridge of `sub.slots` slots for story `target` of the group of that many pictures,
    /// with the sub-round's locked slots holding their right pictures from the start.
    Bridge(const SubRound& sub, int target);
    /// A bridge with the given slots pre-placed instead (the tutorial's and the help's).
    Bridge(int slots, int target, std::vector<int> preplaced);

    [[nodiscard]] int slots() const { return static_cast<int>(_slots.size()); }
    [[nodiscard]] int target() const { return _target; }
    [[nodiscard]] bool free(int slot) const;
    [[nodiscard]] bool right(int slot) const;
    /// What lies in `slot` (from 1), or none.
    [[nodiscard]] const BlockId* at(int slot) const;
    /// Slots filled one after another from slot 1.
    [[nodiscard]] int filledFromStart() const;
    [[nodiscard]] bool full() const;

    /// Block `block` dropped on `slot` (from 1). A row goes only onto slot 1 and fills the
    /// bridge; a taken slot takes nothing.
    Drop drop(int block, const BlockId& id, int slot);
    /// The child takes `block` in hand: the slots it lies in come free (never a right one).
    void press(int block);
    /// Judges a full bridge. A wrong one frees every slot that holds no right picture and was not
    /// filled from the start, for new blocks; the blocks there fall.
    Verdict judge();
    /// The blocks that the last wrong bridge let fall.
    [[nodiscard]] const std::vector<int>& fallen() const { return _fallen; }
    /// The story whose clips play at the crossing: that of the last slot filled.
    [[nodiscard]] std::optional<BlockId> lastPlaced() const { return _last; }

private:
    struct Slot {
        std::optional<BlockId> id;
        int block = -1;
        bool right = false;
        bool preplaced = false;
    };
    [[nodiscard]] bool rightFor(const BlockId& id, int slot) const;
    Slot& slot(int n);
    [[nodiscard]] const Slot& slot(int n) const;

    std::vector<Slot> _slots;
    int _target = 0;
    std::optional<BlockId> _last;
    std::vector<int> _fallen;
};

}  // namespace units::unit2::weathersequence
