#pragma once

#include <string_view>

#include "base/Ref.h"
#include "units/shared/menu/Credits.h"
#include "units/shared/menu/DocumentViewer.h"
#include "units/shared/menu/ParentalGate.h"

namespace velbric::assets {
class Asset;
class Audio;
}  // namespace velbric::assets
namespace velbric::core {
class NodeGroup;
}
namespace velbric::ui {
class Button;
}

namespace units::shared::menu {

class Menu;
class MenuFilm;

/// What opens over a menu from its grown-ups' side: a guide or legal document in the viewer,
/// the credits, and the gate before the partner link. Each pauses the film under it and the
/// menu's back closes the topmost. Owned by the menu; `attach` puts the viewer's layer on the
/// menu, `release` lets everything go when the menu is disposed.
class MenuOverlays {
public:
    MenuOverlays(Menu& menu, MenuFilm& film);

    /// `layout` is the menu's layout, hidden under the credits.
    void attach(velbric::core::NodeGroup& layout);
    void release();

    [[nodiscard]] Credits* credits() const noexcept { return _credits.get(); }
    [[nodiscard]] ParentalGate* gate() const noexcept { return _gate.get(); }
    [[nodiscard]] DocumentViewer* viewer() const noexcept { return _viewer.get(); }
    /// Whether a document, the credits or the gate is open.
    [[nodiscard]] bool anyOpen() const;

    /// Plays the guide's line, then opens its document.
    void openGuide(velbric::assets::Audio* line, velbric::assets::Asset* file);
    void openDocument(velbric::assets::Asset* file);
    void openCredits();
    void openGate();
    /// A click while the gate is open: back closes it, an answer is checked.
    void gateClicked(std::string_view tag, velbric::ui::Button& button);
    /// Closes the topmost overlay: the gate, the document, then the credits. False when none is open.
    bool closeTop();

private:
    void closeDocument();
    void closeCredits();
    void closeGate();
    void answered(bool right);

    Menu& _menu;
    MenuFilm& _film;
    base::Ref<velbric::core::NodeGroup> _layout;
    base::Ref<Credits> _credits;
    base::Ref<ParentalGate> _gate;
    base::Ref<DocumentViewer> _viewer;
};

}  // namespace units::shared::menu
