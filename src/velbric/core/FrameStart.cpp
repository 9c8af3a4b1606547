/*
 * Ties a clock's start to the game's frame number, for one later comparison.
 */
#include "velbric/core/FrameStart.h"

#include <utility>

#include "velbric/core/Game.h"

namespace velbric::core {

void FrameStart::mark()
{
    const Game* game = Game::instance();
    // With no game the mark becomes kNone, so leavesOut() then returns false.
    _frame = game != nullptr ? game->frame() : kNone;
}

bool FrameStart::leavesOut()
{
    const std::uint64_t frame = std::exchange(_frame, kNone);
    const Game* game = Game::instance();
    return frame != kNone && game != nullptr && game->stepping() && game->frame() == frame;
}

}  // namespace velbric::core
