#include "app/Units.h"

#include <array>

namespace app {
namespace {

// No unit is built yet.
constexpr std::array<kidora::UnitShell, 0> kUnits{};

}  // namespace

std::span<const kidora::UnitShell> units()
{
    return kUnits;
}

}  // namespace app
