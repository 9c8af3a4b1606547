#pragma once

#include <string_view>
#include <vector>

#include "base/Bound.h"
#include "base/Object.h"
#include "base/Ref.h"
#include "render/Bitmap.h"
#include "render/Mesh.h"
#include "render/Texture.h"
#include "tween/Number.h"
#include "velbric/display/MeshBatch.h"
#include "velbric/pageflip/ImagePage.h"
#include "velbric/ui/GpuDisplayObjectNode.h"

namespace velbric::pageflip {

/// Turns one page of an open book: the front of the turning page, its back and the page it
/// uncovers are joined into one texture and drawn as one mesh batch, hosted by `node()`. A turn
/// runs on the application's tween juggler with a quintic ease-out and ends with
/// `PAGE_END_MOVED`. The notebook that turns the page owns it and disposes it after the turn.
class PageFlip : public base::Object {
public:
    static constexpr std::string_view PAGE_END_MOVED = "PAGE_END_MOVED";
    static constexpr float POINT1 = 0.6F;
    static constexpr float POINT2 = 0.9F;
    static constexpr float INC = 0.005F;
    /// How far the right page starts left of the spine's middle.
    static constexpr float kGutter = 7;

    PageFlip(const render::Bitmap& texture1, const render::Bitmap& texture2, const render::Bitmap& texture3,
             double speed = 1.5, bool softMode = true);

    /// The node to add to the scene, placed at the top-left corner of the book's left page.
    [[nodiscard]] ui::GpuDisplayObjectNode* node() const noexcept { return _node.get(); }

    void gotoNextPage();
    void gotoPrevPage();

    /// Calls `fn` with `PAGE_END_MOVED` when a turn's tween completes, while `owner` stands.
    template <class F>
    void addEventListener(std::string_view type, const base::Object* owner, F&& fn)
    {
        if (type == PAGE_END_MOVED) {
            _listeners.emplace_back(owner, std::forward<F>(fn));
        }
    }

    // State, for the notebooks and tests.
    [[nodiscard]] int side() const noexcept { return _side; }
    [[nodiscard]] float cornerX() const noexcept { return _cornerX; }
    [[nodiscard]] float cornerY() const noexcept { return _cornerY; }
    [[nodiscard]] float pageOffset() const noexcept { return _offset; }
    [[nodiscard]] render::MeshBatch& batch() const noexcept { return *_batch; }
    [[nodiscard]] render::Texture& joinedTexture() const noexcept { return *_joined; }
    [[nodiscard]] render::Texture& page(int index) const;
    [[nodiscard]] const render::Image& staticPage() const noexcept { return *_static; }
    [[nodiscard]] const ImagePage& turningPage() const noexcept { return *_turning; }

protected:
    void onDispose() override;

private:
    void start(int side);
    void update();
    void draw();

    base::Ref<render::Bitmap> _bitmap;
    base::Ref<render::Texture> _joined;
    base::Ref<render::Texture> _pages[3];
    base::Ref<display::MeshBatch> _batch;
    base::Ref<ui::GpuDisplayObjectNode> _node;
    base::Ref<render::Image> _static;
    base::Ref<ImagePage> _turning;
    base::Ref<tween::Number> _value;
    std::vector<base::Bound<void(std::string_view)>> _listeners;
    double _speed;
    bool _softMode;
    int _side = -1;
    float _cornerX = -1;
    float _cornerY = -1;
    float _offset = 0;
};

}  // namespace velbric::pageflip
