/*
 * Drives a PDF view through calls on a platform extension. `readPDF` creates the context and asks
 * it to build and show a view, and the later "loadComplete" status gives that view its place on
 * the screen. `ClosePDf` takes the handler off, destroys the view and drops the context, so
 * `_view` also serves as the open flag.
 */
#include "velbric/tools/PDFAndroid.h"

#include "platform/Media.h"
#include "velbric/core/Capabilities.h"
#include "velbric/extensions/fullscreen/HostAndroidUtils.h"
#include "velbric/extensions/fullscreen/data/HostAndroidUtilsUIFlags.h"
#include "velbric/tools/Alerts.h"
#include "velbric/tools/EngineTexts.h"

namespace velbric::tools {

void PDFAndroid::readPDF(const std::string& file, double width, double height)
{
    // Kept for `onStatus`, which needs the size after this call has returned.
    _width = width;
    _height = height;
    base::Ref<platform::ExtensionContext> reader =
        platform::hasMedia() ? platform::media().extensions().create(kExtensionId) : nullptr;
    if (!reader || reader->call("isSupported", {}) != true) {
        Alerts::show({kNotAvailableAlert, "Error", EngineTexts::notAvailable(), "OK"}, base::Task(nullptr, [] {
                         if (core::Capabilities::aNDROID() &&
                             extensions::fullscreen::HostAndroidUtils::isImmersiveFullScreenSupported()) {
                             extensions::fullscreen::HostAndroidUtils::setUIVisibility(
                                 extensions::fullscreen::data::HostAndroidUtilsUIFlags::IMMERSIVE);
                         }
                     }));
        return;
    }
    // A second view while one is open forgets the first.
    _view = reader;
    _view->setOnStatus(platform::ExtensionContext::StatusHandler(
        this, [this](std::string_view code, std::string_view level) { onStatus(code, level); }));
    (void)_view->call("createView", {.arguments = {file, false, true, 1}});
    (void)_view->call("show", {.arguments = {true}});
}

void PDFAndroid::onStatus(std::string_view code, std::string_view /*level*/)
{
    // Other codes are ignored. On a screen of 1080 x 1920 the view starts at y 150 and is 1770
    // high.
    if (code == "loadComplete" && _view) {
        (void)_view->call("setViewport", {.arguments = {0, kTopBand, _width, _height - kTopBand}});
    }
}

void PDFAndroid::ClosePDf()
{
    if (_view) {
        // The handler captures `this`, so it goes first and a status raised by "destroy" no longer
        // arrives here.
        _view->setOnStatus({});
        (void)_view->call("destroy", {});
        _view = nullptr;
    }
}

}  // namespace velbric::tools
