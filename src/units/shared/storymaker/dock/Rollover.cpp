/*
 * Shows a growing copy of a thumbnail while the thumbnail itself is transparent, and undoes both
 * when stopped. The constructor hangs the copy in a holder on the overlay, stop chooses between
 * settling and ending at once, and both ways lead to finish. The links are weak, so a node that
 * has gone meanwhile is skipped.
 */
#include "units/shared/storymaker/dock/Rollover.h"

#include "velbric/core/NodeAnimator.h"

namespace units::shared::storymaker::dock {

Rollover::Rollover(velbric::core::Node& thumbnail, velbric::core::NodeGroup& strip, velbric::core::NodeGroup& overlay,
                   const base::Ref<velbric::core::Node>& copy)
    : _thumbnail(&thumbnail), _copy(copy.get()), _thumbnailAlpha(thumbnail.alpha())
{
    const velbric::display::Rectangle b = thumbnail.getBounds(&strip);
    const float cx = b.x + b.width / 2;
    const float cy = b.y + b.height;  // It grows from its foot, up out of the strip.
    auto holder = base::make<velbric::core::NodeGroup>();
    holder->setTouchable(false);
    holder->setPosition(cx, cy);
    // Offset from the holder's origin so the copy covers the thumbnail exactly: a thumbnail at
    // (10, 4) with its foot at (163.5, 202) puts the copy at (-153.5, -198).
    copy->setPosition(thumbnail.x() - cx, thumbnail.y() - cy);
    copy->setScaleX(thumbnail.scaleX());
    copy->setScaleY(thumbnail.scaleY());
    copy->setTouchable(false);
    holder->addNode(copy);
    overlay.addNode(holder);
    _holder = base::Weak<velbric::core::NodeGroup>(holder.get());
    thumbnail.setAlpha(0);  // The copy stands in its place while the preview lasts.
    holder->animator().scale(kGrow, kGrowTime).play();
}

void Rollover::stop(bool now)
{
    velbric::core::NodeGroup* holder = _holder.peek();
    if (holder == nullptr) {
        return;
    }
    if (now) {
        finish();
        return;
    }
    // Each move of the finger calls in here; without this test the settling would start over every
    // time.
    if (_stopping) {
        return;
    }
    _stopping = true;
    velbric::core::NodeAnimator& settle = holder->animator();
    settle.reset();
    settle.scale(1, kGrowTime);
    settle.addFinishScript(this, [this] { finish(); });
    settle.play();
}

void Rollover::finish()
{
    if (velbric::core::Node* thumbnail = _thumbnail.peek()) {
        thumbnail->setAlpha(_thumbnailAlpha);
    }
    if (velbric::core::NodeGroup* holder = _holder.peek()) {
        holder->removeFromParent(true);
    }
    _holder = nullptr;
    _copy = nullptr;
}

}  // namespace units::shared::storymaker::dock
