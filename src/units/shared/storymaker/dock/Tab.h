#pragma once

#include "base/Ref.h"
#include "velbric/core/NodeGroup.h"

namespace units::shared::storymaker {
class Editor;
namespace data {
class StoryMakerExtendedData;
}
}  // namespace units::shared::storymaker

namespace units::shared::storymaker::dock {

/// The base of the five tabs of the editor's dock: a group of the editor layout that knows the
/// editor and the unit's catalogue once the dock has set it up. The scene file makes it (its tag,
/// place and children); the dock owns it; it holds neither the editor nor the catalogue.
class Tab : public velbric::core::NodeGroup {
    VELBRIC_NODE(Tab, "units.shared.storymaker.dock::Tab")
public:
    Tab() = default;

    /// Once per frame through the dock, with the step in seconds; nothing here.
    virtual void update(double /*elapsed*/) {}
    /// Keeps the editor and the catalogue; called once, with the editor layout on stage.
    virtual void setData(Editor& editor, data::StoryMakerExtendedData& data);

protected:
    /// The editor, or none before `setData` and once it has gone.
    [[nodiscard]] Editor* editor() const { return _editor.peek(); }
    /// The catalogue; throws before `setData` and once it has gone.
    [[nodiscard]] data::StoryMakerExtendedData& data() const;

private:
    base::Weak<Editor> _editor;
    base::Weak<data::StoryMakerExtendedData> _data;
};

}  // namespace units::shared::storymaker::dock
