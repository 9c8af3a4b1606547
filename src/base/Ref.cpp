/*
 * Throws NullReference naming the pointer kind, as in "Ref: empty reference followed".
 */
#include "base/Ref.h"

namespace base {

void throwEmptyRef(const char* kind)
{
    throw NullReference(std::string(kind) + ": empty reference followed");
}

}  // namespace base
