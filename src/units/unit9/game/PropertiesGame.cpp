/*
 * Carries the factory's tuning numbers from the panel to a level. The constructor registers the
 * fields with the tuning panel, `tunables()` copies their current values into a plain `Tunables`,
 * and that struct's lookups pick the number for a level. A change on the panel does not reach a
 * copy already made.
 */
#include "units/unit9/game/PropertiesGame.h"

namespace units::unit9::game {

double Tunables::small(int level) const
{
    // Anything but 1 or 2 reads the level 3 score, so no level is refused.
    return level == 1 ? smallPayOff_1 : level == 2 ? smallPayOff_2 : smallPayOff_3;
}

double Tunables::big(int level) const
{
    return level == 1 ? bigPayOff_1 : level == 2 ? bigPayOff_2 : bigPayOff_3;
}

double Tunables::seconds(int level, int toys) const
{
    // More than one toy takes the second time: at the defaults level 2 gives 10 seconds for one
    // toy and 15 for two.
    if (level == 2) {
        return toys > 1 ? time_Big_PayOff_2 : time_Small_PayOff_2;
    }
    if (level == 3) {
        return toys > 1 ? time_Big_PayOff_3 : time_Small_PayOff_3;
    }
    // The workshop takes 0 as no clock at all, not as a clock that has run out.
    return 0;
}

PropertiesGame::PropertiesGame()
{
    tunable("_speedDrop", _speedDrop, {.label = "Speed of Drop", .min = "0.5", .max = "3"});
    tunable("_breakTime", _breakTime, {.label = "Break Time", .min = "0", .max = "5", .inc = 0.5});
    tunable("_okkiPercen", _okkiPercen, {.label = "Okki Percent", .min = "20", .max = "70", .inc = 10});
    tunable("_okkiScore", _okkiScore, {.label = "Okki Score", .min = "6", .max = "12", .inc = 1});
    tunable("_okkiCrossing", _okkiCrossing, {.label = "Okki Crossing Scene", .min = "10", .max = "30", .inc = 0.5});
    tunable("_distractorShape", _distractorShape, {.label = "Distractor Shapes", .min = "20", .max = "80", .inc = 10});
    struct Row {
        const char* name;
        // A reference, so that the loop below registers the member itself and not a copy in this
        // local table.
        std::int32_t& field;
        const char* label;
        const char* tag;
    };
    const Row rows[] = {
        {"_smallPayOff_1", _smallPayOff_1, "Score_Small PayOff level1", "level1"},
        {"_bigPayOff_1", _bigPayOff_1, "Score_Big PayOff level1", "level1"},
        {"_smallPayOff_2", _smallPayOff_2, "Score_Small PayOff level2", "level2"},
        {"_bigPayOff_2", _bigPayOff_2, "Score_Big PayOff level2", "level2"},
        {"_time_Small_PayOff_2", _time_Small_PayOff_2, "Time Small_PayOff level2", "level2"},
        {"_time_Big_PayOff_2", _time_Big_PayOff_2, "Time Big_PayOff level2", "level2"},
        {"_smallPayOff_3", _smallPayOff_3, "Score_Small PayOff level3", "level3"},
        {"_bigPayOff_3", _bigPayOff_3, "Score_Big PayOff level3", "level3"},
        {"_time_Small_PayOff_3", _time_Small_PayOff_3, "Time Small_PayOff level3", "level3"},
        {"_time_Big_PayOff_3", _time_Big_PayOff_3, "Time Big_PayOff level3", "level3"},
    };
    for (const Row& row : rows) {
        tunable(row.name, row.field, {.label = row.label, .min = "0", .max = "20", .tag = row.tag, .inc = 1});
    }
}

Tunables PropertiesGame::tunables() const
{
    // Brace initialisation refuses an integer variable for a double as narrowing, so the
    // whole-number fields are cast.
    const auto d = [](std::int32_t v) { return static_cast<double>(v); };
    // Designated initialisers must keep the order in which `Tunables` declares its fields, so a
    // new field goes in at the same place in both.
    return {.speedDrop = _speedDrop,
            .breakTime = _breakTime,
            .percentOkki = _okkiPercen,
            .okkiScore = _okkiScore,
            .okkiCrossing = _okkiCrossing,
            .distractorShape = _distractorShape,
            .smallPayOff_1 = d(_smallPayOff_1),
            .bigPayOff_1 = d(_bigPayOff_1),
            .smallPayOff_2 = d(_smallPayOff_2),
            .bigPayOff_2 = d(_bigPayOff_2),
            .time_Small_PayOff_2 = d(_time_Small_PayOff_2),
            .time_Big_PayOff_2 = d(_time_Big_PayOff_2),
            .smallPayOff_3 = d(_smallPayOff_3),
            .bigPayOff_3 = d(_bigPayOff_3),
            .time_Small_PayOff_3 = d(_time_Small_PayOff_3),
            .time_Big_PayOff_3 = d(_time_Big_PayOff_3)};
}

}  // namespace units::unit9::game
