#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "units/shared/game/Delays.h"
#include "units/unit10/KidoraScene.h"
#include "units/unit10/activity/ActivityData.h"
#include "units/unit10/activity/Canvas.h"
#include "units/unit10/activity/Guide.h"
#include "units/unit10/activity/PatternData.h"
#include "units/unit10/activity/PatternRoller.h"
#include "units/unit10/common/Kit.h"
#include "velbric/ui/ActionListener.h"

namespace velbric::ui {
class ButtonGroup;
class ImageNode;
}  // namespace velbric::ui

namespace units::unit10::activity {

/// Unit 10's pattern painting. The child drags a finger over the canvas and stamps the three
/// pictures of the rollers in turn along the way (small brush 60 units apart, big brush 100),
/// rubs single stamps out with the eraser, sweeps the canvas clean, switches between four
/// canvases (white paper, Mippo to dress, the docks, the sail boats) and keeps a picture of the
/// canvas in the photo library. The four canvases last for the run in the canvases file: the
/// first visit of a run starts them empty, every visit reads them back, and a switch of canvas or
/// home writes them.
///
/// The scene owns its bindings, its layout, the guide (tutorial, help hand, idle prompt) and the
/// flash of a save; it is the action listener of every button and the touch listener of the
/// painting layout. The run's flags live in the unit's run memory.
class Activity : public units::unit10::KidoraScene, public velbric::ui::ActionListener {
    VELBRIC_NODE(Activity, "units.unit10.activity::Activity")
public:
    /// Stamp spacing of the small and the big brush, design units.
    static constexpr int kSmallSpacing = 60;
    static constexpr int kLargeSpacing = 100;
    /// The drums' first pictures, apart from each other: a friend, a toy and a boat.
    static constexpr std::array kFirstChoices{0, 4, 8};
    /// The white flash of a save: up in 0.1 s, gone by 0.4 s.
    static constexpr double kFlashUp = 0.1;
    static constexpr double kFlashLength = 0.4;

    Activity();

    void update(double seconds) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;

    /// Re-reads the brush: the rollers' pictures in the size of the chosen brush, or the eraser.
    void onDrawModeModified();

    /// The canvases file in private storage.
    [[nodiscard]] static std::string canvasesPath();

    // What the guide and the tests read.
    [[nodiscard]] ActivityData& data() const { return *_data; }
    [[nodiscard]] const base::Ref<activitydata_layouts::layout_S_main>& main() const { return _main; }
    [[nodiscard]] Canvas& canvas() const { return *_canvas; }
    [[nodiscard]] const base::Ref<common::CommonLayout>& commonLayout() const { return _commonLayout; }
    [[nodiscard]] std::array<PatternRoller*, 3> rollers() const;
    [[nodiscard]] int canvasSelected() const { return _canvasSelected; }
    [[nodiscard]] const std::array<std::vector<PatternData>, 4>& canvases() const { return _canvases; }
    [[nodiscard]] shared::game::Delays& delays() { return _delays; }
    [[nodiscard]] const Guide& guide() const { return *_guide; }

protected:
    void onLoaded() override;
    void onFadedIn() override;
    void beforeLeaving() override;
    void onDispose() override;

private:
    void read();
    void write();
    void setCanvas(int index, const velbric::assets::Animation* foreground);
    void save();

    base::Ref<ActivityData> _data;
    shared::game::Delays _delays{*this};
    base::Ref<activitydata_layouts::layout_S_main> _main;
    base::Ref<Canvas> _canvas;
    base::Ref<common::CommonLayout> _commonLayout;
    base::Ref<velbric::ui::ButtonGroup> _brushes;
    base::Ref<velbric::ui::ButtonGroup> _canvasButtons;
    base::Ref<velbric::ui::ImageNode> _flash;
    std::unique_ptr<Guide> _guide;
    std::array<std::vector<PatternData>, 4> _canvases;
    int _canvasSelected = 0;
};

}  // namespace units::unit10::activity
