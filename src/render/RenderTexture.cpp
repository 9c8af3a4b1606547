/*
 * Lets display objects be drawn into a texture through a GL framebuffer that is made on first use.
 * A draw pushes the texture as the painter's target, hands over the object, pops the target and
 * reports changed content; a bundle holds one push open around several draws. The framebuffer and
 * stencil names are kept with the painter generation they were made under, because GL names mean
 * nothing in another context. Copying and reading bind the framebuffer directly and put the
 * earlier binding back.
 */
#include "render/RenderTexture.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>

#include "base/Error.h"
#include "platform/DriverScenes.h"
#include "render/DisplayObject.h"
#include "render/Painter.h"
#include "render/detail/PainterImpl.h"

namespace render {
namespace {

Painter& painter(const char* where)
{
    Painter* p = Painter::current();
    if (p == nullptr) {
        throw base::Error(where, "No GPU context");
    }
    return *p;
}

}  // namespace

// A scale of zero or less counts as 1, and each side gets at least one pixel. Sizes round up: 101
// units at scale 0.5 give ceil(50.5) = 51 pixels.
RenderTexture::RenderTexture(int width, int height, float scale)
    : ConcreteTexture(std::max(1, static_cast<int>(std::ceil(static_cast<float>(width) * (scale > 0 ? scale : 1)))),
                      std::max(1, static_cast<int>(std::ceil(static_cast<float>(height) * (scale > 0 ? scale : 1)))),
                      TextureOptions{.premultipliedAlpha = true, .mipmaps = false, .scale = scale > 0 ? scale : 1})
{
}

RenderTexture::~RenderTexture()
{
    releaseFramebuffer();
}

// Reached from both onDispose and the destructor; zeroing the names makes a second call harmless.
void RenderTexture::releaseFramebuffer()
{
    // Under another generation the same numbers may name somebody else's objects, so they are
    // dropped without a delete.
    if (_framebufferGeneration == Painter::currentGeneration()) {
        if (_framebuffer != 0) {
            glDeleteFramebuffers(1, &_framebuffer);
        }
        if (_stencil != 0) {
            glDeleteRenderbuffers(1, &_stencil);
        }
    }
    _framebuffer = 0;
    _stencil = 0;
}

void RenderTexture::onDispose()
{
    releaseFramebuffer();
    ConcreteTexture::onDispose();
}

// Binds the framebuffer only in the call that creates it. Callers that need it bound must bind it
// themselves, and those that restore a binding must save it before calling.
unsigned RenderTexture::framebuffer()
{
    Painter::noteSeveralScenes();  // Asked for as it is drawn into or read.
    if (_framebuffer != 0 && _framebufferGeneration != Painter::currentGeneration()) {
        _framebuffer = 0;  // Made under another painter's context.
        _stencil = 0;
    }
    if (_framebuffer == 0) {
        _framebufferGeneration = Painter::currentGeneration();
        const unsigned texture = glName();
        glGenFramebuffers(1, &_framebuffer);
        platform::DriverScenes::bindFramebuffer(_framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    }
    return _framebuffer;
}

bool RenderTexture::hasFramebuffer() const noexcept
{
    return _framebuffer != 0 && _framebufferGeneration == Painter::currentGeneration();
}

// Copies the overlap of the two sizes: 100 x 50 into 64 x 64 copies 64 x 50 pixels. The target
// stays bound to texture unit 0 afterwards.
void RenderTexture::copyTo(ConcreteTexture& target)
{
    const int w = std::min(nativeWidth(), target.nativeWidth());
    const int h = std::min(nativeHeight(), target.nativeHeight());
    const unsigned name = target.glName();
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    platform::DriverScenes::bindFramebuffer(framebuffer());  // Held before the copy sends scenes of its own.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    // Row 0 of the framebuffer is row 0 of both textures: the picture keeps its way up.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    platform::DriverScenes::hold();  // The scenes that the copy's reads and draws sent.
}

void RenderTexture::ensureStencil()
{
    // Comes before the stencil test because it resets _stencil to 0 when the context has changed.
    const unsigned fb = framebuffer();
    if (_stencil != 0) {
        return;
    }
    // An existing framebuffer was not bound by framebuffer(), and the attachment calls act on
    // whichever one is bound. It stays bound on return.
    platform::DriverScenes::bindFramebuffer(fb);
    glGenRenderbuffers(1, &_stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, _stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, nativeWidth(), nativeHeight());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _stencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Some ES 2 drivers only take stencil packed with depth.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, nativeWidth(), nativeHeight());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _stencil);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _stencil);
    }
    // Fresh renderbuffer storage has undefined contents, so masks need a known zero to start from.
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
}

void RenderTexture::draw(DisplayObject& object, const Matrix* matrix, float alpha, BlendMode blend)
{
    Painter& p = painter("RenderTexture.draw()");
    if (!object.visible()) {
        return;
    }
    // Inside drawBundled the target is already pushed; pushing again for every object would defeat
    // the shared batch.
    if (!_bundling) {
        p.pushTarget(this);
    }
    // An explicit mode wins, then the object's own; if both are Auto, Normal is used.
    const BlendMode mode = blend != BlendMode::Auto
                               ? blend
                               : (object.blendMode() == BlendMode::Auto ? BlendMode::Normal : object.blendMode());
    p.impl().drawWith(object, matrix != nullptr ? *matrix : object.transformationMatrix(), alpha * object.alpha(), mode,
                      true);
    if (!_bundling) {
        p.popTarget();
    }
    contentChanged();
}

void RenderTexture::drawBundled(const std::function<void()>& draws)
{
    Painter& p = painter("RenderTexture.drawBundled()");
    // A nested call joins the outer bundle, which does the push, the pop and the final change
    // notice.
    if (_bundling) {
        draws();
        return;
    }
    p.pushTarget(this);
    _bundling = true;
    try {
        draws();
    } catch (...) {
        // Without this reset and pop, later draws would skip their push and the painter would keep
        // drawing into this texture.
        _bundling = false;
        p.popTarget();
        throw;
    }
    _bundling = false;
    p.popTarget();
    contentChanged();
}

void RenderTexture::clear(Color color, float alpha)
{
    Painter& p = painter("RenderTexture.clear()");
    // The clear travels with the push, so the target can be popped straight away.
    p.pushTarget(this, true, color, alpha);
    p.popTarget();
    contentChanged();
}

base::Ref<Bitmap> RenderTexture::readPixels(Rect rect) const
{
    Painter& p = painter("RenderTexture.readPixels()");
    // Draws still waiting in the batch must reach GL before the pixels are read.
    p.finishBatch();
    auto* self = const_cast<RenderTexture*>(this);
    if (rect.empty()) {
        rect = {0, 0, width(), height()};
    }
    const float s = scale();
    // The rectangle is in unscaled units and is truncated to pixels: at scale 1.5, x = 3 becomes
    // 4.5 and then 4.
    const int x = static_cast<int>(rect.x * s);
    const int y = static_cast<int>(rect.y * s);
    const int w = std::max(1, static_cast<int>(rect.width * s));
    const int h = std::max(1, static_cast<int>(rect.height * s));
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, self->framebuffer());
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    platform::DriverScenes::hold();  // The scene that the read sent.
    // Row 0 of a render texture is the top of its picture; undo the premultiplication.
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned a = pixels[i + 3];
        for (int c = 0; c < 3; ++c) {
            // Adding a / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. Zero
            // alpha would divide by zero, and a colour above its alpha is capped at 255.
            pixels[i + c] = a == 0 ? 0 : static_cast<std::uint8_t>(std::min(255u, (pixels[i + c] * 255u + a / 2) / a));
        }
    }
    return base::make<Bitmap>(w, h, std::move(pixels));
}

}  // namespace render
