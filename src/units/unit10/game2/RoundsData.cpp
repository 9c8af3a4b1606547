/*
 * Turns a level and a round into the colours of the button row and of the lamp sequence. The
 * sequences are kept as strings of letters, and decode() expands them into colour lists each time
 * a round is filled. Both fill functions replace the contents of the caller's RoundColours, so
 * nothing carries over from the round before.
 */
#include "units/unit10/game2/RoundsData.h"

#include <array>

namespace units::unit10::game2 {

namespace {

// Y yellow, B blue, P pink, G green.
constexpr std::array<std::array<std::string_view, RoundsData::kRounds>, RoundsData::kLevels> kSequences{{
    {"YBY", "YPY", "BYB", "PBP", "PYP", "YBP", "PBY", "YYP", "BPY"},
    {"YBYB", "BPBP", "YBBY", "BYYB", "BPGY", "PYBG", "YBYBYB", "YBBYBB", "PGGPGG"},
    {"BPYBPY", "YBPYBP", "PBYPBY", "BBGGBBGG", "PPYYPPYY", "YYBBYYBB", "YBBYYBBY", "PPPBPPPB", "YBBBYBBB"},
}};

std::vector<Colour> decode(std::string_view letters)
{
    std::vector<Colour> colours;
    colours.reserve(letters.size());
    for (const char c : letters) {
        switch (c) {
            case 'Y':
                colours.push_back(Colour::Yellow);
                break;
            case 'B':
                colours.push_back(Colour::Blue);
                break;
            case 'P':
                colours.push_back(Colour::Pink);
                break;
            // 'G' arrives here, and so does any other letter, so the result has exactly one colour
            // per letter.
            default:
                colours.push_back(Colour::Green);
                break;
        }
    }
    return colours;
}

}  // namespace

std::string_view tagOf(Colour colour)
{
    switch (colour) {
        case Colour::Yellow:
            return "yellow";
        case Colour::Blue:
            return "blue";
        case Colour::Pink:
            return "pink";
        case Colour::Green:
            break;
    }
    return "green";
}

void RoundsData::fillTutorialData(RoundColours& round)
{
    round.buttons = decode("YBP");
    round.sequence = decode("BYB");
}

void RoundsData::fillData(unsigned level, unsigned round, RoundColours& colours)
{
    // Levels and rounds count from 1 while the table counts from 0: level 2, round 5 reads
    // kSequences[1][4], "BPGY". The check has to come first, because an unsigned 0 minus 1 would
    // wrap to a huge index.
    if (level < 1 || level > kLevels || round < 1 || round > kRounds) {
        return;
    }
    colours.buttons = decode(level == 1 ? "YBP" : "YBPG");
    colours.sequence = decode(kSequences[level - 1][round - 1]);
}

}  // namespace units::unit10::game2
