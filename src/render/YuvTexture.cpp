#include "render/YuvTexture.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <string>

#include "base/Error.h"
#include "platform/DriverScenes.h"
#include "platform/GlProfiles.h"
#include "platform/PictureChanges.h"
#include "render/FrameTrace.h"
#include "render/Painter.h"
#include "render/TextureUploader.h"

namespace render {
namespace {

// Y, U and V come from three single-channel textures; U and V sit at half size, so their
// coordinates are scaled when the texture's width or height is odd. Samples stay half a texel
// inside the picture, so that its edges do not blend with the unused rest of the texture.
const char* const kYuvFragment = R"(
precision mediump float;
varying vec4 v_color;
varying vec2 v_uv;
uniform sampler2D u_y;
uniform sampler2D u_u;
uniform sampler2D u_v;
uniform vec2 u_chroma;
uniform vec2 u_lumaEnd;
uniform vec2 u_chromaEnd;
uniform vec3 u_offset;
uniform mat3 u_matrix;
void main() {
    vec2 l = min(v_uv, u_lumaEnd);
    vec2 c = min(v_uv * u_chroma, u_chromaEnd);
    vec3 yuv = vec3(texture2D(u_y, l).r, texture2D(u_u, c).r, texture2D(u_v, c).r) - u_offset;
    gl_FragColor = vec4(clamp(u_matrix * yuv, 0.0, 1.0), 1.0) * v_color;
}
)";

struct Coefficients {
    float rv, gu, gv, bu;
};
constexpr Coefficients kBt601{1.402f, -0.344136f, -0.714136f, 1.772f};
constexpr Coefficients kBt709{1.5748f, -0.187324f, -0.468124f, 1.8556f};

TextureOptions asOpaque(TextureOptions options)
{
    options.premultipliedAlpha = true;  // Pictures are opaque: both forms are the same.
    return options;
}

/// Sends a rectangle of a converted picture of `width` x `height` into a texture of `textureWidth`
/// x `textureHeight` through `send(x, y, w, h, pixels, rowPixels)`. A picture smaller than the
/// texture repeats its last row and column once beyond it, so that a smoothed edge blends with
/// itself, not with the unused rest of the texture.
template <class Send>
void sendPictureArea(int textureWidth, int textureHeight, int width, int height, std::span<const std::uint8_t> rgba,
                     const platform::PictureChanges::Area& area, std::vector<std::uint8_t>& edge, const Send& send)
{
    const int w = std::min(width, textureWidth);
    const int h = std::min(height, textureHeight);
    const int right = std::min(area.right, w);
    const int bottom = std::min(area.bottom, h);
    if (area.left >= right || area.top >= bottom) {
        return;
    }
    const auto pixel = [&](int x, int y) {
        return rgba.subspan(
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4);
    };
    send(area.left, area.top, right - area.left, bottom - area.top, pixel(area.left, area.top), width);
    const bool lastRow = bottom == h && h < textureHeight;
    if (lastRow) {
        send(area.left, h, right - area.left, 1, pixel(area.left, h - 1), width);
    }
    if (right == w && w < textureWidth) {
        const int rows = bottom - area.top + (lastRow ? 1 : 0);
        edge.resize(static_cast<std::size_t>(rows) * 4);
        for (int y = 0; y < rows; ++y) {
            const auto last = pixel(w - 1, std::min(area.top + y, h - 1));
            std::copy_n(last.begin(), 4, edge.begin() + static_cast<std::ptrdiff_t>(y) * 4);
        }
        send(w, area.top, 1, rows, std::span<const std::uint8_t>(edge), 1);
    }
}

}  // namespace

/// A picture on its way into the second texture. The application's thread sets it up and sends
/// it; from then until its task is done only the worker touches it, but for `task`.
struct YuvTexture::Sending {
    std::shared_ptr<TextureUploader::Task> task;  // The application's thread's.
    unsigned texture = 0;                         // 0: the worker makes it.
    int textureWidth = 0;
    int textureHeight = 0;
    int width = 0;
    int height = 0;
    bool all = true;       // All of the picture, else the areas of `cells`.
    bool first = false;    // The texture's first picture: `texture` becomes the one drawn.
    bool unpacks = false;  // The context reads rows out of longer ones.
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> cells;
    std::vector<platform::PictureChanges::Area> areas;
    std::vector<std::uint8_t> edge;
    std::vector<std::uint8_t> rows;

    void run();
};

void YuvTexture::Sending::run()
{
    if (texture == 0) {
        texture = makeRgba(textureWidth, textureHeight, nullptr);  // Filled whole by its first picture.
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    const auto send = [this](int x, int y, int w, int h, std::span<const std::uint8_t> from, int rowPixels) {
        sendRows(x, y, w, h, from.data(), rowPixels, unpacks, rows);
    };
    if (all) {
        sendPictureArea(textureWidth, textureHeight, width, height, pixels,
                        {.left = 0, .top = 0, .right = width, .bottom = height}, edge, send);
        return;
    }
    platform::PictureChanges::areas(cells, width, height, areas);
    for (const auto& area : areas) {
        sendPictureArea(textureWidth, textureHeight, width, height, pixels, area, edge, send);
    }
}

YuvTexture::YuvTexture(int width, int height, TextureOptions options)
    : ConcreteTexture(
          width, height, asOpaque(options),
          pictureFormat() == platform::PictureFormat::Rgba ? rgbaBytes(width, height) : planeBytes(width, height)),
      _shownWidth(width),
      _shownHeight(height)
{
    setChangesInParts();
}

std::int64_t YuvTexture::rgbaBytes(int width, int height) noexcept
{
    return static_cast<std::int64_t>(width) * height * 4;
}

void YuvTexture::recount() noexcept
{
    const bool planes = _planes[0] != 0 && _planeGeneration == Painter::currentGeneration();
    const bool rgba = created();
    const bool back = (_back != 0 || (_sending && _sending->task)) && _backGeneration == Painter::currentGeneration();
    if (planes || rgba) {
        setBytes((planes ? planeBytes(nativeWidth(), nativeHeight()) : 0) +
                 (rgba ? rgbaBytes(nativeWidth(), nativeHeight()) * (back ? 2 : 1) : 0));
    }
}

void YuvTexture::dropPlanes() noexcept
{
    if (_planes[0] != 0 && _planeGeneration == Painter::currentGeneration()) {
        glDeleteTextures(3, _planes.data());
    }
    _planes = {};
}

std::int64_t YuvTexture::planeBytes(int width, int height) noexcept
{
    // One byte a sample: Y at full size, U and V at half.
    return static_cast<std::int64_t>(width) * height +
           2 * static_cast<std::int64_t>(chromaSize(width)) * chromaSize(height);
}

YuvTexture::~YuvTexture()
{
    if (!disposed()) {
        YuvTexture::onDispose();
    }
}

void YuvTexture::onDispose()
{
    dropBack();
    dropPlanes();
    _spare = {};
    for (auto& plane : _pending) {
        plane.clear();
        plane.shrink_to_fit();
    }
    ConcreteTexture::onDispose();
}

const char* YuvTexture::fragmentSource() const noexcept
{
    return kYuvFragment;
}

void YuvTexture::ensurePlanes()
{
    const std::uint64_t generation = Painter::currentGeneration();
    if ((_planes[0] != 0 && _planeGeneration == generation) || disposed()) {
        return;
    }
    _planeGeneration = generation;
    glGenTextures(3, _planes.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int p = 0; p < 3; ++p) {
        const int w = p == 0 ? nativeWidth() : chromaSize(nativeWidth());
        const int h = p == 0 ? nativeHeight() : chromaSize(nativeHeight());
        // Black until a picture comes: no light, no colour difference.
        const std::vector<std::uint8_t> black(static_cast<std::size_t>(w) * h, p == 0 ? 16 : 128);
        glBindTexture(GL_TEXTURE_2D, _planes[static_cast<std::size_t>(p)]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, w, h, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, black.data());
    }
    if (_pendingWidth > 0) {
        send(_pendingWidth, _pendingHeight, _pending[0], _pending[1], _pending[2]);
        _pendingWidth = 0;
    }
    recount();
}

void YuvTexture::uploadPlanes(int width, int height, std::span<const std::uint8_t> y, std::span<const std::uint8_t> u,
                              std::span<const std::uint8_t> v, YuvColors colors)
{
    if (disposed()) {
        throw base::Error("YuvTexture.uploadPlanes()", "Texture is disposed");
    }
    if (width <= 0 || height <= 0) {
        throw base::ArgumentError("YuvTexture.uploadPlanes()", "Invalid picture size",
                                  std::to_string(width) + " x " + std::to_string(height));
    }
    const auto luma = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const auto chroma = static_cast<std::size_t>(chromaSize(width)) * static_cast<std::size_t>(chromaSize(height));
    if (y.size() < luma || u.size() < chroma || v.size() < chroma) {
        throw base::ArgumentError("YuvTexture.uploadPlanes()", "Too few samples for the picture");
    }
    _colors = colors;
    _shownWidth = width;
    _shownHeight = height;
    _given = true;
    if (Painter::current() == nullptr) {
        _pending[0].assign(y.begin(), y.begin() + static_cast<std::ptrdiff_t>(luma));
        _pending[1].assign(u.begin(), u.begin() + static_cast<std::ptrdiff_t>(chroma));
        _pending[2].assign(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(chroma));
        _pendingWidth = width;
        _pendingHeight = height;
        return;
    }
    _pendingWidth = 0;  // This picture replaces one waiting.
    _rgb = false;
    ensurePlanes();
    send(width, height, y, u, v);
    contentChanged();
}

void YuvTexture::checkRgb(int width, int height, std::size_t bytes) const
{
    if (disposed()) {
        throw base::Error("YuvTexture.uploadRgb()", "Texture is disposed");
    }
    if (width <= 0 || height <= 0) {
        throw base::ArgumentError("YuvTexture.uploadRgb()", "Invalid picture size",
                                  std::to_string(width) + " x " + std::to_string(height));
    }
    if (bytes < static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(height)) {
        throw base::ArgumentError("YuvTexture.uploadRgb()", "Too few pixels for the picture");
    }
}

void YuvTexture::uploadRgb(int width, int height, std::vector<std::uint8_t>& rgba,
                           std::span<const std::uint8_t> changedCells)
{
    checkRgb(width, height, rgba.size());
    settle();
    if (sending()) {
        hold(width, height, rgba, changedCells);
        return;
    }
    sendPicture(width, height, rgba, changedCells);
}

void YuvTexture::hold(int width, int height, std::vector<std::uint8_t>& rgba,
                      std::span<const std::uint8_t> changedCells)
{
    const bool follows = changedCells.size() == platform::PictureChanges::cellCount(width, height);
    if (!_held) {
        _held.emplace();
        _held->pixels = std::move(_spare);  // Goes back to the stream below.
        _held->all = !follows;
        _held->cells.assign(changedCells.begin(), changedCells.end());
    } else if (_held->all || !follows || _held->width != width || _held->height != height) {
        _held->all = true;  // One of the two is new all over.
    } else {
        // The one held is never shown: this one differs from the picture before it where either changed.
        for (std::size_t i = 0; i < _held->cells.size(); ++i) {
            _held->cells[i] = static_cast<std::uint8_t>(_held->cells[i] | changedCells[i]);
        }
    }
    _held->width = width;
    _held->height = height;
    std::swap(_held->pixels, rgba);
}

void YuvTexture::sendPicture(int width, int height, std::vector<std::uint8_t>& rgba,
                             std::span<const std::uint8_t> changedCells)
{
    Painter* painter = Painter::current();
    TextureUploader* uploader = painter != nullptr ? painter->uploader() : nullptr;
    // The first picture under this painter goes whole into a texture that the worker makes; one
    // of the size shown goes into the second texture.
    const bool first = uploader != nullptr && !created();
    if (uploader == nullptr || (!first && (!_rgb || width != _shownWidth || height != _shownHeight))) {
        // No worker, or a picture of another size: sent here, and the second texture, if any,
        // filled again from the next.
        dropBack();
        uploadRgb(width, height, std::span<const std::uint8_t>(rgba), changedCells);
        _frontAll = true;
        return;
    }
    const std::uint64_t generation = Painter::currentGeneration();
    if (_backGeneration != generation || first) {
        _back = 0;  // Made under another painter: nothing here.
    }
    if (!_sending) {
        _sending = std::make_shared<Sending>();
    }
    Sending& sending = *_sending;
    const bool follows = !first && changedCells.size() == platform::PictureChanges::cellCount(width, height);
    // The back holds the picture before the one shown: it takes what changed in both.
    sending.all = _back == 0 || _frontAll || !follows;
    if (!sending.all) {
        sending.cells.assign(_frontCells.begin(), _frontCells.end());
        for (std::size_t i = 0; i < sending.cells.size(); ++i) {
            sending.cells[i] = static_cast<std::uint8_t>(sending.cells[i] | changedCells[i]);
        }
    }
    _frontAll = !follows;
    if (follows) {
        _frontCells.assign(changedCells.begin(), changedCells.end());
    }
    sending.first = first;
    sending.texture = _back;
    sending.textureWidth = nativeWidth();
    sending.textureHeight = nativeHeight();
    sending.width = width;
    sending.height = height;
    sending.unpacks = rowsUnpack();
    std::swap(sending.pixels, rgba);
    _backGeneration = generation;
    sending.task = uploader->send([kept = _sending] { kept->run(); });
    recount();
}

bool YuvTexture::sending() const noexcept
{
    return _sending && _sending->task && _backGeneration == Painter::currentGeneration();
}

bool YuvTexture::finishSent(bool wait)
{
    if (!_sending || !_sending->task) {
        return true;
    }
    if (_backGeneration != Painter::currentGeneration()) {
        // Sent beside another painter's context, whose uploader finishes it: nothing of it is here.
        _sending.reset();
        _back = 0;
        return true;
    }
    if (!_sending->task->done()) {
        if (!wait) {
            return false;
        }
        // With the uploader that took it: one that goes finishes what it had.
        Painter::current()->uploader()->wait(*_sending->task);
    }
    _sending->task.reset();
    if (_sending->first) {
        // The texture itself, made and filled on the worker: from now on a picture of this size
        // goes into a second texture.
        adoptName(std::exchange(_sending->texture, 0));
        _rgb = true;
        _given = true;
        _shownWidth = _sending->width;
        _shownHeight = _sending->height;
        _pendingWidth = 0;
        _back = 0;
        dropPlanes();
    } else {
        _back = swapName(_sending->texture);
    }
    recount();
    if (_sending->first || _frontAll) {
        contentChanged();
    } else {
        // The picture shown now differs from the one before it only in its cells.
        platform::PictureChanges::areas(_frontCells, _sending->width, _sending->height, _areas);
        changedIn(_sending->width, _sending->height, _areas);
    }
    return true;
}

void YuvTexture::settle()
{
    if (!finishSent(false) || !_held) {
        return;
    }
    Held held = std::move(*_held);
    _held.reset();
    sendPicture(held.width, held.height, held.pixels,
                held.all ? std::span<const std::uint8_t>() : std::span<const std::uint8_t>(held.cells));
    _spare = std::move(held.pixels);  // For the next picture held, so that the stream gets a buffer back.
}

void YuvTexture::settleAll()
{
    do {
        finishSent(true);
        settle();  // Sends the one held, if any.
    } while (sending());
}

void YuvTexture::dropBack()
{
    finishSent(true);
    if (_back != 0 && _backGeneration == Painter::currentGeneration()) {
        glDeleteTextures(1, &_back);
    }
    _back = 0;
    _sending.reset();
    _held.reset();
    recount();
}

void YuvTexture::uploadRgb(int width, int height, std::span<const std::uint8_t> rgba,
                           std::span<const std::uint8_t> changedCells)
{
    checkRgb(width, height, rgba.size());
    _given = true;
    const bool follows = _rgb && created() && width == _shownWidth && height == _shownHeight &&
                         changedCells.size() == platform::PictureChanges::cellCount(width, height);
    if (follows) {
        platform::PictureChanges::areas(changedCells, width, height, _areas);
        for (const auto& area : _areas) {
            sendArea(width, height, rgba, area);
        }
        changedIn(width, height, _areas);
        return;
    }
    sendArea(width, height, rgba, {.left = 0, .top = 0, .right = width, .bottom = height});
    contentChanged();
    _rgb = true;
    _shownWidth = width;
    _shownHeight = height;
    _pendingWidth = 0;
    // Planes made before the first converted picture (a video drawn black while it starts) are
    // not drawn again: their memory goes back.
    dropPlanes();
    recount();
}

void YuvTexture::sendArea(int width, int height, std::span<const std::uint8_t> rgba,
                          const platform::PictureChanges::Area& area)
{
    sendPictureArea(nativeWidth(), nativeHeight(), width, height, rgba, area, _edge,
                    [this](int x, int y, int w, int h, std::span<const std::uint8_t> pixels, int rowPixels) {
                        writeRegion(x, y, w, h, pixels, rowPixels);
                    });
}

void YuvTexture::changedIn(int width, int height, std::span<const platform::PictureChanges::Area> areas)
{
    // A picture smaller than the texture repeats its last column and row beyond it.
    const int w = std::min(width, nativeWidth());
    const int h = std::min(height, nativeHeight());
    _changedAreas.clear();
    for (const auto& area : areas) {
        _changedAreas.push_back({.left = area.left,
                                 .top = area.top,
                                 .right = area.right >= w ? std::min(w + 1, nativeWidth()) : area.right,
                                 .bottom = area.bottom >= h ? std::min(h + 1, nativeHeight()) : area.bottom});
    }
    contentChanged(_changedAreas);
}

platform::PictureFormat YuvTexture::pictureFormat()
{
    static std::uint64_t askedUnder = 0;
    static bool software = false;
    const std::uint64_t generation = Painter::currentGeneration();
    if (generation == 0) {
        return platform::PictureFormat::Yuv420;
    }
    if (generation != askedUnder) {
        askedUnder = generation;
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        software = renderer != nullptr && platform::isSoftwareRenderer(renderer);
    }
    return software ? platform::PictureFormat::Rgba : platform::PictureFormat::Yuv420;
}

void YuvTexture::send(int width, int height, std::span<const std::uint8_t> y, std::span<const std::uint8_t> u,
                      std::span<const std::uint8_t> v)
{
    const FrameTrace::Upload traced(planeBytes(std::min(width, nativeWidth()), std::min(height, nativeHeight())));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::array<const std::uint8_t*, 3> data{y.data(), u.data(), v.data()};
    for (std::size_t p = 0; p < 3; ++p) {
        const int w = p == 0 ? width : chromaSize(width);
        const int h = p == 0 ? height : chromaSize(height);
        const int tw = p == 0 ? nativeWidth() : chromaSize(nativeWidth());
        const int th = p == 0 ? nativeHeight() : chromaSize(nativeHeight());
        glBindTexture(GL_TEXTURE_2D, _planes[p]);
        if (w <= tw) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, std::min(h, th), GL_LUMINANCE, GL_UNSIGNED_BYTE, data[p]);
            continue;
        }
        // Wider than the texture: row by row, each cut to the texture's width.
        for (int row = 0; row < std::min(h, th); ++row) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, tw, 1, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                            data[p] + static_cast<std::size_t>(row) * static_cast<std::size_t>(w));
        }
    }
    platform::DriverScenes::hold();  // A scene that drew the last picture was sent first.
}

void YuvTexture::bind(unsigned program, bool smooth)
{
    ensurePlanes();
    static constexpr std::array<const char*, 3> kSamplers{"u_y", "u_u", "u_v"};
    for (std::size_t p = 0; p < 3; ++p) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(p));
        glBindTexture(GL_TEXTURE_2D, _planes[p]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
        glUniform1i(glGetUniformLocation(program, kSamplers[p]), static_cast<GLint>(p));
    }
    glActiveTexture(GL_TEXTURE0);
    const auto w = static_cast<float>(nativeWidth());
    const auto h = static_cast<float>(nativeHeight());
    const auto cw = static_cast<float>(chromaSize(nativeWidth()));
    const auto ch = static_cast<float>(chromaSize(nativeHeight()));
    glUniform2f(glGetUniformLocation(program, "u_chroma"), w / (2.0f * cw), h / (2.0f * ch));
    const auto pw = static_cast<float>(std::min(_shownWidth, nativeWidth()));
    const auto ph = static_cast<float>(std::min(_shownHeight, nativeHeight()));
    glUniform2f(glGetUniformLocation(program, "u_lumaEnd"), (pw - 0.5f) / w, (ph - 0.5f) / h);
    glUniform2f(glGetUniformLocation(program, "u_chromaEnd"),
                (static_cast<float>(chromaSize(static_cast<int>(pw))) - 0.5f) / cw,
                (static_cast<float>(chromaSize(static_cast<int>(ph))) - 0.5f) / ch);
    // Limited range stretches 16..235 (Y) and 16..240 (U, V) to the full scale.
    const float ys = _colors.fullRange ? 1.0f : 255.0f / 219.0f;
    const float cs = _colors.fullRange ? 1.0f : 255.0f / 224.0f;
    glUniform3f(glGetUniformLocation(program, "u_offset"), _colors.fullRange ? 0.0f : 16.0f / 255.0f, 128.0f / 255.0f,
                128.0f / 255.0f);
    const Coefficients& k = _colors.matrix == YuvMatrix::Bt709 ? kBt709 : kBt601;
    // Column-major: the columns are what Y, U and V add to R, G and B.
    const std::array<float, 9> matrix{ys, ys, ys, 0, k.gu * cs, k.bu * cs, k.rv * cs, k.gv * cs, 0};
    glUniformMatrix3fv(glGetUniformLocation(program, "u_matrix"), 1, GL_FALSE, matrix.data());
}

}  // namespace render
