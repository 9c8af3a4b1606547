/*
 * Runs the question, cancel and confirm steps of erasing a folder of saved work, as tags arriving
 * at press(). Between them it keeps only the popup's visibility; after a successful erase the menu
 * takes no touches until a delay in the menu's own queue hides the popup.
 */
#include "units/shared/menu/JournalErase.h"

#include <filesystem>
#include <system_error>

#include "base/Log.h"
#include "kidora/WorkSaver.h"
#include "platform/Device.h"
#include "units/shared/menu/Menu.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/Node.h"

namespace units::shared::menu {

namespace fs = std::filesystem;

void JournalErase::setPopup(base::Ref<velbric::core::Node> popup)
{
    _popup = std::move(popup);
    if (_popup) {
        _popup->setVisible(false);
    }
}

void JournalErase::press(std::string_view tag)
{
    const MenuContent& content = _menu.content();
    // An empty folder name has to stop here: joined to the path below, it would make the whole
    // storage folder the target of remove_all().
    if (!_popup || _menu.row().journalFolder.empty()) {
        return;
    }
    if (tag == "journal_trash") {
        _popup->setVisible(true);
        if (content.eraseQuestion) {
            content.eraseQuestion->play();
        }
        return;
    }
    if (content.eraseQuestion) {
        content.eraseQuestion->stop();
    }
    if (tag == "journal_cancel") {
        _popup->setVisible(false);
        return;
    }
    // Every tag other than trash and cancel reaches the erase, so callers must pass only the three
    // journal tags.
    const fs::path folder =
        fs::path(platform::device().storage().storageFolder()) / std::string(_menu.row().journalFolder);
    kidora::WorkSaver::forgetWork(folder.string(), true);  // What waits for storage goes too.
    std::error_code error;
    fs::remove_all(folder, error);
    // Judged by whether the folder is gone, so one that never existed counts as erased.
    if (fs::exists(folder)) {
        // Nothing is confirmed that did not happen: the pages are still there.
        base::log::warning("The journal could not be erased: " + folder.string());
        _popup->setVisible(false);
        return;
    }
    _menu.setTouchable(false);
    double seconds = 0;
    if (content.eraseConfirmation) {
        content.eraseConfirmation->play();
        seconds = content.eraseConfirmation->duration();
    }
    _menu.delays().after(seconds, [this] {
        _popup->setVisible(false);
        _menu.setTouchable(true);
    });
}

}  // namespace units::shared::menu
