#pragma once

// Makes the engine's bitmap fonts: draws every character of a code range in one of our type
// faces, white on transparent (labels tint them), and writes the metrics, the advances and the
// glyph atlas as one font file with its page images.

#include <string>
#include <vector>

#include "AtlasBuilder.h"
#include "FontFaces.h"
#include "Model.h"

namespace content {

struct BuiltFont {
    int height = 0, ascent = 0, descent = 0;
    unsigned firstChar = 0, lastChar = 0;
    std::vector<int> advances;
    Bytes file;
    BuiltAtlas atlas;

    int advance(unsigned code) const { return code < firstChar || code > lastChar ? 0 : advances[code - firstChar]; }
};

class FontBuilder {
public:
    /// `stem` names the glyph pages (<stem>_<n>.pag beside the font file).
    static BuiltFont build(const FontEntry& font, const FontFaces& faces, const std::string& stem);
};

/// The engine's line layout, enough to check that a text fits its slot: the number of lines and
/// the widest line for a maximum width (0: no wrapping). Codes without a glyph are reported.
struct TextFit {
    int lines = 0, widest = 0;
    std::vector<unsigned> missing;
};
TextFit measureText(const BuiltFont& font, const std::u16string& text, int maxWidth, int kerning);
std::u16string utf16(const std::string& utf8);

}  // namespace content
