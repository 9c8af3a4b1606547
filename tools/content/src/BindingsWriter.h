#pragma once

// Writes the C++ bindings of a scene: one class derived from the engine's SceneData with a
// constant and an accessor per entry, and one typed layout class per group of each layout and
// reference tree. Needs only the parsed source: no media is rendered for it.

#include <string>

#include "Model.h"

namespace content {

class BindingsWriter {
public:
    /// The header, relative to the generated folder: "kidora/menu/MenuData.h".
    static std::string headerPath(const Scene& scene);
    static std::string header(const Scene& scene);
    /// The layout classes alone (they need only the node classes): "kidora/menu/MenuDataLayouts.h".
    static std::string layoutsHeaderPath(const Scene& scene);
    static std::string layoutsHeader(const Scene& scene);
    /// A stored class name in standard C++: every '$' becomes "_S_" (ids are lower case, so the
    /// spelling stays unambiguous). "layout$main$screens" -> "layout_S_main_S_screens".
    static std::string cppName(const std::string& stored);
    /// "velbric.ui::Button" -> "velbric::ui::Button".
    static std::string cppQualified(const std::string& qualified);
    static std::string upper(const std::string& id);
};

}  // namespace content
