#include "app/Program.h"

namespace app {

Program::Program(platform::Device& device, Options options, std::optional<velbric::core::GameClass> game)
    : _options(std::move(options)),
      _runtime(device),
      _launcher(base::make<velbric::core::GameLauncher>(_runtime, kDesignWidth, kDesignHeight, std::nullopt,
                                                        game ? std::move(*game) : gameClass(),
                                                        std::vector<std::string>{"en"}))
{
}

bool Program::started() const
{
    return _launcher->state() == velbric::core::GameLauncher::State::HandedOver;
}

std::pair<float, float> Program::toScreen(float x, float y) const
{
    const auto& viewport = _launcher->viewport();
    const auto& stage = viewport.getBoundsCenter();
    const auto scale = static_cast<float>(viewport.scale());
    return {static_cast<float>(stage.x) + x * scale, static_cast<float>(stage.y) + y * scale};
}

std::string Program::sceneName() const
{
    return {};
}

velbric::core::GameClass Program::gameClass()
{
    // The launcher's game class comes with the launcher; until then the program runs nothing
    // but start-up and the context proxy's white frames.
    return {.create = [] { return base::Ref<base::Object>(base::make<base::Object>()); },
            .init = [](base::Object& /*root*/, const velbric::core::StartUp& /*startUp*/) {}};
}

}  // namespace app
