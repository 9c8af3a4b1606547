#pragma once

#include <string>

#include "base/Ref.h"
#include "platform/Extensions.h"

namespace velbric::tools {

/// Shows a PDF file on Android through the device's PDF-reader extension, in a view that covers
/// the screen below a band of 150 pixels at the top, where the caller keeps its back button.
/// Where the device has no PDF reader it shows an "Error" alert instead. The unit menus use it
/// for their guides on Android; elsewhere they show guides in the window. Owned by its menu.
class PDFAndroid : public base::Object {
public:
    static constexpr const char* kExtensionId = "pdf-reader";
    static constexpr int kTopBand = 150;
    static constexpr int kNotAvailableAlert = 11000;

    /// Opens `file` in a new view, `width` x `height` being the screen in pixels.
    void readPDF(const std::string& file, double width, double height);
    /// Closes the view, if one is open.
    void ClosePDf();  // NOLINT(readability-identifier-naming): the extension's published name
    [[nodiscard]] bool open() const noexcept { return static_cast<bool>(_view); }

private:
    void onStatus(std::string_view code, std::string_view level);

    base::Ref<platform::ExtensionContext> _view;
    double _width = 0;
    double _height = 0;
};

}  // namespace velbric::tools
