#include "platform/headless/SimulatedMedia.h"

#include <string>
#include <vector>

#include "platform/headless/SimulatedCameras.h"
#include "platform/headless/SimulatedMicrophone.h"
#include "platform/headless/SimulatedSound.h"

namespace platform::headless {
namespace {

/// Android's full-screen extension as a phone of the simulated screen size would answer it.
class SimulatedFullscreen : public ExtensionContext {
public:
    SimulatedFullscreen(int width, int height) : _width(width), _height(height) {}
    nlohmann::json call(std::string_view name, const ExtensionCall& call) override
    {
        if (name == "init" || name == "setUIVisibility" || name == "setStatusBarColor" || name == "setBrightness") {
            if (name == "setUIVisibility") {
                _flags = call.arguments.at(0).get<int>();
            }
            return nullptr;
        }
        if (name == "getScreenWidth") {
            return _width;
        }
        if (name == "getScreenHeight") {
            return _height;
        }
        if (name == "getDisplayMetrics") {
            return {{"density", 2.0},          {"densityDpi", 320}, {"widthPixels", _width},
                    {"heightPixels", _height}, {"xdpi", 320.0},     {"ydpi", 320.0}};
        }
        if (name == "getSystemVersion") {
            return 23;
        }
        if (name == "getSupportedUIFlags") {
            return {0, 1, 2, 4, 256, 512, 1024, 2048, 4096};
        }
        if (name == "isStatusBarColorSupported" || name == "isImmersiveFullScreenSupported") {
            return true;
        }
        throw base::Error("Fullscreen.call()", "Unknown call", name);
    }
    [[nodiscard]] int flags() const { return _flags; }

private:
    int _width;
    int _height;
    int _flags = 0;
};

/// Android's package extension on a phone with no other applications: replies come at the next pump.
class SimulatedPackages : public ExtensionContext {
public:
    nlohmann::json call(std::string_view name, const ExtensionCall& /*call*/) override
    {
        if (name == "GetSystemApps") {
            _replies.emplace_back("GET_SYSTEM_APPS", "[]");
        } else if (name == "GetUserApps") {
            _replies.emplace_back("GET_USER_APPS", "[]");
        } else if (name == "GetParamApp") {
            _replies.emplace_back("GET_PARAM_APP", "");
        } else if (name == "RunApp") {
            _replies.emplace_back("ERROR_RUN_APP", "not installed");
        } else {
            throw base::Error("PackageManager.call()", "Unknown call", name);
        }
        return nullptr;
    }
    void pump() override
    {
        const auto replies = std::exchange(_replies, {});
        for (const auto& [code, level] : replies) {
            status(code, level);
        }
    }

private:
    std::vector<std::pair<std::string, std::string>> _replies;
};

}  // namespace

std::unique_ptr<Media> makeMedia(const Clock& clock, const MediaOptions& options)
{
    Media::Parts parts;
    parts.sound = std::make_unique<SimulatedSound>(clock);
    parts.microphone = std::make_unique<SimulatedMicrophone>(clock, options.microphone);
    parts.cameras = std::make_unique<SimulatedCameras>(clock, options.camera);
    parts.threadedVideo = false;
    auto media = std::make_unique<Media>(clock, std::move(parts));
    if (options.profile == Profile::Android) {
        const int w = options.screenWidth;
        const int h = options.screenHeight;
        media->extensions().provide("com.velbric.ane.fullscreen",
                                    [w, h] { return base::make<SimulatedFullscreen>(w, h); });
        media->extensions().provide("com.velbric.ane.packagemanager", [] { return base::make<SimulatedPackages>(); });
    }
    return media;
}

}  // namespace platform::headless
