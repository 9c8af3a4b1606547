#pragma once

#include <cstdint>
#include <vector>

namespace velbric::assets {

/// One laid-out character: its code (a UTF-16 unit), its place in the text, its offset from the
/// line's left edge and its advance (or the tab advance).
struct TextChar {
    std::uint16_t code = 0;
    int index = 0;
    int x = 0;
    int width = 0;
};

/// One laid-out line of a text: its characters and where its top-left corner lies from the text's
/// anchor, after alignment. Made by `Font::getTextLines`, owned by the caller.
struct TextLine {
    std::vector<TextChar> chars;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    /// Removes the trailing blanks and sets the width to what remains.
    void trim();
};

}  // namespace velbric::assets
