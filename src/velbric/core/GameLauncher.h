#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/Ref.h"
#include "platform/Runtime.h"
#include "render/Painter.h"
#include "velbric/core/GpuWrapper.h"
#include "velbric/core/Viewport.h"

namespace render {
class Texture;
}

namespace velbric::core {

/// What start-up hands to `Game::_init`, which the game class provides:
///
///     void _init(const Viewport& viewport, platform::ContextProxy& proxy, GpuWrapper& gpu,
///                render::Texture* splash, const std::vector<std::string>& locales,
///                std::unique_ptr<render::Painter> painter);
///
/// The viewport, proxy and framework live as long as the launcher (the whole run); the splash
/// texture (none without a splash picture) is the launcher's until `_init` takes a reference.
/// The painter of the context, made and warmed up during the wait, is the game's to take (none
/// without a context).
struct StartUp {
    const Viewport& viewport;
    platform::ContextProxy& proxy;
    GpuWrapper& gpu;
    render::Texture* splash = nullptr;
    const std::vector<std::string>& locales;
    std::unique_ptr<render::Painter>& painter;
};

/// The class that the framework makes as its root: how to make one, and how to hand it over.
struct GameClass {
    std::function<base::Ref<base::Object>()> create;
    std::function<void(base::Object& root, const StartUp& startUp)> init;
};

/// The game class `G`, a `Game` or a subclass of it.
template <class G>
GameClass gameClass()
{
    return {.create = [] { return base::Ref<base::Object>(base::make<G>()); },
            .init =
                [](base::Object& root, const StartUp& s) {
                    static_cast<G&>(root)._init(s.viewport, s.proxy, s.gpu, s.splash, s.locales, std::move(s.painter));
                }};
}

/// An RGBA picture shown while the engine starts.
struct SplashPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// The way into the engine. Built with the design size, a splash picture, the game class and
/// the offered locales, it measures the screen into a `Viewport`, finds the best GPU profile
/// that gives a hardware context, prepares the context proxy and the 2D framework, makes the
/// game as the framework's root, fills in `Capabilities`, and calls `Game::_init`. When no
/// profile gives a context at all, it says so on standard error and ends the run with status 1.
/// The program makes one and keeps it for the run; it does nothing after the hand-over, and
/// disposing it at the end disposes the game.
class GameLauncher : public base::Object {
public:
    enum class State : std::uint8_t { Probing, WaitingProxy, WaitingRoot, HandedOver, Failed };
    /// "auto" (the six profiles, best first), one profile name, or a list of them.
    using ProfileRequest = std::variant<std::string, std::vector<std::string>>;

    /// Runs start-up; returns at once, the rest follows on timers of the device.
    GameLauncher(platform::Runtime& runtime, int originalWidth, int originalHeight, std::optional<SplashPicture> splash,
                 GameClass game, std::vector<std::string> locales);
    ~GameLauncher() override;

    /// The profile probe: tries the profiles one at a time, each retry 1 ms after a failure, and
    /// passes over a software context while profiles remain; the last is taken whatever it gives.
    void requestContext3D(const ProfileRequest& profile);

    /// Work that start-up does not wait for, given to run beside the wait of `kProxyDelay`: once the
    /// context is made (where it would slow the making), when the wait begins; at once when it
    /// has already begun.
    void duringWait(std::function<void()> work);

    [[nodiscard]] State state() const { return _state; }
    /// The profile being tried, then the one chosen.
    [[nodiscard]] const std::string& profile() const { return _profile; }
    /// Why start-up stopped, when it failed.
    [[nodiscard]] const std::string& failure() const { return _failure; }
    [[nodiscard]] const Viewport& viewport() const { return _viewport; }
    [[nodiscard]] GpuWrapper* gpu() const { return _gpu.get(); }
    /// The game, once the framework has made it.
    [[nodiscard]] base::Object* game() const { return _game.get(); }

    /// Where the splash picture stands while the engine starts: scaled by the viewport scale,
    /// centred on the whole screen.
    struct SplashPlacement {
        bool shown = false;
        int x = 0;
        int y = 0;
        double scale = 1;
    };
    [[nodiscard]] const SplashPlacement& splash() const { return _splashPlacement; }

    /// The waits of start-up, in seconds.
    static constexpr double kRetryDelay = 0.001;
    static constexpr double kProxyDelay = 0.5;
    static constexpr double kSplashRemovalDelay = 0.010;
    /// The clearing colour of the shared context.
    static constexpr std::uint32_t kBackground = 0xFFFFFF;

protected:
    /// Ends the run's game: disposes it (which breaks its hold on its stage) while the
    /// framework that it listens to still stands.
    void onDispose() override;

private:
    void tryNextProfile();
    void onContext(const platform::ContextInfo& info);
    void endProbe();
    /// Makes the context's painter and draws its first frame unseen, while the wait runs.
    void prepareDrawing();
    void initProxy();
    void initGpu();
    void startGpu();
    void fail(const std::string& why);

    platform::Runtime& _runtime;
    int _originalWidth;
    int _originalHeight;
    std::optional<SplashPicture> _splashPicture;
    GameClass _gameClass;
    std::vector<std::string> _locales;
    Viewport _viewport;
    State _state = State::Probing;

    std::vector<std::string> _profiles;  // Still to try.
    std::vector<std::string> _tried;
    std::string _profile;
    std::string _softwareFallback;  // The best profile that gave a software context.
    std::string _lastError;
    std::string _failure;
    std::vector<std::function<void()>> _duringWait;

    std::unique_ptr<render::Painter> _painter;  // Made during the wait, until the game takes it.
    std::unique_ptr<GpuWrapper> _gpu;
    base::Ref<base::Object> _game;
    base::Ref<render::Texture> _splashTexture;
    SplashPlacement _splashPlacement;
};

}  // namespace velbric::core
