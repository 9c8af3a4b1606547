/*
 * Hands out one lasting record for each unit and game, kept in the unit's `RunMemory`.
 */
#include "units/shared/game/RunRecord.h"

#include <map>
#include <string>

#include "units/shared/RunMemory.h"

namespace units::shared::game {

namespace {
/// A unit's games' records, by game.
struct GameRecords {
    std::map<std::string, RunRecord, std::less<>> games;
};
}  // namespace

RunRecord& RunRecord::of(int unit, const char* game)
{
    auto& games = RunMemory::of(unit).get<GameRecords>().games;
    auto found = games.find(std::string_view(game));
    // A first request adds an empty record; a map's elements stay put, so references given out
    // earlier survive it.
    return found != games.end() ? found->second : games[game];
}

void RunRecord::resetAll()
{
    RunMemory::forget<GameRecords>();
}

}  // namespace units::shared::game
