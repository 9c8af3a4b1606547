#pragma once

#include <functional>

#include "render/Bitmap.h"
#include "render/Texture.h"

namespace render {

class DisplayObject;

/// A texture that display objects are drawn into: a canvas of a drawing activity, the picture of a
/// captured subtree. Its content stays until cleared. Needs the current painter (`Painter::current`).
class RenderTexture : public ConcreteTexture {
public:
    RenderTexture(int width, int height, float scale = 1);
    ~RenderTexture() override;

    /// Draws `object` placed by `matrix` (its own transform for none) and faded by `alpha` times
    /// its own alpha, with the object's blend mode unless `blend` says otherwise. An invisible
    /// object draws nothing.
    void draw(DisplayObject& object, const Matrix* matrix = nullptr, float alpha = 1,
              BlendMode blend = BlendMode::Auto);
    /// Runs `draws` (which call `draw`) as one batch: meshes that can share a draw call do.
    void drawBundled(const std::function<void()>& draws);
    /// Fills the texture with a colour (transparent black by default).
    void clear(Color color = 0, float alpha = 0);
    /// The pixels of a rectangle of the texture (the whole texture for an empty one).
    [[nodiscard]] base::Ref<Bitmap> readPixels(Rect rect = {}) const;

    /// Copies its pixels to the top-left corner of `target`, a texture at least as big that nothing
    /// draws into. A picture that is drawn for many frames (a filter's cached output) is drawn from
    /// such a copy: a software GL driver takes a texture that it once drew into as still being
    /// drawn, and before every draw that reads it, finishes all the drawing of the frame so far
    /// (a full-screen video's, 5 ms), where it would otherwise do that work in the present.
    void copyTo(ConcreteTexture& target);
    /// The GL framebuffer, made on first use; with a stencil buffer once a mask needed one.
    unsigned framebuffer();
    /// Whether its framebuffer is made, under the current painter.
    [[nodiscard]] bool hasFramebuffer() const noexcept;
    [[nodiscard]] bool drawnInto() const noexcept override { return hasFramebuffer(); }
    void ensureStencil();
    [[nodiscard]] bool hasStencil() const noexcept { return _stencil != 0; }

protected:
    void onDispose() override;

private:
    void releaseFramebuffer();
    unsigned _framebuffer = 0;
    unsigned _stencil = 0;
    std::uint64_t _framebufferGeneration = 0;
    bool _bundling = false;
};

}  // namespace render
