/*
 * Keeps RGBA pictures in GL textures and describes regions of them by UV rectangles. Pixels may
 * arrive before a painter exists: they are premultiplied and wait in `_pending` until `create`
 * makes the GL name, while later uploads go straight to GL. A GL name counts only together with
 * the painter generation it was made under, so a new painter leads to a new texture, filled from
 * `_kept` if the picture is small. `uploadAside` has a worker fill a second texture, which
 * `takeAside` puts in place of the first. Content stamps record each announced change, whole or in
 * parts, so that users can tell what to draw again.
 */
#include "render/Texture.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "base/Error.h"
#include "platform/DriverScenes.h"
#include "render/Bitmap.h"
#include "render/FrameTrace.h"
#include "render/Painter.h"
#include "render/TextureUploader.h"
#include "render/detail/Drawer.h"
#include "render/detail/PainterImpl.h"

namespace render {
namespace {

// The three counters are plain variables without a lock: textures are made, changed and disposed
// on one thread, and the worker's task touches none of them.
std::int64_t gTextureBytes = 0;
int gTextures = 0;
// Shared by all textures and incremented before use, so no two changes get the same stamp and none
// gets 0.
std::uint64_t gContentStamps = 0;
constexpr int kKeptPixels = 64 * 64;  // Textures up to this size survive a change of context.

/// Copies `rgba` into `out` with colour multiplied by alpha.
void premultiply(std::span<const std::uint8_t> rgba, std::vector<std::uint8_t>& out)
{
    // `out` must not be the storage behind `rgba`, since assigning a vector from its own elements
    // is not allowed. Callers therefore keep separate buffers for source and result.
    out.assign(rgba.begin(), rgba.end());
    for (std::size_t i = 0; i + 3 < out.size(); i += 4) {
        const unsigned a = out[i + 3];
        if (a != 255) {
            // Adding 127 rounds to the nearest value: colour 200 at alpha 128 gives (25600 + 127)
            // / 255 = 100, and at alpha 0 every colour becomes 0.
            out[i] = static_cast<std::uint8_t>((out[i] * a + 127) / 255);
            out[i + 1] = static_cast<std::uint8_t>((out[i + 1] * a + 127) / 255);
            out[i + 2] = static_cast<std::uint8_t>((out[i + 2] * a + 127) / 255);
        }
    }
}

/// Whether the current context reads rows out of longer ones (GL ES 3, or ES 2 with the
/// extension), asked once a painter.
bool unpacksRowLength()
{
    // The answer is kept with the painter generation it was asked under, so the extension string
    // is searched once for each new context and not on every upload.
    static std::uint64_t askedUnder = 0;
    static bool unpacks = false;
    const std::uint64_t generation = Painter::currentGeneration();
    if (generation != askedUnder) {
        askedUnder = generation;
        const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        // "OpenGL ES 3.2 ..."
        const std::string_view text = version != nullptr ? version : "";
        // Only the first digit of the version counts: "OpenGL ES 3.2" is enough by its 3, while a
        // 2 leaves the decision to the extension list. If GL returns no strings, the answer is
        // false and rows get packed by hand.
        const auto digit = text.find_first_of("0123456789");
        unpacks = (digit != std::string_view::npos && text[digit] >= '3') ||
                  (extensions != nullptr && std::strstr(extensions, "GL_EXT_unpack_subimage") != nullptr);
    }
    return unpacks;
}

std::int64_t bytesFor(int width, int height, bool mipmaps)
{
    const std::int64_t base = static_cast<std::int64_t>(width) * height * 4;
    // A full mip chain adds about a third: 256 x 256 counts 262144 bytes alone and 349525 with
    // mipmaps. Multiplying before dividing in 64 bits keeps the precision.
    return mipmaps ? base * 4 / 3 : base;
}

int levelSize(int size, int level)
{
    // Halves once per level, rounding down but never below 1: 100 at level 3 is 12, and 4 at level
    // 3 is still 1. Long, thin pictures need this, as their short side reaches 1 first.
    return std::max(1, size >> level);
}

}  // namespace

base::Ref<Texture> Texture::fromPixels(int width, int height, std::span<const std::uint8_t> rgba,
                                       TextureOptions options)
{
    auto texture = base::make<ConcreteTexture>(width, height, options);
    texture->upload(rgba, 0);
    return texture;
}

base::Ref<Texture> Texture::fromBitmap(const Bitmap& bitmap, TextureOptions options)
{
    // Bitmap pixels are taken as straight alpha whatever the caller's options say, so `upload`
    // multiplies them.
    options.premultipliedAlpha = false;
    return fromPixels(bitmap.width(), bitmap.height(), bitmap.rgba(), options);
}

base::Ref<Texture> Texture::empty(int width, int height, TextureOptions options)
{
    return base::make<ConcreteTexture>(width, height, options);
}

base::Ref<Texture> Texture::fromTexture(base::Ref<Texture> parent, Rect region, bool mirrored)
{
    return base::make<SubTexture>(std::move(parent), region, mirrored);
}

base::Ref<Texture> Texture::fromPixel(base::Ref<Texture> parent, int x, int y, float width, float height)
{
    // Checked here as well as in `SubTexture`, because the parent is read below before the
    // constructor sees it.
    if (!parent) {
        throw base::ArgumentError("Texture.fromPixel()", "Parent texture is null");
    }
    const Rect parentUv = parent->uvRegion();
    // The half moves the point to the middle of the pixel, where linear filtering mixes in no
    // neighbour: x = 1 in a parent 4 points wide at scale 1 gives 1.5 / 4 = 0.375. The region
    // passed on has no extent, so the whole area samples that one spot.
    const float u = parentUv.x + (static_cast<float>(x) + 0.5f) / parent->width() * parentUv.width;
    const float v = parentUv.y + (static_cast<float>(y) + 0.5f) / parent->height() * parentUv.height;
    return base::make<SubTexture>(std::move(parent), Rect{0, 0, width, height}, Rect{u, v, 0, 0});
}

std::int64_t Texture::totalBytes() noexcept
{
    return gTextureBytes;
}

int Texture::liveTextures() noexcept
{
    return gTextures;
}

// What the application's thread and the upload worker share for one `uploadAside`. `name` may be
// read only after the task is done or waited for. The task holds its own share of this object, so
// it can still write here after the texture has let go of it.
struct ConcreteTexture::Aside {
    std::vector<std::vector<std::uint8_t>> levels;  // The worker's until its task is done, then freed.
    unsigned name = 0;                              // Made by the worker.
    std::uint64_t generation = 0;                   // The painter it was sent under.
    std::shared_ptr<TextureUploader::Task> task;
};

// A change that may touch everything makes the remembered partial changes useless, so the history
// starts afresh from the new stamp.
void ConcreteTexture::contentChanged() noexcept
{
    _contentStamp = ++gContentStamps;
    _wholeStamp = _contentStamp;
    _changeCount = 0;
    detail::markContentChanged();
}

void ConcreteTexture::contentChanged(std::span<const TextureArea> areas) noexcept
{
    if (areas.empty()) {
        return;
    }
    // Without `setChangesInParts` a partial change counts as a whole one, which keeps the whole
    // stamp equal to the content stamp.
    if (!_inParts) {
        contentChanged();
        return;
    }
    if (_changeCount == kChanges) {
        std::move(_changes.begin() + 1, _changes.end(), _changes.begin());  // The oldest is forgotten.
        --_changeCount;
    }
    Change& change = _changes[_changeCount++];
    // Each change starts at the stamp the one before it ended with, so the entries form an
    // unbroken chain from the oldest remembered stamp to the current one. `changedSince` relies on
    // this.
    change.from = _contentStamp;
    _contentStamp = ++gContentStamps;
    change.to = _contentStamp;
    change.count = std::min(areas.size(), kChangeAreas);
    std::copy_n(areas.begin(), change.count, change.areas.begin());
    // Areas beyond the fourth widen the last rectangle: of six areas, three are kept as they are
    // and the fourth becomes the box around areas four to six. The result may cover too much but
    // never too little.
    TextureArea& last = change.areas[change.count - 1];
    for (const TextureArea& more : areas.subspan(change.count)) {
        last = {std::min(last.left, more.left), std::min(last.top, more.top), std::max(last.right, more.right),
                std::max(last.bottom, more.bottom)};
    }
    detail::markContentChanged();
}

// Finds the change that began at `stamp` and gathers the areas of that one and all later ones.
// After five partial changes the first is forgotten, so asking from before it returns false, while
// asking from the stamp it produced gives the areas of the other four. Areas may overlap, as they
// are not merged.
bool ConcreteTexture::changedSince(std::uint64_t stamp, std::vector<TextureArea>& areas) const
{
    areas.clear();
    if (stamp == _contentStamp) {
        return true;
    }
    // Known only from a stamp that one of the remembered changes started from.
    std::size_t first = 0;
    while (first < _changeCount && _changes[first].from != stamp) {
        ++first;
    }
    if (first == _changeCount) {
        return false;
    }
    for (std::size_t i = first; i < _changeCount; ++i) {
        const Change& change = _changes[i];
        areas.insert(areas.end(), change.areas.begin(),
                     change.areas.begin() + static_cast<std::ptrdiff_t>(change.count));
    }
    return true;
}

ConcreteTexture::ConcreteTexture(int nativeWidth, int nativeHeight, TextureOptions options)
    : ConcreteTexture(nativeWidth, nativeHeight, options, bytesFor(nativeWidth, nativeHeight, options.mipmaps))
{
}

ConcreteTexture::ConcreteTexture(int nativeWidth, int nativeHeight, TextureOptions options, std::int64_t bytes)
    : _nativeWidth(nativeWidth), _nativeHeight(nativeHeight), _options(options)
{
    // Refused before anything is counted, so a failed construction leaves the totals as they were.
    // The limit also keeps the products of width and height well within `int`: 8192 x 8192 is
    // 67108864.
    if (nativeWidth <= 0 || nativeHeight <= 0 || nativeWidth > 8192 || nativeHeight > 8192) {
        throw base::ArgumentError("Texture()", "Invalid size",
                                  std::to_string(nativeWidth) + " x " + std::to_string(nativeHeight));
    }
    if (_options.scale <= 0) {
        _options.scale = 1;
    }
    _bytes = bytes;
    gTextureBytes += _bytes;
    _counted = true;
    _contentStamp = ++gContentStamps;
    _wholeStamp = _contentStamp;
    ++gTextures;
}

void ConcreteTexture::setBytes(std::int64_t bytes) noexcept
{
    // Once disposed, the texture has left the totals, and a late call must not bring its bytes
    // back.
    if (_counted) {
        gTextureBytes += bytes - _bytes;
        _bytes = bytes;
    }
}

bool ConcreteTexture::created() const noexcept
{
    // The name alone is not enough: after a change of painter it is still non-zero but belongs to
    // a context that is gone.
    return _name != 0 && _generation == Painter::currentGeneration();
}

ConcreteTexture::~ConcreteTexture()
{
    if (!disposed()) {
        // Named with its class because a subclass's part is already destroyed here, so only this
        // class's own cleanup can run. An earlier `dispose()` has done it already, hence the test.
        ConcreteTexture::onDispose();
    }
}

void ConcreteTexture::onDispose()
{
    if (_aside) {
        // Under the same painter the worker's texture has to be waited for and adopted, or nothing
        // would delete its name. One from another generation is dropped without a GL call.
        if (_aside->generation == Painter::currentGeneration()) {
            takeAside();  // Its texture is deleted with the one drawn so far.
        }
        _aside.reset();
    }
    // A name from an earlier context is not deleted, since the same number may by now stand for
    // another texture in the current one.
    if (_name != 0 && _generation == Painter::currentGeneration()) {
        detail::finishDrawer();  // Not while the drawer may draw from it.
        glDeleteTextures(1, &_name);
    }
    _name = 0;
    _kept.clear();
    _pending.clear();
    _scratch.clear();
    _scratch.shrink_to_fit();
    _rows.clear();
    _rows.shrink_to_fit();
    // `_counted` makes sure that the bytes and the texture are taken off the totals once only.
    if (_counted) {
        gTextureBytes -= _bytes;
        _bytes = 0;
        _counted = false;
        --gTextures;
    }
    Texture::onDispose();
}

void ConcreteTexture::ensureCreated()
{
    create(nullptr);
}

void ConcreteTexture::uploadAside(std::vector<std::vector<std::uint8_t>> levels)
{
    if (disposed()) {
        throw base::Error("Texture.uploadAside()", "Texture is disposed");
    }
    if (levels.empty() || levels.size() > 16) {
        throw base::ArgumentError("Texture.uploadAside()", "No levels, or too many");
    }
    // All levels are checked before anything is changed or sent, so a failing call leaves the
    // picture as it was. For 100 x 50 at level 2, 25 x 12 x 4 = 1200 bytes are needed.
    for (std::size_t l = 0; l < levels.size(); ++l) {
        const int level = static_cast<int>(l);
        const auto size = static_cast<std::size_t>(levelSize(_nativeWidth, level)) *
                          static_cast<std::size_t>(levelSize(_nativeHeight, level)) * 4;
        if (levels[l].size() < size) {
            throw base::ArgumentError("Texture.uploadAside()", "Too few pixels for the level", std::to_string(level));
        }
    }
    TextureUploader* uploader = Painter::current() != nullptr ? Painter::current()->uploader() : nullptr;
    // Here the levels go through `upload`, which premultiplies them itself or stores them until
    // there is a painter.
    if (uploader == nullptr) {
        for (std::size_t l = 0; l < levels.size(); ++l) {
            upload(levels[l], static_cast<int>(l));
        }
        return;
    }
    // An earlier picture still on its way is finished and adopted first, so its GL texture has an
    // owner that deletes it when the new one takes over.
    takeAside();
    if (!_options.premultipliedAlpha) {
        std::vector<std::uint8_t> straight;
        for (auto& level : levels) {
            // The pixels are moved out first because `premultiply` needs a source apart from its
            // target.
            straight = std::move(level);
            premultiply(straight, level);
        }
    }
    auto aside = std::make_shared<Aside>();
    aside->levels = std::move(levels);
    aside->generation = Painter::currentGeneration();
    // Runs on the worker and uses only the shared `Aside` and copies of the size, never the
    // texture itself, which may be disposed in the meantime.
    aside->task = uploader->send([aside, w = _nativeWidth, h = _nativeHeight] {
        aside->name = makeRgba(w, h, aside->levels[0].data());
        for (std::size_t l = 1; l < aside->levels.size(); ++l) {
            const int level = static_cast<int>(l);
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, levelSize(w, level), levelSize(h, level), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, aside->levels[l].data());
        }
        aside->levels = {};  // GL has its own copy: a page loaded for later holds no second one.
    });
    _aside = std::move(aside);
    // Older pixels still waiting for a context are replaced by those just sent. The content stamp
    // does not move yet; `takeAside` advances it when the new picture is adopted.
    _pending.clear();
}

bool ConcreteTexture::uploadingAside() const noexcept
{
    return _aside && !_aside->task->done();
}

void ConcreteTexture::takeAside()
{
    // Emptying `_aside` first means that each send is taken at most once, and further calls return
    // at once.
    std::shared_ptr<Aside> aside = std::move(_aside);
    if (!aside) {
        return;
    }
    if (aside->generation != Painter::currentGeneration()) {
        // Sent beside another painter's context and gone with it, as a big texture's pixels go
        // with the context they were uploaded under.
        return;
    }
    if (!aside->task->done()) {
        Painter::current()->uploader()->wait(*aside->task);
    }
    // The old texture is deleted only now that its successor is complete, so there is a picture to
    // draw from until this point.
    if (_name != 0 && _generation == aside->generation) {
        detail::finishDrawer();  // Not while the drawer may draw from it.
        glDeleteTextures(1, &_name);
    }
    _name = aside->name;
    _generation = aside->generation;
    contentChanged();
}

void ConcreteTexture::adoptName(unsigned name)
{
    const std::uint64_t generation = Painter::currentGeneration();
    // Passing the name already in use is allowed and deletes nothing. The content stamp stays as
    // it is, so announcing the change is left to the caller.
    if (_name != 0 && _name != name && _generation == generation) {
        detail::finishDrawer();  // Not while the drawer may draw from it.
        glDeleteTextures(1, &_name);
    }
    _name = name;
    _generation = generation;
    _pending.clear();
}

void ConcreteTexture::create(const std::uint8_t* level0)
{
    // Comes first because pixels sent aside may already provide the texture, in which case the
    // test below returns without making another.
    takeAside();
    const std::uint64_t generation = Painter::currentGeneration();
    if ((_name != 0 && _generation == generation) || disposed()) {
        return;
    }
    _name = 0;  // One made under another painter's context means nothing here.
    // Under a new painter a small texture gets its saved level 0 back, unless newer pixels are
    // waiting.
    if (_pending.empty() && !_kept.empty()) {
        _pending.assign(1, _kept);
    }
    // The caller's pixels go before the pending ones, and those before transparent ones. `level0`
    // may point into `_pending`, which is therefore cleared only at the end.
    if (level0 == nullptr && !_pending.empty() && !_pending[0].empty()) {
        level0 = _pending[0].data();
    }
    _generation = generation;
    const FrameTrace::Upload traced(static_cast<std::int64_t>(_nativeWidth) * _nativeHeight * 4);
    // Level 0 always exists, transparent until something is uploaded.
    std::vector<std::uint8_t> zero;
    if (level0 == nullptr) {
        // Zeros are passed because GL leaves the contents undefined when given no pixels, and a
        // region uploaded later would then be surrounded by garbage.
        zero.assign(static_cast<std::size_t>(_nativeWidth) * _nativeHeight * 4, 0);
        level0 = zero.data();
    }
    _name = makeRgba(_nativeWidth, _nativeHeight, level0);
    for (std::size_t level = 1; level < _pending.size(); ++level) {
        if (!_pending[level].empty()) {
            const int l = static_cast<int>(level);
            glTexImage2D(GL_TEXTURE_2D, l, GL_RGBA, levelSize(_nativeWidth, l), levelSize(_nativeHeight, l), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, _pending[level].data());
        }
    }
    _pending.clear();
    _pending.shrink_to_fit();
}

bool ConcreteTexture::rowsUnpack()
{
    return unpacksRowLength();
}

unsigned ConcreteTexture::makeRgba(int width, int height, const std::uint8_t* pixels)
{
    unsigned name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // GL's default minifying filter expects a full mip chain, and a texture with level 0 alone
    // would count as incomplete and not show its picture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return name;
}

void ConcreteTexture::sendRows(int x, int y, int width, int height, const std::uint8_t* rgba, int rowPixels,
                               bool unpacks, std::vector<std::uint8_t>& packed)
{
    // Copies only the wanted part of each row: with width 3 and rows 5 pixels apart, the sources
    // start at bytes 0, 20 and 40 and land at 0, 12 and 24. After this the rows are tight, so the
    // row length below stays untouched.
    if (rowPixels != width && !unpacks) {
        const auto rowBytes = static_cast<std::size_t>(width) * 4;
        packed.resize(rowBytes * static_cast<std::size_t>(height));
        for (int row = 0; row < height; ++row) {
            std::memcpy(packed.data() + static_cast<std::size_t>(row) * rowBytes,
                        rgba + static_cast<std::size_t>(row) * rowPixels * 4, rowBytes);
        }
        rgba = packed.data();
        rowPixels = width;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (rowPixels != width) {
        glPixelStorei(GL_UNPACK_ROW_LENGTH_EXT, rowPixels);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (rowPixels != width) {
        // The row length is state of the context and would skew every later upload if it were left
        // set.
        glPixelStorei(GL_UNPACK_ROW_LENGTH_EXT, 0);
    }
    platform::DriverScenes::hold();  // A scene that drew from the picture was sent first.
}

unsigned ConcreteTexture::glName()
{
    // Returns 0 for a disposed texture, since `create` makes nothing for one.
    ensureCreated();
    return _name;
}

void ConcreteTexture::upload(std::span<const std::uint8_t> rgba, int level)
{
    if (disposed()) {
        throw base::Error("Texture.upload()", "Texture is disposed");
    }
    if (_aside && Painter::current() != nullptr) {
        takeAside();  // What was sent before comes before this.
    }
    const int w = levelSize(_nativeWidth, level);
    const int h = levelSize(_nativeHeight, level);
    if (level < 0 || level > 15 || rgba.size() < static_cast<std::size_t>(w) * h * 4) {
        throw base::ArgumentError("Texture.upload()", "Too few pixels for the level", std::to_string(level));
    }
    // Surplus bytes are cut off here, so the copies below hold exactly one level.
    rgba = rgba.first(static_cast<std::size_t>(w) * h * 4);
    // Small pictures are saved at each upload of level 0, so a new context gets the latest one.
    // The limit is on the area: 128 x 32 qualifies as well as 64 x 64.
    if (level == 0 && _nativeWidth * _nativeHeight <= kKeptPixels) {
        if (_options.premultipliedAlpha) {
            _kept.assign(rgba.begin(), rgba.end());
        } else {
            premultiply(rgba, _kept);
        }
    }
    // No GL call is possible yet. Levels may arrive in any order; the gaps stay empty and `create`
    // skips them.
    if (_name == 0 && Painter::current() == nullptr) {
        if (_pending.size() <= static_cast<std::size_t>(level)) {
            _pending.resize(static_cast<std::size_t>(level) + 1);
        }
        auto& pending = _pending[static_cast<std::size_t>(level)];
        if (_options.premultipliedAlpha) {
            pending.assign(rgba.begin(), rgba.end());
        } else {
            premultiply(rgba, pending);
        }
        return;
    }
    const bool fresh = _name == 0 || _generation != Painter::currentGeneration();
    // GL keeps its own copy of the pixels. Only a picture that is replaced again and again (a
    // camera's, a changing text) keeps its premultiplied buffer for the next time; the pages of
    // an atlas, uploaded once, would otherwise hold a second copy of themselves for their life.
    std::vector<std::uint8_t> once;
    std::vector<std::uint8_t>& buffer = !fresh && level == 0 ? _scratch : once;
    const std::uint8_t* pixels = rgba.data();
    if (!_options.premultipliedAlpha) {
        premultiply(rgba, buffer);
        pixels = buffer.data();
    }
    if (fresh && level == 0) {
        // Mip levels that were waiting are sent along by `create`, while a waiting level 0 gives
        // way to these pixels.
        create(pixels);  // Made from these very pixels, not first from transparent ones.
        contentChanged();
        return;
    }
    // Reached by repeated uploads of level 0 and by all mip levels. A mip level that comes first
    // has level 0 made before it, from waiting or saved pixels or transparent ones.
    ensureCreated();
    const FrameTrace::Upload traced(static_cast<std::int64_t>(w) * h * 4);
    glBindTexture(GL_TEXTURE_2D, _name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    platform::DriverScenes::hold();
    contentChanged();
}

void ConcreteTexture::uploadRegion(int x, int y, int width, int height, std::span<const std::uint8_t> rgba,
                                   int rowPixels)
{
    // If this throws, the stamp stays as it was and no change is announced.
    writeRegion(x, y, width, height, rgba, rowPixels);
    contentChanged();
}

void ConcreteTexture::writeRegion(int x, int y, int width, int height, std::span<const std::uint8_t> rgba,
                                  int rowPixels)
{
    if (disposed()) {
        throw base::Error("Texture.uploadRegion()", "Texture is disposed");
    }
    const int stride = rowPixels > 0 ? rowPixels : width;
    // The last row needs only its own pixels, not a full stride: 3 rows of 4 pixels lying 10 apart
    // need (2 x 10 + 4) x 4 = 96 bytes, not 120.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > _nativeWidth || y + height > _nativeHeight ||
        stride < width || rgba.size() < (static_cast<std::size_t>(height - 1) * stride + width) * 4) {
        throw base::ArgumentError("Texture.uploadRegion()", "Region outside the texture");
    }
    rgba = rgba.first((static_cast<std::size_t>(height - 1) * stride + width) * 4);
    if (Painter::current() == nullptr) {
        throw base::Error("Texture.uploadRegion()", "No GPU context");
    }
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    if (stride != width && (!_options.premultipliedAlpha || !unpacksRowLength())) {
        // Rows packed tightly first: the context cannot skip between them, or they are to be
        // premultiplied.
        _rows.resize(rowBytes * static_cast<std::size_t>(height));
        for (int row = 0; row < height; ++row) {
            std::memcpy(_rows.data() + static_cast<std::size_t>(row) * rowBytes,
                        rgba.data() + static_cast<std::size_t>(row) * stride * 4, rowBytes);
        }
        // Calls itself with tight rows, so the stride equals the width and this branch is not
        // entered again. `_rows` is then only read, and premultiplying writes to `_scratch`, so
        // the source stays intact.
        writeRegion(x, y, width, height, _rows);
        return;
    }
    const std::uint8_t* pixels = rgba.data();
    if (!_options.premultipliedAlpha) {
        // Straight-alpha rows are always tight by now, as the branch above has packed any others.
        premultiply(rgba, _scratch);
        pixels = _scratch.data();
    }
    if (!created() && x == 0 && y == 0 && width == _nativeWidth && height == _nativeHeight && stride == width) {
        // The texture's first picture (a film's): made from these very pixels, not first from
        // transparent ones and then again. On software GL each is a copy of the whole picture.
        create(pixels);
        return;
    }
    ensureCreated();
    const FrameTrace::Upload traced(static_cast<std::int64_t>(width) * height * 4);
    glBindTexture(GL_TEXTURE_2D, _name);
    sendRows(x, y, width, height, pixels, stride, unpacksRowLength(), _rows);
}

SubTexture::SubTexture(base::Ref<Texture> parent, Rect region, bool mirrored)
    : _parent(std::move(parent)), _region(region)
{
    if (!_parent) {
        throw base::ArgumentError("SubTexture()", "Parent texture is null");
    }
    const Rect parentUv = _parent->uvRegion();
    const float pw = _parent->width();
    const float ph = _parent->height();
    // Maps through the parent's own region, so nested regions lead straight to base coordinates.
    // If the parent covers u from 0.5 to 1 and is 100 points wide, a region at x = 20, 50 wide,
    // starts at 0.5 + 0.2 x 0.5 = 0.6 and is 0.25 wide.
    _uv = {parentUv.x + region.x / pw * parentUv.width, parentUv.y + region.y / ph * parentUv.height,
           region.width / pw * parentUv.width, region.height / ph * parentUv.height};
    if (mirrored) {
        // Starts at the right edge and runs backwards: the region from 0.6, 0.25 wide, becomes
        // 0.85 with width -0.25. Users of `uvRegion` must therefore expect a negative width.
        _uv.x += _uv.width;
        _uv.width = -_uv.width;
    }
}

// `uv` is stored as given and later returned by `uvRegion`, so it has to be in base coordinates
// already, as `fromPixel` computes it.
SubTexture::SubTexture(base::Ref<Texture> parent, Rect size, Rect uv)
    : _parent(std::move(parent)), _region(size), _uv(uv)
{
    if (!_parent) {
        throw base::ArgumentError("SubTexture()", "Parent texture is null");
    }
}

}  // namespace render
