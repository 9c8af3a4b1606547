#include "render/View3D.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>
#include <utility>

#include "platform/DriverScenes.h"
#include "platform/GpuFence.h"
#include "render/Mesh3D.h"
#include "render/Painter.h"
#include "render/TextureUploader.h"
#include "render/detail/Damage.h"
#include "render/detail/Drawer.h"
#include "render/detail/PainterImpl.h"
#include "render/detail/Program.h"

namespace render {
namespace {

constexpr float kNear = 10;
constexpr float kFar = 10000;
constexpr std::uint64_t kViewportKey = 0x76696577;
constexpr std::uint64_t kPictureKey = 0x706963747572;

/// Changes of what the view shows, counted (`View3D::markChanged`).
std::uint64_t gChanges = 1;

// The picture of the scene onto the screen: a quad in clip space, the box blur in the fragment.
const char* const kPictureVertex = R"(
attribute vec3 a_position;
attribute vec2 a_uv;
varying vec2 v_uv;
void main() {
    gl_Position = vec4(a_position.xy, 0.0, 1.0);
    v_uv = a_uv;
}
)";

const char* const kPictureFragment = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
uniform vec2 u_step;
uniform float u_blur;
uniform vec4 u_box;
uniform vec4 u_background;
varying vec2 v_uv;
void main() {
    if (v_uv.x < u_box.x || v_uv.y < u_box.y || v_uv.x >= u_box.z || v_uv.y >= u_box.w) {
        gl_FragColor = u_background;
        return;
    }
    if (u_blur < 0.5) {
        gl_FragColor = texture2D(u_texture, v_uv);
        return;
    }
    vec4 sum = vec4(0.0);
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            sum += texture2D(u_texture, v_uv + vec2(float(i), float(j)) * u_step);
        }
    }
    gl_FragColor = sum / 9.0;
}
)";

/// A colour 0xRRGGBB as GL's red, green and blue from 0 to 1.
std::array<float, 3> unitRgb(std::uint32_t colour)
{
    return {static_cast<float>((colour >> 16) & 0xFF) / 255.0f, static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
            static_cast<float>(colour & 0xFF) / 255.0f};
}

/// Binds `framebuffer` and clears its colour and depth within `box`, ready for the scene's
/// draws with depth testing.
void clearForScene(GLuint framebuffer, int width, int height, int x0, int y0, int x1, int y1, std::uint32_t background)
{
    platform::DriverScenes::bindFramebuffer(framebuffer);
    glViewport(0, 0, width, height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    const auto [r, g, b] = unitRgb(background);
    glClearColor(r, g, b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
}

/// Everything of the GL state that the view changes, read before it draws and put back after.
struct SavedState {
    GLint framebuffer = 0, program = 0, arrayBuffer = 0, elementBuffer = 0, activeTexture = 0, texture = 0;
    GLint viewport[4] = {};
    GLint scissorBox[4] = {};
    GLboolean blend = GL_FALSE, depth = GL_FALSE, cull = GL_FALSE, scissor = GL_FALSE;
    GLint blendSrcRgb = 0, blendDstRgb = 0, blendSrcAlpha = 0, blendDstAlpha = 0;
    GLfloat clearColor[4] = {};
    GLboolean depthMask = GL_TRUE;
    GLint attributes[3] = {};

    SavedState()
    {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
        blend = glIsEnabled(GL_BLEND);
        depth = glIsEnabled(GL_DEPTH_TEST);
        cull = glIsEnabled(GL_CULL_FACE);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        for (GLuint i = 0; i < 3; ++i) {
            glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &attributes[i]);
        }
    }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

    ~SavedState()
    {
        platform::DriverScenes::bindFramebuffer(static_cast<GLuint>(framebuffer));
        glUseProgram(static_cast<GLuint>(program));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLuint>(elementBuffer));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
        const auto set = [](GLenum cap, GLboolean on) { on != GL_FALSE ? glEnable(cap) : glDisable(cap); };
        set(GL_BLEND, blend);
        set(GL_DEPTH_TEST, depth);
        set(GL_CULL_FACE, cull);
        set(GL_SCISSOR_TEST, scissor);
        glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb), static_cast<GLenum>(blendDstRgb),
                            static_cast<GLenum>(blendSrcAlpha), static_cast<GLenum>(blendDstAlpha));
        glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
        glDepthMask(depthMask);
        for (GLuint i = 0; i < 3; ++i) {
            attributes[i] != 0 ? glEnableVertexAttribArray(i) : glDisableVertexAttribArray(i);
        }
    }
};

/// A target of the view: a colour texture it samples and a 16-bit depth buffer, in a framebuffer
/// of the context that made it (framebuffers are not shared between contexts).
struct Target {
    GLuint color = 0;
    GLuint depth = 0;
    GLuint framebuffer = 0;
    int width = 0;
    int height = 0;

    /// Makes it at `w` by `h` pixels, in the current context, with its framebuffer bound.
    void make(int w, int h)
    {
        width = w;
        height = h;
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, w, h);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        platform::DriverScenes::hold();
    }

    /// Deletes what it holds, in the context that made it.
    void drop()
    {
        if (framebuffer != 0) {
            glDeleteFramebuffers(1, &framebuffer);
            glDeleteTextures(1, &color);
            glDeleteRenderbuffers(1, &depth);
        }
        forget();
    }

    /// Forgets its names (gone with their context).
    void forget() noexcept { *this = {}; }
};

}  // namespace

/// The view's target (a colour texture and a 16-bit depth buffer) and its picture program, made
/// under one painter and made again under another or at another size.
struct View3D::Gl {
    std::uint64_t generation = 0;
    Target target;
    // The picture program's uniforms, found once under the painter.
    GLint textureUniform = -1;
    GLint stepUniform = -1;
    GLint blurUniform = -1;
    GLint boxUniform = -1;
    GLint backgroundUniform = -1;

    void release() noexcept
    {
        // Under another painter the names were its context's, gone with it.
        if (generation != 0 && generation == Painter::currentGeneration()) {
            target.drop();
        }
        target.forget();
        textureUniform = stepUniform = blurUniform = boxUniform = backgroundUniform = -1;
        generation = 0;
    }

    /// Whether the target was made anew (and so holds no picture yet).
    bool ensure(int w, int h)
    {
        if (generation == Painter::currentGeneration() && w == target.width && h == target.height &&
            target.framebuffer != 0) {
            return false;
        }
        if (generation != Painter::currentGeneration()) {
            release();
        } else {
            target.drop();
        }
        generation = Painter::currentGeneration();
        target.make(w, h);
        return true;
    }
};

namespace {

/// The last draw sent to the painter's drawer, by any view, and that drawer.
std::shared_ptr<TextureUploader::Task> gLastSent;
TextureUploader* gLastDrawer = nullptr;

/// Waits for `task`, sent to `drawer`. A drawer runs all it was sent before it goes, also with
/// its painter: a task not done yet has its drawer still there.
void waitFor(TextureUploader* drawer, const std::shared_ptr<TextureUploader::Task>& task)
{
    if (task && !task->done()) {
        drawer->wait(*task);
    }
}

/// The drawer's two targets and its pixel: made, drawn into and deleted on the drawer's thread only, in its
/// context. The painter's thread reads a colour texture's name only once the task that made it
/// is done.
struct AsideTargets {
    std::array<Target, 2> target;
    Target pixel;  // What the drawer draws into last (`park`).

    void ensure(int i, int w, int h)
    {
        Target& t = target[static_cast<std::size_t>(i)];
        if (t.framebuffer != 0 && t.width == w && t.height == h) {
            return;
        }
        platform::DriverScenes::bindFramebuffer(0);
        t.drop();
        t.make(w, h);
    }

    void drop()
    {
        platform::DriverScenes::bindFramebuffer(0);
        for (Target& t : target) {
            t.drop();
        }
        pixel.drop();
    }

    /// Leaves the drawer's context drawing into a pixel of its own, its draws into a target
    /// finished. A software rasteriser holds a target as being drawn by a context until that
    /// context draws elsewhere, even when its work is done; and a context that samples a texture
    /// another holds so first finishes all of its own work: the painter's frame, where it draws
    /// the picture the drawer made, waited there 1.2 to 1.5 ms for the rasteriser.
    void park()
    {
        glFinish();  // The next draws then reuse what held the target.
        if (pixel.framebuffer == 0) {
            pixel.make(1, 1);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, pixel.framebuffer);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

}  // namespace

void detail::sentToDrawer(TextureUploader& drawer, std::shared_ptr<TextureUploader::Task> task)
{
    gLastDrawer = &drawer;
    gLastSent = std::move(task);
}

void detail::finishDrawer() noexcept
{
    waitFor(gLastDrawer, gLastSent);
    gLastSent.reset();
}

/// What the view drew on the painter's drawer: the target shown, the one being drawn, and what
/// each holds.
struct View3D::Aside {
    struct Held {
        std::uint64_t look = 0;
        Box pictureBox;
        int width = 0;
        int height = 0;
        bool read = false;  // Sampled by the painter's context since it was last drawn into.
    };
    TextureUploader* drawer = nullptr;  // The painter's.
    std::uint64_t generation = 0;       // The painter's.
    std::shared_ptr<AsideTargets> targets = std::make_shared<AsideTargets>();
    std::array<Held, 2> held;
    int shown = -1;    // The target the frame shows, or none.
    int drawing = -1;  // The target being drawn, or none.
    Held sent;         // What it will hold.
    std::shared_ptr<TextureUploader::Task> task;
    int uncounted = 0;                          // Draws sent, counted with the next frame that draws.
    std::shared_ptr<platform::GpuFence> fence;  // After the reads of the target drawn next.
    std::uint64_t sentNames = 0;                // Of the buffers and textures last sent.
};

void Object3D::partsChanged()
{
    _given = false;
    _composed = false;
    View3D::markChanged();
}

void Object3D::setPosition(float x, float y, float z)
{
    _x = x;
    _y = y;
    _z = z;
    partsChanged();
}

void Object3D::setRotation(float x, float y, float z)
{
    _rotationX = x;
    _rotationY = y;
    _rotationZ = z;
    partsChanged();
}

void Object3D::setScale(float value)
{
    _scale = value;
    partsChanged();
}

const glm::mat4& Object3D::transform() const
{
    if (!_given && !_composed) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(_x, _y, _z));
        m = glm::rotate(m, _rotationY, glm::vec3(0, 1, 0));
        m = glm::rotate(m, _rotationX, glm::vec3(1, 0, 0));
        m = glm::rotate(m, _rotationZ, glm::vec3(0, 0, 1));
        _matrix = glm::scale(m, glm::vec3(_scale));
        _composed = true;
    }
    return _matrix;
}

void Object3D::setTransform(const glm::mat4& matrix)
{
    if (_given && matrix == _matrix) {
        return;
    }
    _matrix = matrix;
    _given = true;
    View3D::markChanged();
}

glm::mat4 Object3D::turnAbout(const glm::mat4& matrix, float degrees, const glm::vec3& axis, const glm::vec3& pivot)
{
    // Made on the left of the transform, in the parent's space: glm::rotate(matrix, ...) would
    // turn about the object's own axes, which move with every turn.
    const glm::mat4 turn = glm::translate(glm::mat4(1.0f), pivot) *
                           glm::rotate(glm::mat4(1.0f), glm::radians(degrees), axis) *
                           glm::translate(glm::mat4(1.0f), -pivot);
    return turn * matrix;
}

void Object3D::setVisible(bool value)
{
    _visible = value;
    View3D::markChanged();
}

void Object3D::addChild(base::Ref<Object3D> child)
{
    if (!child || child.get() == this) {
        return;
    }
    if (Object3D* old = child->parent()) {
        old->removeChild(*child);
    }
    child->_parent = base::Weak<Object3D>(this);
    _children.push_back(std::move(child));
    View3D::markChanged();
}

void Object3D::removeChild(Object3D& child)
{
    auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == &child; });
    if (it != _children.end()) {
        (*it)->_parent.reset();
        _children.erase(it);
        View3D::markChanged();
    }
}

void Object3D::removeChildren()
{
    for (auto& c : _children) {
        c->_parent.reset();
    }
    _children.clear();
    View3D::markChanged();
}

void Object3D::render(Painter& /*painter*/, const glm::mat4& /*worldViewProjection*/) {}

void Object3D::survey(const glm::mat4& /*worldViewProjection*/, std::uint64_t& /*look*/, ClipBox* /*box*/) const {}

void Object3D::collect(Painter& /*painter*/, const glm::mat4& /*worldViewProjection*/, std::vector<MeshDraw>& /*draws*/)
{
}

void Object3D::onDispose()
{
    if (Object3D* p = parent()) {
        p->removeChild(*this);
    }
    auto children = std::move(_children);
    for (auto& c : children) {
        c->_parent.reset();
        c->dispose();
    }
    base::Object::onDispose();
}

View3D::View3D() : _scene(base::make<Object3D>()), _gl(std::make_unique<Gl>()) {}

View3D::~View3D() = default;

void View3D::finishAside()
{
    if (_aside) {
        waitFor(_aside->drawer, _aside->task);
    }
}

void View3D::releaseAside() noexcept
{
    if (!_aside) {
        return;
    }
    finishAside();
    Painter* painter = Painter::current();
    if (painter != nullptr && Painter::currentGeneration() == _aside->generation &&
        painter->drawer() == _aside->drawer) {
        // Its targets are the drawer's context's to delete; gone with it otherwise.
        auto task = _aside->drawer->send([targets = _aside->targets] { targets->drop(); });
        detail::sentToDrawer(*_aside->drawer, std::move(task));
    }
    _aside.reset();
}

TextureUploader* View3D::asideDrawer(Painter& painter)
{
    if (_fencesChecked != Painter::currentGeneration()) {
        _fencesChecked = Painter::currentGeneration();
        _fences = platform::GpuFence::available();
    }
    return _fences ? painter.drawer() : nullptr;
}

auto View3D::shownAside() noexcept
{
    return _aside && _aside->shown >= 0 ? &_aside->held[static_cast<std::size_t>(_aside->shown)] : nullptr;
}

View3D::Aside& View3D::asideOn(TextureUploader* drawer)
{
    if (!_aside || _aside->drawer != drawer || _aside->generation != Painter::currentGeneration()) {
        // None yet, or another painter's: its names went with its context.
        _aside = std::make_unique<Aside>();
        _aside->drawer = drawer;
        _aside->generation = Painter::currentGeneration();
    }
    return *_aside;
}

void View3D::beginFrame(Painter& painter)
{
    // The drawer is made when a model first shows (or the view is made ready for one).
    TextureUploader* drawer = (_asideNow || showsGeometry()) ? asideDrawer(painter) : nullptr;
    if (drawer == nullptr) {
        if (_asideNow) {
            releaseAside();
            _asideNow = false;
            _drawnLook = 0;  // Its own target is drawn again.
        }
        return;
    }
    Painter::noteSeveralScenes();  // Its flushes below, before the frame's present.
    if (!_asideNow) {
        _asideNow = true;
        _gl->release();  // Its own target is not drawn from now.
    }
    Aside& a = asideOn(drawer);
    if (a.task) {
        // What the last frame sent is this frame's picture.
        if (!a.task->done()) {
            platform::DriverScenes::flush();  // Whatever it waits for is on its way to the GL.
        }
        finishAside();
        a.task.reset();
        a.held[a.drawing] = a.sent;
        a.shown = a.drawing;
        a.drawing = -1;
    }
    if (!drawsModel()) {
        if (a.shown >= 0) {
            releaseAside();  // Nothing to show: the targets' memory goes back.
        }
        return;
    }
    // The target drawn next is read no more: this context's reads of it are all before here, and
    // sent to the GL by the frames' presents, so that the drawer waits for them and no more.
    Aside::Held& next = a.held[a.shown == 0 ? 1 : 0];
    if (next.read) {
        a.fence = platform::GpuFence::place();
        platform::DriverScenes::flush();
        next.read = false;
    }
    // What changed since the picture shown is drawn while this frame is: a software rasteriser
    // then draws the frame's picture with its threads awake, sooner than when they sleep.
    const int width = pixelWidth();
    const int height = pixelHeight();
    survey();
    if (_cropped && a.shown >= 0) {
        const Aside::Held& shown = a.held[a.shown];
        if (shown.look == _look && shown.width == width && shown.height == height) {
            return;
        }
    }
    sendAside(painter, width, height);
}

void View3D::sendAside(Painter& painter, int width, int height)
{
    Aside& a = *_aside;
    const int target = a.shown == 0 ? 1 : 0;
    std::vector<MeshDraw> draws;
    if (!_sceneBox.empty()) {
        const glm::mat4 matrix = pictureMatrix();
        walk([&](Object3D& object, const glm::mat4& world) { object.collect(painter, matrix * world, draws); });
    }
    // The drawer waits until this context has read what the target held before (the fence of
    // the frame's beginning), and sees the buffers and textures made here for the draws.
    std::shared_ptr<platform::GpuFence> fence = std::move(a.fence);
    std::uint64_t names = 0;
    for (const MeshDraw& d : draws) {
        names = detail::mixKey(detail::mixKey(names, d.vertexBuffer), d.texture);
    }
    if (names != a.sentNames) {
        a.sentNames = names;
        platform::DriverScenes::flush();
    }
    a.uncounted += static_cast<int>(draws.size());
    a.task = a.drawer->send([targets = a.targets, target, width, height, box = _sceneBox, background = _background,
                             draws = std::move(draws), fence] {
        if (fence) {
            fence->wait();
        }
        targets->ensure(target, width, height);
        clearForScene(targets->target[static_cast<std::size_t>(target)].framebuffer, width, height, box.x0, box.y0,
                      box.x1, box.y1, background);
        for (const MeshDraw& d : draws) {
            d.draw();
        }
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_SCISSOR_TEST);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        targets->park();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    });
    detail::sentToDrawer(*a.drawer, a.task);
    a.drawing = target;
    a.sent = {.look = _look, .pictureBox = _pictureBox, .width = width, .height = height};
}

bool View3D::pictureOnItsWay() const noexcept
{
    return _asideNow && _aside && _aside->task;
}

void View3D::setDesignScale(float scale)
{
    _designScale = scale;
    markChanged();
}

void View3D::setOffset(float x, float y)
{
    _offsetX = x;
    _offsetY = y;
    markChanged();
}

void View3D::setCamera(const glm::vec3& position, const glm::vec3& target)
{
    _camera = position;
    _target = target;
    markChanged();
}

void View3D::setBlur(int size, float step)
{
    _blurSize = size >= 3 ? 3 : 1;
    _blurStep = step;
    markChanged();
}

glm::mat4 View3D::viewProjection() const
{
    const float aspect = _viewport.height > 0 ? _viewport.width / _viewport.height : 1.0f;
    const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(kFieldOfViewDegrees), aspect, kNear, kFar);
    return projection * glm::lookAtLH(_camera, _target, glm::vec3(0, 1, 0));
}

void View3D::setBackgroundColor(Color color)
{
    _background = color;
    markChanged();
}

void View3D::setViewport(Rect rect)
{
    _viewport = rect;
    markChanged();
}

void View3D::markChanged() noexcept
{
    ++gChanges;
    detail::markContentChanged();  // A frame is due, drawn where the plan finds the change.
}

void View3D::setCropped(bool on)
{
    _cropped = on;
    markChanged();
}

template <typename Visit>
void View3D::walk(Visit&& visit)
{
    // Depth first, children after their parent, each in its parent's space.
    std::vector<Walk>& walk = _walk;
    walk.clear();
    walk.push_back({_scene.get(), _scene->transform()});
    while (!walk.empty()) {
        const Walk w = walk.back();
        walk.pop_back();
        if (!w.object->visible()) {
            continue;
        }
        visit(*w.object, w.world);
        const auto& children = w.object->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            walk.push_back({it->get(), w.world * (*it)->transform()});
        }
    }
}

void View3D::drawTree(Painter& painter, const glm::mat4& viewProjection)
{
    walk([&](Object3D& object, const glm::mat4& world) { object.render(painter, viewProjection * world); });
}

glm::mat4 View3D::pictureMatrix() const
{
    // The offset moves the picture in clip space, so that the background still fills the target.
    const glm::vec3 shift(2.0f * _offsetX * _designScale / _viewport.width,
                          -2.0f * _offsetY * _designScale / _viewport.height, 0.0f);
    return glm::translate(glm::mat4(1.0f), shift) * viewProjection();
}

void View3D::survey()
{
    const bool moved = _surveyed != gChanges;
    std::uint64_t look = detail::mixKey(kPictureKey, gChanges);
    ClipBox clip;
    const glm::mat4 matrix = pictureMatrix();
    walk([&](const Object3D& object, const glm::mat4& world) {
        object.survey(matrix * world, look, moved ? &clip : nullptr);
    });
    _look = look;
    if (!moved) {
        return;
    }
    _surveyed = gChanges;
    const int width = pixelWidth();
    const int height = pixelHeight();
    const Box all{0, 0, width, height};
    if (!_cropped || clip.everywhere) {
        _pictureBox = _sceneBox = all;
        return;
    }
    if (clip.empty()) {
        _pictureBox = _sceneBox = Box{};
        return;
    }
    // A pixel is drawn where its centre lies inside a triangle: within the projected points'
    // box, a pixel to spare. Each tap of the blur reaches `reach` pixels further: the picture
    // differs from the background within one reach of the geometry, and samples the target within
    // two. Far points are held near the target first, so that the pixels fit an int.
    const auto pixel = [](float ndc, int size, float spare) {
        const float at = std::clamp((ndc + 1) * 0.5f * static_cast<float>(size), -1.0f, static_cast<float>(size) + 1);
        return static_cast<int>(spare < 0 ? std::floor(at) + spare : std::ceil(at) + spare);
    };
    const int reach = (_blurSize == 3 ? static_cast<int>(std::ceil(std::abs(_blurStep))) : 0) + 1;
    const auto grown = [&](int by) {
        return Box{std::max(pixel(clip.left, width, -1) - by, 0), std::max(pixel(clip.bottom, height, -1) - by, 0),
                   std::min(pixel(clip.right, width, 1) + by, width),
                   std::min(pixel(clip.top, height, 1) + by, height)};
    };
    _pictureBox = grown(reach);
    _sceneBox = grown(2 * reach);
    if (_pictureBox.empty()) {
        _pictureBox = _sceneBox = Box{};
    }
}

std::span<const PlannedPicture> View3D::plan()
{
    if (!drawsModel()) {
        return {};
    }
    // The picture the frame shows: the drawer's, taken at the frame's beginning, or this one's.
    static const Box none;
    const Box* box = &_pictureBox;
    std::uint64_t look = 0;
    if (_asideNow) {
        const Aside::Held* shown = shownAside();
        box = shown != nullptr ? &shown->pictureBox : &none;
        look = shown != nullptr ? shown->look : 0;
    } else {
        survey();
        look = _look;
    }
    // Where `render` puts the picture, in whole pixels.
    const auto left = static_cast<float>(static_cast<int>(_viewport.x));
    const auto top = static_cast<float>(static_cast<int>(_viewport.y));
    const auto height = static_cast<float>(pixelHeight());
    const auto width = static_cast<float>(pixelWidth());
    std::uint64_t background = detail::mixKey(kViewportKey, _background);
    for (const float v : {left, top, width, height}) {
        background = detail::mixKey(background, std::bit_cast<std::uint32_t>(v));
    }
    _planned[0] = {{left, top, width, height}, background};
    if (box->empty()) {
        return {_planned.data(), 1};
    }
    const Box& b = *box;
    _planned[1] = {{left + static_cast<float>(b.x0), top + height - static_cast<float>(b.y1),
                    static_cast<float>(b.x1 - b.x0), static_cast<float>(b.y1 - b.y0)},
                   look};
    return {_planned.data(), 2};
}

void View3D::drawScene(Painter& painter, int width, int height)
{
    // Into the view's own target: the screen's context may have no depth buffer.
    const Box& b = _sceneBox;
    clearForScene(_gl->target.framebuffer, width, height, b.x0, b.y0, b.x1, b.y1, _background);
    drawTree(painter, pictureMatrix());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

void View3D::drawTarget(Painter& painter, int width, int height)
{
    Painter::noteSeveralScenes();
    const bool made = _gl->ensure(width, height);
    survey();
    // A target that holds the picture of this look is drawn from again: the model at rest, a
    // frame's second rectangle, a frame prepared.
    if ((made || !_cropped || _drawnLook != _look) && !_sceneBox.empty()) {
        drawScene(painter, width, height);
        _drawnLook = _look;
    }
}

void View3D::getReadyStep(Painter& painter)
{
    if (_readySteps == 0) {
        return;
    }
    const int step = _readySteps--;
    const int width = pixelWidth();
    const int height = pixelHeight();
    if (width < 1 || height < 1) {
        return;
    }
    painter.finishBatch();
    const SavedState saved;
    TextureUploader* drawer = asideDrawer(painter);
    if (drawer == nullptr) {
        if (step == 2) {
            warmUp(painter, width, height);
            painter.invalidateBackBuffer();
        } else {
            _gl->ensure(width, height);
        }
        return;
    }
    // On the drawer: its code made by a small view's draw, sent in the first step and shown in
    // the second, which makes this context's code for the picture; then the targets.
    if (step == 2) {
        _warmUp = warmUpView(width, height);
        _warmUp.view->beginFrame(painter);
        return;
    }
    if (_warmUp.view) {
        _warmUp.view->beginFrame(painter);
        _warmUp.drawPicture(painter);
        painter.invalidateBackBuffer();
        _warmUp.view->dispose();
        _warmUp.page->dispose();
        _warmUp = {};
    }
    auto task = drawer->send([targets = asideOn(drawer).targets, width, height] {
        targets->ensure(0, width, height);
        targets->ensure(1, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    });
    detail::sentToDrawer(*drawer, std::move(task));
}

void View3D::sceneChanged(Painter& painter)
{
    if (std::exchange(_readyAsked, false)) {
        return;
    }
    releaseAside();
    _asideNow = false;
    _gl->release();
    _drawnLook = 0;
    painter.releaseDrawer();
}

void View3D::prepare(Painter& painter)
{
    if (_asideNow) {
        for (; _aside && _aside->uncounted > 0; --_aside->uncounted) {
            painter.impl().countDrawCall();  // The drawer's draws, with the frame.
        }
        return;
    }
    if (!drawsModel()) {
        return;
    }
    painter.finishBatch();
    const SavedState saved;
    drawTarget(painter, pixelWidth(), pixelHeight());
}

bool View3D::drawsModel()
{
    return showsGeometry() && _viewport.width >= 1 && _viewport.height >= 1;
}

int View3D::pixelWidth() const noexcept
{
    return static_cast<int>(std::lround(_viewport.width));
}

int View3D::pixelHeight() const noexcept
{
    return static_cast<int>(std::lround(_viewport.height));
}

bool View3D::covers(const PixelRect& rect)
{
    if (!drawsModel()) {
        return false;
    }
    const auto x = static_cast<int>(_viewport.x);
    const auto y = static_cast<int>(_viewport.y);
    const int width = pixelWidth();
    const int height = pixelHeight();
    return rect.x >= x && rect.y >= y && rect.x + rect.width <= x + width && rect.y + rect.height <= y + height;
}

void View3D::render(Painter& painter)
{
    if (!drawsModel()) {
        return;
    }
    painter.finishBatch();
    const int width = pixelWidth();
    const int height = pixelHeight();
    const SavedState saved;
    const Box* box = &_pictureBox;
    GLuint picture = 0;
    int pictureWidth = width;
    int pictureHeight = height;
    if (_asideNow) {
        static const Box none;
        box = &none;
        if (Aside::Held* held = shownAside()) {
            held->read = true;
            box = &held->pictureBox;
            picture = _aside->targets->target[static_cast<std::size_t>(_aside->shown)].color;
            pictureWidth = held->width;
            pictureHeight = held->height;
        }
    } else {
        drawTarget(painter, width, height);
        picture = _gl->target.color;
    }

    // Onto the screen under the 2D stage, over the viewport within the frame's clip: the picture
    // in its box, the background around it.
    platform::DriverScenes::bindFramebuffer(static_cast<GLuint>(saved.framebuffer));
    const GLint x = static_cast<GLint>(_viewport.x);
    const GLint y = saved.viewport[1] + saved.viewport[3] - height - static_cast<GLint>(_viewport.y);
    glViewport(x, y, width, height);
    Box on{x, y, x + width, y + height};
    if (saved.scissor != GL_FALSE) {
        const GLint* s = saved.scissorBox;
        on = {std::max(on.x0, s[0]), std::max(on.y0, s[1]), std::min(on.x1, s[0] + s[2]), std::min(on.y1, s[1] + s[3])};
    }
    if (on.empty()) {
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(on.x0, on.y0, on.x1 - on.x0, on.y1 - on.y0);
    glDisable(GL_BLEND);
    const detail::Program& program = painter.impl().program(kPictureVertex, kPictureFragment);
    program.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture);
    if (_gl->textureUniform < 0) {
        _gl->textureUniform = program.uniform("u_texture");
        _gl->stepUniform = program.uniform("u_step");
        _gl->blurUniform = program.uniform("u_blur");
        _gl->boxUniform = program.uniform("u_box");
        _gl->backgroundUniform = program.uniform("u_background");
    }
    glUniform1i(_gl->textureUniform, 0);
    glUniform2f(_gl->stepUniform, _blurStep / static_cast<float>(pictureWidth),
                _blurStep / static_cast<float>(pictureHeight));
    glUniform1f(_gl->blurUniform, _blurSize == 3 ? 1.0f : 0.0f);
    const auto pw = static_cast<float>(pictureWidth);
    const auto ph = static_cast<float>(pictureHeight);
    glUniform4f(_gl->boxUniform, static_cast<float>(box->x0) / pw, static_cast<float>(box->y0) / ph,
                static_cast<float>(box->x1) / pw, static_cast<float>(box->y1) / ph);
    const auto [r, g, b] = unitRgb(_background);
    glUniform4f(_gl->backgroundUniform, r, g, b, 1.0f);
    // One draw over the viewport within the clip, the background outside the box: the view is
    // the first thing drawn in the rectangle, and a software rasteriser hands on the frame drawn
    // so far when a draw after others reads a picture another context drew.
    static constexpr float kQuad[] = {-1, -1, 0, 0, 0, 1, -1, 0, 1, 0, -1, 1, 0, 0, 1, 1, 1, 0, 1, 1};
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), kQuad);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), kQuad + 3);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    painter.impl().countDrawCall();
}

void View3D::WarmUp::drawPicture(Painter& painter) const
{
    // Drawn whatever the clip left by the draws before: a picture outside it is not drawn at all.
    const GLboolean clipped = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    view->render(painter);
    if (clipped != GL_FALSE) {
        glEnable(GL_SCISSOR_TEST);
    }
}

View3D::WarmUp View3D::warmUpView(int width, int height)
{
    // The sampling of the picture is made for its target's sides being powers of two or not: a
    // small target with sides of the kinds of the screen's (the game's view is as big as the
    // screen) makes the same code without 4.5 MiB made and let go of.
    const auto side = [](int pixels) { return std::has_single_bit(static_cast<unsigned>(pixels)) ? 64.0f : 48.0f; };
    WarmUp w;
    w.view = base::make<View3D>();
    w.view->setViewport({0, 0, side(width), side(height)});
    w.view->setBlur(3, 1);
    w.view->setCamera({0, 0, -12}, {0, 0, 0});
    // Of the kind of the models' pictures: a page of an atlas, with mip levels.
    w.page = Texture::empty(2, 2, {.premultipliedAlpha = true, .mipmaps = true});
    w.page->base().upload(std::vector<std::uint8_t>(16, 255), 0);
    w.page->base().upload(std::vector<std::uint8_t>(4, 255), 1);
    // A small triangle, both sides drawn as the models' are.
    auto mesh = base::make<Mesh3D>(
        MeshData{.vertices = {-3, 0, 0, 0, 0, -2, 0, 0, 1, 0, -3, 1, 0, 0, 1}, .indices = {0, 1, 2}});
    auto material = base::make<TextureMaterial>(w.page);
    material->setBothSides(true);
    mesh->setMaterial(std::move(material));
    w.view->scene().addChild(mesh);
    return w;
}

void View3D::warmUp(Painter& painter, int width, int height)
{
    WarmUp w = warmUpView(width, height);
    w.view->prepare(painter);
    w.drawPicture(painter);
    w.view->dispose();
    w.page->dispose();
}

bool View3D::showsGeometry()
{
    std::vector<Object3D*>& stack = _stack;
    stack.assign(1, _scene.get());
    while (!stack.empty()) {
        Object3D* o = stack.back();
        stack.pop_back();
        if (!o->visible()) {
            continue;
        }
        if (o->hasGeometry()) {
            return true;
        }
        for (const auto& child : o->children()) {
            stack.push_back(child.get());
        }
    }
    return false;
}

void View3D::onDispose()
{
    releaseAside();
    _gl->release();
    _scene->dispose();
    base::Object::onDispose();
}

}  // namespace render
