#pragma once

#include <string>
#include <vector>

#include "base/Ref.h"
#include "velbric/assets/Asset.h"
#include "velbric/assets/TextureAtlasAnimation.h"
#include "velbric/assets/TextureAtlasPage.h"

namespace velbric::io {
class DataInput;
}

namespace velbric::assets {

/// A picture asset: page images cut into regions, and named frame lists that place regions with
/// offsets. The description is read with the scene file; the pages' pixels only when the atlas
/// loads, for the render path in force then. Owned by its scene data (or by a font, for glyphs);
/// owns its pages and frame lists.
class TextureAtlas : public Asset {
public:
    TextureAtlas(std::string id, std::string tag, std::string file);

    /// Reads the description file `file`. Page files resolve inside the description's folder.
    static base::Ref<TextureAtlas> fromFile(const std::string& id, const std::string& tag, const std::string& file);
    /// Reads one description from `stream`, positioned at its first byte, and leaves the stream
    /// just after the last frame. Page files resolve inside the folder of `file`.
    static base::Ref<TextureAtlas> fromFileStream(const std::string& id, const std::string& tag,
                                                  const std::string& file, io::DataInput& stream);

    [[nodiscard]] const std::vector<base::Ref<TextureAtlasPage>>& pages() const noexcept { return _pages; }
    [[nodiscard]] const std::vector<base::Ref<TextureAtlasAnimation>>& animations() const noexcept
    {
        return _animations;
    }
    /// Whether the pages are loaded, and for which render path.
    [[nodiscard]] bool loaded() const noexcept { return !_pages.empty() && _pages.front()->loaded(); }
    [[nodiscard]] bool loadedNative() const noexcept { return _loadedNative; }

    void loadResources() override;
    /// Loads the pages as `loadResources` does, their pixels sent to the GPU on the renderer's
    /// upload worker: for an atlas not shown yet, whose upload would hold up a frame. A draw of a
    /// page still on its way waits for it.
    void loadResourcesAside() override;
    /// Whether the pages' files, prefetched, are read: loading then waits for no reading.
    [[nodiscard]] bool read() const;
    void unloadResources() override;
    void prefetch() override;
    /// Reads the pages ahead for any atlas of the same files (see `TextureAtlasPage::readAhead`).
    void readAhead() const;
    [[nodiscard]] std::string_view className() const override { return "velbric.assets::TextureAtlas"; }

protected:
    void onDispose() override;

private:
    void load(bool aside);

private:
    std::vector<base::Ref<TextureAtlasPage>> _pages;
    std::vector<base::Ref<TextureAtlasAnimation>> _animations;
    bool _loadedNative = false;
};

}  // namespace velbric::assets
