#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

/// The device's web browser, which the unit menus' partner link opens (behind their parental
/// gate). The real device installs one that hands the address to the desktop; the simulated
/// device has none, and every opening is still noted in the journal as a "link".
class Browser {
public:
    virtual ~Browser() = default;
    /// Opens `url` without waiting for the browser.
    virtual void open(const std::string& url) = 0;
};

/// Notes the link and opens it in the installed browser, if any. Only http and https addresses
/// are handed on; anything else is refused with an error.
void openInBrowser(std::string_view url);
/// Installs the device's browser (none: links are only noted).
void setBrowser(std::unique_ptr<Browser> browser);

}  // namespace platform
