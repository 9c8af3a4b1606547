#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "units/support/DriveStage.h"
#include "units/unit7/puzzle/Board.h"
#include "units/unit7/puzzle/Puzzle.h"
#include "units/unit7/puzzle/RoomShow.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/Button.h"

namespace {

using units::unit7::puzzle::Board;
using units::unit7::puzzle::Puzzle;
using units::unit7::puzzle::RoomShow;
using velbric::core::Node;
using velbric::core::NodeGroup;

/// Unit 7's room puzzle played by touches on the simulated device, from the unit menu's button,
/// on the unit's built content.
class PuzzlePlay : public units_testing::DriveStage {
protected:
    void start(const std::string& locale, bool ownCopy = false)
    {
        language = locale;
        if (ownCopy) {
            install(7);  // A copy of its own, to break.
        } else {
            ASSERT_TRUE(link(7));
        }
        startProgram({.seed = 11, .language = locale, .drawFrames = false});
        run("open 7 activity");
    }
    std::string language;

    static Puzzle& puzzle() { return dynamic_cast<Puzzle&>(*current()); }
    static Board& board() { return *puzzle().board(); }

    void pickPicture(int n)
    {
        ASSERT_TRUE(waitFor([] { return puzzle().choosingPicture() && current()->touchable(); }, 5));
        ASSERT_TRUE(waitFor([this] { return has(heard(), "vo_pz_choosepz"); }, 2));
        run("wait 0.6");  // The white cover has gone.
        shot("puzzle_pictures_" + language);
        tapNode(*current()->getNodeById("puzzle" + std::to_string(n), true));
        ASSERT_TRUE(waitFor([] { return puzzle().flow().selecting(); }, 2));
        EXPECT_EQ(puzzle().picture(), n);
    }
    /// Picks a level on the pieces choice; the board follows 1 s later.
    void pickLevel(int level)
    {
        ASSERT_TRUE(waitFor([] { return puzzle().flow().ready(); }, 3));
        run("wait 0.6");
        tapNode(*current()->getNodeByTag(std::string(Puzzle::kLevels.at(static_cast<std::size_t>(level - 1)))));
        ASSERT_TRUE(waitFor([] { return puzzle().board() != nullptr; }, 3));
    }
    static Node& grab(const NodeGroup& piece) { return piece.getNodeAt(1); }
    [[nodiscard]] static int number(const NodeGroup& piece) { return std::stoi(grab(piece).tag().substr(6)); }
    /// Carries `piece` by the middle of its cell's part, which its grab area covers, so that
    /// its middle ends at (x, y) exactly.
    void carry(const NodeGroup& piece, float x, float y)
    {
        stroke(piece.x(), piece.y(), x, y, 8, 0.02);
        run("wait 0.1");
    }
    /// The loose piece drawn on top of the others (so that no other piece lies over it).
    [[nodiscard]] static const NodeGroup* topLoosePiece()
    {
        for (int i = current()->nodeCount(); i-- > 0;) {
            auto* piece = dynamic_cast<NodeGroup*>(&current()->getNodeAt(i));
            if (piece != nullptr && piece->tag() == "containerpiece" && grab(*piece).touchable()) {
                return piece;
            }
        }
        return nullptr;
    }
    /// Puts every loose piece into its cell, the one on top first.
    void solve()
    {
        while (const NodeGroup* piece = topLoosePiece()) {
            const auto cell = board().cell(number(*piece));
            carry(*piece, cell.x, cell.y);
            ASSERT_TRUE(waitFor([&] { return !grab(*piece).touchable(); }, 1)) << "piece " << number(*piece);
        }
    }
    /// After the last piece: the film plays, the room says its line and its things glow.
    void comeAlive(const std::string& room)
    {
        ASSERT_TRUE(waitFor([] { return board().placed() == board().grid().count(); }, 2));
        ASSERT_TRUE(waitFor([] { return board().show()->film()->current() != nullptr; }, 3))
            << "the film starts once the picture has grown over the stage";
        const double filmAt = now();
        shot("puzzle_" + room + "_grown");  // The whole picture over the film's first picture,
        run("wait 0.5");
        shot("puzzle_" + room + "_film");  // and the film alone: the two meet without a jump.
        std::vector<double> times;
        std::vector<std::string> lines;
        ASSERT_TRUE(waitFor(
            [&] {
                for (auto& id : heard(&times)) {
                    lines.push_back(id);
                }
                return has(lines, "vo_" + room);
            },
            6))
            << ::testing::PrintToString(lines);
        EXPECT_NEAR(times.back() - filmAt, RoomShow::kLineAfter, 0.3) << "the room's line comes 4 s into the film";
        EXPECT_FALSE(board().show()->spots()) << "no spot glows while the line plays";
        ASSERT_TRUE(waitFor([] { return board().show()->spots() != nullptr; }, 6));
    }
};

TEST_F(PuzzlePlay, TheMorningBedroomInSixPiecesSnapsItsPiecesComesAliveAndItsThingsSpeakInEnglish)
{
    start("en");
    pickPicture(1);
    ASSERT_TRUE(waitFor([this] { return has(heard(), "vo_pz_difficulty"); }, 2));
    shot("puzzle_levels_en");
    pickLevel(1);
    const auto& pieces = board().pieces();
    ASSERT_EQ(pieces.size(), 6U);
    std::set<std::pair<float, float>> starts;
    for (const auto& p : pieces) {
        starts.insert({p->x(), p->y()});
    }
    std::set<std::pair<float, float>> places;
    for (const auto& p : Board::startPlaces(1)) {
        places.insert({p.x, p.y});
    }
    EXPECT_EQ(starts, places) << "each start place holds one piece";
    shot("puzzle_board_en");

    // Let go 49 from its cell, piece 0 slides in within 49 / 150 s and is taken no more; 50
    // away, a piece stays where it was let go, to be taken again; so it does on another's cell.
    const NodeGroup& first = *pieces[0];
    EXPECT_FLOAT_EQ(board().cell(0).x, 312);
    EXPECT_FLOAT_EQ(board().cell(0).y, 271.5);
    const auto cell1 = board().cell(1);
    carry(*pieces[1], cell1.x + 50, cell1.y);
    run("wait 1");
    EXPECT_NEAR(pieces[1]->x(), cell1.x + 50, 0.01);
    EXPECT_TRUE(grab(*pieces[1]).touchable());
    carry(*pieces[1], board().cell(2).x, board().cell(2).y);
    run("wait 1");
    EXPECT_NEAR(pieces[1]->x(), board().cell(2).x, 0.01) << "a piece snaps only to its own cell";
    EXPECT_TRUE(grab(*pieces[1]).touchable());
    carry(first, 312 + 49, 271.5);
    EXPECT_FALSE(grab(first).touchable());
    run("wait " + std::to_string(49.0 / 150 + 0.05));
    EXPECT_FLOAT_EQ(first.x(), 312);
    EXPECT_FLOAT_EQ(first.y(), 271.5);
    EXPECT_EQ(board().placed(), 1);

    // A piece let go far off the stage comes back with its middle on it.
    const NodeGroup& loose = *pieces[3];
    carry(loose, -300, 900);
    EXPECT_GE(loose.x(), 0);
    EXPECT_LE(loose.y(), 768);

    solve();
    comeAlive("morning_bedroom");
    run("wait 0.5");
    shot("puzzle_glow_en");
    const auto spots = board().show()->spots();
    EXPECT_EQ(spots->nodeCount(), 7);
    // A round: each thing glows once, one at a time, 2 s each; a new round 10 s after the last.
    std::vector<std::string> glowed;
    for (int step = 0; step < 7 * 8 + 4; ++step) {
        for (int i = 0; i < spots->nodeCount(); ++i) {
            const Node& spot = spots->getNodeAt(i);
            if (spot.alpha() > 0.99F && (glowed.empty() || glowed.back() != spot.id())) {
                glowed.push_back(spot.id());
            }
        }
        run("wait 0.25");
    }
    EXPECT_EQ(glowed.size(), 7U);
    EXPECT_EQ(std::set<std::string>(glowed.begin(), glowed.end()).size(), 7U);
    EXPECT_TRUE(board().show()->waiting().empty());
    run("wait 8");  // 15.5 s after the first glow: the round ended at 14 s.
    EXPECT_EQ(board().show()->spots().get(), spots.get()) << "the pause after a round";
    run("wait 1.5");
    ASSERT_NE(board().show()->spots().get(), spots.get()) << "the next round, on a fresh copy of the spots";
    EXPECT_EQ(board().show()->waiting().size(), 6U);
    // A tap speaks the thing's name and ends the round; a second tap cuts the first line.
    const auto fresh = board().show()->spots();
    tapNode(*fresh->getNodeById("bed"));
    ASSERT_TRUE(waitFor([this] { return has(heard(), "mvo_bed"); }, 1));
    EXPECT_TRUE(board().show()->waiting().empty());
    tapNode(*fresh->getNodeById("lamp"));
    ASSERT_TRUE(waitFor([this] { return has(heard(), "mvo_lamp"); }, 1));

    // Back from the room: the pieces choice of the same room; back again: the pictures; home.
    tapNode(*current()->getNodeByTag("common_back"));
    ASSERT_TRUE(waitFor([] { return puzzle().flow().selecting(); }, 2));
    EXPECT_EQ(puzzle().picture(), 1);
    run("wait 0.6");
    tapNode(*current()->getNodeByTag("common_back"));
    ASSERT_TRUE(waitFor([] { return puzzle().choosingPicture(); }, 2));
    run("wait 0.6");
    shot("puzzle_pictures_en");
    tapNode(*current()->getNodeByTag("common_home"));
    ASSERT_TRUE(waitFor([] { return current()->className() == std::string("units.unit7.menu::Menu"); }, 4));
}

TEST_F(PuzzlePlay, TheKitchenInTwelveAndTwentyFourPiecesComesAliveTwiceInSpanish)
{
    start("es");
    pickPicture(2);
    shot("puzzle_levels_es");
    // The targets take a touch at once; one taken while the choice fades in stops the fade there.
    run("wait 0.2");
    const auto selector = puzzle().flow().selector();
    const float faded = selector->alpha();
    ASSERT_LT(faded, 0.9F);
    tapNode(*current()->getNodeByTag("medium"));
    run("wait 0.5");
    EXPECT_FLOAT_EQ(selector->alpha(), faded);
    ASSERT_TRUE(waitFor([] { return puzzle().board() != nullptr; }, 2));
    ASSERT_EQ(board().pieces().size(), 12U);
    shot("puzzle_board_medium_es");
    solve();
    comeAlive("morning_kitchen");
    shot("puzzle_room_es");
    tapNode(*board().show()->spots()->getNodeById("cup2"));
    ASSERT_TRUE(waitFor([this] { return has(heard(), "mvo_cup"); }, 1)) << "the second cup says cup";

    tapNode(*current()->getNodeByTag("common_back"));
    pickLevel(3);
    ASSERT_EQ(board().pieces().size(), 24U);
    shot("puzzle_board_hard_es");
    solve();
    comeAlive("morning_kitchen");
}

TEST_F(PuzzlePlay, EveryRoomHasItsFilmItsLineAndAVoiceForEachOfItsSpots)
{
    start("en");
    ASSERT_TRUE(waitFor([] { return puzzle().choosingPicture(); }, 5));
    auto& data = puzzle().data();
    const auto layer = data.layout_glows();
    for (const std::string_view name : Puzzle::kRooms) {
        const std::string room(name);
        SCOPED_TRACE(room);
        EXPECT_TRUE(data.getVideoById(room, false, true));
        EXPECT_TRUE(data.getAudioById("vo_" + room, false, true));
        const auto spots = base::cast<NodeGroup>(layer->getNodeByTag(room, false));
        ASSERT_TRUE(spots);
        EXPECT_GE(spots->nodeCount(), 5);
        for (int i = 0; i < spots->nodeCount(); ++i) {
            const Node& spot = spots->getNodeAt(i);
            EXPECT_TRUE(data.getAudioById(RoomShow::lineOf(spot), false, true)) << spot.id();
        }
    }
}

TEST_F(PuzzlePlay, BackAndHomeFromEveryScreenLeaveObjectsTexturesAndOpenFilesLevel)
{
    start("en");
    const std::string menu = "units.unit7.menu::Menu";
    auto home = [&] {
        ASSERT_TRUE(waitFor([] { return puzzle().choosingPicture() && !puzzle().fading(); }, 4));
        tapNode(*current()->getNodeByTag("common_home"));
        ASSERT_TRUE(waitFor([&] { return current()->className() == menu; }, 4));
        run("wait 2");
    };
    auto back = [&] {
        run("wait 0.6");
        tapNode(*current()->getNodeByTag("common_back"));
        run("wait 0.6");
    };
    auto reopen = [&] {
        ASSERT_TRUE(waitFor(
            [&] {
                if (current()->className() != menu) {
                    return true;
                }
                run("tap @activity");
                return false;
            },
            10));
    };
    home();  // The first visit fills what the run keeps (fonts, shaders).
    const auto first = units_testing::settledStats(*driver);

    // Back from the pieces choice, from a board with a piece carried, and from the room alive
    // with its spots; each time home from the pictures.
    reopen();
    pickPicture(3);
    back();
    home();
    reopen();
    pickPicture(4);
    pickLevel(1);
    const NodeGroup& piece = *board().pieces()[0];
    carry(piece, 512, 384);
    back();
    ASSERT_TRUE(waitFor([] { return puzzle().flow().selecting(); }, 2));
    back();
    home();
    reopen();
    pickPicture(5);
    pickLevel(1);
    solve();
    comeAlive("night_bathroom");
    back();
    back();
    home();
    const auto last = units_testing::settledStats(*driver);
    EXPECT_TRUE(units_testing::sameFigures(first, last));
}

TEST_F(PuzzlePlay, AFilmCutShortIsSaidByNameAndBackStillLeadsToTheMenu)
{
    expectCaughtErrors();
    const auto film = storage / "unit7" / "data" / "puzzle" / "morning_bedroom_en.mp4";
    start("en", true);
    std::filesystem::resize_file(film, 200);
    std::vector<std::string> errors;
    base::log::setErrorHook([&errors](std::string_view text) { errors.emplace_back(text); });
    testing::internal::CaptureStderr();
    pickPicture(1);
    pickLevel(1);
    solve();
    ASSERT_TRUE(waitFor([] { return board().placed() == 6; }, 2));
    run("wait 8");
    const std::string said = testing::internal::GetCapturedStderr();
    base::log::setErrorHook(nullptr);
    EXPECT_NE(said.find("morning_bedroom_en.mp4"), std::string::npos) << said;
    for (const std::string& e : errors) {
        EXPECT_NE(e.find("morning_bedroom_en.mp4"), std::string::npos) << "only the broken film is an error: " << e;
    }
    tapNode(*current()->getNodeByTag("common_back"));
    ASSERT_TRUE(waitFor([] { return puzzle().flow().selecting(); }, 2));
    run("wait 0.6");
    tapNode(*current()->getNodeByTag("common_back"));
    ASSERT_TRUE(waitFor([] { return puzzle().choosingPicture() && !puzzle().fading(); }, 3));
    tapNode(*current()->getNodeByTag("common_home"));
    ASSERT_TRUE(waitFor([] { return current()->className() == std::string("units.unit7.menu::Menu"); }, 4));
}

}  // namespace
