#include "app/Units.h"

#include <array>

namespace app {
namespace {

// No unit is built yet.
constexpr std::array<UnitEntry, 0> kUnits{};

}  // namespace

std::span<const UnitEntry> units()
{
    return kUnits;
}

}  // namespace app
