#include "units/shared/game/RunRecord.h"

#include <map>
#include <string>
#include <utility>

namespace units::shared::game {

namespace {
std::map<std::pair<int, std::string>, RunRecord>& store()
{
    static std::map<std::pair<int, std::string>, RunRecord> records;
    return records;
}
}  // namespace

RunRecord& RunRecord::of(int unit, const char* game)
{
    return store()[{unit, game}];
}

void RunRecord::resetAll()
{
    store().clear();
}

}  // namespace units::shared::game
