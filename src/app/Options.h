#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace app {

/// What the program is told on its command line or through `KIDORA_*` variables.
struct Options {
    int width = 1024;
    int height = 768;
    bool fullscreen = false;
    /// Private storage; empty: `$XDG_DATA_HOME/kidora`.
    std::string storage;
    /// Where unit archives come from (`<server>/data/unit<N>.zip`); empty: the archives built or
    /// installed beside the program.
    std::string contentServer;
    /// The partner web link of the unit menus; empty: the menus' own.
    std::string partnerUrl;
};

/// "WxH" with both sides from 1 to 16384 pixels.
[[nodiscard]] std::optional<std::pair<int, int>> parseSize(std::string_view text);

/// The command-line check of a size: empty when `text` is one, else what is wrong.
[[nodiscard]] std::string sizeProblem(const std::string& text);

/// The `file://` address of the folder that holds `data/unit<N>.zip` beside the program.
[[nodiscard]] std::string defaultContentServer();

/// Reads the options; on `--help` or a bad option it prints what is due and gives the exit
/// status in `exitStatus`, returning none.
[[nodiscard]] std::optional<Options> parseOptions(int argc, const char* const* argv, int& exitStatus);

}  // namespace app
