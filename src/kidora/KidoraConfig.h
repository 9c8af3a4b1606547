#pragma once

#include <string>

namespace kidora {

/// The application's persistent settings: the locale of the scene texts and voices ("en" or
/// "es") and whether music plays. Kept in `kidora.config` in private storage: a big-endian 2-byte
/// length, the locale's UTF-8 bytes, then one flag byte (non-zero: audio on). The application
/// object makes the one instance, loads it at start-up and saves it whenever a switch changes it.
class KidoraConfig {
public:
    static constexpr const char* kFileName = "kidora.config";

    /// The file in the device's private storage; no file access yet.
    KidoraConfig();
    /// The file in `folder`.
    explicit KidoraConfig(const std::string& folder);

    /// Reads the file when it exists. Settings that cannot be read (too short, unreadable, or not
    /// a regular file at all, such as a pipe or a folder in its place) are a warning and the
    /// defaults, keeping the locale when only the flag was missing, and the file is deleted; a
    /// locale other than "en" and "es" becomes "en". Nothing in the storage can hold the start.
    void load();
    /// Writes the two fields to a temporary file beside the settings, syncs it and renames it over
    /// them, so the old file stays whole until the new one is safe. Nothing is reported.
    void save();

    [[nodiscard]] const std::string& locale() const { return _locale; }
    void setLocale(std::string locale) { _locale = std::move(locale); }
    [[nodiscard]] bool audio() const { return _audio; }
    void setAudio(bool audio) { _audio = audio; }
    [[nodiscard]] const std::string& path() const { return _path; }

private:
    std::string _path;
    std::string _locale = "en";
    bool _audio = true;
};

}  // namespace kidora
