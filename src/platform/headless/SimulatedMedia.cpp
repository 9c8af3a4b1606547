/*
 * Builds the media of the simulated device: sound, microphone and camera share one clock, and the
 * Android profile also gets three extensions. The full-screen extension answers within the call.
 * The other two queue work in `call` and report it as statuses from `pump`, so the application
 * meets the delayed replies it would get on a phone; only the permission status query is answered
 * at once. A name that an extension does not know throws.
 */
#include "platform/headless/SimulatedMedia.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/Error.h"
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
        // Setters are accepted and answer null; only the visibility flags are kept, for `flags()`.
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
            // The values agree with each other: density 2 is 320 dpi over Android's baseline of
            // 160, so a screen 1024 pixels wide is 512 density-independent pixels.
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

/// Android's package extension on a phone with the given other applications: replies come at the
/// next pump.
class SimulatedPackages : public ExtensionContext {
public:
    explicit SimulatedPackages(std::vector<std::string> apps) : _apps(std::move(apps)) {}
    nlohmann::json call(std::string_view name, const ExtensionCall& /*call*/) override
    {
        if (name == "GetSystemApps") {
            _replies.emplace_back("GET_SYSTEM_APPS", "[]");
        } else if (name == "GetUserApps") {
            // Made an array explicitly, so that a phone without other applications answers "[]"; a
            // default JSON value would be written as "null".
            nlohmann::json list = nlohmann::json::array();
            for (const std::string& app : _apps) {
                // The package name also stands in for the display name.
                list.push_back({{"packageName", app}, {"name", app}});
            }
            _replies.emplace_back("GET_USER_APPS", list.dump());
        } else if (name == "GetParamApp") {
            _replies.emplace_back("GET_PARAM_APP", "");
        } else if (name == "RunApp") {
            // A launch is refused through a status, like the other replies, and not by an
            // exception.
            _replies.emplace_back("ERROR_RUN_APP", "not installed");
        } else {
            throw base::Error("PackageManager.call()", "Unknown call", name);
        }
        return nullptr;
    }
    void pump() override
    {
        // The queue is emptied before any status goes out, so a call made while one is handled
        // queues its reply for the next pump and leaves the list being walked alone.
        const auto replies = std::exchange(_replies, {});
        for (const auto& [code, level] : replies) {
            status(code, level);
        }
    }

private:
    std::vector<std::string> _apps;
    std::vector<std::pair<std::string, std::string>> _replies;
};

/// Android's runtime permissions: each is "not_determined" until the application asks for it;
/// the user's answer to the system's dialogs comes at the next pump as a "PERMISSIONS" status
/// with the list's new status. A refused permission asks for an explanation before the next try.
class SimulatedPermissions : public ExtensionContext {
public:
    explicit SimulatedPermissions(bool grant) : _grant(grant) {}
    nlohmann::json call(std::string_view name, const ExtensionCall& call) override
    {
        std::vector<std::string> asked;
        // Arguments are converted before the name is looked at, so one that is not a string throws
        // for either call.
        for (const nlohmann::json& p : call.arguments) {
            asked.push_back(p.get<std::string>());
        }
        if (name == "status") {
            return statusOf(asked);
        }
        if (name == "request") {
            // Each request stays a list of its own, because `pump` sends one status per request
            // and not one per permission.
            _requests.push_back(std::move(asked));
            return nullptr;
        }
        throw base::Error("Permissions.call()", "Unknown call", name);
    }
    void pump() override
    {
        for (const auto& asked : std::exchange(_requests, {})) {
            for (const std::string& p : asked) {
                // The stored answer differs from the one sent: after a refusal the event says
                // "denied", while a later `status` call says "should_explain".
                _answers[p] = _grant ? "authorised" : "should_explain";
            }
            status("PERMISSIONS", _grant ? "authorised" : "denied");
        }
    }

private:
    // Folds several permissions into one answer: "authorised" only if each one is, otherwise the
    // status of the last one that is not. With the first granted and the second never asked for,
    // the result is "not_determined". An empty list counts as authorised.
    [[nodiscard]] std::string statusOf(const std::vector<std::string>& asked) const
    {
        std::string all = "authorised";
        for (const std::string& p : asked) {
            const auto it = _answers.find(p);
            const std::string one = it == _answers.end() ? "not_determined" : it->second;
            if (one != "authorised") {
                all = one;
            }
        }
        return all;
    }

    bool _grant;
    std::map<std::string, std::string> _answers;
    std::vector<std::vector<std::string>> _requests;
};

}  // namespace

std::unique_ptr<Media> makeMedia(const Clock& clock, const MediaOptions& options)
{
    // The parts keep using `clock`, so it has to outlive the media returned here.
    Media::Parts parts;
    parts.sound = std::make_unique<SimulatedSound>(clock);
    parts.microphone = std::make_unique<SimulatedMicrophone>(clock, options.microphone);
    parts.cameras = std::make_unique<SimulatedCameras>(clock, options.camera);
    parts.threadedVideo = false;
    auto media = std::make_unique<Media>(clock, std::move(parts));
    if (options.profile == Profile::Android) {
        const int w = options.screenWidth;
        const int h = options.screenHeight;
        // The factories capture copies, since `options` is only borrowed for this call and a
        // factory may run after it has returned.
        media->extensions().provide("com.velbric.ane.fullscreen",
                                    [w, h] { return base::make<SimulatedFullscreen>(w, h); });
        media->extensions().provide("com.velbric.ane.packagemanager",
                                    [apps = options.installedApps] { return base::make<SimulatedPackages>(apps); });
        media->extensions().provide("com.velbric.ane.permissions", [grant = options.grantPermissions] {
            return base::make<SimulatedPermissions>(grant);
        });
    }
    return media;
}

}  // namespace platform::headless
