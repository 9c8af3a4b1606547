#pragma once

#include <string>

#include "base/Object.h"
#include "base/Ref.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/tools/PDFAndroid.h"
#include "velbric/ui/DocumentNode.h"

namespace units::shared::menu {

/// The menu's document overlay: a white panel over the whole design stage with the kit's back
/// control, and the document on it. Each opening copies the document into a new temporary folder
/// as "kidora.pdf" and shows the copy (in the window, or in the PDF reader on Android); closing
/// takes the document away and deletes the copy with its folder. The menu owns it and adds its
/// `overlay` to the scene.
class DocumentViewer : public base::Object {
public:
    /// The band at the top of the stage that the document leaves free, design units.
    static constexpr float kTopBand = 75;
    static constexpr const char* kCopyName = "kidora.pdf";

    explicit DocumentViewer(base::Ref<velbric::core::Node> backControl);

    [[nodiscard]] const base::Ref<velbric::core::NodeGroup>& overlay() const noexcept { return _overlay; }
    /// Whether the overlay shows (also while it fades out after a close).
    [[nodiscard]] bool shown() const;
    /// The copy now shown, empty when none.
    [[nodiscard]] const std::string& copy() const noexcept { return _copy; }
    [[nodiscard]] velbric::ui::DocumentNode* document() const noexcept { return _document.get(); }

    /// Shows the overlay and the document `file` (a path in private storage); throws when the
    /// file cannot be copied or opened, after which the caller closes.
    void open(const std::string& file);
    /// Removes the document and deletes its copy; the overlay is hidden at once, or after a
    /// short fade when `fade`. Harmless when nothing is open.
    void close(bool fade);

protected:
    void onDispose() override;

private:
    void removeDocument();

    base::Ref<velbric::core::NodeGroup> _overlay;
    base::Ref<velbric::ui::DocumentNode> _document;
    base::Ref<velbric::tools::PDFAndroid> _android;
    std::string _copy;
};

}  // namespace units::shared::menu
