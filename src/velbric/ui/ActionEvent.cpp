/*
 * Finds the target's node and button views once, by dynamic cast; a view that does not fit stays
 * null.
 */
#include "velbric/ui/ActionEvent.h"

#include <utility>

#include "velbric/core/Node.h"
#include "velbric/ui/Button.h"

namespace velbric::ui {

ActionEvent::ActionEvent(base::Object* target, base::Ref<base::Object> data)
    : _target(target),
      _node(dynamic_cast<core::Node*>(target)),
      _button(dynamic_cast<Button*>(target)),
      _data(std::move(data))
{
}

}  // namespace velbric::ui
