#include "units/unit8/game2/RoundTables.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "units/unit8/game2/GameData.h"

namespace units::unit8::game2 {

namespace {

using D = GameData;

PieceEntry one(std::string_view tag, bool randomFrame = false, bool scaled = false, bool rotated = false)
{
    return {.tags = {tag}, .randomFrame = randomFrame, .scaled = scaled, .rotated = rotated};
}

// Level 1: three plain shapes; in rounds 1 to 3 the forced pick is a shape to leave, so the
// target comes only from the random picks, and rounds 4 and 5 ask for the bigger shape.
const std::array kLevel1{
    PieceRound{{one("circle"), one("triangle"), one("square")}, {}, D::AUDIO_VO_SD3_NAMESQ, D::AUDIO_VO_SD3_CATCHSQ, 2},
    PieceRound{
        {one("triangle"), one("square"), one("circle")}, {}, D::AUDIO_VO_SD3_NAMECIRC, D::AUDIO_VO_SD3_CATCHCIRC, 2},
    PieceRound{
        {one("square"), one("triangle"), one("circle")}, {}, D::AUDIO_VO_SD3_NAMETRI, D::AUDIO_VO_SD3_CATCHTRI, 1},
    PieceRound{{one("triangle_scaled"), one("circle", false, true), one("square", false, true, true)},
               {},
               D::AUDIO_VO_SD3_NAMETRI,
               D::AUDIO_VO_SD3_CATCHTRI},
    PieceRound{{one("square_scaled"), one("circle", false, true), one("triangle", false, true, true)},
               {},
               D::AUDIO_VO_SD3_NAMESQ,
               D::AUDIO_VO_SD3_CATCHSQ},
};

// Level 2: new shapes and look-alikes; in rounds 4 and 5 every shape has the round's colour, so
// only the shape tells the target.
const std::array kLevel2{
    PieceRound{{one("rectangle"), one("hexagon", false, true, true), one("triangle", false, true, true)},
               {},
               D::AUDIO_VO_SD3_NAMERECT,
               D::AUDIO_VO_SD3_CATCHRECT},
    PieceRound{{one("triangle_irregular", true), one("pentagon"), one("hexagon")},
               {},
               D::AUDIO_VO_SD3_NAMETRI,
               D::AUDIO_VO_SD3_NAMETRI},
    PieceRound{{one("rectangle_rotation", false, true, true), one("hexagon", false, false, true),
                one("pentagon", false, false, true)},
               {},
               D::AUDIO_VO_SD3_NAMERECT,
               D::AUDIO_VO_SD3_CATCHRECT},
    PieceRound{{one("square"), one("triangle"), one("circle", false, false, true)},
               0xFB001D,
               D::AUDIO_VO_SD3_NAMESQ,
               D::AUDIO_VO_SD3_CATCHSQ},
    PieceRound{{one("circle"), one("rectangle"), one("square")},
               0xFFF300,
               D::AUDIO_VO_SD3_NAMECIRC,
               D::AUDIO_VO_SD3_CATCHCIRC},
};

// Level 3: the shapes with many corners beside their look-alikes, turned and in one colour, and
// at the end triangles of every build among shapes of five and six corners.
const std::array kLevel3{
    PieceRound{
        {one("pentagon", false, true, true), one("hexagon", false, true, true), one("square", false, true, true)},
        {},
        D::AUDIO_VO_SD3_NAMEPENTA,
        D::AUDIO_VO_SD3_CATCHPENTA},
    PieceRound{
        {one("hexagon", false, true, true), one("pentagon", false, true, true), one("octagon", false, true, true)},
        0x2FC7B5,
        D::AUDIO_VO_SD3_NAMEHEXA,
        D::AUDIO_VO_SD3_CATCHHEXA},
    PieceRound{{one("octagon", false, true, true), one("hexagon", false, true, true), one("circle", false, true)},
               {},
               D::AUDIO_VO_SD3_NAMEOCTA,
               D::AUDIO_VO_SD3_CATCHOCTA},
    PieceRound{
        {one("octagon", false, false, true), one("hexagon", false, false, true), one("pentagon", false, false, true)},
        0xB07CFF,
        D::AUDIO_VO_SD3_NAMEOCTA,
        D::AUDIO_VO_SD3_CATCHOCTA},
    PieceRound{
        {PieceEntry{.tags = {"triangle_2", "triangle_3", "triangle_4", "triangle_5", "triangle_6"}, .rotated = true},
         one("pentagon", false, true, true), one("hexagon", false, true, true)},
        {},
        D::AUDIO_VO_SD3_NAMETRI,
        D::AUDIO_VO_SD3_CATCHTRI},
};

const std::array kTutorial{
    PieceRound{{one("square"), one("square"), one("square")}, {}, D::AUDIO_VO_SD3_NAMESQ, D::AUDIO_VO_SD3_CATCHSQ},
};

}  // namespace

int PieceEntry::count() const
{
    return static_cast<int>(std::ranges::count_if(tags, [](std::string_view t) { return !t.empty(); }));
}

bool PieceEntry::holds(std::string_view tag) const
{
    return !tag.empty() && std::ranges::find(tags, tag) != tags.end();
}

std::span<const PieceRound> levelRounds(int level)
{
    switch (level) {
        case 1:
            return kLevel1;
        case 2:
            return kLevel2;
        case 3:
            return kLevel3;
        default:
            throw std::out_of_range("levelRounds(): no level " + std::to_string(level));
    }
}

std::span<const PieceRound> tutorialRounds()
{
    return kTutorial;
}

}  // namespace units::unit8::game2
