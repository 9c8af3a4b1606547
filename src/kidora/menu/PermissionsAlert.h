#pragma once

#include "base/Bound.h"
#include "base/Object.h"
#include "kidora/menu/MenuData.h"
#include "render/TextField.h"
#include "velbric/ui/ActionListener.h"

namespace velbric::core {
class Game;
}

namespace kidora::menu {

class Menu;

/// The panel that explains, before the system's dialogs, why some activities need the camera,
/// the microphone and the storage (text 1), or, after a refusal, where to grant them (text 2).
/// Its OK closes it and runs the callback it was opened with. Owned by the catalogue scene.
class PermissionsAlert : public base::Object, public velbric::ui::ActionListener {
public:
    PermissionsAlert(menudata_layouts::layout_S_main& main, int screenWidth, int screenHeight, Menu& menu,
                     velbric::core::Game& game);

    /// Shows text 1 for `textType` 1, text 2 for any other, over the dimmed pages.
    void openScreen(base::Task onComplete, int textType);
    [[nodiscard]] bool open() const { return _open; }
    void onActionEvent(const velbric::ui::ActionEvent& event) override;

private:
    void closeScreen();

    base::Weak<menudata_layouts::layout_S_main> _main;
    base::Ref<render::TextField> _message;
    base::Ref<render::TextField> _button;
    base::Task _onComplete;
    bool _open = false;
};

}  // namespace kidora::menu
