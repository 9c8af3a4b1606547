#pragma once

#include <cstdint>
#include <future>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "render/Texture.h"
#include "velbric/assets/TextureAtlasRegion.h"
#include "velbric/display/BitmapData.h"

namespace velbric::assets {

class TextureAtlas;

/// One page image of an atlas, cut into regions. Its pixels are read only when the atlas loads.
/// Owned by its atlas; owns its regions and its pixels.
class TextureAtlasPage : public base::Object {
public:
    static constexpr int COMPRESSION_NONE = 0;
    static constexpr int COMPRESSION_DEFLATE = 1;
    static constexpr int COMPRESSION_LZMA = 2;
    /// Pages wider or higher than this are refused (a GPU texture cannot be larger).
    static constexpr int kMaxSide = 4096;

    TextureAtlasPage(TextureAtlas* atlas, std::string file);

    [[nodiscard]] TextureAtlas* atlas() const noexcept { return _atlas.peek(); }
    [[nodiscard]] const std::string& file() const noexcept { return _file; }
    [[nodiscard]] const std::vector<base::Ref<TextureAtlasRegion>>& regions() const noexcept { return _regions; }
    [[nodiscard]] bool loaded() const noexcept { return _loaded; }
    [[nodiscard]] int width() const noexcept { return _width; }
    [[nodiscard]] int height() const noexcept { return _height; }
    /// The page's pixels on the native path, held only while the atlas cuts its frames.
    [[nodiscard]] const base::Ref<display::BitmapData>& bitmapData() const noexcept { return _bitmap; }
    /// The GPU texture of the page: its own after a GPU-path load, the shared white pixel after a
    /// native-path one (which only marks the page as loaded), none while unloaded.
    [[nodiscard]] const base::Ref<render::Texture>& texture() const noexcept { return _texture; }
    /// The mip levels read with the page on the GPU path (0 without).
    [[nodiscard]] int mipLevels() const noexcept { return _mipLevels; }

    // Engine-internal.
    void addRegion(int x, int y, int width, int height, bool solid = false);
    /// Starts reading the page's file on a worker, for a `loadTexture` soon after (which then
    /// takes the pixels read, or what the reading threw). Nothing when loaded or already reading.
    void prefetch(bool nativeRender);
    /// Makes the page's texture from its pixels (read ahead or now). With `aside`, the pixels go to
    /// the GPU on the renderer's upload worker (`render::ConcreteTexture::uploadAside`).
    void loadTexture(bool nativeRender, bool aside = false);
    /// Whether a reading started by `prefetch` is over (or there is none to wait for).
    [[nodiscard]] bool readingDone() const;
    /// Starts reading the page's file on a worker for whichever page of the same file loads
    /// first, even of another scene data made later (the splash's pages are read so while the
    /// window opens).
    void readAhead(bool nativeRender) const;
    void unloadTexture();
    void releaseBitmap() { _bitmap = nullptr; }
    void forget();

    struct Bounds {
        int x, y, width, height;
    };
    struct Mask {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> bits;
    };
    /// A page file as read: on the GPU path RGBA multiplied by alpha, on the native path as stored.
    struct Pixels {
        bool nativeRender = false;
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> pixels;
        int maskShift = 0;
        std::vector<Mask> masks;  // One a region, or none.
        std::vector<std::vector<std::uint8_t>> mips;
    };

private:
    /// Reads and checks a page file. Touches no engine object, so any thread may run it;
    /// `where` names the page in errors.
    static Pixels read(const std::string& file, const std::vector<Bounds>& regions, bool nativeRender,
                       const std::string& where);
    [[nodiscard]] std::vector<Bounds> bounds() const;
    /// Takes over a reading of this page's file started ahead, if there is one.
    void takeReadingAhead();

    base::Weak<TextureAtlas> _atlas;
    std::string _file;
    std::vector<base::Ref<TextureAtlasRegion>> _regions;
    bool _loaded = false;
    int _width = 0;
    int _height = 0;
    base::Ref<display::BitmapData> _bitmap;
    base::Ref<render::Texture> _texture;
    int _mipLevels = 0;
    std::future<Pixels> _reading;
};

}  // namespace velbric::assets
