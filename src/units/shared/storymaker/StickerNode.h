#pragma once

#include <string>

#include "base/Ref.h"
#include "velbric/ui/AnimationNode.h"

namespace velbric::animator {
class Animator;
}

namespace units::shared::storymaker {

namespace data {
class Sticker;
}

/// Shows one catalogue sticker: on the story page (a piece of a place, a starter or a sticker
/// the child laid there), as a thumbnail in the dock, in the tutorials. A record that carries a
/// position, a facing and touchability (place and starter pieces) stands so; others stand at
/// the origin, facing right, touchable. Owned by its group.
class StickerNode : public velbric::ui::AnimationNode {
    VELBRIC_NODE(StickerNode, "units.shared.storymaker::StickerNode")
public:
    StickerNode();
    ~StickerNode() override;
    /// `fromDock`: the copy that the stickers tab pulls out of the dock towards the page; it is
    /// the one that reacts when dropped (`animate`), so it starts on its first frame, still.
    explicit StickerNode(base::Ref<data::Sticker> sticker, bool fromDock = false);

    [[nodiscard]] const base::Ref<data::Sticker>& sticker() const { return _sticker; }
    /// The sticker's catalogue id: equal for two nodes of one sticker, different otherwise.
    [[nodiscard]] const std::string& idSticker() const { return _id; }
    [[nodiscard]] bool fromDock() const { return _fromDock; }

    /// The sticker's reaction when the child drops it, previews it or taps it: a short wiggle,
    /// its effect sound, then its spoken word. A wiggle already under way starts again.
    void animate();
    /// Seconds of the wiggle.
    static constexpr double kWiggleTime = 0.6;

protected:
    void duplicateProperties(velbric::core::Node& copy) const override;
    void onDispose() override;

private:
    base::Ref<data::Sticker> _sticker;
    std::string _id;
    bool _fromDock = false;
    float _restRotation = 0;
    base::Ref<velbric::animator::Animator> _wiggle;
};

}  // namespace units::shared::storymaker
