#pragma once

#include <optional>
#include <vector>

#include "base/Ref.h"
#include "units/shared/common/Script.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Label.h"

namespace units::shared::boardgame {

/// What a child collected in a challenge: the items as a grid fitted into the screen's area, their
/// number in large digits, Mippo looping beside them, and a few lines said one after another. It
/// takes no touches and stays until its owner removes it. A fresh copy of the board's tally
/// reference for each use, shown by the challenge that adds it; that scene loads the tally's
/// atlas and font first. Its children by id: `container` (whose child `area` gives by its size
/// the region the grid must fit), `label` and `tally_anim_mippo`.
class TallyScreen : public velbric::core::NodeGroup {
    VELBRIC_NODE(TallyScreen, "units.shared.boardgame::TallyScreen")
public:
    /// The gap between cells, in the items' own unscaled units.
    static constexpr float kSpaceX = 10;
    static constexpr float kSpaceY = 10;
    static constexpr double kFadeIn = 0.4;
    static constexpr double kItemFade = 0.2;
    static constexpr double kItemStep = 0.05;

    struct Grid {
        int columns = 0;
        int rows = 0;
    };
    /// The grid of `count` items when `fit` of them fit the area's width side by side: as many
    /// columns as fit, at least the square root's, never more than there are items.
    [[nodiscard]] static Grid grid(int count, int fit);
    /// The scale of items `w` x `h` in `columns` x `rows` cells of an area `width` x `height`.
    /// The tally never enlarges: an item shrinks only along its longer side when that side does
    /// not fit its cell, and then as far as that side needs.
    [[nodiscard]] static float scaleFor(float width, float height, int columns, int rows, float w, float h);

    TallyScreen() = default;

    using Lines = std::vector<base::Ref<velbric::assets::Audio>>;

    /// Shows the screen with `items` (nodes without a parent, which the tally takes over) and,
    /// when `lines` are given, says them one after another and then stops every voice, as each
    /// timeline does at its end. The tally must be on stage.
    void show(const std::vector<base::Ref<velbric::core::Node>>& items, const std::optional<Lines>& lines = {});

    [[nodiscard]] velbric::core::NodeGroup& container();
    [[nodiscard]] velbric::ui::Label& label();
    [[nodiscard]] velbric::ui::AnimationNode& mippo();
    /// The grid of the last `show`.
    [[nodiscard]] Grid shown() const { return _grid; }

protected:
    void onDispose() override;

private:
    Grid _grid;
    base::Ref<common::Script> _voice;
};

}  // namespace units::shared::boardgame
