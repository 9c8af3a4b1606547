/*
 * Picks the instruction for a round by chance, from two lists per level that are refilled when
 * found empty and lose one entry per draw. getData first chooses between one motion and two, fills
 * that list through fillBasic or fillCombined if nothing is left, then takes an entry out with
 * takeAny. The lists are the object's only state, so the two kinds run down independently of each
 * other, and each level has its own pair, indexed by level - 1.
 */
#include "units/unit1/activity/mipposays/ActionsData.h"

#include "velbric/math/MathUtil.h"

namespace units::unit1::activity::mipposays {

namespace {

using velbric::math::MathUtil;

/// Up to which draw of 0 to 100 the instruction is one motion rather than two, by level.
constexpr std::array<double, 3> kBasicUpTo{85, 85, 70};
/// Up to which draw of 0 to 100 rounds 2 to 4 of a single motion begin with the phrase.
constexpr std::array<double, 3> kPhraseUpTo{60, 50, 40};
/// The last round in which a single motion may begin with the phrase.
constexpr unsigned kLastPhraseRound = 4;

// Counts have to stay within 1 to 4, because fillBasic uses the count minus 1 as an index into
// four lines.
struct Range {
    int min;
    int max;
};
/// How many times a counted motion comes, by level; kicking comes at most three times.
constexpr std::array<Range, 3> kCounts{Range{1, 1}, Range{1, 3}, Range{2, 4}};
// Must not go above 3: the fourth kicking line in fillBasic is null, so a 4 would give an
// instruction without a line.
constexpr std::array<Range, 3> kKickCounts{Range{1, 1}, Range{1, 3}, Range{1, 3}};

int draw(Range range)
{
    // Equal bounds need no draw: {1, 1} at level 1 is simply 1.
    return range.min == range.max ? range.min : MathUtil::random(range.min, range.max);
}

ActionsData::Motion held(std::string_view action)
{
    return {.action = action, .time = ActionsData::kHeldSeconds, .numTimes = std::nullopt};
}

ActionsData::Motion counted(std::string_view action, int times)
{
    return {.action = action, .time = std::nullopt, .numTimes = times};
}

// Takes a random entry out of the list and returns it. The list must not be empty, since the
// highest index asked for is size - 1; getData refills it beforehand. The entry is copied before
// the erase destroys it.
template <class List>
auto takeAny(List& list)
{
    const auto at = static_cast<std::size_t>(MathUtil::random(0, static_cast<std::int32_t>(list.size()) - 1));
    auto entry = list[at];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    return entry;
}

}  // namespace

void ActionsData::fillBasic(unsigned level, const MippoSaysData& d)
{
    const Range range = kCounts.at(level - 1);
    auto& list = _basic.at(level - 1);
    // One draw serves both the motion and its line, so what is said matches what is shown: a 3 for
    // hopping picks index 2, the line for three times.
    auto times = [&](std::string_view action, Range r, std::array<base::Ref<velbric::assets::Audio>, 4> lines) {
        const int n = draw(r);
        list.push_back({counted(action, n), lines.at(static_cast<std::size_t>(n - 1))});
    };
    list.push_back({held(RUNNING), d.audio_vo_ex7_run()});
    list.push_back({held(WALKING), d.audio_vo_ex7_walk()});
    list.push_back({held(CRAWLING), d.audio_vo_ex7_crawl()});
    list.push_back({held(CLIMBING), d.audio_vo_ex7_climb()});
    list.push_back({held(DANCING), d.audio_vo_ex7_dance()});
    times(HOPPING, range,
          {d.audio_vo_ex7_hop(), d.audio_vo_ex7_hop2times(), d.audio_vo_ex7_hop3times(), d.audio_vo_ex7_hop4times()});
    times(CATCHING, range,
          {d.audio_vo_ex7_catch(), d.audio_vo_ex7_catch2times(), d.audio_vo_ex7_catch3times(),
           d.audio_vo_ex7_catch4times()});
    times(KICKING, kKickCounts.at(level - 1),
          {d.audio_vo_ex7_kick(), d.audio_vo_ex7_kick2times(), d.audio_vo_ex7_kick3times(), nullptr});
    times(
        TOSSING, range,
        {d.audio_vo_ex7_toss(), d.audio_vo_ex7_toss2times(), d.audio_vo_ex7_toss3times(), d.audio_vo_ex7_toss4times()});
    list.push_back({held(MARCHING), d.audio_vo_ex7_march()});
    times(
        CLAPPING, range,
        {d.audio_vo_ex7_clap(), d.audio_vo_ex7_clap2times(), d.audio_vo_ex7_clap3times(), d.audio_vo_ex7_clap4times()});
    list.push_back({held(SWIMMING), d.audio_vo_ex7_swim()});
}

// Counts are written out here rather than drawn, because each pair has a single line: crawling
// then hopping at level 3 comes with exactly 3 hops.
void ActionsData::fillCombined(unsigned level, const MippoSaysData& d)
{
    auto& list = _combined.at(level - 1);
    switch (level) {
        case 1:
            list.push_back({held(CRAWLING), held(MARCHING), d.audio_vo_ex7_crawlthenmarch()});
            list.push_back({held(WALKING), held(DANCING), d.audio_vo_ex7_walkthendance()});
            list.push_back({held(SWIMMING), held(RUNNING), d.audio_vo_ex7_swimthenrun()});
            break;
        case 2:
            list.push_back({counted(TOSSING, 1), held(RUNNING), d.audio_vo_ex7_tossthenrun()});
            list.push_back({held(CLIMBING), counted(HOPPING, 1), d.audio_vo_ex7_climbthenhop()});
            list.push_back({held(DANCING), counted(CLAPPING, 1), d.audio_vo_ex7_dancethenclap()});
            break;
        // Level 3, as getData turns away anything outside 1 to 3.
        default:
            list.push_back({held(CRAWLING), counted(HOPPING, 3), d.audio_vo_ex7_crawlthenhop3times()});
            list.push_back({held(MARCHING), counted(CLAPPING, 3), d.audio_vo_ex7_marchthenclap3times()});
            list.push_back({held(CLIMBING), counted(TOSSING, 2), d.audio_vo_ex7_climthentoss2times()});
            list.push_back({held(RUNNING), held(SWIMMING), d.audio_vo_ex7_runthenswim()});
            list.push_back({held(DANCING), held(MARCHING), d.audio_vo_ex7_dancethenmarch()});
            break;
    }
}

ActionsData::Draw ActionsData::getData(unsigned level, unsigned round, const MippoSaysData& data)
{
    Draw result;
    // Checked before the subtraction: an unsigned 0 minus 1 would wrap to a huge index.
    if (level < 1 || level > 3) {
        return result;
    }
    const std::size_t l = level - 1;
    // At level 3 a draw of 70 still gives one motion, and anything higher gives two.
    if (MathUtil::randomNumber(0, 100) <= kBasicUpTo.at(l)) {
        if (_basic.at(l).empty()) {
            fillBasic(level, data);
        }
        result.basicAction = takeAny(_basic.at(l));
        // Round 1 has the phrase without a draw and rounds after the fourth propose none. At level
        // 1, round 3 has it for a draw of up to 60.
        result.mippoSays =
            round <= 1 || (round <= kLastPhraseRound && MathUtil::randomNumber(0, 100) <= kPhraseUpTo.at(l));
    } else {
        if (_combined.at(l).empty()) {
            fillCombined(level, data);
        }
        result.combinedAction = takeAny(_combined.at(l));
        result.mippoSays = true;
    }
    return result;
}

}  // namespace units::unit1::activity::mipposays
