// Scene files: the input is the inflated content of a scene file; it is stored deflated as
// data/s/s.dat beside a valid atlas "a.atlas" and font "f.fnt", read whole, and its tables and
// trees are looked up, copied, loaded and disposed.
#include <zlib.h>

#include <exception>
#include <vector>

#include "FuzzFiles.h"
#include "base/Object.h"
#include "velbric/core/SceneData.h"
#include "velbric/io/Folders.h"

namespace {

std::vector<std::uint8_t> deflateRaw(const std::uint8_t* data, std::size_t size)
{
    z_stream z{};
    deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::vector<std::uint8_t> out(deflateBound(&z, size) + 16);
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// A 16 x 16 page with two regions and one frame list, as the atlas format gives it.
const std::vector<std::uint8_t> kAtlas{'A', 'T', 'L', 1, 0,   0, 1, 0, 5, 'p', '.', 'p', 'n', 'g', 0, 2,
                                       0,   0,   0,   0, 0,   8, 0, 8, 0, 8,   0,   0,   0,   8,   0, 8,
                                       0,   1,   0,   1, 'w', 0, 1, 0, 0, 0,   1,   0,   0,   0,   0};

void writeAssets(fuzz::Scratch& scratch)
{
    scratch.writeRelative("data/s/a.atlas", kAtlas);
    std::vector<std::uint8_t> page{0, 16, 0, 16, 0, 0, 0, 4, 0};
    page.resize(page.size() + 1024, 0x7F);
    page.push_back(0);  // no masks
    page.push_back(0);  // no mip levels
    scratch.writeRelative("data/s/p.png", page);
    // A font of the codes 65 and 66 whose glyphs are the atlas's regions.
    std::vector<std::uint8_t> font{0, 20, 0, 16, 0, 4, 0, 65, 0, 66, 0, 8, 0, 8, 1};
    font.insert(font.end(), kAtlas.begin(), kAtlas.end());
    scratch.writeRelative("data/s/f.fnt", font);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto& scratch = fuzz::Scratch::get();
    static const bool ready = [&] {
        velbric::io::Folders::set(scratch.folder(), scratch.folder());
        writeAssets(scratch);
        return true;
    }();
    (void)ready;
    scratch.writeRelative("data/s/s.dat", deflateRaw(data, size));
    try {
        auto scene = base::make<velbric::core::SceneData>("data/s/s.dat", "en");
        for (int i = 0; i < 4; ++i) {
            (void)scene->getLayout(i, true);
            (void)scene->getReference(i, true);
            (void)scene->getAnimation(i, true, true);
        }
        scene->loadResources();
        scene->unloadResources();
        scene->dispose();
    } catch (const std::exception&) {
    }
    base::ReleasePool::drain();
    return 0;
}
