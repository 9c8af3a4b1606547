#include "render/Painter.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <tuple>
#include <utility>

#include "base/Error.h"
#include "platform/Device.h"
#include "platform/DriverScenes.h"
#include "render/Canvas.h"
#include "render/CompressedTexture.h"
#include "render/DisplayObject.h"
#include "render/Filter.h"
#include "render/Mesh.h"
#include "render/RenderTexture.h"
#include "render/Stage.h"
#include "render/TextureUploader.h"
#include "render/YuvTexture.h"
#include "render/detail/PainterImpl.h"

namespace render {
namespace {

/// GL takes the offset of an attribute in the bound vertex buffer as a pointer.
const void* bufferOffset(std::size_t offset)
{
    return reinterpret_cast<const void*>(offset);  // NOLINT(performance-no-int-to-ptr)
}

Painter* gCurrent = nullptr;
std::uint64_t gGenerations = 0;

constexpr std::size_t kMaxVertices = 65535;
// Waiting batches and meshes at most, so that finding a mesh's batch stays cheap.
constexpr std::size_t kMaxBatches = 64;
constexpr std::size_t kMaxCovers = 512;
// The software driver's scenes that `releaseTextureUnits` has it take up again.
constexpr int kDriverScenesTakenUp = 8;

const char* const kColorFragment = R"(
precision mediump float;
varying vec4 v_color;
void main() { gl_FragColor = v_color; }
)";

const char* const kTextureFragment = R"(
precision mediump float;
varying vec4 v_color;
varying vec2 v_uv;
uniform sampler2D u_texture;
void main() { gl_FragColor = texture2D(u_texture, v_uv) * v_color; }
)";

// A picture drawn as it is (every vertex opaque white): a software rasteriser spends about a
// third of such a pixel on the product with the colour.
const char* const kCopyFragment = R"(
precision mediump float;
varying vec2 v_uv;
uniform sampler2D u_texture;
void main() { gl_FragColor = texture2D(u_texture, v_uv); }
)";

// Masks write the stencil only where their picture is at least half opaque.
const char* const kMaskFragment = R"(
precision mediump float;
varying vec4 v_color;
varying vec2 v_uv;
uniform sampler2D u_texture;
uniform float u_textured;
void main() {
    float a = u_textured > 0.5 ? texture2D(u_texture, v_uv).a * v_color.a : v_color.a;
    if (a < 0.5) discard;
    gl_FragColor = vec4(1.0);
}
)";

}  // namespace

Painter::Impl::Impl(Painter& o)
    : owner(o),
      colorProgram(detail::kVertexShader, kColorFragment),
      textureProgram(detail::kVertexShader, kTextureFragment),
      copyProgram(detail::kVertexShader, kCopyFragment),
      maskProgram(detail::kVertexShader, kMaskFragment)
{
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    batches.resize(4);
    batches[0].vertices.reserve(8192);
    batches[0].indices.reserve(12288);
    covers.reserve(kMaxCovers);
    states.reserve(64);
    targets.reserve(8);
    masks.reserve(16);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    backWidth = viewport[2];
    backHeight = viewport[3];
    platform::DriverScenes::follow();
}

Painter::Impl::~Impl()
{
    platform::DriverScenes::stop();
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
}

namespace {

GLenum glFactor(BlendFactor f)
{
    switch (f) {
        case BlendFactor::Zero:
            return GL_ZERO;
        case BlendFactor::One:
            return GL_ONE;
        case BlendFactor::SourceAlpha:
            return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSourceAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DestinationAlpha:
            return GL_DST_ALPHA;
        case BlendFactor::OneMinusDestinationAlpha:
            return GL_ONE_MINUS_DST_ALPHA;
        case BlendFactor::SourceColor:
            return GL_SRC_COLOR;
        case BlendFactor::OneMinusSourceColor:
            return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::DestinationColor:
            return GL_DST_COLOR;
        case BlendFactor::OneMinusDestinationColor:
            return GL_ONE_MINUS_DST_COLOR;
    }
    return GL_ONE;
}

}  // namespace

void Painter::Impl::applyBlend(BlendMode mode)
{
    glEnable(GL_BLEND);
    const BlendFactors f = blendFactors(mode);
    glBlendFunc(glFactor(f.source), glFactor(f.destination));
}

void Painter::Impl::setProjection(const detail::Program& program, const Target& t)
{
    const float w = static_cast<float>(t.pixelWidth) / t.scale;
    const float h = static_cast<float>(t.pixelHeight) / t.scale;
    // Column-major; the back buffer has y up in GL, render textures keep the picture's top in row 0.
    const float flip = t.texture == nullptr ? -1.0f : 1.0f;
    const float m[9] = {2.0f / w, 0, 0, 0, flip * 2.0f / h, 0, -1, -flip, 1};
    glUniformMatrix3fv(program.uniform("u_projection"), 1, GL_FALSE, m);
}

void Painter::Impl::applyScissor(const Target& t)
{
    if (!t.scissor) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    const int* r = t.scissorRect;
    const int y = t.texture == nullptr ? t.pixelHeight - (r[1] + r[3]) : r[1];
    glScissor(r[0], y, std::max(0, r[2]), std::max(0, r[3]));
}

void Painter::Impl::bindTarget(const Target& t)
{
    platform::DriverScenes::bindFramebuffer(t.texture != nullptr ? t.texture->framebuffer() : 0);
    glViewport(0, 0, t.pixelWidth, t.pixelHeight);
    applyScissor(t);
    if (t.stencilDepth > 0) {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, t.stencilDepth, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    } else {
        glDisable(GL_STENCIL_TEST);
    }
}

void Painter::Impl::add(const Mesh& mesh)
{
    const Texture* texture = mesh.texture().get();
    ConcreteTexture* base = texture != nullptr ? &const_cast<Texture*>(texture)->base() : nullptr;
    const RenderState& s = states.back();
    const BlendMode blend = s.blendMode == BlendMode::Auto ? BlendMode::Normal : s.blendMode;
    const auto& src = mesh.vertices();
    const auto& idx = mesh.indices();
    if (src.size() > kMaxVertices || idx.empty()) {
        return;
    }
    const Matrix& m = s.matrix;
    const bool affine = m.isAffine();

    // The box the mesh covers on the target; unbounded when a point lies behind the eye.
    constexpr float kHuge = 1e30f;
    Cover cover{kHuge, kHuge, -kHuge, -kHuge, 0};
    for (const Vertex& v : src) {
        float x = m.a * v.x + m.c * v.y + m.tx;
        float y = m.b * v.x + m.d * v.y + m.ty;
        if (!affine) {
            const float w = m.u * v.x + m.v * v.y + m.w;
            if (!(w > 0)) {
                cover = {-kHuge, -kHuge, kHuge, kHuge, 0};
                break;
            }
            x /= w;
            y /= w;
        }
        cover.left = std::min(cover.left, x);
        cover.top = std::min(cover.top, y);
        cover.right = std::max(cover.right, x);
        cover.bottom = std::max(cover.bottom, y);
    }

    // A mesh wholly outside the target (a page beside the screen, waiting to slide in) touches
    // no pixel of it.
    const Target& t = targets.back();
    if (cover.right < 0 || cover.bottom < 0 || cover.left > static_cast<float>(t.pixelWidth) / t.scale ||
        cover.top > static_cast<float>(t.pixelHeight) / t.scale) {
        return;
    }
    if (recording) {
        record(mesh, base, blend, cover);
        return;
    }
    // Nor does one wholly outside the scissor (a frame drawn only where it changed).
    if (t.scissor) {
        const int* r = t.scissorRect;
        if (cover.right * t.scale < static_cast<float>(r[0]) - 1 ||
            cover.left * t.scale > static_cast<float>(r[0] + r[2]) + 1 ||
            cover.bottom * t.scale < static_cast<float>(r[1]) - 1 ||
            cover.top * t.scale > static_cast<float>(r[1] + r[3]) + 1) {
            return;
        }
    }

    const auto joins = [&](const Batch& b) {
        return b.texture == base && b.smoothing == mesh.textureSmoothing() && b.blend == blend &&
               b.vertices.size() + src.size() <= kMaxVertices;
    };
    // A mesh joins the last batch of its kind, even an earlier one, when nothing waiting after
    // that batch overlaps it: it is then drawn before those meshes, which cannot change a pixel.
    // A pixel-wide margin keeps meshes that merely touch in their order.
    std::size_t target = batchCount;
    if (batchCount > 0 && joins(batches[batchCount - 1])) {
        target = batchCount - 1;
    } else if (reorder && covers.size() < kMaxCovers) {
        for (std::size_t i = batchCount; i-- > 0;) {
            if (batches[i].texture == base && batches[i].smoothing == mesh.textureSmoothing() &&
                batches[i].blend == blend) {
                if (joins(batches[i])) {
                    target = i;
                }
                break;
            }
        }
        for (const Cover& c : covers) {
            if (target == batchCount) {
                break;
            }
            if (c.batch > target && c.left < cover.right + 1 && cover.left < c.right + 1 && c.top < cover.bottom + 1 &&
                cover.top < c.bottom + 1) {
                target = batchCount;
            }
        }
    }
    if (target == batchCount && (batchCount == kMaxBatches || covers.size() >= kMaxCovers)) {
        flush();
        target = 0;
    }
    if (target == batchCount) {
        if (batches.size() == batchCount) {
            batches.emplace_back();
        }
        Batch& fresh = batches[batchCount++];
        fresh.texture = base;
        fresh.smoothing = mesh.textureSmoothing();
        fresh.blend = blend;
        fresh.opaque = base == nullptr || base->opaque();
        fresh.white = true;
        fresh.exact = base != nullptr && base->shading() == nullptr;
    }
    cover.batch = target;
    covers.push_back(cover);

    Batch& batch = batches[target];
    const Rect uv = texture != nullptr ? texture->uvRegion() : Rect{0, 0, 1, 1};
    const bool identityUv = uv.x == 0 && uv.y == 0 && uv.width == 1 && uv.height == 1;
    const auto alpha = static_cast<int>(std::lround(s.alpha * 255.0f));
    const auto offset = static_cast<std::uint16_t>(batch.vertices.size());
    const bool exact = batch.exact && affine && m.b == 0 && m.c == 0;
    for (const Vertex& v : src) {
        BatchVertex& o = batch.vertices.emplace_back();
        o.x = m.a * v.x + m.c * v.y + m.tx;
        o.y = m.b * v.x + m.d * v.y + m.ty;
        o.w = affine ? 1.0f : m.u * v.x + m.v * v.y + m.w;
        if (identityUv) {
            o.u = v.u;
            o.v = v.v;
        } else {
            o.u = uv.x + v.u * uv.width;
            o.v = uv.y + v.v * uv.height;
        }
        const int a = v.a * alpha / 255;
        if (a != 255) {
            batch.opaque = false;
        }
        if (a != 255 || v.r != 255 || v.g != 255 || v.b != 255) {
            batch.white = false;
        }
        o.r = static_cast<std::uint8_t>(v.r * a / 255);
        o.g = static_cast<std::uint8_t>(v.g * a / 255);
        o.b = static_cast<std::uint8_t>(v.b * a / 255);
        o.a = static_cast<std::uint8_t>(a);
    }
    for (std::uint16_t i : idx) {
        batch.indices.push_back(static_cast<std::uint16_t>(i + offset));
    }
    batch.exact = exact && detail::mapsTexelsToPixels(std::span(batch.vertices).subspan(offset), base->nativeWidth(),
                                                      base->nativeHeight(), t.scale);
}

bool detail::mapsTexelsToPixels(std::span<const Painter::Impl::BatchVertex> vertices, int width, int height,
                                float scale) noexcept
{
    if (vertices.empty()) {
        return false;
    }
    // A thousandth of a pixel off moves no sample to another texel.
    constexpr float kSlack = 1e-3f;
    const auto whole = [](float f) { return std::abs(f - std::round(f)) < kSlack; };
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    const Painter::Impl::BatchVertex& first = vertices.front();
    float signX = 0;
    float signY = 0;
    // Along one axis the pixels move as far as the texels, the same way at every vertex.
    const auto follows = [](float pixels, float texels, float& sign) {
        if (std::abs(texels) < kSlack) {
            return std::abs(pixels) < kSlack;
        }
        const float s = pixels / texels;
        if (sign == 0 && std::abs(std::abs(s) - 1) < kSlack) {
            sign = s > 0 ? 1.0f : -1.0f;
        }
        return sign != 0 && std::abs(pixels - sign * texels) < kSlack;
    };
    for (const Painter::Impl::BatchVertex& v : vertices) {
        if (v.w != 1 || !whole(v.x * scale) || !whole(v.y * scale) || !whole(v.u * w) || !whole(v.v * h) ||
            !follows((v.x - first.x) * scale, (v.u - first.u) * w, signX) ||
            !follows((v.y - first.y) * scale, (v.v - first.v) * h, signY)) {
            return false;
        }
    }
    return true;
}

void Painter::Impl::record(const Mesh& mesh, const ConcreteTexture* base, BlendMode blend, const Cover& cover)
{
    const auto bits = [](float f) { return static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(f)); };
    const RenderState& s = states.back();
    const Matrix& m = s.matrix;
    const bool affine = m.isAffine();
    const Texture* texture = mesh.texture().get();
    detail::DrawnItem item{cover.left, cover.top, cover.right, cover.bottom, 0};
    if (base != nullptr && base->changesInParts()) {
        placeTexels(mesh, *base, item);
    }
    std::uint64_t key = detail::mixKey(0x6D657368, reinterpret_cast<std::uintptr_t>(base));
    // A picture that changes in parts damages only those parts (`DamagePlanner`).
    key = detail::mixKey(key, base == nullptr           ? 0
                              : item.texture != nullptr ? base->wholeStamp()
                                                        : base->contentStamp());
    key = detail::mixKey(key,
                         static_cast<std::uint64_t>(mesh.textureSmoothing()) << 8U | static_cast<std::uint64_t>(blend));
    key = detail::mixKey(key, static_cast<std::uint64_t>(std::lround(s.alpha * 255.0f)));
    if (texture != nullptr) {
        const Rect uv = texture->uvRegion();
        key = detail::mixKey(key, bits(uv.x) << 32U | bits(uv.y));
        key = detail::mixKey(key, bits(uv.width) << 32U | bits(uv.height));
    }
    for (const Vertex& v : mesh.vertices()) {
        const float x = m.a * v.x + m.c * v.y + m.tx;
        const float y = m.b * v.x + m.d * v.y + m.ty;
        const float w = affine ? 1.0f : m.u * v.x + m.v * v.y + m.w;
        key = detail::mixKey(key, bits(x) << 32U | bits(y));
        key = detail::mixKey(key, bits(w) << 32U | static_cast<std::uint64_t>(v.r) << 24U |
                                      static_cast<std::uint64_t>(v.g) << 16U | static_cast<std::uint64_t>(v.b) << 8U |
                                      v.a);
        key = detail::mixKey(key, bits(v.u) << 32U | bits(v.v));
    }
    for (const std::uint16_t i : mesh.indices()) {
        key = detail::mixKey(key, i);
    }
    item.key = key;
    drawn.push_back(item);
    includeInOpenTree(cover.left, cover.top, cover.right, cover.bottom);
    // A texture's pictures may change with nothing in the tree changing (a film's next frame): a
    // recorded tree is taken again only while those of its textures stay. One entry for a run of
    // meshes of one texture, within the tree being recorded.
    if (base != nullptr) {
        const std::size_t floor = openTrees.empty() ? 0 : trees[openTrees.back()].textureFirst;
        if (textures.size() == floor || textures.back().texture != base) {
            textures.push_back({base, base::Weak<const ConcreteTexture>(base), base->contentStamp()});
        }
    }
}

void Painter::Impl::placeTexels(const Mesh& mesh, const ConcreteTexture& base, detail::DrawnItem& item) const
{
    const Matrix& m = states.back().matrix;
    const auto vertices = mesh.vertices();
    if (!m.isAffine() || m.b != 0 || m.c != 0 || vertices.empty()) {
        return;  // Turned, skewed or in perspective: its pictures damage all of its box.
    }
    const Texture* texture = mesh.texture().get();
    const Rect uv = texture != nullptr ? texture->uvRegion() : Rect{0, 0, 1, 1};
    const auto texelX = [&](const Vertex& v) {
        return (uv.x + v.u * uv.width) * static_cast<float>(base.nativeWidth());
    };
    const auto texelY = [&](const Vertex& v) {
        return (uv.y + v.v * uv.height) * static_cast<float>(base.nativeHeight());
    };
    // The line through the vertices farthest apart in the texture, which every vertex must lie on.
    const auto fit = [&](auto texel, auto place, float& scale, float& offset) {
        const auto [low, high] = std::minmax_element(
            vertices.begin(), vertices.end(), [&](const Vertex& a, const Vertex& b) { return texel(a) < texel(b); });
        const float t0 = texel(*low);
        const float t1 = texel(*high);
        if (!(t1 - t0 > 0)) {
            return false;
        }
        scale = (place(*high) - place(*low)) / (t1 - t0);
        offset = place(*low) - scale * t0;
        constexpr float kSlack = 0.01f;  // Of a target pixel.
        return std::all_of(vertices.begin(), vertices.end(),
                           [&](const Vertex& v) { return std::abs(texel(v) * scale + offset - place(v)) <= kSlack; });
    };
    float scaleX = 0;
    float offsetX = 0;
    float scaleY = 0;
    float offsetY = 0;
    if (fit(
            texelX, [&](const Vertex& v) { return m.a * v.x + m.tx; }, scaleX, offsetX) &&
        fit(
            texelY, [&](const Vertex& v) { return m.d * v.y + m.ty; }, scaleY, offsetY)) {
        item.texture = &base;
        item.content = base.contentStamp();
        item.scaleX = scaleX;
        item.offsetX = offsetX;
        item.scaleY = scaleY;
        item.offsetY = offsetY;
    }
}

namespace {

bool sameMatrix(const Matrix& x, const Matrix& y) noexcept
{
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty && x.u == y.u &&
           x.v == y.v && x.w == y.w;
}

std::size_t slotOf(const DisplayObject* object, std::size_t mask) noexcept
{
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object));
    return static_cast<std::size_t>((bits >> 4U) * 0x9E3779B97F4A7C15ULL >> 32U) & mask;
}

}  // namespace

void Painter::Impl::indexLastTrees()
{
    std::size_t size = 16;
    while (size < lastTrees.size() * 2) {
        size *= 2;
    }
    lastTreeSlots.assign(size, 0);
    const std::size_t mask = size - 1;
    for (std::size_t i = 0; i < lastTrees.size(); ++i) {
        std::size_t slot = slotOf(lastTrees[i].object, mask);
        while (lastTreeSlots[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        lastTreeSlots[slot] = static_cast<std::uint32_t>(i + 1);
    }
}

const Painter::Impl::RecordedTree* Painter::Impl::lastTree(const DisplayObject& object) const noexcept
{
    if (lastTreeSlots.empty()) {
        return nullptr;
    }
    const std::size_t mask = lastTreeSlots.size() - 1;
    // An object drawn twice in a plan (a mask drawn as a shape, say) has its first tree found.
    for (std::size_t slot = slotOf(&object, mask); lastTreeSlots[slot] != 0; slot = (slot + 1) & mask) {
        const RecordedTree& tree = lastTrees[lastTreeSlots[slot] - 1];
        if (tree.object == &object) {
            return &tree;
        }
    }
    return nullptr;
}

void Painter::Impl::recordObject(DisplayObject& object, const Matrix& matrix, float alpha, BlendMode blend)
{
    const std::uint64_t stamp = object.changeStamp();
    // A stamp of 0 is that of an object never changed, which a new one at the same address shares;
    // a filter or a mask set on the object moves only its parents' stamps.
    if (reuseTrees && stamp != 0 && !object.mask() && !object.filter()) {
        const RecordedTree* old = lastTree(object);
        bool same = old != nullptr && old->reusable && old->stamp == stamp && old->alpha == alpha &&
                    old->blend == blend && sameMatrix(old->matrix, matrix);
        for (std::uint32_t i = 0; same && i < old->textureCount; ++i) {
            const ShownTexture& shown = lastTextures[old->textureFirst + i];
            const ConcreteTexture* texture = shown.held.peek();
            same = texture != nullptr && !texture->disposed() && texture->contentStamp() == shown.content;
        }
        if (same) {
            // The tree, and the trees inside it, as they were, moved to their places in this plan.
            const auto items = static_cast<std::int64_t>(drawn.size()) - old->itemFirst;
            const auto shown = static_cast<std::int64_t>(textures.size()) - old->textureFirst;
            const auto firstTree = static_cast<std::size_t>(old - lastTrees.data());
            drawn.insert(drawn.end(), lastDrawn.begin() + old->itemFirst,
                         lastDrawn.begin() + old->itemFirst + old->itemCount);
            textures.insert(textures.end(), lastTextures.begin() + old->textureFirst,
                            lastTextures.begin() + old->textureFirst + old->textureCount);
            for (std::size_t i = firstTree; i < firstTree + old->treeCount; ++i) {
                RecordedTree& tree = trees.emplace_back(lastTrees[i]);
                tree.itemFirst = static_cast<std::uint32_t>(tree.itemFirst + items);
                tree.textureFirst = static_cast<std::uint32_t>(tree.textureFirst + shown);
            }
            includeInOpenTree(old->left, old->top, old->right, old->bottom);
            return;
        }
    }
    const auto index = static_cast<std::uint32_t>(trees.size());
    RecordedTree& fresh = trees.emplace_back();
    fresh.object = &object;
    fresh.stamp = stamp;
    fresh.matrix = matrix;
    fresh.alpha = alpha;
    fresh.blend = blend;
    fresh.reusable = stamp != 0;
    fresh.itemFirst = static_cast<std::uint32_t>(drawn.size());
    fresh.textureFirst = static_cast<std::uint32_t>(textures.size());
    openTrees.push_back(index);
    struct Close {
        Impl& im;
        std::uint32_t index;
        Close(Impl& i, std::uint32_t at) : im(i), index(at) {}
        Close(const Close&) = delete;
        Close& operator=(const Close&) = delete;
        ~Close()
        {
            im.openTrees.pop_back();
            RecordedTree& tree = im.trees[index];
            tree.itemCount = static_cast<std::uint32_t>(im.drawn.size()) - tree.itemFirst;
            tree.textureCount = static_cast<std::uint32_t>(im.textures.size()) - tree.textureFirst;
            tree.treeCount = static_cast<std::uint32_t>(im.trees.size()) - index;
            if (tree.right >= tree.left) {
                im.includeInOpenTree(tree.left, tree.top, tree.right, tree.bottom);
            }
        }
    } close{*this, index};
    drawWith(object, matrix, alpha, blend, true);
}

void Painter::Impl::recordGroup(DisplayObject& object, DisplayObject* mask, Filter* filter)
{
    const auto bits = [](float f) { return static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(f)); };
    const std::size_t first = drawn.size();
    const std::size_t firstTree = trees.size();
    filtersOpen += filter != nullptr ? 1 : 0;
    object.render(owner);
    filtersOpen -= filter != nullptr ? 1 : 0;
    const std::size_t inside = drawn.size();
    if (mask != nullptr) {
        drawWith(*mask, maskMatrix(*mask, object), 1, BlendMode::Normal, false);
    }
    constexpr float kHuge = 1e30f;
    detail::DrawnItem group{kHuge, kHuge, -kHuge, -kHuge, 0x67726F7570};
    detail::DrawnItem shape{kHuge, kHuge, -kHuge, -kHuge, 0};
    for (std::size_t i = first; i < drawn.size(); ++i) {
        const detail::DrawnItem& d = drawn[i];
        detail::DrawnItem& box = i < inside ? group : shape;
        box.left = std::min(box.left, d.left);
        box.top = std::min(box.top, d.top);
        box.right = std::max(box.right, d.right);
        box.bottom = std::max(box.bottom, d.bottom);
        group.key = detail::mixKey(group.key, d.key);
        if (d.texture != nullptr) {
            group.key = detail::mixKey(group.key, d.content);  // A group is drawn again whole.
        }
        group.key = detail::mixKey(group.key, bits(d.left) << 32U | bits(d.top));
        group.key = detail::mixKey(group.key, bits(d.right) << 32U | bits(d.bottom));
        if (i + 1 == inside) {
            group.key = detail::mixKey(group.key, 0x6D61736B);  // Where the mask's meshes begin.
        }
    }
    drawn.resize(first);
    // What is inside is planned as one item: none of its trees stands on its own, and none of
    // those it is inside can be taken again without planning it anew.
    trees.resize(firstTree);
    for (const std::uint32_t open : openTrees) {
        trees[open].reusable = false;
    }
    if (mask != nullptr) {
        group.left = std::max(group.left, shape.left);
        group.top = std::max(group.top, shape.top);
        group.right = std::min(group.right, shape.right);
        group.bottom = std::min(group.bottom, shape.bottom);
    }
    if (filter != nullptr) {
        const RenderState& s = states.back();
        // Its reach is in target pixels; a point more for the rounding of its working textures.
        const float reach = filter->padding() + 1;
        group.left -= reach;
        group.top -= reach;
        group.right += reach;
        group.bottom += reach;
        group.key = detail::mixKey(group.key, reinterpret_cast<std::uintptr_t>(filter));
        group.key = detail::mixKey(group.key, filter->lookStamp());
        group.key = detail::mixKey(group.key, bits(s.alpha) << 8U | static_cast<std::uint64_t>(s.blendMode));
    }
    if (group.right > group.left && group.bottom > group.top) {
        drawn.push_back(group);
        includeInOpenTree(group.left, group.top, group.right, group.bottom);
        if (filter != nullptr && filtersOpen == 0 && targets.size() == 1) {
            ahead.push_back({&object, filter, states.back(), group.left, group.top, group.right, group.bottom});
        }
    }
}

void Painter::Impl::renderFiltersAhead(std::span<const PixelRect> rects, int width, int height)
{
    // A filter whose picture changed would otherwise make it in the middle of the frame, where
    // its passes end the drawing of the back buffer so far and start it again: on a software
    // driver that costs as much as a pass. Only the filters' own pictures change here, none of
    // the planned objects, so the plan still holds for the frame's drawing.
    const bool planned = Painter::changeStamp() == plannedStamp;
    struct Reset {
        Impl& im;
        explicit Reset(Impl& i) : im(i) {}
        Reset(const Reset&) = delete;
        Reset& operator=(const Reset&) = delete;
        ~Reset()
        {
            im.states.clear();
            im.targets.clear();
        }
    } reset(*this);
    targets.assign(1, Target{nullptr, width, height, 1});
    for (const AheadFilter& a : ahead) {
        const bool shown = std::ranges::any_of(rects, [&a](const PixelRect& r) {
            return a.right >= static_cast<float>(r.x) && a.left <= static_cast<float>(r.x + r.width) &&
                   a.bottom >= static_cast<float>(r.y) && a.top <= static_cast<float>(r.y + r.height);
        });
        if (shown) {
            states.assign(1, a.state);
            a.filter->renderAhead(*a.object, owner);
        }
    }
    if (planned) {
        plannedStamp = Painter::changeStamp();
    }
}

bool Painter::Impl::outsideClip(const DisplayObject& object, const Matrix& matrix, float alpha,
                                BlendMode blend) const noexcept
{
    // Only on the back buffer in a planned frame that nothing changed since, and not for a mask's
    // shape or a filter's pass, whose states the plan did not see.
    if (!clipping || maskMode || targets.size() != 1 || targets.back().texture != nullptr ||
        changeStamp() != plannedStamp) {
        return false;
    }
    const RecordedTree* tree = lastTree(object);
    if (tree == nullptr || tree->stamp != object.changeStamp() || tree->alpha != alpha || tree->blend != blend ||
        !sameMatrix(tree->matrix, matrix)) {
        return false;
    }
    // A tree with no items draws nothing; the damage's pixel of smoothing beside each box.
    return tree->right < tree->left || tree->right + 1 < static_cast<float>(clip.x) ||
           tree->left - 1 > static_cast<float>(clip.x + clip.width) || tree->bottom + 1 < static_cast<float>(clip.y) ||
           tree->top - 1 > static_cast<float>(clip.y + clip.height);
}

Painter::Impl::Target Painter::Impl::backTarget() const noexcept
{
    Target t{nullptr, backWidth, backHeight, 1};
    if (clipping) {
        t.scissor = true;
        t.scissorRect[0] = clip.x;
        t.scissorRect[1] = clip.y;
        t.scissorRect[2] = clip.width;
        t.scissorRect[3] = clip.height;
    }
    return t;
}

void Painter::Impl::countDrawCall() noexcept
{
    ++drawCalls;
    ++owner._totalDrawCalls;
}

void Painter::Impl::flush()
{
    for (std::size_t i = 0; i < batchCount; ++i) {
        drawBatch(batches[i]);
    }
    batchCount = 0;
    covers.clear();
}

void Painter::Impl::drawBatch(Batch& batch)
{
    if (batch.indices.empty()) {
        return;
    }
    const auto started = std::chrono::steady_clock::now();
    const Target& t = targets.back();
    ConcreteTexture* batchTexture = batch.texture;
    if (batchTexture != nullptr && batchTexture->drawnInto()) {
        platform::DriverScenes::hold();  // Sent here, not by the draw, where it would be held by none.
    }
    const TextureSmoothing batchSmoothing = batch.smoothing;
    TextureShading* shading = !maskMode && batchTexture != nullptr ? batchTexture->shading() : nullptr;
    const detail::Program& program =
        shading != nullptr
            ? shadingProgram(shading->fragmentSource())
            : (maskMode ? maskProgram
                        : (batchTexture == nullptr ? colorProgram : (batch.white ? copyProgram : textureProgram)));
    program.use();
    setProjection(program, t);
    if (shading != nullptr) {
        shading->bind(program.name(), batchSmoothing == TextureSmoothing::Bilinear);
    } else if (batchTexture != nullptr) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, batchTexture->glName());
        // Texels laid one to one on whole pixels sample the same either way; a software
        // rasteriser takes the nearest at about two thirds of the cost of blending four.
        const bool smooth = batchSmoothing == TextureSmoothing::Bilinear && !batch.exact;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        smooth ? (batchTexture->mipmaps() ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR) : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
        glUniform1i(program.uniform("u_texture"), 0);
    }
    if (maskMode) {
        glUniform1f(program.uniform("u_textured"), batchTexture != nullptr ? 1.0f : 0.0f);
    }
    // Opaque pixels drawn normally replace what is below: the same pixels without reading them
    // back, which a software renderer would do for every pixel of a full-screen video.
    const bool replaces = !maskMode && batch.opaque && batch.blend == BlendMode::Normal;
    if (replaces) {
        glDisable(GL_BLEND);
    } else if (!maskMode) {
        applyBlend(batch.blend);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(BatchVertex)),
                 batch.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indices.size() * sizeof(std::uint16_t)),
                 batch.indices.data(), GL_STREAM_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(BatchVertex));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, bufferOffset(offsetof(BatchVertex, x)));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, bufferOffset(offsetof(BatchVertex, r)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, bufferOffset(offsetof(BatchVertex, u)));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_SHORT, nullptr);
    if (replaces) {
        glEnable(GL_BLEND);
    }
    countDrawCall();
    batch.vertices.clear();
    batch.indices.clear();
    submitSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

Matrix Painter::Impl::maskMatrix(DisplayObject& mask, DisplayObject& maskee) const
{
    const Matrix& here = states.back().matrix;
    if (mask.parent() != nullptr) {
        return Matrix::product(here, mask.getTransformationMatrix(&maskee));
    }
    return Matrix::product(here, mask.transformationMatrix());
}

void Painter::Impl::drawMaskShape(DisplayObject& mask, const Matrix& matrix)
{
    const bool wasMask = maskMode;
    maskMode = true;
    drawWith(mask, matrix, 1, BlendMode::Normal, false);
    flush();
    maskMode = wasMask;
}

void Painter::Impl::pushMask(DisplayObject& mask, DisplayObject& maskee)
{
    flush();
    Target& t = targets.back();
    const Matrix m = maskMatrix(mask, maskee);
    Rect local;
    bool rectangle = false;
    if (auto* quad = dynamic_cast<Quad*>(&mask); quad != nullptr && !quad->texture()) {
        local = {0, 0, quad->quadWidth(), quad->quadHeight()};
        rectangle = true;
    } else if (auto* canvas = dynamic_cast<Canvas*>(&mask)) {
        rectangle = canvas->isRectangle(&local);
    }
    MaskEntry entry{};
    entry.hadScissor = t.scissor;
    std::copy(std::begin(t.scissorRect), std::end(t.scissorRect), entry.previous);
    if (rectangle && m.isAxisAligned()) {
        entry.scissor = true;
        Rect r = m.transformRect(local);
        r = {r.x * t.scale, r.y * t.scale, r.width * t.scale, r.height * t.scale};
        const float l = std::round(r.x), top = std::round(r.y);
        Rect pixels{l, top, std::round(r.right()) - l, std::round(r.bottom()) - top};
        if (t.scissor) {
            pixels =
                pixels.intersection(Rect{static_cast<float>(t.scissorRect[0]), static_cast<float>(t.scissorRect[1]),
                                         static_cast<float>(t.scissorRect[2]), static_cast<float>(t.scissorRect[3])});
        }
        t.scissor = true;
        t.scissorRect[0] = static_cast<int>(pixels.x);
        t.scissorRect[1] = static_cast<int>(pixels.y);
        t.scissorRect[2] = std::max(0, static_cast<int>(pixels.width));
        t.scissorRect[3] = std::max(0, static_cast<int>(pixels.height));
        applyScissor(t);
        masks.push_back(entry);
        return;
    }
    entry.scissor = false;
    if (t.texture != nullptr) {
        t.texture->ensureStencil();
        platform::DriverScenes::bindFramebuffer(t.texture->framebuffer());
    }
    glEnable(GL_STENCIL_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_EQUAL, t.stencilDepth, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    drawMaskShape(mask, m);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    ++t.stencilDepth;
    glStencilFunc(GL_EQUAL, t.stencilDepth, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    masks.push_back(entry);
}

void Painter::Impl::popMask(DisplayObject& mask, DisplayObject& maskee)
{
    flush();
    Target& t = targets.back();
    const MaskEntry entry = masks.back();
    masks.pop_back();
    if (entry.scissor) {
        t.scissor = entry.hadScissor;
        std::copy(std::begin(entry.previous), std::end(entry.previous), t.scissorRect);
        applyScissor(t);
        return;
    }
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_EQUAL, t.stencilDepth, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
    drawMaskShape(mask, maskMatrix(mask, maskee));
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    --t.stencilDepth;
    if (t.stencilDepth > 0) {
        glStencilFunc(GL_EQUAL, t.stencilDepth, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    } else {
        glDisable(GL_STENCIL_TEST);
    }
}

void Painter::Impl::drawWith(DisplayObject& object, const Matrix& matrix, float alpha, BlendMode blend, bool effects)
{
    RenderState s = states.back();
    s.matrix = matrix;
    s.alpha = alpha;
    s.blendMode = blend;
    states.push_back(s);
    DisplayObject* mask = effects ? object.mask().get() : nullptr;
    if (recording && (mask != nullptr || (effects && object.filter()))) {
        recordGroup(object, mask, effects ? object.filter().get() : nullptr);
        states.pop_back();
        return;
    }
    if (mask != nullptr) {
        pushMask(*mask, object);
    }
    if (effects && object.filter()) {
        object.filter()->render(object, owner);
    } else {
        object.render(owner);
    }
    if (mask != nullptr) {
        popMask(*mask, object);
    }
    states.pop_back();
}

void Painter::Impl::drawTargetQuad(const detail::Program& program, ConcreteTexture& texture, BlendMode blend)
{
    flush();
    if (texture.drawnInto()) {
        platform::DriverScenes::hold();  // As for a batch's picture.
    }
    const Target& t = targets.back();
    const float w = static_cast<float>(t.pixelWidth) / t.scale;
    const float h = static_cast<float>(t.pixelHeight) / t.scale;
    const BatchVertex quad[4] = {
        {0, 0, 1, 0, 0, 255, 255, 255, 255},
        {w, 0, 1, 1, 0, 255, 255, 255, 255},
        {0, h, 1, 0, 1, 255, 255, 255, 255},
        {w, h, 1, 1, 1, 255, 255, 255, 255},
    };
    const std::uint16_t order[6] = {0, 1, 2, 1, 3, 2};
    program.use();
    setProjection(program, t);
    applyBlend(blend);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.glName());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glUniform1i(program.uniform("u_texture"), 0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof order, order, GL_STREAM_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(BatchVertex));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, bufferOffset(offsetof(BatchVertex, x)));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, bufferOffset(offsetof(BatchVertex, r)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, bufferOffset(offsetof(BatchVertex, u)));
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    countDrawCall();
}

const detail::Program& Painter::Impl::shadingProgram(const char* fragment)
{
    for (const auto& [source, program] : shadingPrograms) {
        if (source == fragment) {
            return *program;
        }
    }
    shadingPrograms.emplace_back(fragment, std::make_unique<detail::Program>(detail::kVertexShader, fragment));
    return *shadingPrograms.back().second;
}

const detail::Program& Painter::Impl::program(const char* vertex, const char* fragment)
{
    for (const auto& [source, program] : ownPrograms) {
        if (source == fragment) {
            return *program;
        }
    }
    ownPrograms.emplace_back(fragment, std::make_unique<detail::Program>(vertex, fragment));
    return *ownPrograms.back().second;
}

const detail::Program& Painter::Impl::filterProgram(int id, const char* fragment)
{
    const auto index = static_cast<std::size_t>(id);
    if (filterPrograms.size() <= index) {
        filterPrograms.resize(index + 1);
    }
    if (!filterPrograms[index]) {
        filterPrograms[index] = std::make_unique<detail::Program>(detail::kVertexShader, fragment);
    }
    return *filterPrograms[index];
}

Painter::Painter() : _generation(++gGenerations)
{
    gCurrent = this;
    _impl = std::make_unique<Impl>(*this);
}

void Painter::makeCurrent() noexcept
{
    gCurrent = this;
}

void Painter::prepareFilter(DisplayObject& object, base::Ref<Filter> filter)
{
    _impl->filterStore.prepare(object, std::move(filter));
}

void Painter::prepareAhead()
{
    Impl& im = *_impl;
    if (!im.filterStore.preparing()) {
        return;
    }
    im.states.assign(1, RenderState{});
    im.targets.assign(1, Impl::Target{nullptr, im.backWidth, im.backHeight, 1});
    im.masks.clear();
    im.filterStore.step(*this);
    im.flush();
    im.targets.clear();
    im.states.clear();
    noteSeveralScenes();
    platform::DriverScenes::flush();  // The driver works on it while the frame goes on; the next step reads it.
}

void Painter::releaseFilterTextures()
{
    _impl->filterStore.release();
}

void Painter::releaseTextureUnits() noexcept
{
    GLint units = 0;
    glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
    for (GLenum unit = 0; unit < static_cast<GLenum>(units); ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glFinish();  // Every scene done: any sent next are taken up in order.
    platform::DriverScenes::hold();
    if (!std::exchange(_impl->severalScenes, false)) {
        return;
    }
    _impl->sendEmptyScenes(kDriverScenesTakenUp);
    glFinish();
    platform::DriverScenes::hold();
}

void Painter::releaseDriverScenes() noexcept
{
    if (!platform::DriverScenes::holding()) {
        return;
    }
    // Sent behind the frame's own scene, still being drawn as a rule, each is taken up beyond the
    // busy ones. The driver has at most one scene more than it was seen drawing at once, and the
    // frame's is one of them, so as many as that reach every other without making a new one. It
    // lets go of what a scene drew from as it takes it up, on this thread: nothing is waited for.
    const platform::DriverScenes::Uncounted uncounted;
    _impl->sendEmptyScenes(
        static_cast<int>(std::min<std::size_t>(platform::DriverScenes::mostInFlight(), kDriverScenesTakenUp)));
}

void Painter::Impl::sendEmptyScenes(int scenes) noexcept
{
    if (scenes <= 0) {
        return;
    }
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    if (spareFramebuffer == 0) {
        glGenTextures(1, &spareTexture);
        glBindTexture(GL_TEXTURE_2D, spareTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &spareFramebuffer);
        platform::DriverScenes::bindFramebuffer(spareFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, spareTexture, 0);
    }
    // The change sends the scene drawn so far, held as the empty ones are.
    platform::DriverScenes::bindFramebuffer(spareFramebuffer);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    for (int scene = 0; scene < scenes; ++scene) {
        glClear(GL_COLOR_BUFFER_BIT);
        // Held each: sent faster than drawn, they are taken up while their threads signal.
        platform::DriverScenes::flush();
    }
    if (scissor != GL_FALSE) {
        glEnable(GL_SCISSOR_TEST);
    }
    platform::DriverScenes::bindFramebuffer(static_cast<GLuint>(framebuffer));
}

void Painter::noteSeveralScenes() noexcept
{
    if (gCurrent != nullptr) {
        gCurrent->_impl->severalScenes = true;
    }
}

std::uint64_t Painter::currentGeneration() noexcept
{
    return gCurrent != nullptr ? gCurrent->_generation : 0;
}

namespace {

/// A worker beside the current context, where the display can share it; none else.
std::unique_ptr<TextureUploader> workerBesideContext()
{
    if (!platform::hasDevice()) {
        return nullptr;
    }
    auto worker = std::make_unique<TextureUploader>(platform::device().display().shareContext());
    return worker->ok() ? std::move(worker) : nullptr;
}

}  // namespace

TextureUploader* Painter::uploader()
{
    if (!_uploaderAsked) {
        _uploaderAsked = true;
        _uploader = workerBesideContext();
    }
    return _uploader.get();
}

void Painter::setUploader(std::unique_ptr<TextureUploader> uploader)
{
    _uploaderAsked = true;
    _uploader = std::move(uploader);
}

TextureUploader* Painter::drawer()
{
    if (!_drawerAsked) {
        _drawerAsked = true;
        _drawer = workerBesideContext();
    }
    return _drawer.get();
}

void Painter::releaseDrawer()
{
    _drawer.reset();
    _drawerAsked = false;
}

void Painter::setDrawer(std::unique_ptr<TextureUploader> drawer)
{
    _drawerAsked = true;
    _drawer = std::move(drawer);
}

Painter::~Painter()
{
    _drawer.reset();    // What it was sent is drawn while what it draws from still exists.
    _uploader.reset();  // Its last uploads finish while the textures they fill still exist.
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

Painter* Painter::current() noexcept
{
    return gCurrent;
}

void Painter::clear(Color color, float alpha)
{
    _impl->flush();
    const float r = static_cast<float>((color >> 16) & 0xFF) / 255.0f;
    const float g = static_cast<float>((color >> 8) & 0xFF) / 255.0f;
    const float b = static_cast<float>(color & 0xFF) / 255.0f;
    // The whole target, or of the back buffer what the frame draws.
    const bool back = _impl->targets.empty() || _impl->targets.back().texture == nullptr;
    if (back && _impl->clipping) {
        _impl->applyScissor(_impl->backTarget());
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glClearColor(r * alpha, g * alpha, b * alpha, alpha);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (!_impl->targets.empty()) {
        _impl->applyScissor(_impl->targets.back());
    }
}

void Painter::renderStage(Stage& stage, bool clearFirst)
{
    Impl& im = *_impl;
    if (!im.framing) {
        im.drawCalls = 0;  // A stage drawn alone is a frame of its own.
    }
    im.backWidth = stage.stageWidth();
    im.backHeight = stage.stageHeight();
    im.states.clear();
    im.states.push_back(RenderState{});
    im.targets.clear();
    im.targets.push_back(im.backTarget());
    im.masks.clear();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    im.bindTarget(im.targets.back());
    if (!im.clipping) {
        im.backValid = false;  // Drawn outside a planned frame: what the back buffer shows is not known.
    }
    try {
        if (clearFirst) {
            clear(stage.color(), 1);
        }
        drawObject(stage);
        im.flush();
    } catch (...) {
        im.backValid = false;  // Half drawn: the next frame is drawn whole.
        for (std::size_t i = 0; i < im.batchCount; ++i) {
            im.batches[i].vertices.clear();
            im.batches[i].indices.clear();
        }
        im.batchCount = 0;
        im.covers.clear();
        throw;
    }
    im.targets.clear();
    im.states.clear();
    if (!im.framing) {
        _frameDrawCalls = im.drawCalls;
    }
    im.drawnStamp = changeStamp();
    im.drawnWidth = stage.stageWidth();
    im.drawnHeight = stage.stageHeight();
}

void Painter::warmUp(int width, int height)
{
    // Each kind of picture that the engine draws. A software rasteriser makes the code of a draw
    // for each texture format and sampling it meets, and for sides that are powers of two or not
    // (each side on its own): met first in a screen's frame, that cost 15 ms for an atlas page
    // with mip levels, 25 ms for a film's first picture and 26 to 59 ms for a compressed picture.
    std::vector<base::Ref<Texture>> textures;
    auto white = [](int w, int h) {
        return std::vector<std::uint8_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 255);
    };
    for (const auto& [w, h] : {std::pair{2, 2}, {3, 3}, {2, 3}, {3, 2}}) {
        textures.push_back(Texture::fromPixels(w, h, white(w, h)));
    }
    auto page = Texture::empty(2, 2, {.premultipliedAlpha = true, .mipmaps = true});  // An atlas page.
    page->base().upload(white(2, 2), 0);
    page->base().upload(white(1, 1), 1);
    textures.push_back(page);
    auto film = base::make<YuvTexture>(2, 2);  // Opaque, drawn without blending.
    if (YuvTexture::pictureFormat() == platform::PictureFormat::Rgba) {
        film->uploadRgb(2, 2, white(2, 2));
    } else {
        const std::vector<std::uint8_t> luma(4, 235);
        const std::vector<std::uint8_t> chroma(1, 128);
        film->uploadPlanes(2, 2, luma, chroma, chroma);
    }
    textures.push_back(film);
    // The town's ground, drawn opaque only: its faded code alone cost the warm-up 30 to 90 ms.
    auto ground = base::make<CompressedTexture>(4, 4, std::vector<std::uint8_t>(8, 0xFF));
    Impl& im = *_impl;
    const auto drawn = std::tuple(im.drawnStamp, im.drawnWidth, im.drawnHeight);
    // Opaque, then faded: a stage each, so that no batch holds both (an opaque picture at full
    // alpha is drawn without blending).
    for (const float alpha : {1.0f, 0.5f}) {
        auto stage = base::make<Stage>(width, height);
        int placed = 0;
        auto add = [&](const base::Ref<DisplayObject>& object) {
            constexpr int kRow = 12;  // In rows, so that every piece lies inside a small target too.
            object->setPosition(static_cast<float>(4 * (placed % kRow)), static_cast<float>(4 * (placed / kRow)));
            object->setAlpha(alpha);
            stage->addChild(object);
            ++placed;
        };
        // Smooth ones half a pixel off the grid, where their texels are blended (on it they are
        // drawn as the unsmoothed ones); at full alpha drawn as they are, faded multiplied.
        auto addPicture = [&](const base::Ref<Texture>& texture, TextureSmoothing smoothing) {
            auto image = base::make<Image>(texture);
            image->setTextureSmoothing(smoothing);
            add(image);
            if (smoothing == TextureSmoothing::Bilinear) {
                image->setX(image->x() + 0.5f);
            }
        };
        for (const TextureSmoothing smoothing : {TextureSmoothing::Bilinear, TextureSmoothing::None}) {
            for (const auto& texture : textures) {
                addPicture(texture, smoothing);
            }
            if (alpha == 1) {
                addPicture(ground, smoothing);
            }
        }
        add(base::make<Quad>(2.0f, 2.0f, 0x808080));
        if (alpha == 1) {
            // A glow's passes too (blurring into textures, copying out, drawing the copy): the
            // code for them cost 6 to 8 ms of the frame that first lit a button.
            auto glowing = base::make<Quad>(2.0f, 2.0f, 0x808080);
            add(glowing);
            glowing->setY(glowing->y() + 8);
            glowing->setFilter(base::make<GlowFilter>(0xFF8D13, 1.0f, 2.0f, 1.0f));
        }
        renderStage(*stage, alpha == 1);
    }
    // A clear under a scissor that leaves part of the target (a rectangle of a frame drawn only
    // where it changed, and the context's own clear before it) is drawn by the software driver as
    // a quad whose code it makes at the first: 4 to 6 ms of the first such frame, made here once.
    const PixelRect part{0, 0, std::max(1, width / 2), std::max(1, height / 2)};
    clipFrame(&part);
    clear(0xFFFFFF);
    clipFrame(nullptr);
    glFinish();
    platform::DriverScenes::hold();
    std::tie(im.drawnStamp, im.drawnWidth, im.drawnHeight) = drawn;  // Nothing of a real stage was drawn.
    im.backValid = false;                                            // But the back buffer was drawn over.
    im.severalScenes = false;                                        // What the driver's scenes hold of it is small.
    im.filterStore.release(true);
    for (const auto& texture : textures) {
        texture->dispose();
    }
    ground->dispose();
}

bool Painter::outsideTarget(const Rect& area) const noexcept
{
    const Impl& im = *_impl;
    if (im.states.empty() || im.targets.empty() || !im.states.back().matrix.isAffine()) {
        return false;
    }
    const Rect r = im.states.back().matrix.transformRect(area);
    const Impl::Target& t = im.targets.back();
    return r.x + r.width < 0 || r.y + r.height < 0 || r.x > static_cast<float>(t.pixelWidth) / t.scale ||
           r.y > static_cast<float>(t.pixelHeight) / t.scale;
}

const std::vector<PixelRect>& Painter::planFrame(std::span<Stage* const> layers, Color background,
                                                 std::span<const PlannedPicture> underTop)
{
    Impl& im = *_impl;
    im.flush();
    if (im.framing) {
        _frameDrawCalls = im.drawCalls;  // The last frame's end was not marked.
    }
    im.framing = false;
    im.drawCalls = 0;
    const int width = layers.empty() ? im.backWidth : layers.front()->stageWidth();
    const int height = layers.empty() ? im.backHeight : layers.front()->stageHeight();
    const bool comparable = im.backKept && im.backValid && width == im.backWidth && height == im.backHeight &&
                            detail::wholeStamp() <= im.plannedStamp;
    // The last plan's trees hold while its target's size does and nothing asked for a whole frame.
    im.reuseTrees = width == im.backWidth && height == im.backHeight && detail::wholeStamp() <= im.plannedStamp;
    im.plannedStamp = changeStamp();
    im.backValid = false;  // Until the plan is made.
    im.backWidth = width;
    im.backHeight = height;
    im.drawn.clear();
    im.trees.clear();
    im.textures.clear();
    im.openTrees.clear();
    im.ahead.clear();
    im.filtersOpen = 0;
    constexpr std::uint64_t kClear = 0x636C656172;
    im.drawn.push_back(
        {0, 0, static_cast<float>(width), static_cast<float>(height), detail::mixKey(kClear, background)});
    struct Recording {
        Impl& im;
        explicit Recording(Impl& i) : im(i) { im.recording = true; }
        ~Recording()
        {
            im.recording = false;
            im.openTrees.clear();
            im.targets.clear();
            im.states.clear();
        }
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;
    };
    {
        const Recording recording(im);
        for (std::size_t i = 0; i < layers.size(); ++i) {
            if (i + 1 == layers.size()) {
                for (const PlannedPicture& p : underTop) {
                    im.drawn.push_back({p.box.x, p.box.y, p.box.right(), p.box.bottom(), p.key});
                }
            }
            im.states.assign(1, RenderState{});
            im.targets.assign(1, Impl::Target{nullptr, width, height, 1});
            im.masks.clear();
            drawObject(*layers[i]);
        }
    }
    const std::vector<PixelRect>& rects =
        comparable ? im.planner.compare(im.lastDrawn, im.drawn, width, height) : im.planner.whole(width, height);
    std::swap(im.lastDrawn, im.drawn);
    std::swap(im.lastTrees, im.trees);
    std::swap(im.lastTextures, im.textures);
    im.indexLastTrees();
    // A frame with nothing to draw is not drawn: the figure stays the last drawn frame's.
    im.framing = !rects.empty();
    if (!rects.empty() && !im.ahead.empty()) {
        im.renderFiltersAhead(rects, width, height);  // Before `backValid`: a throw leaves it false.
    }
    im.ahead.clear();
    im.backValid = im.backKept;
    _totalFrames += rects.empty() ? 0 : 1;
    for (const PixelRect& r : rects) {
        _totalPixels += r.area();
    }
    return rects;
}

void Painter::clipFrame(const PixelRect* rect)
{
    Impl& im = *_impl;
    im.flush();
    if (rect == nullptr && im.framing) {
        im.framing = false;  // The planned frame's end.
        _frameDrawCalls = im.drawCalls;
    }
    im.clipping = rect != nullptr;
    if (rect != nullptr) {
        im.clip = *rect;
    }
    im.applyScissor(im.backTarget());
}

void Painter::setBackBufferKept(bool kept) noexcept
{
    _impl->backKept = kept;
}

void Painter::invalidateBackBuffer() noexcept
{
    _impl->backValid = false;
}

bool Painter::needsRedraw(const Stage& stage) const noexcept
{
    const Impl& im = *_impl;
    return stage.changeStamp() > im.drawnStamp || detail::looseStamp() > im.drawnStamp ||
           stage.stageWidth() != im.drawnWidth || stage.stageHeight() != im.drawnHeight;
}

void Painter::drawObject(DisplayObject& object)
{
    if (!object.visible() || object.alpha() <= 0 || object.isMask()) {
        return;
    }
    Impl& im = *_impl;
    const RenderState& s = im.states.back();
    const BlendMode blend = object.blendMode() == BlendMode::Auto ? s.blendMode : object.blendMode();
    if (im.recording) {
        im.recordObject(object, Matrix::product(s.matrix, object.transformationMatrix()), s.alpha * object.alpha(),
                        blend);
        return;
    }
    const Matrix matrix = Matrix::product(s.matrix, object.transformationMatrix());
    if (im.outsideClip(object, matrix, s.alpha * object.alpha(), blend)) {
        return;
    }
    im.drawWith(object, matrix, s.alpha * object.alpha(), blend, true);
}

void Painter::setReordering(bool on) noexcept
{
    _impl->flush();
    _impl->reorder = on;
}

bool Painter::reordering() const noexcept
{
    return _impl->reorder;
}

void Painter::batchMesh(const Mesh& mesh)
{
    _impl->add(mesh);
}

void Painter::finishBatch()
{
    _impl->flush();
}

const RenderState& Painter::state() const noexcept
{
    return _impl->states.back();
}

RenderState& Painter::mutableState() noexcept
{
    return _impl->states.back();
}

void Painter::pushState()
{
    _impl->states.push_back(_impl->states.back());
}

void Painter::popState()
{
    _impl->states.pop_back();
}

void Painter::pushTarget(RenderTexture* target, bool clearFirst, Color color, float alpha)
{
    Impl& im = *_impl;
    im.flush();
    Impl::Target t;
    t.texture = target;
    if (target != nullptr) {
        t.pixelWidth = target->nativeWidth();
        t.pixelHeight = target->nativeHeight();
        t.scale = target->scale();
    } else {
        t = im.backTarget();
    }
    im.targets.push_back(t);
    if (im.states.empty()) {
        im.states.push_back(RenderState{});
    } else {
        im.states.push_back(im.states.back());
    }
    im.bindTarget(t);
    if (clearFirst) {
        clear(color, alpha);
    } else if (target != nullptr && target->hasStencil()) {
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
}

void Painter::popTarget()
{
    Impl& im = *_impl;
    im.flush();
    im.targets.pop_back();
    im.states.pop_back();
    if (!im.targets.empty()) {
        im.bindTarget(im.targets.back());
    } else {
        platform::DriverScenes::bindFramebuffer(0);
        glViewport(0, 0, im.backWidth, im.backHeight);
        im.applyScissor(im.backTarget());
        glDisable(GL_STENCIL_TEST);
    }
}

float Painter::targetWidth() const noexcept
{
    const Impl::Target& t = _impl->targets.back();
    return static_cast<float>(t.pixelWidth) / t.scale;
}

float Painter::targetHeight() const noexcept
{
    const Impl::Target& t = _impl->targets.back();
    return static_cast<float>(t.pixelHeight) / t.scale;
}

base::Ref<Bitmap> Painter::drawToBitmap(DisplayObject& object, int width, int height, std::uint32_t background)
{
    base::Ref<RenderTexture> target = drawToTexture(object, width, height, background);
    base::Ref<Bitmap> result = target->readPixels();
    target->dispose();
    return result;
}

base::Ref<RenderTexture> Painter::drawToTexture(DisplayObject& object, int width, int height, std::uint32_t background)
{
    auto target = base::make<RenderTexture>(width, height);
    const float a = static_cast<float>((background >> 24) & 0xFF) / 255.0f;
    pushTarget(target.get(), true, background & 0xFFFFFF, a);
    _impl->drawWith(object, Matrix{}, 1, BlendMode::Normal, false);
    popTarget();
    return target;
}

base::Ref<Bitmap> Painter::readBackBuffer(int x, int y, int width, int height)
{
    _impl->flush();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, _impl->backHeight - (y + height), width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    platform::DriverScenes::hold();
    auto bitmap = base::make<Bitmap>(width, height);
    auto out = bitmap->rgba();
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* src = rows.data() + static_cast<std::size_t>(height - 1 - row) * stride;
        std::uint8_t* dst = out.data() + static_cast<std::size_t>(row) * stride;
        for (std::size_t i = 0; i < stride; i += 4) {
            const unsigned a = src[i + 3];
            dst[i + 3] = static_cast<std::uint8_t>(a);
            for (int c = 0; c < 3; ++c) {
                dst[i + c] = a == 0 ? 0 : static_cast<std::uint8_t>(std::min(255u, (src[i + c] * 255u + a / 2) / a));
            }
        }
    }
    return bitmap;
}

}  // namespace render
