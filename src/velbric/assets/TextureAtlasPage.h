#pragma once

#include <cstdint>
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
    void addRegion(int x, int y, int width, int height);
    void loadTexture(bool nativeRender);
    void unloadTexture();
    void releaseBitmap() { _bitmap = nullptr; }
    void forget();

private:
    base::Weak<TextureAtlas> _atlas;
    std::string _file;
    std::vector<base::Ref<TextureAtlasRegion>> _regions;
    bool _loaded = false;
    int _width = 0;
    int _height = 0;
    base::Ref<display::BitmapData> _bitmap;
    base::Ref<render::Texture> _texture;
    int _mipLevels = 0;
};

}  // namespace velbric::assets
