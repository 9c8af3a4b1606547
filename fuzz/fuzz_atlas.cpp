// Atlas descriptions and their page images: the description is the input's head, and every page
// it names is written with the input's tail, then loaded on both render paths.
#include <exception>

#include "FuzzFiles.h"
#include "base/Object.h"
#include "velbric/assets/RenderPath.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/io/ByteArray.h"

namespace {
bool gNative = false;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto& scratch = fuzz::Scratch::get();
    scratch.reset();
    velbric::assets::setNativeRenderSource([] { return gNative; });
    const auto parts = fuzz::split(data, size);
    try {
        velbric::io::ByteArray description(std::vector<std::uint8_t>(parts.head.begin(), parts.head.end()));
        auto atlas =
            velbric::assets::TextureAtlas::fromFileStream("fuzz", "", scratch.folder() + "/a.atlas", description);
        for (const auto& page : atlas->pages()) {
            scratch.write(page->file(), parts.tail);
        }
        for (bool native : {false, true}) {
            gNative = native;
            try {
                atlas->loadResources();
                for (const auto& list : atlas->animations()) {
                    for (const auto& frame : list->frames()) {
                        (void)frame->hitTest(1, 1, true, 2);
                    }
                }
            } catch (const std::exception&) {
            }
        }
        atlas->dispose();
    } catch (const std::exception&) {
    }
    base::ReleasePool::drain();
    return 0;
}
