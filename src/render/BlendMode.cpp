#include "render/BlendMode.h"

#include <array>

namespace render {
namespace {

struct Name {
    BlendMode mode;
    std::string_view name;
};

constexpr std::array kNames{
    Name{BlendMode::Auto, "auto"},   Name{BlendMode::None, "none"},         Name{BlendMode::Normal, "normal"},
    Name{BlendMode::Add, "add"},     Name{BlendMode::Multiply, "multiply"}, Name{BlendMode::Screen, "screen"},
    Name{BlendMode::Erase, "erase"}, Name{BlendMode::Below, "below"},
};

}  // namespace

BlendMode blendModeFromName(std::string_view name) noexcept
{
    for (const Name& n : kNames) {
        if (n.name == name) {
            return n.mode;
        }
    }
    return BlendMode::Normal;
}

std::string_view blendModeName(BlendMode mode) noexcept
{
    for (const Name& n : kNames) {
        if (n.mode == mode) {
            return n.name;
        }
    }
    return "normal";
}

}  // namespace render
