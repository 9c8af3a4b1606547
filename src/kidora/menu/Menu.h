#pragma once

#include "base/Ref.h"
#include "kidora/KidoraScene.h"
#include "kidora/menu/MenuData.h"

namespace kidora {
class Kidora;
class SplashData;
}  // namespace kidora

namespace kidora::menu {

class Background;
class PermissionsAlert;
class Screen1;
class Screen2;
class Screen3;
class ScreenParental;

/// The catalogue: three pages side by side over a tiled background with the logo and two page
/// arrows. Page 1 holds the grid of the 15 units and the card that turns to the chosen unit,
/// page 2 the information and page 3 the skills. The splash scene opens it at the start of a run
/// (`showSplashScreen` true: it continues the splash picture and asks for the device's
/// permissions where they must be asked), and every unit menu returns to it. It is drawn from
/// the screen's left edge over the whole screen width. Owns its page controllers, the parental
/// gate and the permission panel, which reach each other through it; the Back key ends the
/// application.
class Menu : public KidoraScene {
    VELBRIC_NODE(Menu, "kidora.menu::Menu")
public:
    using Main = menudata_layouts::layout_S_main;

    explicit Menu(bool showSplashScreen = false);
    ~Menu() override;

    [[nodiscard]] bool showSplashScreen() const { return _showSplashScreen; }
    [[nodiscard]] bool fullWidth() const override { return true; }
    [[nodiscard]] MenuData& data() const { return *sceneData<MenuData>(); }
    /// The copy of the layout on show; none before the scene went on stage.
    [[nodiscard]] Main* main() const { return _main.get(); }
    [[nodiscard]] Screen1* screen1() const { return _screen1.get(); }
    [[nodiscard]] Screen2* screen2() const { return _screen2.get(); }
    [[nodiscard]] Screen3* screen3() const { return _screen3.get(); }
    [[nodiscard]] ScreenParental* screenParental() const { return _screenParental.get(); }
    [[nodiscard]] PermissionsAlert* permissionsAlert() const { return _permissionsAlert.get(); }
    /// The application object, with the installer and the unit rows.
    [[nodiscard]] Kidora& host() const;
    /// Screen size in pixels, and the width of one page in design units.
    [[nodiscard]] int screenWidth() const { return _screenWidth; }
    [[nodiscard]] int screenHeight() const { return _screenHeight; }
    [[nodiscard]] float pageWidth() const;

    /// Moves the pages to offset `page` (0 page 1, -1 page 2, -2 page 3, -3 page 1 after page 3);
    /// only while paging is free, or always when `opened`.
    void changeScreen(int page, bool opened = false);
    /// Whether paging by touch and arrows is off (always on page 1, and while the pages move).
    [[nodiscard]] bool screenBlocked() const { return _screenBlocked; }
    /// Asks the device for the camera, microphone and storage permissions.
    void requestPermissions();
    /// Leaves the catalogue for `next` (a unit's menu) behind the white fade.
    void openScene(const base::Ref<velbric::core::Scene>& next);

    void onTouchEvent(velbric::core::TouchEvent& event) override;
    /// The Back key ends the application, whatever is open.
    void onBack() override;

protected:
    void onAddedToStage() override;
    void onDispose() override;

private:
    void startApp();
    void unblockScreen(int page);
    void permissionStatus(const std::string& status);
    void permissionChanged(const std::string& status);

    bool _showSplashScreen;
    bool _screenBlocked = true;
    bool _listening = false;
    int _screenWidth = 0;
    int _screenHeight = 0;
    float _swipeOffset = 0;
    float _swipeStart = 0;
    base::Ref<Main> _main;
    base::Ref<SplashData> _splashData;
    base::Ref<velbric::core::NodeGroup> _splash;
    base::Ref<Background> _background;
    base::Ref<Screen1> _screen1;
    base::Ref<Screen2> _screen2;
    base::Ref<Screen3> _screen3;
    base::Ref<ScreenParental> _screenParental;
    base::Ref<PermissionsAlert> _permissionsAlert;
};

}  // namespace kidora::menu
