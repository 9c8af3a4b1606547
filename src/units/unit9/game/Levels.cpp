#include "units/unit9/game/Levels.h"

#include <algorithm>

#include "base/Error.h"
#include "velbric/math/MathUtil.h"

namespace units::unit9::game {

namespace {

using velbric::math::MathUtil;
using Round = Levels::Round;

// Level 1 drops one by one into one cart; level 2 has two carts and drops all at once in its
// third round; level 3 three carts, all at once from its second round. The wanted solids add up
// to 9, 13 and 15 points.
const std::array<std::vector<Round>, 3> kLevels{{
    {Round{1, false, {2, 1}}, Round{1, false, {2, 1}}, Round{1, false, {2, 1}}},
    {Round{2, false, {2, 2}}, Round{2, false, {2, 2}}, Round{2, true, {2, 1, 2}}},
    {Round{3, false, {2, 2, 2}}, Round{3, true, {2, 2, 1}}, Round{3, true, {2, 2}}},
}};

constexpr std::array kForms{"tall", "squat", "thin", "no"};

}  // namespace

void Levels::init(int level, double distractor)
{
    if (level < 1 || level > 3) {
        throw base::ArgumentError("Levels.init()", "invalid level", std::to_string(level));
    }
    _level = level;
    _distractor = distractor;
}

const std::vector<Round>& Levels::table() const
{
    return kLevels.at(static_cast<std::size_t>(_level - 1));
}

const Round& Levels::roundOf(int round) const
{
    return table().at(static_cast<std::size_t>(std::clamp(round, 1, getRounds()) - 1));
}

int Levels::getSubRounds(int round) const
{
    return std::max(1, static_cast<int>(roundOf(round).hits.size()));
}

int Levels::most(int level)
{
    int sum = 0;
    for (const Round& round : kLevels.at(static_cast<std::size_t>(level - 1))) {
        for (int hits : round.hits) {
            sum += hits;
        }
    }
    return sum;
}

void Levels::generateGroupPieces(int round)
{
    _round = round;
    _group = 0;
    std::vector<std::string> solids(kSolids.begin(), kSolids.end());
    solids = MathUtil::randomizeArray(solids);
    _targets.assign(solids.begin(), solids.begin() + getWagons(round));
}

void Levels::generatePieces()
{
    const Round& round = roundOf(_round);
    const int hits = round.hits.at(static_cast<std::size_t>(std::min(_group, getSubRounds(_round) - 1)));
    ++_group;
    Pieces p;
    p.selected = _targets;
    // The wanted solids: each cart's in turn from a random one, so that two carts are served
    // before one gets a second.
    const auto carts = static_cast<int>(_targets.size());
    const int first = MathUtil::random(0, carts - 1);
    for (int i = 0; i < hits; ++i) {
        p.pieces.push_back(_targets.at(static_cast<std::size_t>((first + i) % carts)));
    }
    std::vector<std::string> others;
    for (const char* solid : kSolids) {
        if (std::ranges::find(_targets, solid) == _targets.end()) {
            others.emplace_back(solid);
        }
    }
    while (p.pieces.size() < 3) {
        if (MathUtil::random(1, 100) <= static_cast<int>(_distractor) || others.empty()) {
            p.pieces.emplace_back(kOddShapes.at(static_cast<std::size_t>(MathUtil::random(0, 2))));
        } else {
            p.pieces.push_back(
                others.at(static_cast<std::size_t>(MathUtil::random(0, static_cast<int>(others.size()) - 1))));
        }
    }
    p.pieces = MathUtil::randomizeArray(p.pieces);
    if (_level == 3) {
        p.differentForm = kForms.at(static_cast<std::size_t>(MathUtil::random(0, 3)));
    }
    _pieces = std::move(p);
}

}  // namespace units::unit9::game
