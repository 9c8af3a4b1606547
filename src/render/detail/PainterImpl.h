#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "base/Ref.h"
#include "render/Painter.h"
#include "render/detail/Damage.h"
#include "render/detail/FilterStore.h"
#include "render/detail/Program.h"

namespace render {

class ConcreteTexture;
enum class TextureSmoothing : std::uint8_t;

/// The painter's GL state: programs, the batch being built, the stacks of states, targets and
/// masks. Shared with the filters, which draw their passes through it.
struct Painter::Impl {
    struct BatchVertex {
        float x, y, w, u, v;
        std::uint8_t r, g, b, a;
    };
    struct Target {
        RenderTexture* texture = nullptr;  // None for the back buffer.
        int pixelWidth = 0;
        int pixelHeight = 0;
        float scale = 1;
        bool scissor = false;
        int scissorRect[4] = {0, 0, 0, 0};  // x, y, width, height in target pixels, y from the top.
        int stencilDepth = 0;
    };
    struct MaskEntry {
        bool scissor;
        bool hadScissor;
        int previous[4];
    };

    /// Meshes of one texture, smoothing and blend mode, drawn with one call.
    struct Batch {
        ConcreteTexture* texture = nullptr;
        TextureSmoothing smoothing{};
        BlendMode blend = BlendMode::Normal;
        bool opaque = false;  // Every pixel it draws covers what is below: drawn without blending.
        bool white = true;    // Every vertex opaque white: the texture is drawn as it is.
        bool exact = false;   // Every mesh lays its texels one to one on whole target pixels.
        std::vector<BatchVertex> vertices;
        std::vector<std::uint16_t> indices;
    };
    /// A subtree as a plan recorded it: its items in `drawn`, the textures they show (with their
    /// content stamps) in `textures`, and the trees recorded inside it, which follow it in `trees`.
    struct RecordedTree {
        const DisplayObject* object = nullptr;
        std::uint64_t stamp = 0;  // The object's change stamp then.
        Matrix matrix;            // The state it was drawn under.
        float alpha = 1;
        BlendMode blend = BlendMode::Normal;
        bool reusable = true;  // Not when a filter or a mask inside it was planned as one item.
        std::uint32_t itemFirst = 0;
        std::uint32_t itemCount = 0;
        std::uint32_t textureFirst = 0;
        std::uint32_t textureCount = 0;
        std::uint32_t treeCount = 1;  // Itself and those inside it.
        // The box of all its items on the target (or more): drawing a rectangle of a frame away
        // from it, the tree is left out.
        float left = 1e30f;
        float top = 1e30f;
        float right = -1e30f;
        float bottom = -1e30f;
        void include(float l, float t, float r, float b) noexcept
        {
            left = std::min(left, l);
            top = std::min(top, t);
            right = std::max(right, r);
            bottom = std::max(bottom, b);
        }
    };
    /// The box a waiting mesh covers on the target, and the batch it went into.
    struct Cover {
        float left, top, right, bottom;
        std::size_t batch;
    };

    explicit Impl(Painter& owner);
    ~Impl();

    /// Draws every waiting batch, in order.
    void flush();
    /// Sends the driver `scenes` empty scenes at once, faster than its threads finish the first,
    /// so that it takes up again as many of those it keeps, each beyond the ones still busy.
    void sendEmptyScenes(int scenes) noexcept;
    void drawBatch(Batch& batch);
    void add(const class Mesh& mesh);
    /// Keeps a mesh of the frame being planned in `drawn`, with its box on the target.
    void record(const class Mesh& mesh, const ConcreteTexture* base, BlendMode blend, const Cover& cover);
    /// Names in `item` where the texels of `base` land on the target, when the mesh maps them
    /// there along its axes; leaves it as it is otherwise.
    void placeTexels(const class Mesh& mesh, const ConcreteTexture& base, detail::DrawnItem& item) const;
    /// Plans a filtered or masked subtree as one item: the box of its meshes (within the mask's,
    /// beyond by the filter's reach), keyed by all of them, the mask's and the filter's look.
    void recordGroup(DisplayObject& object, DisplayObject* mask, Filter* filter);
    /// Plans `object` under a given state, or takes what the last plan recorded of it when nothing
    /// in it, nor the state, nor the pictures of its textures have changed since.
    void recordObject(DisplayObject& object, const Matrix& matrix, float alpha, BlendMode blend);
    /// The box of the innermost tree being recorded takes in an item's.
    void includeInOpenTree(float l, float t, float r, float b) noexcept
    {
        if (!openTrees.empty()) {
            trees[openTrees.back()].include(l, t, r, b);
        }
    }
    /// Whether drawing `object` under this state into the frame's rectangle would touch none of
    /// its pixels, as this frame's plan found it.
    [[nodiscard]] bool outsideClip(const DisplayObject& object, const Matrix& matrix, float alpha,
                                   BlendMode blend) const noexcept;
    /// Indexes the trees of the last plan by their object, for `recordObject`.
    void indexLastTrees();
    [[nodiscard]] const RecordedTree* lastTree(const DisplayObject& object) const noexcept;
    /// The back buffer as a target, clipped to the frame's rectangle (`clipFrame`).
    [[nodiscard]] Target backTarget() const noexcept;
    void applyBlend(BlendMode mode);
    void bindTarget(const Target& t);
    void applyScissor(const Target& t);
    void setProjection(const detail::Program& program, const Target& t);
    /// Brings up to date, before the frame draws, the pictures of the filters this plan found
    /// outside any other filter whose box meets a rectangle to be drawn (`ahead`).
    void renderFiltersAhead(std::span<const PixelRect> rects, int width, int height);
    /// Draws `object` as its own content with a given state (mask and filter of the object apply
    /// when `effects`; visibility and the mask flag are not checked).
    void drawWith(DisplayObject& object, const Matrix& matrix, float alpha, BlendMode blend, bool effects);
    void pushMask(DisplayObject& mask, DisplayObject& maskee);
    void popMask(DisplayObject& mask, DisplayObject& maskee);
    void drawMaskShape(DisplayObject& mask, const Matrix& matrix);
    [[nodiscard]] Matrix maskMatrix(DisplayObject& mask, DisplayObject& maskee) const;

    /// Draws a quad covering the current target with `program`, sampling `texture` on unit 0.
    void drawTargetQuad(const detail::Program& program, ConcreteTexture& texture, BlendMode blend);
    const detail::Program& filterProgram(int id, const char* fragment);
    /// The program of a texture's own shading, linked on first use.
    const detail::Program& shadingProgram(const char* fragment);
    /// A program of its own vertex and fragment sources (the 3D view's), linked on first use and
    /// known by the fragment source's address.
    const detail::Program& program(const char* vertex, const char* fragment);

    Painter& owner;
    detail::Program colorProgram;
    detail::Program textureProgram;
    detail::Program copyProgram;
    detail::Program maskProgram;
    std::vector<std::unique_ptr<detail::Program>> filterPrograms;
    detail::FilterStore filterStore;
    std::vector<std::pair<const char*, std::unique_ptr<detail::Program>>> shadingPrograms;
    std::vector<std::pair<const char*, std::unique_ptr<detail::Program>>> ownPrograms;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    /// The batches waiting to be drawn, in drawing order; the first `batchCount` are in use (the
    /// others keep their memory for the next frame).
    std::vector<Batch> batches;
    std::size_t batchCount = 0;
    std::vector<Cover> covers;  // Of every waiting mesh.
    bool reorder = true;
    bool maskMode = false;
    std::vector<RenderState> states;
    std::vector<Target> targets;
    std::vector<MaskEntry> masks;
    /// Draw calls of the frame being drawn: from its plan to its end, or of a `renderStage` alone.
    int drawCalls = 0;
    /// Counts a draw call in the frame's figure and in the painter's total.
    void countDrawCall() noexcept;
    /// Seconds spent handing batches to the GL driver (buffer uploads and draw calls), for the bench.
    double submitSeconds = 0;
    std::uint64_t drawnStamp = 0;
    // The frame's plan (`Painter::planFrame`).
    bool recording = false;  // Meshes go to `drawn`, and nothing is drawn.
    std::vector<detail::DrawnItem> drawn;
    std::vector<detail::DrawnItem> lastDrawn;  // What the back buffer shows, when `backValid`.
    detail::DamagePlanner planner;
    // The subtrees of this plan and the last, in the order they were drawn.
    std::vector<RecordedTree> trees;
    std::vector<RecordedTree> lastTrees;
    /// A texture that a recorded tree shows, with its content stamp then. Held weakly: a picture
    /// can go between two frames with nothing in the tree changing (a canvas drawn elsewhere at
    /// another scale makes a new one and frees the old), and a tree is then planned anew.
    struct ShownTexture {
        const ConcreteTexture* texture;  // To tell runs apart within the plan that recorded it.
        base::Weak<const ConcreteTexture> held;
        std::uint64_t content;
    };
    std::vector<ShownTexture> textures;
    std::vector<ShownTexture> lastTextures;
    std::vector<std::uint32_t> lastTreeSlots;  // Open addressing: index + 1 into `lastTrees`, 0 when free.
    std::vector<std::uint32_t> openTrees;      // Of `trees`, the subtrees being recorded.
    bool reuseTrees = false;                   // Whether this plan may take trees from the last.
    /// A filtered subtree of this plan, outside any other, with the state it is drawn under and
    /// its box on the target.
    struct AheadFilter {
        DisplayObject* object;
        Filter* filter;
        RenderState state;
        float left, top, right, bottom;
    };
    std::vector<AheadFilter> ahead;
    int filtersOpen = 0;   // Filtered subtrees being recorded.
    bool framing = false;  // Between a planned frame's start and its end (`clipFrame(nullptr)`).
    bool backKept = false;
    bool backValid = false;
    // A few pixels that `sendEmptyScenes` sends the driver empty scenes into (made at its first).
    unsigned spareTexture = 0;
    unsigned spareFramebuffer = 0;
    bool severalScenes = false;      // Since then (`Painter::noteSeveralScenes`).
    std::uint64_t plannedStamp = 0;  // The change stamp as the last frame was planned.
    bool clipping = false;
    PixelRect clip;
    std::uint64_t drawnLoose = 0;
    int drawnWidth = 0;
    int drawnHeight = 0;
    int backWidth = 0;
    int backHeight = 0;
};

}  // namespace render

namespace render::detail {

/// The change stamp of the last change outside the tree (`Painter::markChanged`).
[[nodiscard]] std::uint64_t looseStamp() noexcept;
/// Marks a change outside the tree that the frame's plan finds on its own (the pictures of a
/// texture, keyed by its content stamp; a filter's look): unlike `Painter::markChanged`, the next
/// frame need not be drawn whole.
void markContentChanged() noexcept;
/// The change stamp of the last `Painter::markChanged`.
[[nodiscard]] std::uint64_t wholeStamp() noexcept;

/// Whether the vertices of a mesh, in target points of `scale` pixels, lay the texels of a
/// `width` x `height` texture one to one on whole pixels, mirrored or not: then every pixel's
/// centre meets a texel's, and the nearest texel is what four blended would give.
[[nodiscard]] bool mapsTexelsToPixels(std::span<const Painter::Impl::BatchVertex> vertices, int width, int height,
                                      float scale) noexcept;

}  // namespace render::detail
