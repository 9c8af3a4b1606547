#pragma once

#include "base/Ref.h"
#include "units/shared/storymaker/dock/Tab.h"
#include "velbric/display/Geometry.h"
#include "velbric/ui/ActionListener.h"
#include "velbric/ui/Button.h"

namespace units::shared::storymaker::dock {

/// The recording tab: record, stop and play buttons and a level meter. It turns taps into the
/// editor's recording calls, keeps the buttons' enabled states in step, pulses the record button
/// while a recording is under way, and clicks. The recording itself is the editor's. The scene
/// file makes it in the dock; the dock owns it.
class MicTab : public Tab, public velbric::ui::ActionListener {
    VELBRIC_NODE(MicTab, "units.shared.storymaker.dock::MicTab")
public:
    /// While the editor's help window is open a tap is ignored, milliseconds.
    static constexpr int kHelpWindow = 10000;

    MicTab() = default;

    [[nodiscard]] velbric::ui::Button& rec() const;
    [[nodiscard]] velbric::ui::Button& stop() const;
    [[nodiscard]] velbric::ui::Button& play() const;
    [[nodiscard]] velbric::ui::Button* selected() const { return _selected.peek(); }

    /// Finds the buttons and the meter (throws when one is missing) and disables all three.
    void setData(Editor& editor, data::StoryMakerExtendedData& data) override;
    /// Sets the three buttons' enabled states, clears the selection and empties the meter. A
    /// prompt's blink of record or play that was under way ends with the button shown.
    void reset(bool canRecord, bool canStop, bool canPlay);
    /// Shows the left `fraction` (0 to 1) of the meter; hides it for 0 or less.
    void setLevel(double fraction);

    void onActionEvent(const velbric::ui::ActionEvent& event) override;

private:
    void select(velbric::ui::Button* button);

    base::Ref<velbric::ui::Button> _rec;
    base::Ref<velbric::ui::Button> _stop;
    base::Ref<velbric::ui::Button> _play;
    base::Ref<velbric::core::Node> _level;
    velbric::display::Rectangle _levelBounds{};
    base::Weak<velbric::ui::Button> _selected;
};

}  // namespace units::shared::storymaker::dock
