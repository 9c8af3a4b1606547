/*
 * Decides which blocks come, in what order and along which path, mostly by random draws held to a
 * few rules. The free functions are fixed tables, while `BlockPlan` remembers the last hand-out,
 * whose turn it is in round 1 and which mixed rows are left. That memory lasts as long as the
 * object, so one plan has to serve a whole game for the rules to hold.
 */
#include "units/unit2/weathersequence/BlockPlan.h"

#include <algorithm>

#include "base/Error.h"
#include "velbric/math/MathUtil.h"

namespace units::unit2::weathersequence {

using velbric::math::MathUtil;

int launchOffset(int index, int total)
{
    constexpr std::array kTwo{-50, 250};
    constexpr std::array kThree{-250, 50, 350};
    if (total == 2) {
        return base::at(kTwo, static_cast<std::size_t>(index - 1), "launchOffset");
    }
    if (total == 3) {
        return base::at(kThree, static_cast<std::size_t>(index - 1), "launchOffset");
    }
    return 0;
}

FlightPath flightPath(int pictures, int offset)
{
    const auto o = static_cast<float>(offset);
    switch (pictures) {
        case 2:
            return {{450, -100}, {400, 100}, {600, 300}, {400, 430}, {1170, 430}};
        case 3:
            return {{20, -100}, {200, 50}, {300, 300}, {200, 430}, {1180, 430}};
        default:
            // Only this path uses the offset: at -250 the block hovers at x 210 and leaves towards
            // 1210.
            return {{450 + o, -100}, {450 + o, 50}, {600 + o, 200}, {460 + o, 330}, {1460 + o, 330}};
    }
}

std::vector<BlockKind> BlockPlan::batch(const SubRound& sub) const
{
    std::vector<BlockKind> kinds(static_cast<std::size_t>(sub.distractors), BlockKind::Wrong);
    // `lockedCount` must not exceed `slots`, as a negative count would turn into a huge one. Three
    // slots with one locked and two distractors give two wrong and two right.
    kinds.insert(kinds.end(), static_cast<std::size_t>(sub.slots - sub.lockedCount), BlockKind::Right);
    return MathUtil::randomizeArray(kinds);
}

std::vector<int> BlockPlan::handOut(std::vector<int> pictures)
{
    auto text = [](const std::vector<int>& list) {
        std::string out;
        for (int k : list) {
            out += (out.empty() ? "" : ",") + std::to_string(k);
        }
        return out;
    };
    auto order = MathUtil::randomizeArray(pictures);
    // If all pictures are equal, or there are fewer than two, every shuffle reads the same and the
    // loop below would never end.
    const bool varied = std::adjacent_find(pictures.begin(), pictures.end(), std::not_equal_to<>()) != pictures.end();
    while (varied && text(order) == _lastHandOut) {
        order = MathUtil::randomizeArray(pictures);
    }
    _lastHandOut = text(order);
    return order;
}

BlockId BlockPlan::wrongPicture(int slots, std::vector<int>& drawn) const
{
    int group = 0;
    do {
        group = MathUtil::random(2, 4);
    } while (group == slots || (slots == 2 && std::ranges::find(drawn, group) != drawn.end()));
    drawn.push_back(group);
    const int stories = _stories[static_cast<std::size_t>(group - 2)];
    return {.group = group, .story = MathUtil::random(0, stories - 1), .pictures = {MathUtil::random(1, group)}};
}

BlockId BlockPlan::nextRow(int slots, int target)
{
    // After a first row of kind 2 the turns run 1, 2, 1 and so on.
    const int kind = _nextRowKind == 0 ? MathUtil::random(1, 2) : _nextRowKind;
    _nextRowKind = kind == 1 ? 2 : 1;
    if (kind == 2) {
        // Rows in order leave `_lastMixed` alone, so it still shows the mixed row before them.
        _lastMixed = nextMixedRow(slots);
        std::vector<int> steps;
        for (const auto& p : _lastMixed) {
            steps.push_back(p.step);
        }
        return {.group = 0, .story = 0, .pictures = steps, .mixed = true};
    }
    std::vector<int> steps;
    for (int k = 1; k <= slots; ++k) {
        steps.push_back(k);
    }
    return {.group = slots, .story = target, .pictures = steps};
}

std::vector<MixedPicture> BlockPlan::nextMixedRow(int slots)
{
    const std::size_t rows = slots == 2 ? kMixedRows2.size() : kMixedRows3.size();
    // Must come before `slots - 2` is used as an index below.
    if (slots != 2 && slots != 3) {
        throw base::RangeError("BlockPlan.nextMixedRow()", "Mixed rows are for two or three slots",
                               std::to_string(slots));
    }
    auto& left = _mixedLeft[static_cast<std::size_t>(slots - 2)];
    // Refills only when every row has been used, so a row can repeat at once only across a refill.
    if (left.empty()) {
        std::vector<int> all;
        for (std::size_t i = 0; i < rows; ++i) {
            all.push_back(static_cast<int>(i));
        }
        left = MathUtil::randomizeArray(all);
    }
    const auto i = static_cast<std::size_t>(left.front());
    left.erase(left.begin());
    const MixedRow& row = slots == 2 ? base::at(kMixedRows2, i) : base::at(kMixedRows3, i);
    // Rows for two slots name two pictures; the third is just the default and is cut off here.
    return {row.begin(), row.begin() + slots};
}

}  // namespace units::unit2::weathersequence
