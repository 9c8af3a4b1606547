#pragma once

#include <string>

#include "base/Ref.h"
#include "render/TextField.h"

namespace velbric::core {
class NodeGroup;
}

namespace kidora::menu {

/// Puts the catalogue's words into the empty text slots of its layout: each text is a text
/// field of the display framework, hosted by a node that the slot holds (the slot's position and
/// scale place it). Filling a slot again replaces what it held.
class TextSlots {
public:
    TextSlots() = delete;

    struct Box {
        float width = 0;
        float height = 0;
        render::TextFormat format;
        bool html = false;
        /// When set, the text is made smaller, step by step, until its lines are no wider than
        /// this and no taller than the box: the room that the button around it leaves.
        float fitWidth = 0;
    };
    /// Fills `slot` with `text` in a field of `box`; returns the field.
    static base::Ref<render::TextField> fill(velbric::core::NodeGroup& slot, const Box& box, std::string text);
};

}  // namespace kidora::menu
