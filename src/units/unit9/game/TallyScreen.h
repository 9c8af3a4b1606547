#pragma once

#include <functional>
#include <vector>

#include "base/Ref.h"
#include "velbric/core/NodeGroup.h"

namespace velbric::assets {
class Audio;
}
namespace velbric::core {
class TouchEvent;
}
namespace units::shared::common {
class Script;
}

namespace units::unit9::game {

/// The end of a level: one cube for every catch in a grid that fits the board's area, the count,
/// Mippo cheering and the two lines that say how many. After 6 s, or at the first touch, it fades
/// out in 1 s and says so once through `done`. Owned by the play, over a copy of the tally layout.
class TallyScreen {
public:
    /// How the grid of n pieces fills an area: pieces a row, rows, and the pieces' scale.
    struct Grid {
        int perRow = 0;
        int rows = 0;
        float scale = 1;
    };
    static constexpr float kSpace = 10;  ///< between two pieces and two rows, unscaled
    static constexpr double kShown = 6;
    static constexpr double kFade = 1;

    /// The grid for `n` pieces of `w` x `h` in an area of `width` x `height`.
    [[nodiscard]] static Grid grid(int n, float width, float height, float w, float h);

    explicit TallyScreen(velbric::core::NodeGroup& tally);
    ~TallyScreen();
    TallyScreen(const TallyScreen&) = delete;
    TallyScreen& operator=(const TallyScreen&) = delete;

    /// Shows `pieces` and says `lines` one after the other.
    void show(const std::vector<base::Ref<velbric::core::Node>>& pieces,
              const std::vector<base::Ref<velbric::assets::Audio>>& lines);
    /// A touch on the tally: the lines stop and it fades out at once.
    void touched();
    [[nodiscard]] bool closing() const { return _closing; }

    std::function<void()> done;

private:
    void close();

    base::Ref<velbric::core::NodeGroup> _tally;
    base::Ref<shared::common::Script> _lines;
    bool _closing = false;
    bool _closed = false;
};

}  // namespace units::unit9::game
