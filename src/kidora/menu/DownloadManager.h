#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/Object.h"
#include "kidora/menu/UnitInstaller.h"
#include "platform/Signal.h"
#include "render/TextField.h"

namespace render {
class Canvas;
}

namespace kidora::menu {

class Screen1;

/// The first page's side of the units' downloads: starts, cancels and removes units through the
/// run's installer, and shows what each unit's job is doing on its icon (the loading bar, the
/// installed mark) and, for the unit on the card, on the card (the progress bar with its stripes,
/// the status line, the buttons that fit the unit's state). The jobs belong to the installer and
/// outlive the page; a new page shows them as it finds them. Owned by the first page.
class DownloadManager : public base::Object {
public:
    static constexpr std::size_t kUnits = UnitInstaller::kUnits;

    explicit DownloadManager(Screen1& parent);

    /// Starts the download of `unit`.
    void downloadData(int unit);
    /// Stops the download of `unit` while its transfer runs; later (the archive has arrived and
    /// is being unpacked) the install goes on and nothing is removed.
    void cancelDownload(int unit);
    /// Removes installed `unit`; true when its folder is gone.
    bool uninstallApp(int unit);

    /// Sets every icon's marks from the installer (while the page is built).
    void markIcons();
    /// The card has turned to `unit`: its controls fade in for the unit's state.
    void showCard(int unit);
    [[nodiscard]] UnitState state(int unit) const;
    /// The status line on the card, empty when none.
    [[nodiscard]] std::string statusLine() const;
    /// The size of a unit's archive in whole megabytes, rounded up; 0 while not known.
    [[nodiscard]] std::uint32_t size(int unit) const;
    /// Asks the content server again for what it publishes of the archives (the installer's
    /// index), so that each visit of the catalogue shows what the server says now.
    void loadSizes();

protected:
    void onDispose() override;

private:
    void changed(int unit);
    void icon(int unit, UnitState state, bool fade);
    void card(int unit, UnitState state, bool entering);
    void blockLayer();
    void setStatus(const std::string& html);
    void progress(int unit);
    void stripes(bool run);
    void clip();

    base::Weak<Screen1> _parent;
    base::Weak<UnitInstaller> _installer;
    platform::Signal<int>::Id _listener = 0;
    std::array<UnitState, kUnits> _seen{};
    std::array<std::uint64_t, kUnits> _bytes{};
    base::Ref<render::TextField> _status;
    base::Ref<render::Canvas> _mask;
    base::Ref<render::Canvas> _stripeMask;
    bool _stripes = false;
};

}  // namespace kidora::menu
