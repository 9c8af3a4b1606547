// Bitmap font files: the font is the input's head and every glyph page it names the tail; a
// read font lays a text out with wrapping and loads its glyphs.
#include <exception>

#include "FuzzFiles.h"
#include "base/Object.h"
#include "velbric/assets/Font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto& scratch = fuzz::Scratch::get();
    scratch.reset();
    const auto parts = fuzz::split(data, size);
    const auto file = scratch.writeRelative("f.fnt", parts.head);
    try {
        auto font = base::make<velbric::assets::Font>("fuzz", "", file);
        for (const auto& page : font->atlas()->pages()) {
            scratch.write(page->file(), parts.tail);
        }
        (void)font->getTextLines("Hola, ¿qué tal?\tA long line that wraps\n\nend", 34, 2, 1, 2, 60);
        try {
            font->loadResources();
        } catch (const std::exception&) {
        }
        font->dispose();
    } catch (const std::exception&) {
    }
    base::ReleasePool::drain();
    return 0;
}
