/*
 * Lets tweens and paths reach a point's coordinates by the names x and y, through one table that
 * all positions share.
 */
#include "tween/Position.h"

namespace tween {

const Attributes& Position::attributes() const
{
    static const Attributes table("tween::Position", {
                                                         attribute<&Position::x, &Position::setX>("x"),
                                                         attribute<&Position::y, &Position::setY>("y"),
                                                     });
    return table;
}

}  // namespace tween
