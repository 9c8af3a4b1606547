/*
 * Turns the command line and the environment into one set of options. The size text goes through
 * the same parser twice, first as a check while the arguments are read and then for its numbers,
 * so both agree on what is valid. The content server's default is worked out only after a
 * successful parse.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>

#include "platform/FileStorage.h"

namespace app {
namespace {

constexpr int kMaxSide = 16384;

std::optional<int> side(std::string_view text)
{
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so the end test refuses "800px";
    // empty text fails by its error code.
    if (ec != std::errc() || ptr != end || value < 1 || value > kMaxSide) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<std::pair<int, int>> parseSize(std::string_view text)
{
    // The first x divides: "800x600x2" leaves "600x2" as the height, which side() refuses.
    const auto x = text.find('x');
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    const auto w = side(text.substr(0, x));
    const auto h = side(text.substr(x + 1));
    if (!w || !h) {
        return std::nullopt;
    }
    return std::pair{*w, *h};
}

std::string sizeProblem(const std::string& text)
{
    return parseSize(text) ? std::string() : "expected WxH, e.g. 1280x800";
}

std::string defaultContentServer()
{
    return "file://" + platform::FileStorage::defaultApplicationFolder();
}

std::optional<Options> parseOptions(int argc, const char* const* argv, int& exitStatus)
{
    Options options;
    std::string size;
    CLI::App cli{"Kidora: a touch-screen learning application for young children."};
    cli.add_option("--size", size, "Window size in pixels, WxH (default 1024x768)")
        ->envname("KIDORA_SIZE")
        ->check(sizeProblem);
    cli.add_flag("--fullscreen", options.fullscreen, "Fill the screen")->envname("KIDORA_FULLSCREEN");
    cli.add_option("--storage", options.storage, "Private storage folder (default $XDG_DATA_HOME/kidora)")
        ->envname("KIDORA_STORAGE");
    cli.add_option("--content-server", options.contentServer,
                   "Address that serves data/unit<N>.zip (default: the archives beside the program)")
        ->envname("KIDORA_CONTENT_SERVER");
    cli.add_option("--partner-url", options.partnerUrl, "The partner web link of the unit menus")
        ->envname("KIDORA_PARTNER_URL");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A request for help arrives here as an exception too, with status 0, so a caller must go
        // by the empty result and not by the status.
        exitStatus = cli.exit(e);
        return std::nullopt;
    }
    if (!size.empty()) {
        // A size that is not empty has passed sizeProblem during the parse, so parseSize gives a
        // value here.
        std::tie(options.width, options.height) = *parseSize(size);
    }
    if (options.contentServer.empty()) {
        options.contentServer = defaultContentServer();
    }
    exitStatus = 0;
    return options;
}

}  // namespace app
