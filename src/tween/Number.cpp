/*
 * Lets tweens reach a number's value by name, through one shared table.
 */
#include "tween/Number.h"

namespace tween {

const Attributes& Number::attributes() const
{
    static const Attributes table("tween::Number", {attribute<&Number::value, &Number::setValue>("value")});
    return table;
}

}  // namespace tween
