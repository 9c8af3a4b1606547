#include "units/shared/common/KitRow.h"

#include <map>

namespace units::shared::common {

namespace {

/// The rows that units added; made on first use, so that a unit may add its row before any other
/// start-up code has run.
std::map<int, KitRow>& rows()
{
    static std::map<int, KitRow> added;
    return added;
}

}  // namespace

bool addKitRow(int unit, KitRow row)
{
    rows()[unit] = row;
    return true;
}

const KitRow& kitRow(int unit)
{
    static constexpr KitRow kDefault{};
    const auto& added = rows();
    const auto it = added.find(unit);
    return it != added.end() ? it->second : kDefault;
}

}  // namespace units::shared::common
