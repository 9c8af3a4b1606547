#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/Ref.h"
#include "units/unit10/activity/ActivityDataLayouts.h"
#include "units/unit10/activity/PatternData.h"
#include "units/unit10/activity/StampPath.h"

namespace velbric::assets {
class Animation;
}
namespace velbric::ui {
class Button;
}

namespace units::unit10::activity {

/// The painting's surface: stamps of the brush's three pictures in turn along the finger's way,
/// `distance` units apart, under the canvas's own picture; or, with no brush (the eraser), the
/// topmost stamp under the finger goes at each touch. It lies at the stage's origin, unscaled, so
/// design points are canvas points. An invisible surface over it takes every touch. Owned by the
/// painting's layout, from the scene file.
class Canvas : public activitydata_layouts::layout_S_main_S_canvas {
    VELBRIC_NODE(Canvas, "units.unit10.activity::Canvas")
public:
    Canvas() = default;

    /// The brush's three pictures and their spacing; no first picture is the eraser. The next
    /// stamp is the first picture.
    void setPatterns(base::Ref<velbric::assets::Animation> first, base::Ref<velbric::assets::Animation> second,
                     base::Ref<velbric::assets::Animation> third, int distance);
    /// Shows `foreground` (or nothing) over the stamps and `background` (or nothing) under them,
    /// and `patterns` as the stamps, lowest first; the next stamp is the first picture.
    void setData(const velbric::assets::Animation* foreground, const velbric::assets::Animation* background,
                 const std::vector<PatternData>& patterns);
    /// The stamps, lowest first, each with a copy of its picture.
    [[nodiscard]] std::vector<PatternData> getPatternData() const;
    /// Takes every stamp away; the brush goes on with the picture it was at.
    void clear();

    [[nodiscard]] bool erasing() const { return !_patterns[0]; }
    [[nodiscard]] int distance() const { return _distance; }
    /// The brush's picture of the next stamp (0, 1 or 2).
    [[nodiscard]] int index() const { return _index; }
    [[nodiscard]] int stampCount() const;
    /// The invisible surface that takes the canvas's touches, once on stage.
    [[nodiscard]] velbric::ui::Button* surface() const { return _surface.get(); }

    void onTouchEvent(velbric::core::TouchEvent& event) override;

protected:
    void onAddedToStage() override;
    void onDispose() override;

private:
    void draw(float x, float y);
    void eraseAt(velbric::display::Point at);
    void removeStamps();

    std::array<base::Ref<velbric::assets::Animation>, 3> _patterns;
    int _distance = 0;
    int _index = 0;
    StampPath _path;
    base::Ref<velbric::ui::Button> _surface;
};

}  // namespace units::unit10::activity
