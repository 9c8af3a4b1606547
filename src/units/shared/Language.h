#pragma once

#include <string>
#include <string_view>

namespace velbric::core {
class SceneData;
}

namespace units::shared {

/// The other of the program's two languages: "es" for "en", "en" for anything else.
[[nodiscard]] std::string otherLocale(std::string_view locale);

/// Makes `locale` the program's language from inside a screen: the game speaks it, the settings
/// keep it for the next start, and `data` (the screen's scene data) reloads its words, pictures
/// and voices of that language. What the screen shows or says about the switch is its own.
void switchLanguage(const std::string& locale, velbric::core::SceneData& data);

}  // namespace units::shared
