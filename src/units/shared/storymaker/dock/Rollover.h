#pragma once

#include "base/Object.h"
#include "base/Ref.h"
#include "velbric/core/NodeGroup.h"

namespace units::shared::storymaker::dock {

/// The preview of a pressed thumbnail of a strip: a copy of the thumbnail grows from its foot
/// a little larger above the strip, in the strip's preview overlay, while the thumbnail itself steps aside; the
/// copy is the one that wiggles and speaks. It settles back when the finger moves or lifts
/// (`stop(false)`) and goes at once when the next preview starts (`stop(true)`). The strip keeps
/// the last one; the preview's nodes belong to the overlay, which the preview empties of them.
class Rollover : public base::Object {
public:
    /// How much larger the copy grows, and in how many seconds it grows or settles.
    static constexpr float kGrow = 1.25f;
    static constexpr double kGrowTime = 0.12;

    /// `thumbnail` lies in `strip`; `copy` is a fresh node that looks like it (not on stage yet);
    /// `overlay` draws above the strip at the strip's position.
    Rollover(velbric::core::Node& thumbnail, velbric::core::NodeGroup& strip, velbric::core::NodeGroup& overlay,
             const base::Ref<velbric::core::Node>& copy);

    /// The copy that shows, or none once the preview has ended.
    [[nodiscard]] velbric::core::Node* copy() const { return _copy.peek(); }
    [[nodiscard]] bool running() const { return _holder.alive(); }
    /// Ends the preview: gently, or at once with `now`. Harmless when repeated or ended.
    void stop(bool now);

private:
    void finish();

    base::Weak<velbric::core::Node> _thumbnail;
    base::Weak<velbric::core::NodeGroup> _holder;
    base::Weak<velbric::core::Node> _copy;
    float _thumbnailAlpha = 1;
    bool _stopping = false;
};

}  // namespace units::shared::storymaker::dock
