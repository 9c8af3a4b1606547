#pragma once

#include <vector>

#include "base/Ref.h"
#include "units/unit7/puzzle/PieceShape.h"

namespace render {
class Bitmap;
}

namespace units::unit7::puzzle {

/// Cuts the pieces of a room picture of 600 x 450: each piece is the picture's pixels inside its
/// outline, at their own places in the piece's window (transparent beyond the picture's edge),
/// with its rim: a blue glow, a soft shadow inside its lower and right edges, then a white glow.
/// The pieces go side by side into one sheet, piece p at (col x pieceWidth, row x pieceHeight), so
/// that the board draws them all as one picture. Stateless.
class PieceCutter {
public:
    /// The sheet of every piece of `grid` cut from `picture` (600 x 450).
    [[nodiscard]] static base::Ref<render::Bitmap> sheet(const render::Bitmap& picture, const Grid& grid,
                                                         const Tabs& tabs);
    /// One piece, with its rim, as a picture of pieceWidth x pieceHeight.
    [[nodiscard]] static base::Ref<render::Bitmap> piece(const render::Bitmap& picture, const Grid& grid,
                                                         const Tabs& tabs, int col, int row);
    /// The board under the pieces: white, with a thin blue line round its edge.
    [[nodiscard]] static base::Ref<render::Bitmap> board();
};

/// Blurs a plane of `width` x `height` values in place by three passes of a box `size` pixels
/// across (a box of 2 reaches one pixel each way), across and then down, as the rims' glows and
/// shadow soften the pieces' alpha; values beyond the edges count as 0.
void boxBlur(std::vector<float>& plane, int width, int height, int size);

}  // namespace units::unit7::puzzle
