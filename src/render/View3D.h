#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "base/Ref.h"
#include "render/Geometry.h"
#include "render/Painter.h"

namespace render {

/// The box that geometry falls in on the view, in clip space divided by w (-1 to 1 across it), or
/// all of the view where a point of it lies at or behind the camera's plane.
struct ClipBox {
    float left = std::numeric_limits<float>::max();
    float bottom = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    float top = std::numeric_limits<float>::lowest();
    bool everywhere = false;

    void include(const glm::vec4& clip) noexcept
    {
        if (!(clip.w > 0)) {
            everywhere = true;
            return;
        }
        const float x = clip.x / clip.w;
        const float y = clip.y / clip.w;
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    [[nodiscard]] bool empty() const noexcept { return !everywhere && !(right >= left && top >= bottom); }
};

/// One mesh's draw into the view's target with every GL name it needs already found and made,
/// so that it can be drawn in any context sharing the painter's objects (the painter's drawer,
/// `Painter::drawer`): the program and its uniforms, the mesh's buffers, the material's texture
/// and the region of it the mesh's coordinates map into, and how the mesh is placed.
struct MeshDraw {
    unsigned program = 0;
    int matrixUniform = -1;
    int textureUniform = -1;
    int regionUniform = -1;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
    unsigned texture = 0;
    Rect region;
    bool bothSides = false;
    glm::mat4 worldViewProjection{1.0f};

    /// Draws it into the framebuffer bound, in the current context: the texture on unit 0, no
    /// blending, the faces turned away culled unless both sides are drawn.
    void draw() const;
};

/// A node of the 3D scene: position, rotation (radians about x, y, z) and scale, with children.
/// Scenes each keep one 3D container in the view's scene; meshes derive from it. Every change
/// marks the view's picture as changed (`View3D::markChanged`), so that what it covers is drawn
/// again.
/// Its transform is made of those parts (T R S, rotation z, then x, then y) until one is given
/// whole (`setTransform`); setting a part again makes it of the parts again.
class Object3D : public base::Object {
public:
    [[nodiscard]] float x() const noexcept { return _x; }
    [[nodiscard]] float y() const noexcept { return _y; }
    [[nodiscard]] float z() const noexcept { return _z; }
    void setPosition(float x, float y, float z);
    [[nodiscard]] float rotationX() const noexcept { return _rotationX; }
    [[nodiscard]] float rotationY() const noexcept { return _rotationY; }
    [[nodiscard]] float rotationZ() const noexcept { return _rotationZ; }
    void setRotation(float x, float y, float z);
    [[nodiscard]] float scale() const noexcept { return _scale; }
    void setScale(float value);
    [[nodiscard]] bool visible() const noexcept { return _visible; }
    void setVisible(bool value);

    /// The transform into the parent's space.
    [[nodiscard]] const glm::mat4& transform() const;
    void setTransform(const glm::mat4& matrix);
    /// The point, in the parent's space, about which turns are made (`turnAbout`).
    [[nodiscard]] const glm::vec3& pivot() const noexcept { return _pivot; }
    void setPivot(const glm::vec3& point) { _pivot = point; }
    /// `matrix` turned by `degrees` about `axis` of the parent's space through `pivot`:
    /// T(p) R T(-p) M, so that the turn is about the fixed axis whatever the present orientation.
    [[nodiscard]] static glm::mat4 turnAbout(const glm::mat4& matrix, float degrees, const glm::vec3& axis,
                                             const glm::vec3& pivot);

    void addChild(base::Ref<Object3D> child);
    void removeChild(Object3D& child);
    void removeChildren();
    [[nodiscard]] const std::vector<base::Ref<Object3D>>& children() const noexcept { return _children; }
    [[nodiscard]] Object3D* parent() const noexcept { return _parent.peek(); }

    /// Draws the object's own geometry (none in the base), placed by `worldViewProjection`, into
    /// the view's target with depth testing on.
    virtual void render(Painter& painter, const glm::mat4& worldViewProjection);
    /// Adds the draws of its own geometry (none in the base), placed by `worldViewProjection`,
    /// with what they need made in the painter's context: what `render` would draw, for another
    /// context to draw.
    virtual void collect(Painter& painter, const glm::mat4& worldViewProjection, std::vector<MeshDraw>& draws);
    /// Whether it has geometry of its own to draw: true wherever `render` draws.
    [[nodiscard]] virtual bool hasGeometry() const noexcept { return false; }
    /// Mixes into `look` what decides its own pixels besides the scene's changes (the pictures of
    /// its material), and, with a `box`, adds where what `render` draws falls under
    /// `worldViewProjection` (none in the base).
    virtual void survey(const glm::mat4& worldViewProjection, std::uint64_t& look, ClipBox* box) const;

protected:
    void onDispose() override;

private:
    void partsChanged();

    float _x = 0, _y = 0, _z = 0, _rotationX = 0, _rotationY = 0, _rotationZ = 0, _scale = 1;
    bool _visible = true;
    mutable bool _composed = false;  // `_matrix` is made of the parts.
    bool _given = false;             // `_matrix` was given whole.
    mutable glm::mat4 _matrix{1.0f};
    glm::vec3 _pivot{0.0f};
    std::vector<base::Ref<Object3D>> _children;
    base::Weak<Object3D> _parent;
};

/// The one 3D view, drawn before the 2D stage into the same context: it neither clears nor
/// presents by itself. Its scene is drawn in perspective (60 degrees vertically, left-handed and
/// Y up) from the camera into a target of its own with a depth buffer, cleared to the background
/// colour, and that picture is then drawn onto the screen, through the blur where one is set.
/// Only the box about its geometry is drawn so (with the blur's reach); the rest of the viewport
/// is the background colour, the same pixels. The target is drawn again only when something in
/// it changed, and the frame's plan takes the view as that box (`plan`), so that a turning model
/// draws only about itself. Without geometry it draws nothing. The GL state it changes is
/// restored. Owned by the game.
class View3D : public base::Object {
public:
    static constexpr float kFieldOfViewDegrees = 60;

    View3D();
    ~View3D() override;

    [[nodiscard]] Object3D& scene() noexcept { return *_scene; }
    [[nodiscard]] Color backgroundColor() const noexcept { return _background; }
    void setBackgroundColor(Color color);
    /// Where the view sits on the screen, in pixels.
    [[nodiscard]] const Rect& viewport() const noexcept { return _viewport; }
    void setViewport(Rect rect);
    /// Pixels a design unit: the offset below is given in design units and scaled with the stage.
    void setDesignScale(float scale);
    /// Where the picture of the scene is moved on the screen, in design pixels (y down).
    [[nodiscard]] float offsetX() const noexcept { return _offsetX; }
    [[nodiscard]] float offsetY() const noexcept { return _offsetY; }
    void setOffset(float x, float y);
    /// The camera stands at `position` and looks at `target`, with Y up.
    void setCamera(const glm::vec3& position, const glm::vec3& target);
    [[nodiscard]] const glm::vec3& cameraPosition() const noexcept { return _camera; }
    [[nodiscard]] const glm::vec3& cameraTarget() const noexcept { return _target; }
    /// A box blur of the picture onto the screen: 3 x 3 taps `step` pixels apart for a `size` of 3
    /// or more, none for less.
    void setBlur(int size, float step);
    [[nodiscard]] int blurSize() const noexcept { return _blurSize; }
    /// Projection times view, from the camera and the viewport's aspect (the offset not included).
    [[nodiscard]] glm::mat4 viewProjection() const;

    /// Called by the game before it plans a frame. Where the painter has a drawer
    /// (`Painter::drawer`) and the context has fences (`platform::GpuFence`), the target is
    /// drawn there, into the view's two targets in turn: this takes the picture that the drawer
    /// finished (waiting for it if it has not), which the frame then shows, and sends it the
    /// scene's draws where the scene changed since, shown by the next frame. A turning model then
    /// costs this thread no wait for the rasteriser and none of its drawing; its picture shows
    /// the scene as it was a frame before. Else, and in a frame without this call, the target is
    /// drawn here (`prepare`).
    void beginFrame(Painter& painter);
    /// Whether the last frame's target was drawn there.
    [[nodiscard]] bool drawingAside() const noexcept { return _asideNow; }
    /// Whether a picture sent to the drawer waits for a frame to show it: the frame that sent it
    /// was drawn before it was there, so the next frame is due whatever else changes.
    [[nodiscard]] bool pictureOnItsWay() const noexcept;

    /// What the view draws this frame, for the frame's plan (`Painter::planFrame`): nothing
    /// without geometry; else its viewport in the background colour, and over it the box about its
    /// geometry, keyed by all that decides the picture there.
    [[nodiscard]] std::span<const PlannedPicture> plan();
    /// Draws the scene into the target where it changed, before anything of the frame is drawn:
    /// on a software rasteriser, a change of target in mid-frame hands it the frame so far, which
    /// wakes each of its threads (a third of the frame's work for a turning model).
    void prepare(Painter& painter);
    /// Draws the scene; with nothing to show it draws nothing.
    void render(Painter& painter);
    /// Whether `render` draws all of `rect` (the back buffer's pixels, from its top left),
    /// opaque: then nothing under the view needs drawing there.
    [[nodiscard]] bool covers(const PixelRect& rect);
    /// Whether a visible object of the scene has geometry (the scenes' empty layers have none).
    [[nodiscard]] bool showsGeometry();
    /// Whether only the box about the geometry is drawn, and the target only when it changed
    /// (on). Off, all of the target is drawn every frame and the picture over the whole viewport:
    /// the same pixels at more cost, for comparison.
    void setCropped(bool on);
    [[nodiscard]] bool cropped() const noexcept { return _cropped; }

    /// Asks the view to make its drawing ready before a model comes: a screen that will show one
    /// asks as it is made. `getReadyStep`, over the next two frames, then makes the driver's code
    /// for its draws (`warmUp` on an atlas page) and its target at the viewport's size, each
    /// about 3 to 5 ms that the model's first frame would otherwise take. Asked only by such a
    /// screen: the code stays resident (about 1 MiB), and the target holds 4.5 MiB at 1024 x 768.
    /// Where the target is drawn on the drawer (`beginFrame`), its code and its two targets are
    /// made there, and this thread makes only the code that draws the picture.
    void getReady() noexcept
    {
        _readySteps = 2;
        _readyAsked = true;
    }
    /// One step of what `getReady` asked, if any is left: called by the game before it plans a
    /// frame, with the window's back buffer bound. The step that draws the small view's picture
    /// draws over a corner of the back buffer, so that frame is drawn whole
    /// (`Painter::invalidateBackBuffer`).
    void getReadyStep(Painter& painter);

    /// Called by the game when its scene changed. Unless a screen asked for `getReady` since the
    /// last change (the one coming in, made while the screen before it showed), the view lets go
    /// of its targets and of the painter's drawer: their memory goes back when a screen that
    /// showed a model is left, not when the next one comes.
    void sceneChanged(Painter& painter);

    /// Marks that something a 3D view shows changed (its scene's objects, their meshes and
    /// materials, its own settings): its target is drawn again, and the next frame is drawn where
    /// the picture was and is, not whole.
    static void markChanged() noexcept;

protected:
    void onDispose() override;

private:
    /// Draws a small model on an atlas page through a small view whose sides are powers of two
    /// where those of `width` by `height` pixels are, onto the target bound, as the game's view
    /// draws: its target cleared and drawn with depth, its picture blurred onto the screen. A
    /// software rasteriser makes the code of each at its first draw, which cost about 5 ms of the
    /// CPU of the frame in which the first model came.
    static void warmUp(Painter& painter, int width, int height);
    /// That small view and its page.
    struct WarmUp {
        base::Ref<View3D> view;
        base::Ref<Texture> page;
        /// The view's picture onto the target bound, whatever the clip.
        void drawPicture(Painter& painter) const;
    };
    [[nodiscard]] static WarmUp warmUpView(int width, int height);

    /// Whether the view draws this frame: a visible object with geometry, in a viewport of a
    /// pixel or more each way.
    [[nodiscard]] bool drawsModel();
    /// The viewport's sides in whole pixels, as its target and its picture have them.
    [[nodiscard]] int pixelWidth() const noexcept;
    [[nodiscard]] int pixelHeight() const noexcept;

    struct Gl;
    /// Pixels of the target, x and y from its bottom-left corner, the far edges not included.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        [[nodiscard]] bool empty() const noexcept { return x1 <= x0 || y1 <= y0; }
    };
    void drawTree(Painter& painter, const glm::mat4& viewProjection);
    /// Visits each visible object with its transform into the scene's space, parents first.
    template <typename Visit>
    void walk(Visit&& visit);
    /// Projection times view, moved by the offset: where the scene's points fall in the target.
    [[nodiscard]] glm::mat4 pictureMatrix() const;
    /// Finds the picture's look, and after a change where the geometry falls: the boxes below.
    void survey();
    /// The scene into the target, within `_sceneBox`.
    void drawScene(Painter& painter, int width, int height);
    /// The target made and drawn where it does not hold this look yet.
    void drawTarget(Painter& painter, int width, int height);
    /// The shown target of the drawer's two, its look and boxes, or none; what is sent to it.
    struct Aside;
    /// The scene's draws sent to the drawer, into the target not shown.
    void sendAside(Painter& painter, int width, int height);
    /// Lets go of the drawer's targets and anything sent.
    void releaseAside() noexcept;
    /// Waits until the drawer has drawn what was sent to it; taken by the next `beginFrame`.
    void finishAside();
    /// What the target shown holds, or none.
    [[nodiscard]] auto shownAside() noexcept;
    /// What the view drew on `drawer`, made anew for another painter's.
    Aside& asideOn(TextureUploader* drawer);
    /// The painter's drawer where the target can be drawn there, else none.
    [[nodiscard]] TextureUploader* asideDrawer(Painter& painter);

    base::Ref<Object3D> _scene;
    Color _background = 0xFFFFFF;
    Rect _viewport;
    float _designScale = 1;
    float _offsetX = 0;
    float _offsetY = 0;
    glm::vec3 _camera{0.0f, 0.0f, -100.0f};
    glm::vec3 _target{0.0f};
    int _blurSize = 1;
    float _blurStep = 1;
    bool _cropped = true;
    int _readySteps = 0;       // Left of what `getReady` asked.
    bool _readyAsked = false;  // Since the last `sceneChanged`.
    std::unique_ptr<Gl> _gl;
    std::unique_ptr<Aside> _aside;
    bool _asideNow = false;            // This frame's target is the drawer's.
    WarmUp _warmUp;                    // Between the two steps of getting ready on the drawer.
    std::uint64_t _fencesChecked = 0;  // The painter's generation when the fences were looked for.
    bool _fences = false;              // Whether its context has them.
    std::uint64_t _look = 0;           // Of all that decides the picture, as last surveyed.
    std::uint64_t _surveyed = 0;       // The scenes' change count then.
    std::uint64_t _drawnLook = 0;      // What the target holds, when `_gl` says it holds anything.
    Box _pictureBox;                   // Where the picture differs from the background.
    Box _sceneBox;                     // What that picture samples of the target: cleared and drawn.
    std::array<PlannedPicture, 2> _planned;
    struct Walk {
        Object3D* object;
        glm::mat4 world;
    };
    std::vector<Walk> _walk;        // Kept between frames too.
    std::vector<Object3D*> _stack;  // Kept between frames, so that drawing allocates nothing.
};

}  // namespace render
