/*
 * Looks names up linearly through a chain of tables, from the class to its bases, so a class's own
 * attribute hides a base's of the same name.
 */
#include "tween/Attribute.h"

namespace tween {

Attributes::Attributes(std::string_view className, std::initializer_list<Attribute> own, const Attributes* base)
    : _className(className), _own(own), _base(base)
{
}

const Attribute* Attributes::find(std::string_view name) const noexcept
{
    for (const Attributes* table = this; table != nullptr; table = table->_base) {
        for (const Attribute& attribute : table->_own) {
            if (attribute.name == name) {
                return &attribute;
            }
        }
    }
    return nullptr;
}

}  // namespace tween
