#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/Ref.h"
#include "render/Bitmap.h"
#include "render/BlendMode.h"
#include "render/Geometry.h"
#include "render/Texture.h"

namespace render {

class DisplayObject;
class Filter;
class Mesh;
class RenderTexture;
class Stage;
class Texture;
class TextureUploader;

/// What is in force while an object draws: its transform to the render target, its opacity and
/// blend mode, and the target itself (none for the screen).
struct RenderState {
    Matrix matrix;
    float alpha = 1;
    BlendMode blendMode = BlendMode::Normal;
};

/// A rectangle of the back buffer in pixels, rows from the top.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    [[nodiscard]] std::int64_t area() const noexcept { return static_cast<std::int64_t>(width) * height; }
    /// Whether the two share a pixel.
    [[nodiscard]] bool overlaps(const PixelRect& o) const noexcept
    {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
};

/// A picture drawn into the back buffer by other means than a stage (the 3D view's), as a frame's
/// plan takes it: the box of pixels it may touch (rows from the top) and a key of all that decides
/// them, which changes whenever they may.
struct PlannedPicture {
    Rect box;
    std::uint64_t key = 0;
};

/// The GPU side of the display tree: draws a stage or any subtree into the screen or a render
/// texture, batching meshes that share a base texture, blend mode and smoothing into one draw call
/// (also across meshes of other textures that they do not overlap).
/// One painter exists per GL context, made once the context is current (GL ES 2.0 shaders, so every
/// context profile and software GL serve). It is the current painter from construction on.
class Painter {
public:
    /// Needs a current GL context.
    Painter();
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    /// The painter of the current context, or none before one is made.
    [[nodiscard]] static Painter* current() noexcept;
    /// Makes this painter current again, after its GL context was made current again.
    void makeCurrent() noexcept;
    /// Tells painters (and so GL contexts) apart: GL names made under another painter are not
    /// valid under this one, and textures make theirs again. 0 without a current painter.
    [[nodiscard]] static std::uint64_t currentGeneration() noexcept;

    /// Clears the screen's back buffer (of the given size in pixels) to a colour.
    void clear(Color color, float alpha = 1);
    /// Draws the stage into the back buffer, one stage unit a pixel, after clearing it to the
    /// stage's colour unless `clear` is off (when a 3D view drew first).
    void renderStage(Stage& stage, bool clear = true);
    /// Draws the usual kinds of meshes once into the back buffer (`width` x `height` pixels),
    /// which the next frame clears, and waits for the driver: pictures and solid quads, opaque
    /// and faded, smoothed and not, on textures whose sides are powers of two or not (each side
    /// on its own), an atlas page with mip levels, a film's picture and a compressed picture
    /// (opaque: drawn without blending). A software rasteriser compiles its code for each state
    /// at its first draw, so a first frame drawn after this waits for none of that. Made where
    /// time is free (start-up's wait).
    void warmUp(int width, int height);
    /// Binds no texture to any unit, has the driver take back its scenes and waits for it. The
    /// software GL driver keeps the storage of a texture deleted after it was drawn until a
    /// binding changes and the drawing is finished: about 11 MiB (a story maker's page) held on
    /// through the next scene. And each of its scenes (the work it hands its rasteriser's threads
    /// at a flush) keeps the textures it drew from until the driver takes that scene up again,
    /// which it does for a scene beyond the first only while the ones before it are still being
    /// drawn: a frame that drew into several targets left up to 13 MiB of a story maker's pictures
    /// held for the rest of the run. Eight empty scenes sent at once, faster than the threads
    /// finish the first, have it take those up. Called once a scene of the game is gone, between
    /// frames.
    void releaseTextureUnits() noexcept;
    /// Where the scenes are held (`platform::DriverScenes`, a software rasteriser), has the driver
    /// take up again the scenes it keeps beside the frame's own: as many empty scenes sent at once
    /// as it was seen drawing at most, at most eight. A picture deleted after
    /// `releaseTextureUnits`, by the next scene's entrance (an opening picture's pages once the
    /// whole picture is in, a loading screen's picture), stays held by a scene beyond the first
    /// for as long as one scene a frame is enough: 3 to 7 MiB of the catalogue's and of an
    /// activity's memory. Called a few frames after a scene of the game is gone, between frames;
    /// it waits for nothing.
    void releaseDriverScenes() noexcept;
    /// Notes that the driver may be given work more than once in a frame (a draw into a target
    /// other than the back buffer, a flush before the present), so that it may hold more than
    /// one scene: only then does `releaseTextureUnits` send its empty scenes, each new one the
    /// driver makes for them holding about 2 MiB. For the current painter; none, nothing.
    static void noteSeveralScenes() noexcept;
    /// The worker that sends film pictures to textures beside this painter's context, made at the
    /// first call (with the context current); none where the display cannot share its context.
    [[nodiscard]] TextureUploader* uploader();
    /// Replaces the uploader with another (one beside an offscreen context), or with none, so that
    /// pictures are sent on the application's thread.
    void setUploader(std::unique_ptr<TextureUploader> uploader);
    /// A second worker like the uploader, for drawing that a software rasteriser would make this
    /// thread wait for (the 3D view's target, `View3D::beginFrame`): made at the first call where
    /// the display can share its context, none else. An offscreen painter has none until given.
    [[nodiscard]] TextureUploader* drawer();
    void setDrawer(std::unique_ptr<TextureUploader> drawer);
    /// Lets the drawer go, once what it was sent is drawn: its context's memory goes back (about
    /// 12 MiB on a software rasteriser, once it has drawn). The next `drawer()` makes another,
    /// which takes about 4 ms here.
    void releaseDrawer();
    /// Makes the picture of `filter` on `object` (an effect under it, such as a glow) over the
    /// coming frames, one step of it a frame (`prepareAhead`), so that the frame that first shows
    /// a filter of the same effect on the object, unchanged and in the same place, draws it at
    /// once. A glow made when a voice line starts costs a frame of 13 to 28 ms on software GL,
    /// each of its passes waiting for the one before.
    void prepareFilter(DisplayObject& object, base::Ref<Filter> filter);
    /// One step of the pictures being made ahead, before anything of the frame is drawn.
    void prepareAhead();
    /// Lets go of the filters' working textures and of the pictures they kept for objects that are
    /// gone. Called once a scene is gone, between frames.
    void releaseFilterTextures();
    /// Works out what of the back buffer the coming frame changes. `layers` are the stages it
    /// draws, in order, over a clear to `background`; they are walked without drawing, and each mesh
    /// that would reach the screen is kept with its bounds and a key of all that decides its pixels
    /// (a filtered or masked subtree as one, over the area of its effect). A pixel outside the
    /// bounds of the meshes found in one frame only, or out of the order of the others, is covered
    /// by the same meshes in the same order as in the last frame, and so keeps its colour. Gives
    /// that area as a few rectangles, to draw the frame into one by one (`clipFrame`): none when
    /// nothing changed, the whole screen when most of it did or the back buffer does not hold the
    /// last frame. `underTop` are pictures drawn by other means after every layer but the last,
    /// in order, each over its box (a 3D view's under the 2D stage). Counted in `totalFrames` and
    /// `totalPixels`.
    const std::vector<PixelRect>& planFrame(std::span<Stage* const> layers, Color background,
                                            std::span<const PlannedPicture> underTop = {});
    /// Limits what is drawn into the back buffer (stages, clears, the GL clears of others) to
    /// `rect`, until called with none.
    void clipFrame(const PixelRect* rect);
    /// Whether the back buffer keeps what was drawn into it after a present (a present that only
    /// flushes, or a swap that preserves); off, `planFrame` always plans the whole screen.
    void setBackBufferKept(bool kept) noexcept;
    /// The back buffer was drawn over or lost (a window exposed): the next frame is drawn whole.
    void invalidateBackBuffer() noexcept;
    /// Frames planned and pixels they drew, since the painter was made.
    [[nodiscard]] std::int64_t totalFrames() const noexcept { return _totalFrames; }
    [[nodiscard]] std::int64_t totalPixels() const noexcept { return _totalPixels; }

    /// Whether anything that the stage shows changed since it was last drawn.
    [[nodiscard]] bool needsRedraw(const Stage& stage) const noexcept;
    /// Draws `object` and its subtree in its own space, one unit a pixel from the top-left corner,
    /// into a new bitmap of `width` x `height` cleared to `background` (ARGB); the object's own
    /// transform, alpha and visibility do not apply, those of its children do.
    [[nodiscard]] base::Ref<Bitmap> drawToBitmap(DisplayObject& object, int width, int height,
                                                 std::uint32_t background = 0xFFFFFFFF);
    /// The same picture kept on the GPU, in a new render texture owned by the caller: nothing is
    /// read back, nothing uploaded again.
    [[nodiscard]] base::Ref<RenderTexture> drawToTexture(DisplayObject& object, int width, int height,
                                                         std::uint32_t background = 0xFFFFFFFF);
    /// Reads a rectangle of the back buffer (rows from the top).
    [[nodiscard]] base::Ref<Bitmap> readBackBuffer(int x, int y, int width, int height);

    /// Whether `area`, in the space of the object drawing now, lies wholly outside the target (a
    /// page beside the screen, waiting to slide in); false when it cannot tell (in perspective).
    [[nodiscard]] bool outsideTarget(const Rect& area) const noexcept;

    /// Draw calls of the last frame drawn, and since the painter was made. A planned frame counts
    /// all that draws from `planFrame` to `clipFrame(nullptr)`: filters made ahead, each of its
    /// rectangles, every stage drawn into them and the 3D view; a frame with nothing to draw keeps
    /// the figure of the one before. A `renderStage` outside a planned frame is a frame of its own.
    [[nodiscard]] int frameDrawCalls() const noexcept { return _frameDrawCalls; }
    [[nodiscard]] std::int64_t totalDrawCalls() const noexcept { return _totalDrawCalls; }
    /// Whether a mesh may join an earlier batch of its texture, smoothing and blend mode when
    /// nothing drawn since overlaps it (on). Off, meshes are batched only in tree order: the same
    /// pixels, with more draw calls.
    void setReordering(bool on) noexcept;
    [[nodiscard]] bool reordering() const noexcept;

    // For display objects' `render` and for filters.

    /// Draws an object with its transform, alpha, blend mode, mask and filter applied to the
    /// current state.
    void drawObject(DisplayObject& object);
    /// Adds a mesh, placed by the current state, to the batch.
    void batchMesh(const Mesh& mesh);
    /// Draws what is batched.
    void finishBatch();
    [[nodiscard]] const RenderState& state() const noexcept;
    void pushState();
    void popState();
    RenderState& mutableState() noexcept;

    /// Draws into `target` (none for the back buffer) until `popTarget`: the state's matrix maps
    /// to the target's points.
    void pushTarget(RenderTexture* target, bool clear = false, Color color = 0, float alpha = 0);
    void popTarget();
    /// The size in points of the current target.
    [[nodiscard]] float targetWidth() const noexcept;
    [[nodiscard]] float targetHeight() const noexcept;

    /// Draws a textured rectangle with a program of a filter (see `Filter`).
    struct Impl;
    [[nodiscard]] Impl& impl() noexcept { return *_impl; }

    /// Advances with every change anywhere in the tree or its textures.
    [[nodiscard]] static std::uint64_t changeStamp() noexcept;
    /// Marks that something outside the tree changed what is shown, where the tree cannot tell
    /// (a 3D view, pixels drawn by other means): the next frame is drawn whole.
    static void markChanged() noexcept;

private:
    std::unique_ptr<Impl> _impl;
    std::uint64_t _generation;
    std::unique_ptr<TextureUploader> _uploader;
    bool _uploaderAsked = false;
    std::unique_ptr<TextureUploader> _drawer;
    bool _drawerAsked = false;
    int _frameDrawCalls = 0;
    std::int64_t _totalDrawCalls = 0;
    std::int64_t _totalFrames = 0;
    std::int64_t _totalPixels = 0;
    friend struct Impl;
};

}  // namespace render
