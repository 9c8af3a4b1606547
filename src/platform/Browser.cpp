/*
 * Refuses, or journals and passes on, a link for one browser slot shared by the whole program.
 */
#include "platform/Browser.h"

#include "base/Error.h"
#include "platform/Journal.h"

namespace platform {

namespace {

std::unique_ptr<Browser>& installed()
{
    static std::unique_ptr<Browser> browser;
    return browser;
}

}  // namespace

void openInBrowser(std::string_view url)
{
    // The match is case-sensitive, and a refused address is never journalled.
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        throw base::ArgumentError("Browser.open()", "Not a web address", url);
    }
    journal::note("link", url);
    if (installed()) {
        installed()->open(std::string(url));
    }
}

void setBrowser(std::unique_ptr<Browser> browser)
{
    installed() = std::move(browser);
}

}  // namespace platform
