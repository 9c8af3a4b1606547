#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "units/shared/storymaker/Editor.h"
#include "units/shared/storymaker/dock/DockClasses.h"

namespace units::unit5::storymaker {

/// The dock's node classes under the names this unit's scene file gives them.
inline const bool kDockClassesRegistered = (shared::storymaker::dock::registerDockClasses(5), true);

/// The unit's story maker row (its catalogue, kit, menu and scene classes), built once for the run.
[[nodiscard]] const shared::storymaker::StoryMakerRow& row();

/// Unit 5's story editor: the shared editor on the unit's row, under the unit's own class name.
/// Made by the unit's make-a-story scene and gallery; owned by the game while current.
class Editor : public shared::storymaker::Editor {
public:
    static constexpr std::string_view kClassName = "units.unit5.storymaker::Editor";

    Editor(Catalogue catalogue, std::string file)
        : shared::storymaker::Editor(::units::unit5::storymaker::row(), std::move(catalogue), std::move(file))
    {
    }
    [[nodiscard]] std::string_view className() const override { return kClassName; }
};

}  // namespace units::unit5::storymaker
