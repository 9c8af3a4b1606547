/*
 * Stacks the frames of an animation into one tall column and scrolls it, by itself or under a
 * finger. The constructor measures the column while building it, and both ways of moving end in
 * scroll(), which holds it within the limits that height gives. Being added to the stage starts a
 * countdown that runs only through update(); the first touch ends the automatic part until the
 * node is added to a stage again.
 */
#include "units/shared/menu/Credits.h"

#include <algorithm>

#include "render/Mesh.h"
#include "units/shared/menu/MenuContent.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/TextureAtlasAnimation.h"
#include "velbric/assets/TextureAtlasFrame.h"
#include "velbric/assets/TextureAtlasRegion.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/GpuDisplayObjectNode.h"

namespace units::shared::menu {

Credits::Credits(const MenuContent& content, std::uint32_t pageColour)
{
    // The page: drawn on the GPU and hit everywhere, so a drag anywhere moves the column.
    addNode(base::make<velbric::ui::GpuDisplayObjectNode>(base::make<render::Quad>(1024, kStageHeight, pageColour)));
    _pages = base::make<velbric::core::NodeGroup>();
    addNode(_pages);
    base::Ref<velbric::assets::Animation> credits = content.credits();
    for (int i = 0; i < credits->frameCount(); ++i) {
        // Each page needs its own copy, as one shared animation could rest on only one frame.
        base::Ref<velbric::assets::Animation> copy = credits->duplicateAnimation();
        copy->seekAndStop(i);
        auto page = base::make<velbric::ui::AnimationNode>(copy);
        page->setY(static_cast<float>(_size));
        const velbric::assets::TextureAtlasFrame& frame =
            *credits->atlasAnimation()->frames().at(static_cast<size_t>(i));
        // The offset counts towards the page's height: offset 10 and a region 700 high put the
        // next page 710 lower.
        _size += frame.offsetY() + frame.region()->height();
        _pages->addNode(page);
    }
    _size += kBottomMargin;
    _pages->flatten();
    addNode(content.backControl());
}

base::Ref<velbric::ui::Button> Credits::back() const
{
    return byTag<velbric::ui::Button>("common_back");
}

float Credits::scrollY() const
{
    return _pages->y();
}

int Credits::pageCount() const
{
    return _pages->nodeCount();
}

void Credits::onAddedToStage()
{
    _auto = true;
    _stop = kPause;
    setTouchInternalListener(true);
}

void Credits::update(double elapsed)
{
    if (!_auto) {
        return;
    }
    _stop -= elapsed;
    if (_stop <= 0) {
        scroll(static_cast<float>(-kSpeed * elapsed));
    }
}

void Credits::scroll(float inc)
{
    // With a size of 2000 the column moves between 0 and -(2000 - 768) = -1232; with a size of 500
    // the second limit is +268 and the column stays there.
    float y = std::min(_pages->y() + inc, 0.0F);
    y = std::max(y, static_cast<float>(-(_size - kStageHeight)));  // last, so it wins when they cross
    _pages->setY(y);
}

void Credits::onTouchEvent(velbric::core::TouchEvent& event)
{
    const velbric::core::Touch& touch = event.touch();
    if (touch.isBegan()) {
        _auto = false;
    } else if (touch.isMoved()) {
        scroll(touch.globalY() - touch.previousGlobalY());
    }
}

}  // namespace units::shared::menu
