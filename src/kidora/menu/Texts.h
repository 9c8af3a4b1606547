#pragma once

#include <string>

namespace kidora::menu {

/// The launcher's user-facing texts, in the device's language: Spanish where the device's
/// language code is "es", English otherwise (the application's own language setting does not
/// change them). Made where a text is needed, with no arguments; this is where the launcher's
/// table of texts grows.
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

    /// Hands the texts that the engine shows to the engine, which cannot see the launcher.
    static void handToEngine();

private:
    [[nodiscard]] const char* pick(const char* english, const char* spanish) const
    {
        return _spanish ? spanish : english;
    }
    bool _spanish;
};

}  // namespace kidora::menu
