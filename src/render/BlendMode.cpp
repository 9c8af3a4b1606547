/*
 * Translates between blend modes, their names and the pair of factors each one draws with.
 * Built-in modes come from a constant table; further modes are kept in a table that grows by
 * registration, and the value of such a mode is `kFirstRegistered` plus its position there.
 * Lookups try the built-in table first, so a registered mode cannot take over a built-in name.
 * Factors have a table of their own, searched by name and then by GL number.
 */
#include "render/BlendMode.h"

#include <array>
#include <charconv>
#include <string>
#include <vector>

namespace render {
namespace {

using F = BlendFactor;

struct Builtin {
    BlendMode mode;
    std::string_view name;
    BlendFactors factors;
};

// The factors expect premultiplied colour. `Erase` adds nothing of the source and keeps 1 - alpha
// of the destination, 75% under a source alpha of 0.25. `Below` keeps an opaque destination
// (source * 0 + destination * 1) and shows the source where the destination is transparent.
constexpr std::array kBuiltins{
    Builtin{BlendMode::Auto, "auto", {F::One, F::OneMinusSourceAlpha}},
    Builtin{BlendMode::None, "none", {F::One, F::Zero}},
    Builtin{BlendMode::Normal, "normal", {F::One, F::OneMinusSourceAlpha}},
    Builtin{BlendMode::Add, "add", {F::One, F::One}},
    Builtin{BlendMode::Multiply, "multiply", {F::DestinationColor, F::OneMinusSourceAlpha}},
    Builtin{BlendMode::Screen, "screen", {F::One, F::OneMinusSourceColor}},
    Builtin{BlendMode::Erase, "erase", {F::Zero, F::OneMinusSourceAlpha}},
    Builtin{BlendMode::Below, "below", {F::OneMinusDestinationAlpha, F::DestinationAlpha}},
};

struct FactorName {
    BlendFactor factor;
    std::string_view name;
    int gl;
};

constexpr std::array kFactors{
    FactorName{F::Zero, "zero", 0},
    FactorName{F::One, "one", 1},
    FactorName{F::SourceColor, "sourceColor", 0x300},
    FactorName{F::OneMinusSourceColor, "oneMinusSourceColor", 0x301},
    FactorName{F::SourceAlpha, "sourceAlpha", 0x302},
    FactorName{F::OneMinusSourceAlpha, "oneMinusSourceAlpha", 0x303},
    FactorName{F::DestinationAlpha, "destinationAlpha", 0x304},
    FactorName{F::OneMinusDestinationAlpha, "oneMinusDestinationAlpha", 0x305},
    FactorName{F::DestinationColor, "destinationColor", 0x306},
    FactorName{F::OneMinusDestinationColor, "oneMinusDestinationColor", 0x307},
};

// Keeps the mode values within their 8 bits: the last one is 16 + 63 = 79.
constexpr std::size_t kMaxRegistered = 64;

struct Registered {
    std::string name;
    BlendFactors factors;
};

// Built on first use, so it is ready for callers that run during static initialisation. Entries
// are not removed or reordered, which keeps the mode values given out valid.
std::vector<Registered>& registered()
{
    static std::vector<Registered> table;
    return table;
}

}  // namespace

BlendMode blendModeFromName(std::string_view name) noexcept
{
    for (const Builtin& b : kBuiltins) {
        if (b.name == name) {
            return b.mode;
        }
    }
    const auto& table = registered();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].name == name) {
            return static_cast<BlendMode>(kFirstRegistered + static_cast<int>(i));
        }
    }
    return BlendMode::Normal;
}

std::string_view blendModeName(BlendMode mode) noexcept
{
    for (const Builtin& b : kBuiltins) {
        if (b.mode == mode) {
            return b.name;
        }
    }
    // A value between the built-in modes and `kFirstRegistered` wraps to a huge index (9 - 16
    // becomes close to the maximum), so the one comparison below catches it too.
    const auto index = static_cast<std::size_t>(static_cast<int>(mode) - kFirstRegistered);
    const auto& table = registered();
    // The view points into the table. Registering a new mode may move the strings, so a caller
    // that keeps the name has to copy it.
    return index < table.size() ? std::string_view(table[index].name) : "normal";
}

BlendFactors blendFactors(BlendMode mode) noexcept
{
    for (const Builtin& b : kBuiltins) {
        if (b.mode == mode) {
            return b.factors;
        }
    }
    const auto index = static_cast<std::size_t>(static_cast<int>(mode) - kFirstRegistered);
    const auto& table = registered();
    return index < table.size() ? table[index].factors : BlendFactors{};
}

BlendMode registerBlendMode(std::string_view name, BlendFactors factors)
{
    for (const Builtin& b : kBuiltins) {
        if (b.name == name) {
            return b.mode;  // The built-in modes keep their factors.
        }
    }
    auto& table = registered();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].name == name) {
            // The mode value stays the same, so objects that already use it draw with the new
            // factors.
            table[i].factors = factors;
            return static_cast<BlendMode>(kFirstRegistered + static_cast<int>(i));
        }
    }
    // When the table is full, the factors are dropped and the caller gets `Normal`.
    if (table.size() >= kMaxRegistered) {
        return BlendMode::Normal;
    }
    table.push_back({std::string(name), factors});
    return static_cast<BlendMode>(kFirstRegistered + static_cast<int>(table.size() - 1));
}

BlendFactor blendFactorFromName(std::string_view name, BlendFactor fallback) noexcept
{
    for (const FactorName& f : kFactors) {
        if (f.name == name) {
            return f.factor;
        }
    }
    int number = -1;
    const char* end = name.data() + name.size();
    const bool hex = name.starts_with("0x");
    // `from_chars` does not accept a `0x` prefix, so it is skipped and base 16 chosen: "0x302" and
    // "770" both find `SourceAlpha`.
    auto [ptr, ec] = std::from_chars(name.data() + (hex ? 2 : 0), end, number, hex ? 16 : 10);
    // The whole text has to be a number: "1x" stops before the end, and an empty name reports an
    // error, so both give the fallback.
    if (ec == std::errc() && ptr == end) {
        for (const FactorName& f : kFactors) {
            if (f.gl == number) {
                return f.factor;
            }
        }
    }
    return fallback;
}

}  // namespace render
