/*
 * Shows a document over the menu from a temporary copy. open() clears what was there before, makes
 * the overlay visible, copies the file and hands the copy to the Android reader or to a node
 * inside the overlay. close() and disposal both go through removeDocument(), which drops the node,
 * closes the reader and deletes the copy; a non-empty _copy is the sign that there is a folder to
 * delete.
 */
#include "units/shared/menu/DocumentViewer.h"

#include <filesystem>
#include <system_error>

#include "base/Error.h"
#include "base/Log.h"
#include "platform/Device.h"
#include "velbric/core/Capabilities.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/ui/Button.h"

namespace units::shared::menu {

namespace fs = std::filesystem;

namespace {

constexpr float kStageWidth = 1024;
constexpr float kStageHeight = 768;

/// A new folder of its own under the device's temporary folder.
fs::path newTemporaryFolder()
{
    const fs::path root = platform::device().storage().temporaryFolder();
    fs::create_directories(root);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const auto draw = static_cast<unsigned long long>(platform::device().random().uniform() * 1e12);
        fs::path folder = root / ("document-" + std::to_string(draw));
        // create_directory() returns false for a name already taken, so an existing folder is not
        // shared; another number is drawn instead, up to a thousand times.
        if (fs::create_directory(folder)) {
            return folder;
        }
    }
    throw base::Error("DocumentViewer.open()", "No temporary folder", root.string());
}

}  // namespace

DocumentViewer::DocumentViewer(base::Ref<velbric::core::Node> backControl)
{
    _overlay = base::make<velbric::core::NodeGroup>();
    // The panel covers the whole design stage, whatever the screen, and takes the menu's touches.
    _overlay->addNode(velbric::ui::Button::createPlainButton(static_cast<std::int32_t>(kStageWidth),
                                                             static_cast<std::int32_t>(kStageHeight), 0xFFFFFF));
    _overlay->addNode(std::move(backControl));
    _overlay->setVisible(false);
}

bool DocumentViewer::shown() const
{
    return _overlay && _overlay->visible();
}

void DocumentViewer::open(const std::string& file)
{
    removeDocument();
    // A fade from an earlier close may still be running, and its finish script would hide the
    // overlay that is opening now.
    if (_overlay->hasAnimator()) {
        _overlay->animator().reset();
    }
    _overlay->setAlpha(1);
    _overlay->setVisible(true);
    const fs::path folder = newTemporaryFolder();
    // Set before the copying starts, so that after a failed copy removeDocument() still knows
    // which folder to delete.
    _copy = (folder / kCopyName).string();
    fs::copy_file(file, _copy, fs::copy_options::overwrite_existing);
    if (velbric::core::Capabilities::aNDROID()) {
        if (!_android) {
            _android = base::make<velbric::tools::PDFAndroid>();
        }
        _android->readPDF(_copy, kStageWidth, kStageHeight);
        return;
    }
    _document = base::make<velbric::ui::DocumentNode>();
    _document->setY(kTopBand);
    // The document gets what the top band leaves: 768 - 75 = 693 units of height, starting at y
    // 75.
    _document->open(_copy, kStageWidth, kStageHeight - kTopBand);
    _overlay->addNodeAt(_document, 1);  // above the panel, below the back control
}

void DocumentViewer::removeDocument()
{
    if (_document) {
        _document->removeFromParent(true);
        _document = nullptr;
    }
    if (_android) {
        _android->ClosePDf();
    }
    if (!_copy.empty()) {
        std::error_code ignored;
        // The folder was made for this one copy, so all of it goes. With the error code a failed
        // deletion does not throw, and the path is forgotten either way.
        fs::remove_all(fs::path(_copy).parent_path(), ignored);
        _copy.clear();
    }
}

void DocumentViewer::close(bool fade)
{
    removeDocument();
    if (!fade) {
        _overlay->setVisible(false);
        return;
    }
    // Still covering the menu for 0.6 s: half a second, then a tenth to transparent.
    auto& animator = _overlay->animator();
    animator.reset();
    animator.alpha().addKeyframe(0, 1, velbric::animator::Keyframe::CONSTANT);
    animator.alpha().addKeyframe(0.5, 1, velbric::animator::Keyframe::CONSTANT);
    animator.alpha().addKeyframe(0.6, 0, velbric::animator::Keyframe::LINEAR);
    animator.addFinishScript(this, [this] {
        _overlay->setVisible(false);
        _overlay->setAlpha(1);
    });
    animator.play();
}

void DocumentViewer::onDispose()
{
    // Must come before the reader is dropped, because it still has to close it.
    removeDocument();
    _android = nullptr;
    base::Object::onDispose();
}

}  // namespace units::shared::menu
