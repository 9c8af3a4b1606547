#pragma once

#include <string>

namespace kidora::menu {

/// The launcher's user-facing texts, in the device's language: Spanish where the device's
/// language code is "es", English otherwise (the application's own language setting does not
/// change them). Made where a text is needed, with no arguments; this is where the launcher's
/// table of texts grows. Texts that carry markup use the text fields' small HTML (`<br/>`, `<b>`,
/// `<font size='N'>`, `<font color='#rrggbb'>`); none holds a placeholder.
// The texts are named after their ids in the launcher's table of texts.
// NOLINTBEGIN(readability-identifier-naming)
class Texts {
public:
    Texts();

    /// The message of the camera's "Warning!" alert when no front camera is found.
    [[nodiscard]] std::string no_frontal_camera() const;
    /// The message of the PDF reader's "Error" alert when the device has no PDF reader.
    [[nodiscard]] std::string not_available() const;
    /// The message of the "ERROR" alert when a unit's download or installation fails; two
    /// sentences on two lines.
    [[nodiscard]] std::string download_error() const;

    // The permission panel of the catalogue, first request and after a denial.
    [[nodiscard]] std::string permissions_info() const;
    [[nodiscard]] std::string permissions_notaskagain() const;
    // The card's heading and size line, each followed by a value of the caller's.
    [[nodiscard]] std::string unit() const;
    [[nodiscard]] std::string app_size() const;
    // The card's button labels.
    [[nodiscard]] std::string more_info() const;
    [[nodiscard]] std::string download() const;
    [[nodiscard]] std::string play() const;
    [[nodiscard]] std::string uninstall() const;
    [[nodiscard]] std::string cancel() const;
    // The download status line; `downloading` and `installing` end with a blank.
    [[nodiscard]] std::string downloading() const;
    [[nodiscard]] std::string download_complete() const;
    [[nodiscard]] std::string installing() const;
    [[nodiscard]] std::string installation_complete() const;
    /// The message of alert 334, which asks whether to cancel a unit's download.
    [[nodiscard]] std::string cancel_alert() const;
    /// The message of alert 1000, about former standalone apps still installed.
    [[nodiscard]] std::string warning_update_app() const;
    /// The message of the alert shown when an installed unit's files cannot be read.
    [[nodiscard]] std::string open_error() const;
    /// The message of the alert shown when a unit cannot be installed for want of storage space
    /// (or of storage that takes writes).
    [[nodiscard]] std::string storage_error() const;
    /// The message of the alert shown when the child's work cannot be saved.
    [[nodiscard]] std::string save_error() const;
    // The parental gate.
    [[nodiscard]] std::string ask_title() const;
    [[nodiscard]] std::string parental_permission() const;
    [[nodiscard]] std::string uninstall_parental_permission() const;
    // The skills page's headings and title.
    [[nodiscard]] std::string cognitive() const;
    [[nodiscard]] std::string transversal() const;
    [[nodiscard]] std::string skills() const;
    /// The front of the unit card, while no unit is chosen.
    [[nodiscard]] std::string general_description() const;
    /// The description of unit `unit` (0 to 14) on the back of its card; a range error outside.
    [[nodiscard]] std::string app_description(int unit) const;
    // The information page: the introduction, and the English and maths units' titles.
    [[nodiscard]] std::string screen2_left_text() const;
    [[nodiscard]] std::string screen2_right_top_text() const;
    [[nodiscard]] std::string screen2_right_bottom_text() const;
    // The skills page's two lists.
    [[nodiscard]] std::string screen3_left_text() const;
    [[nodiscard]] std::string screen3_right_text() const;

    /// The texts are Spanish (the device's language is "es").
    [[nodiscard]] bool spanish() const noexcept { return _spanish; }

    /// Hands the texts that the engine shows to the engine, which cannot see the launcher.
    static void handToEngine();

private:
    [[nodiscard]] const char* pick(const char* english, const char* spanish) const
    {
        return _spanish ? spanish : english;
    }
    bool _spanish;
};
// NOLINTEND(readability-identifier-naming)

}  // namespace kidora::menu
