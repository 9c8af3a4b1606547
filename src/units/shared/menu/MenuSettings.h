#pragma once

#include <string>

#include "base/Ref.h"

namespace kidora {
class KidoraConfig;
}
namespace velbric::core {
class NodeGroup;
}
namespace velbric::ui {
class Label;
}

namespace units::shared::menu {

class Menu;

/// The switches of a menu's grown-ups' side, sound on or off and English or Spanish, kept in the
/// application's settings, and what follows the language on the menu: the privacy button's
/// pictures and the terms-of-use label. Owned by the menu, which hands it the clicks.
class MenuSettings {
public:
    explicit MenuSettings(Menu& menu) : _menu(menu) {}

    /// The application's settings; throws without the application object.
    [[nodiscard]] static kidora::KidoraConfig& config();
    /// The terms-of-use label's text in English or in Spanish.
    [[nodiscard]] static std::string termsOfUse(bool english);

    /// Shows the switches in `layout` as the settings stand, with the language switch shown or
    /// hidden as the menu's row says; `termsOfUse` is the label that follows the language.
    void attach(velbric::core::NodeGroup& layout, base::Ref<velbric::ui::Label> termsOfUse);
    /// Sound on or off: saved, the music muted or started.
    void switchAudio(bool on);
    /// The application's language: saved, the menu's texts reloaded and its line spoken.
    void switchLanguage(bool spanish);
    /// The privacy button's pictures and the terms label in the menu's language.
    void followLocale();

private:
    Menu& _menu;
    base::Ref<velbric::core::NodeGroup> _layout;
    base::Ref<velbric::ui::Label> _termsOfUse;
};

}  // namespace units::shared::menu
