#pragma once

#include <optional>
#include <vector>

#include "base/Object.h"
#include "kidora/menu/AppData.h"
#include "kidora/menu/MenuData.h"
#include "kidora/menu/TextSlots.h"
#include "kidora/menu/Texts.h"
#include "platform/Signal.h"
#include "render/TextField.h"
#include "velbric/core/TouchListener.h"
#include "velbric/ui/ActionListener.h"

namespace velbric::core {
class Game;
}
namespace velbric::extensions::packagemanager {
class PackageManager;
}

namespace kidora::menu {

class CardFlip;
class DownloadManager;
class Menu;
class UnitInstaller;

/// The first page of the catalogue: the grid of the 15 unit icons on the left and, on the
/// right, the card whose front describes Kidora and whose back, turned over when a unit is
/// chosen, shows that unit with what can be done with it now: DOWNLOAD, the progress with CANCEL,
/// or PLAY and UNINSTALL (behind the parental gate). The card always shows the state of the unit
/// on it; the installer's jobs belong to their units and go on whatever the card shows. Owned by
/// the catalogue scene.
class Screen1 : public base::Object, public velbric::core::TouchListener, public velbric::ui::ActionListener {
public:
    using Page = menudata_layouts::layout_S_main_S_screens_S_screen1;
    using Icon = menudata_layouts::layout_S_main_S_screens_S_screen1_S_collection_S_icon;

    static constexpr float DISABLED_ALPHA = 0.4F;  ///< The picture of a unit not installed.
    static constexpr int kCancelAlert = 334;
    static constexpr int kFormerAppsAlert = 1000;
    /// An installed unit whose files cannot be read.
    static constexpr int kOpenFailedAlert = 336;

    Screen1(Page& screen, unsigned screenWidth, unsigned screenHeight, Menu& menu, velbric::core::Game& game);
    ~Screen1() override;

    [[nodiscard]] Page& screen() const { return *_screen; }
    [[nodiscard]] Menu& menu() const;
    [[nodiscard]] const Texts& texts() const { return _texts; }
    [[nodiscard]] DownloadManager& downloadManager() const { return *_downloadManager; }
    [[nodiscard]] const std::vector<AppData>& appsData() const { return _appsData; }
    /// The icon of unit `unit` in the grid.
    [[nodiscard]] Icon& icon(int unit) const;
    /// The unit whose card is turned up; none while the card shows its front.
    [[nodiscard]] std::optional<int> shownUnit() const;
    /// The chosen unit, kept as the page's tag (also after the card turned back).
    [[nodiscard]] std::optional<int> selection() const;

    /// A tap on an icon chooses its unit.
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    /// The card's buttons and its back arrow.
    void onActionEvent(const velbric::ui::ActionEvent& event) override;

protected:
    void onDispose() override;

private:
    void place(velbric::core::Node& node, velbric::core::Node& measured, float pixelX, float pixelY,
               float extraY) const;
    void buildGrid();
    void choose(int unit);
    /// The unit card's size line for `unit`; empty while its size is not known.
    [[nodiscard]] std::string sizeLine(int unit) const;
    /// The index has answered: the sizes are known, on the card shown too.
    void sizesPublished();
    /// The text box of a unit's name on its card.
    [[nodiscard]] TextSlots::Box nameBox() const;
    void back();
    void readyToDownloadUnit(int unit);
    void play(int unit);
    void askCancel(int unit);
    void checkFormerApps();
    void killCardTweens();

    base::Ref<Page> _screen;
    base::Weak<Menu> _menu;
    Texts _texts;
    std::vector<AppData> _appsData;
    base::Ref<DownloadManager> _downloadManager;
    base::Ref<CardFlip> _flip;
    base::Ref<velbric::extensions::packagemanager::PackageManager> _packages;
    std::vector<base::Weak<Icon>> _icons;
    base::Ref<render::TextField> _title;
    base::Ref<render::TextField> _name;
    base::Ref<render::TextField> _size;
    base::Ref<render::TextField> _description;
    base::Weak<UnitInstaller> _installer;
    platform::Signal<>::Id _indexListener = 0;
    bool _onUnit = false;
    unsigned _screenWidth;
    unsigned _screenHeight;
    float _scale;
};

}  // namespace kidora::menu
