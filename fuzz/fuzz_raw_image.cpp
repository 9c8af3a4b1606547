// Raw image files.
#include <exception>

#include "FuzzFiles.h"
#include "base/Object.h"
#include "velbric/display/Bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto& scratch = fuzz::Scratch::get();
    const auto file = scratch.writeRelative("image.raw", {data, size});
    try {
        auto bitmap = velbric::display::Bitmap::load(file);
        (void)bitmap->bitmapData()->pixels().size();
    } catch (const std::exception&) {
    }
    // Outside the try, so that it runs after a refused image as well as a read one; the bitmap's
    // own handle is gone by here.
    base::ReleasePool::drain();
    return 0;
}
