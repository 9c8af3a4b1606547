#include "velbric/core/GameLauncher.h"

#include <utility>

#include "base/Error.h"
#include "base/Log.h"
#include "platform/GlProfiles.h"
#include "render/Texture.h"
#include "velbric/core/Capabilities.h"
#include "velbric/extensions/fullscreen/HostAndroidUtils.h"

namespace velbric::core {
namespace {

std::vector<std::string> allProfiles()
{
    std::vector<std::string> names;
    names.reserve(std::size(platform::kGlProfiles));
    for (const auto& profile : platform::kGlProfiles) {
        names.emplace_back(profile.name);
    }
    return names;
}

using velbric::extensions::fullscreen::HostAndroidUtils;

/// On Android: the screen as the full-screen extension measures it. Without the extension (it
/// answers 0) the runtime stage's figures stand.
std::optional<Viewport::AndroidScreen> androidScreen(const platform::Device& device)
{
    if (device.manufacturer().find("Android") == std::string::npos) {
        return std::nullopt;
    }
    const int width = HostAndroidUtils::screenWidth();
    const int height = HostAndroidUtils::screenHeight();
    if (width <= 0) {
        return std::nullopt;
    }
    const bool immersive = HostAndroidUtils::isImmersiveFullScreenSupported() && height > 0;
    return Viewport::AndroidScreen{.width = width, .height = height, .immersive = immersive};
}

/// Start-up's first steps on the screen: Android's system bars hidden where it can, then the
/// viewport from the runtime stage's full screen, or the extension's figures on Android.
Viewport measureScreen(platform::Device& device, int originalWidth, int originalHeight)
{
    HostAndroidUtils::hideSystemBars(device.manufacturer());
    return {originalWidth, originalHeight, device.display().width(), device.display().height(), androidScreen(device)};
}

std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const auto& name : names) {
        text.append(text.empty() ? "" : ", ").append(name);
    }
    return text;
}

}  // namespace

GameLauncher::GameLauncher(platform::Runtime& runtime, int originalWidth, int originalHeight,
                           std::optional<SplashPicture> splash, GameClass game, std::vector<std::string> locales)
    : _runtime(runtime),
      _originalWidth(originalWidth),
      _originalHeight(originalHeight),
      _splashPicture(std::move(splash)),
      _gameClass(std::move(game)),
      _locales(std::move(locales)),
      // The runtime stage's full screen. Android's full-screen extension would measure it
      // there; without its bridge the given figures stand.
      _viewport(measureScreen(runtime.device(), originalWidth, originalHeight))
{
    requestContext3D(std::string("auto"));
}

GameLauncher::~GameLauncher() = default;

void GameLauncher::onDispose()
{
    if (base::Ref<base::Object> game = std::move(_game)) {
        game->dispose();
    }
    _splashTexture = nullptr;
    _painter = nullptr;
    // The device facts were this run's: a later run in the same process starts without them.
    Capabilities::reset();
    base::Object::onDispose();
}

void GameLauncher::requestContext3D(const ProfileRequest& profile)
{
    if (const auto* name = std::get_if<std::string>(&profile)) {
        _profiles = *name == "auto" ? allProfiles() : std::vector<std::string>{*name};
    } else {
        _profiles = std::get<std::vector<std::string>>(profile);
    }
    if (_profiles.empty()) {
        throw base::ArgumentError("GameLauncher.requestContext3D()", "Profile must be of type 'String' or 'Array'",
                                  "an empty list");
    }
    _state = State::Probing;
    _tried.clear();
    _softwareFallback.clear();
    tryNextProfile();
}

void GameLauncher::tryNextProfile()
{
    _profile = _profiles.front();
    _profiles.erase(_profiles.begin());
    _tried.push_back(_profile);
    platform::ContextInfo info;
    try {
        info = _runtime.device().display().requestContext(_profile);
    } catch (const std::exception& e) {
        // The request failed at once: the next profile, or the end of the probe.
        info = {.error = e.what()};
    }
    onContext(info);
}

void GameLauncher::onContext(const platform::ContextInfo& info)
{
    if (info.created) {
        const bool software = info.driverInfo.find("Software") != std::string::npos;
        if (!software || _profiles.empty()) {
            endProbe();
            return;
        }
        if (info.softwareOnly && _profiles.size() > 1) {
            // Every profile between would run in software too: go straight to the last one,
            // where the probe ends, rather than open a context for each.
            _profiles.erase(_profiles.begin(), _profiles.end() - 1);
        }
        if (_softwareFallback.empty()) {
            _softwareFallback = _profile;
        }
        _lastError = _profile + " runs in software";
    } else {
        _lastError = _profile + ": " + info.error;
    }
    if (!_profiles.empty()) {
        _runtime.device().timers().after(kRetryDelay, {this, [this] { tryNextProfile(); }});
        return;
    }
    // The last profile gave nothing. A software context passed over earlier is better than
    // none; with no context at all, start-up cannot go on.
    if (!_softwareFallback.empty()) {
        _profile = _softwareFallback;
        const auto again = _runtime.device().display().requestContext(_profile);
        if (again.created) {
            endProbe();
            return;
        }
        _lastError = _profile + ": " + again.error;
    }
    fail("No GPU context - tried " + joined(_tried) + "; " + _lastError);
}

void GameLauncher::duringWait(std::function<void()> work)
{
    if (_state == State::Probing) {
        _duringWait.push_back(std::move(work));
    } else {
        work();
    }
}

void GameLauncher::endProbe()
{
    _state = State::WaitingProxy;
    _runtime.device().timers().after(kProxyDelay, {this, [this] { initProxy(); }});
    for (auto& work : std::exchange(_duringWait, {})) {
        work();
    }
    prepareDrawing();
}

void GameLauncher::prepareDrawing()
{
    // The painter's programs and the driver's code for its first draws are made now, not in the
    // first frame after the wait. Another painter of this context (a run before this one in the
    // same process) is left as it is.
    if (!_runtime.proxy().ready() || render::Painter::current() != nullptr) {
        return;
    }
    base::log::guarded("GameLauncher.prepareDrawing", [&] {
        _painter = std::make_unique<render::Painter>();
        _painter->warmUp(_viewport.width(), _viewport.height());
    });
}

void GameLauncher::initProxy()
{
    auto& proxy = _runtime.proxy();
    proxy.setAntiAlias(0);
    proxy.setColor(kBackground);
    if (!proxy.ready()) {
        fail("The GPU context of " + _profile + " is gone");
        return;
    }
    initGpu();
}

void GameLauncher::initGpu()
{
    const int width = _viewport.width();
    const int height = _viewport.height();
    _runtime.proxy().configureBackBuffer(width, height);
    _gpu = std::make_unique<GpuWrapper>(_runtime, Viewport::Rect{.x = 0, .y = 0, .width = width, .height = height});
    _gpu->setStageSize(width, height);  // One stage unit is one screen pixel.
    if (_splashPicture && _splashPicture->width > 0) {
        const double scale = _viewport.scale();
        _splashPlacement = {.shown = true,
                            .x = static_cast<int>((width - _splashPicture->width * scale) / 2),
                            .y = static_cast<int>((height - _splashPicture->height * scale) / 2),
                            .scale = scale};
    }
    _state = State::WaitingRoot;
    startGpu();
}

void GameLauncher::startGpu()
{
    // The framework makes its root as an instance of the game class.
    if (!base::log::guarded("GameLauncher.startGpu", [&] { _game = _gameClass.create(); }) || !_game) {
        fail("The game could not be made");
        return;
    }
    Capabilities::init(_runtime.device().manufacturer());
    if (_splashPicture && _splashPicture->width > 0) {
        // The viewport's scale is the texture's scale factor (its pixels per point).
        _splashTexture = render::Texture::fromPixels(
            _splashPicture->width, _splashPicture->height, _splashPicture->rgba,
            {.premultipliedAlpha = false, .mipmaps = false, .scale = static_cast<float>(_viewport.scale())});
    }
    _runtime.device().timers().after(kSplashRemovalDelay, {this, [this] { _splashPlacement.shown = false; }});
    _gpu->game = _game;
    _state = State::HandedOver;
    const StartUp startUp{.viewport = _viewport,
                          .proxy = _runtime.proxy(),
                          .gpu = *_gpu,
                          .splash = _splashTexture.get(),
                          .locales = _locales,
                          .painter = _painter};
    // `Game::_init` reports its own errors; anything that escapes it is reported here.
    base::log::guarded("GameLauncher.startGpu", [&] { _gameClass.init(*_game, startUp); });
}

void GameLauncher::fail(const std::string& why)
{
    _state = State::Failed;
    _failure = why;
    base::log::error("GameLauncher: " + why);
    _runtime.device().stop(1);
}

}  // namespace velbric::core
