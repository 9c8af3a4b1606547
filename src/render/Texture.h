#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "base/Ref.h"
#include "render/Geometry.h"

namespace render {

class Bitmap;
class ConcreteTexture;

/// A rectangle of a texture's pixels: [left, right) x [top, bottom).
struct TextureArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

/// A texture's own way of being drawn, for pictures that are not RGBA (planar video): the painter
/// draws the meshes of such a texture with the texture's fragment program in place of its own, and
/// lets the texture bind what that program samples. Implemented by the texture itself.
class TextureShading {
public:
    /// GLSL ES 1.00 fragment source, given `v_color` (premultiplied) and `v_uv` by the shared
    /// vertex shader. The same pointer each time: the painter links it once per context.
    [[nodiscard]] virtual const char* fragmentSource() const noexcept = 0;
    /// Binds the texture units and sets the uniforms of `program`, which is in use.
    virtual void bind(unsigned program, bool smooth) = 0;

protected:
    TextureShading() = default;
    TextureShading(const TextureShading&) = default;
    TextureShading& operator=(const TextureShading&) = default;
    ~TextureShading() = default;
};

struct TextureOptions {
    /// Whether the pixels given already have their colour multiplied by alpha.
    bool premultipliedAlpha = false;
    bool mipmaps = false;
    /// Pixels per point: a texture of 200 pixels at scale 2 is 100 points wide.
    float scale = 1;
};

/// A picture on the GPU, or a region of one. Every texture resolves to one `ConcreteTexture` (its
/// `base()`): meshes whose textures share a base are drawn together. Textures are `Object`s owned by
/// the display objects and assets that hold them; `dispose()` frees the GPU memory at once.
class Texture : public base::Object {
public:
    /// A texture holding RGBA pixels, 8 bits a channel, rows from the top.
    static base::Ref<Texture> fromPixels(int width, int height, std::span<const std::uint8_t> rgba,
                                         TextureOptions options = {});
    static base::Ref<Texture> fromBitmap(const Bitmap& bitmap, TextureOptions options = {});
    /// A transparent texture, to be filled by uploads (video frames, mip levels).
    static base::Ref<Texture> empty(int width, int height, TextureOptions options = {});
    /// The region of `parent` given in its points (an atlas frame, the top-left picture of a video),
    /// or, `mirrored`, that region flipped left to right.
    static base::Ref<Texture> fromTexture(base::Ref<Texture> parent, Rect region, bool mirrored = false);
    /// A picture of `width` x `height` points all of the colour of the pixel (x, y) of `parent`
    /// (in its points): a large area of one colour kept in an atlas as a single pixel.
    static base::Ref<Texture> fromPixel(base::Ref<Texture> parent, int x, int y, float width, float height);

    /// Size in points.
    [[nodiscard]] virtual float width() const = 0;
    [[nodiscard]] virtual float height() const = 0;
    [[nodiscard]] virtual float scale() const = 0;
    [[nodiscard]] virtual ConcreteTexture& base() = 0;
    [[nodiscard]] const ConcreteTexture& base() const { return const_cast<Texture*>(this)->base(); }
    /// Maps this texture's 0..1 coordinates into the base texture's: u' = u * su + ou.
    [[nodiscard]] virtual Rect uvRegion() const = 0;

    /// Bytes of GPU memory held by all live textures (for statistics), and their number.
    [[nodiscard]] static std::int64_t totalBytes() noexcept;
    [[nodiscard]] static int liveTextures() noexcept;
};

/// A texture with GPU memory of its own. The pixels are uploaded when the texture is first drawn,
/// so textures can be made before the GPU context exists.
class ConcreteTexture : public Texture {
public:
    ConcreteTexture(int nativeWidth, int nativeHeight, TextureOptions options);
    ~ConcreteTexture() override;

    [[nodiscard]] int nativeWidth() const noexcept { return _nativeWidth; }
    [[nodiscard]] int nativeHeight() const noexcept { return _nativeHeight; }
    [[nodiscard]] float width() const override { return static_cast<float>(_nativeWidth) / _options.scale; }
    [[nodiscard]] float height() const override { return static_cast<float>(_nativeHeight) / _options.scale; }
    [[nodiscard]] float scale() const override { return _options.scale; }
    [[nodiscard]] ConcreteTexture& base() override { return *this; }
    [[nodiscard]] Rect uvRegion() const override { return {0, 0, 1, 1}; }
    [[nodiscard]] bool mipmaps() const noexcept { return _options.mipmaps; }
    /// Its own fragment program, or none for the painter's RGBA one.
    [[nodiscard]] virtual TextureShading* shading() noexcept { return nullptr; }
    /// Whether every pixel it shows is opaque (a video's pictures); false when it may not be.
    [[nodiscard]] virtual bool opaque() const noexcept { return false; }
    /// Whether the GL draws into it (a render texture's picture): a software rasteriser sends the
    /// scene drawn so far before a draw that reads it, while a scene that drew into it is kept.
    [[nodiscard]] virtual bool drawnInto() const noexcept { return false; }

    /// Replaces mip level `level` (0 is the full picture) with RGBA pixels, rows from the top, of
    /// that level's size. Straight alpha unless the texture was made premultiplied.
    void upload(std::span<const std::uint8_t> rgba, int level = 0);
    /// Replaces a rectangle of level 0 (a video frame into the corner of its texture, or a part of
    /// a bigger picture); needs the GPU context. Rows lie `rowPixels` apart in `rgba` (0: `width`,
    /// tightly packed).
    void uploadRegion(int x, int y, int width, int height, std::span<const std::uint8_t> rgba, int rowPixels = 0);

    /// Sends premultiplied pixels, level 0 first and then the mip levels, to the GPU on the
    /// painter's upload worker (`Painter::uploader`), so that the application's thread does not
    /// copy them; without a worker or a context, they go as `upload` sends them. For big pictures
    /// that are not shown yet (pages loaded for later): the texture draws from them once they are
    /// there, and a draw before that waits for them.
    void uploadAside(std::vector<std::vector<std::uint8_t>> levels);
    /// Whether pixels sent by `uploadAside` are still on their way.
    [[nodiscard]] bool uploadingAside() const noexcept;

    /// The GL name, creating and uploading on first use (and again under a new painter: small
    /// textures, such as shared 1 x 1 pixels, keep their pixels for that); needs a current context.
    unsigned glName();
    [[nodiscard]] std::int64_t bytes() const noexcept { return _bytes; }
    /// Advances whenever its pixels may have changed (an upload, a draw into it, another GL name),
    /// and differs between any two textures: the painter draws again what shows it.
    [[nodiscard]] std::uint64_t contentStamp() const noexcept { return _contentStamp; }
    /// The content stamp of the last change that may have touched all of its pixels. A texture
    /// whose pictures change in parts (a film's, `changesInParts()`) keeps it while they do, and
    /// `changedSince` tells where; for any other it is the content stamp.
    [[nodiscard]] std::uint64_t wholeStamp() const noexcept { return _wholeStamp; }
    [[nodiscard]] bool changesInParts() const noexcept { return _inParts; }
    /// Where its pixels may differ from those it held at content stamp `stamp` (one of its own):
    /// false when that is not known (all of them may), else true with the rectangles in `areas`
    /// (none: nowhere). Remembers the last few changes only.
    bool changedSince(std::uint64_t stamp, std::vector<TextureArea>& areas) const;

protected:
    /// For textures whose GPU memory is not one RGBA picture (the planes of a video): `bytes` is
    /// what they hold.
    ConcreteTexture(int nativeWidth, int nativeHeight, TextureOptions options, std::int64_t bytes);
    /// Changes what the texture counts as held, when it makes or drops GPU memory of its own.
    void setBytes(std::int64_t bytes) noexcept;
    /// Called whenever its pixels change: new content stamp, and the frame is drawn again.
    void contentChanged() noexcept;
    /// The same for a change that touched only `areas` of its pixels; none changes nothing.
    void contentChanged(std::span<const TextureArea> areas) noexcept;
    /// Lets changes in parts keep the whole stamp (`changedSince`): for textures whose pictures
    /// are often mostly the one before.
    void setChangesInParts() noexcept { _inParts = true; }
    /// Replaces a rectangle of level 0, as `uploadRegion` does but without counting it as a
    /// change: the caller calls `contentChanged` once it has sent all of a picture's parts.
    void writeRegion(int x, int y, int width, int height, std::span<const std::uint8_t> rgba, int rowPixels = 0);
    /// Whether its RGBA GL texture exists under the current painter.
    [[nodiscard]] bool created() const noexcept;
    void onDispose() override;
    /// Makes the GL texture if it does not exist yet.
    void ensureCreated();
    /// Draws from `name` from now on, a texture of the same size made under the current painter,
    /// and gives back the one it drew from (for a picture filled beside the one shown).
    unsigned swapName(unsigned name) noexcept { return std::exchange(_name, name); }
    /// Draws from `name` from now on, a texture of the same size made under the current painter
    /// (filled on the upload worker), in place of the one it drew from, which is deleted.
    void adoptName(unsigned name);
    /// Whether the current context reads rows out of longer ones (GL ES 3, or ES 2 with the
    /// extension); asked once a painter, on the application's thread.
    [[nodiscard]] static bool rowsUnpack();
    /// Makes an RGBA GL texture of `width` x `height`, clamped and smoothed, from `pixels`
    /// (premultiplied; none leaves its pixels unset), and leaves it bound.
    static unsigned makeRgba(int width, int height, const std::uint8_t* pixels);
    /// Sends `width` x `height` premultiplied pixels, rows `rowPixels` apart, to (x, y) of level 0 of
    /// the bound texture: read out of the longer rows where `unpacks` says the context can, else
    /// packed first into `packed`. Works in any context, on any thread that has one current.
    static void sendRows(int x, int y, int width, int height, const std::uint8_t* rgba, int rowPixels, bool unpacks,
                         std::vector<std::uint8_t>& packed);

private:
    friend class RenderTexture;
    /// Makes the GL texture with `level0` as its pixels (premultiplied), or the pending ones, or
    /// transparent ones.
    void create(const std::uint8_t* level0);
    /// Draws from what `uploadAside` sent, waiting for it if it is still on its way; what was sent
    /// under another painter went with that painter's context.
    void takeAside();
    struct Aside;
    int _nativeWidth;
    int _nativeHeight;
    TextureOptions _options;
    unsigned _name = 0;
    std::int64_t _bytes = 0;
    bool _counted = false;                            // In the number of live textures.
    std::vector<std::vector<std::uint8_t>> _pending;  // Levels waiting for a context, premultiplied.
    std::vector<std::uint8_t> _scratch;               // Reused by repeated uploads, so a frame allocates nothing.
    std::vector<std::uint8_t> _rows;                  // A region's rows packed, where GL cannot skip between them.
    std::vector<std::uint8_t> _kept;                  // Level 0 of a small texture, for a new context.
    std::uint64_t _generation = 0;                    // The painter under which `_name` was made.
    std::uint64_t _contentStamp = 0;
    std::uint64_t _wholeStamp = 0;
    bool _inParts = false;
    /// The last changes in parts since `_wholeStamp`, oldest first: each from the stamp before it
    /// to its own, over at most `kChangeAreas` rectangles (more are joined into the last).
    static constexpr std::size_t kChanges = 4;
    static constexpr std::size_t kChangeAreas = 4;
    struct Change {
        std::uint64_t from = 0;
        std::uint64_t to = 0;
        std::array<TextureArea, kChangeAreas> areas{};
        std::size_t count = 0;
    };
    std::array<Change, kChanges> _changes{};
    std::size_t _changeCount = 0;
    std::shared_ptr<Aside> _aside;  // Pixels on their way on the upload worker.
};

/// A region of another texture, sharing its GPU memory; a mirrored one reads it right to left.
class SubTexture : public Texture {
public:
    SubTexture(base::Ref<Texture> parent, Rect region, bool mirrored = false);
    /// `size` points drawn from the part `uv` of the parent (in its UV space), which may be none
    /// wide: the middle of one pixel.
    SubTexture(base::Ref<Texture> parent, Rect size, Rect uv);

    [[nodiscard]] float width() const override { return _region.width; }
    [[nodiscard]] float height() const override { return _region.height; }
    [[nodiscard]] float scale() const override { return _parent->scale(); }
    [[nodiscard]] ConcreteTexture& base() override { return _parent->base(); }
    [[nodiscard]] Rect uvRegion() const override { return _uv; }
    [[nodiscard]] const base::Ref<Texture>& parent() const noexcept { return _parent; }
    /// The region in the parent's points.
    [[nodiscard]] const Rect& region() const noexcept { return _region; }

private:
    base::Ref<Texture> _parent;
    Rect _region;
    Rect _uv;
};

}  // namespace render
