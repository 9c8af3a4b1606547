#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "units/shared/RunMemory.h"
#include "units/shared/boardgame/Board.h"
#include "units/shared/boardgame/ConfigScreen.h"
#include "units/shared/boardgame/GameOverScene.h"
#include "units/shared/boardgame/TrophyScene.h"
#include "units/support/DriveStage.h"
#include "units/unit12/KidoraScene.h"
#include "units/unit12/game/BoardRow.h"
#include "units/unit12/game/CertificateScene.h"
#include "units/unit12/game/Game.h"
#include "units/unit12/game/cannon/Cannon.h"
#include "units/unit12/game/numbercoaster/CoasterChallenge.h"
#include "units/unit12/rides/waterslide/SlideChallenge.h"
#include "velbric/ui/AbstractImageNode.h"
#include "velbric/ui/SequenceNode.h"

namespace {

using units::shared::boardgame::BoardGame;
using units::shared::boardgame::Challenge;
using units::shared::boardgame::ChallengeStart;
using units::shared::boardgame::ConfigScreen;
using units::shared::boardgame::GameOverScene;
using units::unit12::game::CertificateScene;
using units::unit12::game::Game;

/// What the rides stand-ins were asked to play, in order: the ride and whether it was its first
/// visit in the game.
struct Ride {
    Challenge challenge;
    bool firstVisit;
};
std::vector<Ride> rides;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

/// A ride as the board sees one: a scene of unit 12 that, a moment after it shows, empties
/// itself and hands its trophies (a ride's first visit 1, its second 2) to the trophy screen.
class StandInRide : public units::unit12::KidoraScene {
public:
    StandInRide(base::Ref<kidora::KidoraScene> root, const units::shared::boardgame::Tile& tile)
        : _root(std::move(root)), _trophies(tile.firstVisit ? 1 : 2)
    {
    }

protected:
    void onFadedIn() override
    {
        addNode(base::make<units::shared::boardgame::TrophyScene>(_root, _trophies));
        _root = nullptr;
    }
    void onDispose() override
    {
        _root = nullptr;
        units::unit12::KidoraScene::onDispose();
    }

private:
    base::Ref<kidora::KidoraScene> _root;
    int _trophies;
};

template <Challenge C>
base::Ref<kidora::KidoraScene> standIn(const ChallengeStart& start)
{
    rides.push_back({C, start.tile.firstVisit});
    return base::make<StandInRide>(start.root, start.tile);
}

/// Unit 12's row with the three rides played by stand-ins.
const units::shared::boardgame::BoardRow& fairRow()
{
    static const auto row = [] {
        auto r = units::unit12::game::kBoardRow;
        r.challenges.at(static_cast<std::size_t>(Challenge::Cannon)) = &standIn<Challenge::Cannon>;
        r.challenges.at(static_cast<std::size_t>(Challenge::Coaster)) = &standIn<Challenge::Coaster>;
        r.challenges.at(static_cast<std::size_t>(Challenge::Slide)) = &standIn<Challenge::Slide>;
        return r;
    }();
    return row;
}

/// Unit 12's board game on the unit's built content, with its rides stood in for, played by
/// touches: the set-up, the board, the ticket screens, the podium and the prize machine.
class FairBoardPlay : public units_testing::DriveStage {
protected:
    void SetUp() override
    {
        DriveStage::SetUp();
        units::shared::RunMemory::resetAll();
        rides.clear();
        ASSERT_TRUE(link(12));
        startProgram({.seed = 5, .drawFrames = false});
        run("open 12");
        ASSERT_TRUE(waitFor([] { return current() != nullptr && current()->touchable(); }, 10));
        dynamic_cast<kidora::KidoraScene&>(*current()).gotoScene(base::make<Game>(fairRow()));
        ASSERT_TRUE(waitFor(
            [] { return onBoardScene() && game().state() == BoardGame::State::Config && current()->touchable(); }, 10));
    }
    void TearDown() override
    {
        DriveStage::TearDown();
        rides.clear();
    }
    static bool onBoardScene() { return dynamic_cast<Game*>(current()) != nullptr; }
    static Game& game() { return dynamic_cast<Game&>(*current()); }
    static ConfigScreen& setup() { return *game().configScreen(); }
};

TEST_F(FairBoardPlay, OnePlayerOnLevelOneRidesCoasterCannonSlideTwiceWithoutBannersAndTakesAPrize)
{
    shot("fair_config_level");
    tapNode(setup().right());
    ASSERT_TRUE(waitFor([] { return setup().screen() == ConfigScreen::Screen::Players && current()->touchable(); }, 3));
    tapNode(setup().right());
    ASSERT_TRUE(waitFor([] { return setup().screen() == ConfigScreen::Screen::Colors && current()->touchable(); }, 3));
    EXPECT_TRUE(ConfigScreen::tutorialShown(12));
    EXPECT_FALSE(ConfigScreen::tutorialShown(1)) << "each unit's tutorial is its own";
    tapNode(*game().commonLayout()->skip_top_center());
    const auto [x1, y1] = centre(setup().bucket(4));
    const auto [x2, y2] = centre(setup().piece(1));
    run("drag " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " + std::to_string(y2) +
        " 0.5");
    run("wait 0.5");
    shot("fair_config_colors");
    // While nobody acts, the hand shows how a colour goes back to the pots: player 1's martian
    // loses its colour while a copy of its pot rides with the hand, and gets it back after.
    auto& mask = dynamic_cast<velbric::ui::AbstractImageNode&>(*setup().piece(1).getNodeById("mask"));
    const auto copies = [] {
        int n = 0;
        for (int i = 0; i < setup().nodeCount(); ++i) {
            n += dynamic_cast<velbric::ui::SequenceNode*>(&setup().getNodeAt(i)) != nullptr ? 1 : 0;
        }
        return n;
    };
    ASSERT_TRUE(waitFor([&mask] { return mask.color() == units::shared::boardgame::kColorNone; }, 30));
    EXPECT_EQ(copies(), 1);
    {
        // The copy stands centred where the hand points, on the martian's centre in whole units
        // as unit 12's hands aim (its exact centre lies half a unit off), and rides with it.
        const auto& hand = *game().commonLayout()->hand();
        const velbric::core::Node* copy = nullptr;
        for (int i = 0; i < setup().nodeCount(); ++i) {
            if (dynamic_cast<velbric::ui::SequenceNode*>(&setup().getNodeAt(i)) != nullptr) {
                copy = &setup().getNodeAt(i);
            }
        }
        ASSERT_NE(copy, nullptr);
        for (int frame = 0; frame < 3; ++frame) {
            const auto pointed = hand.parent()->localToGlobal({hand.x(), hand.y()});
            const auto held = copy->parent()->localToGlobal({copy->x(), copy->y()});
            EXPECT_FLOAT_EQ(held.x, pointed.x);
            EXPECT_FLOAT_EQ(held.y, pointed.y);
            run("wait 0.1");
        }
    }
    run("wait 1");
    shot("fair_config_change_colour");
    ASSERT_TRUE(waitFor([&mask] { return mask.color() == units::shared::boardgame::kColorYellow; }, 5));
    EXPECT_EQ(copies(), 0) << "the copy goes with the demonstration";
    tapNode(setup().right());
    ASSERT_TRUE(
        waitFor([] { return game().state() == BoardGame::State::Board && game().configScreen() == nullptr; }, 3));
    run("wait 1");
    shot("fair_board");

    bool banner = false;
    int ticketSteps = 0;  // Steps since the second ride's tickets came on screen.
    for (int step = 0; step < 3000 && dynamic_cast<GameOverScene*>(current()) == nullptr; ++step) {
        banner = banner || (onBoardScene() && game().board() != nullptr && game().board()->bannerShows());
        if (rides.size() == 4 && !onBoardScene() && ++ticketSteps == 30) {
            shot("fair_tickets");
        }
        run("wait 0.1");
    }
    ASSERT_NE(dynamic_cast<GameOverScene*>(current()), nullptr) << "the podium never came";
    EXPECT_FALSE(banner) << "one player walks without turn banners";
    const std::vector<Challenge> expected{Challenge::Coaster, Challenge::Cannon, Challenge::Slide,
                                          Challenge::Coaster, Challenge::Cannon, Challenge::Slide};
    ASSERT_EQ(rides.size(), expected.size());
    for (std::size_t i = 0; i < rides.size(); ++i) {
        EXPECT_EQ(rides[i].challenge, expected[i]) << "tile " << i + 1;
        EXPECT_EQ(rides[i].firstVisit, i < 3) << "tile " << i + 1;
    }
    auto* podium = dynamic_cast<GameOverScene*>(current());
    EXPECT_EQ(podium->choice().winner, units::shared::boardgame::Winner::You);
    run("wait 2");
    shot("fair_podium");

    ASSERT_TRUE(
        waitFor([] { return dynamic_cast<CertificateScene*>(current()) != nullptr && current()->touchable(); }, 20));
    auto* machine = dynamic_cast<CertificateScene*>(current());
    ASSERT_TRUE(waitFor([machine] { return machine->turn() == 1; }, 8));
    run("wait 1");
    shot("fair_machine");
    tapNode(machine->button());
    run("wait 1");
    EXPECT_GE(machine->prizes().at(0), 0) << "a prize came out";
    shot("fair_machine_prize");
    ASSERT_TRUE(waitFor([machine] { return machine->arrow().visible(); }, 10));
    tapNode(machine->arrow());
    ASSERT_TRUE(waitFor(
        [] { return onBoardScene() && game().state() == BoardGame::State::Config && current()->touchable(); }, 5));
    EXPECT_EQ(game().board(), nullptr);
    EXPECT_EQ(game().config().at(1).trophies, 0) << "a fresh set-up";

    tapNode(*game().commonLayout()->home());
    ASSERT_TRUE(waitFor([] { return current() != nullptr && !onBoardScene() && current()->touchable(); }, 5));
}

/// Unit 12's board from its menu's button, with the real rides and cannon: one player on level 1
/// who leaves every challenge to its clock goes round the board to the podium with no tickets.
class RealFairBoardPlay : public units_testing::DriveStage {
protected:
    void SetUp() override
    {
        DriveStage::SetUp();
        units::shared::RunMemory::resetAll();
        ASSERT_TRUE(link(12));
        startProgram({.seed = 5, .drawFrames = false});
    }
    static bool onBoardScene() { return dynamic_cast<Game*>(current()) != nullptr; }
    static Game& game() { return dynamic_cast<Game&>(*current()); }
};

TEST_F(RealFairBoardPlay, EveryChallengeLeftToItsClockComesBackToTheBoardAndTheGameEnds)
{
    run("open 12 game");
    ASSERT_TRUE(waitFor(
        [] { return onBoardScene() && game().state() == BoardGame::State::Config && current()->touchable(); }, 20))
        << "the menu's game button opens the board";
    ConfigScreen* setup = game().configScreen();
    tapNode(setup->right());
    ASSERT_TRUE(waitFor([&] { return setup->screen() == ConfigScreen::Screen::Players && current()->touchable(); }, 3));
    tapNode(setup->right());
    ASSERT_TRUE(waitFor([&] { return setup->screen() == ConfigScreen::Screen::Colors && current()->touchable(); }, 3));
    tapNode(*game().commonLayout()->skip_top_center());
    const auto [x1, y1] = centre(setup->bucket(4));
    const auto [x2, y2] = centre(setup->piece(1));
    run("drag " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " + std::to_string(y2) +
        " 0.5");
    run("wait 0.5");
    tapNode(setup->right());
    ASSERT_TRUE(
        waitFor([] { return game().state() == BoardGame::State::Board && game().configScreen() == nullptr; }, 3));

    std::set<std::string> seen;
    for (int step = 0; step < 6000 && dynamic_cast<GameOverScene*>(current()) == nullptr; ++step) {
        if (dynamic_cast<units::unit12::game::numbercoaster::CoasterChallenge*>(current()) != nullptr) {
            seen.insert("coaster");
        } else if (dynamic_cast<units::unit12::game::cannon::Cannon*>(current()) != nullptr) {
            seen.insert("cannon");
        } else if (dynamic_cast<units::unit12::rides::waterslide::SlideChallenge*>(current()) != nullptr) {
            seen.insert("slide");
        }
        run("wait 0.1");
    }
    ASSERT_NE(dynamic_cast<GameOverScene*>(current()), nullptr) << "the podium never came";
    EXPECT_EQ(seen, (std::set<std::string>{"coaster", "cannon", "slide"}));
}

// The coaster's lines over the last quarter of its time hold the clock's tick and let it go on: the
// loop starts once however many frames the lines take, and is not started again each frame.
TEST_F(RealFairBoardPlay, TheCoastersTickStartsOnceThroughTheLinesOfItsLastQuarter)
{
    using units::unit12::game::numbercoaster::CoasterChallenge;
    startProgram({.drawFrames = false});  // This seed's first tile is the coaster: four cars wanted, two on the train.
    for (const char* line : {"open 12 game", "wait 12", "tap 950 700", "wait 4", "tap 950 700", "wait 10",
                             "drag 372 650 512 230 1", "wait 4", "tap 950 700", "wait 26"}) {
        run(line);
    }
    ASSERT_NE(dynamic_cast<CoasterChallenge*>(current()), nullptr);
    heard();
    // Twice a car too many and the lever: each wrong answer is told, and the time runs on to its end.
    double quarterAt = -1;  // When a quarter of the time was left.
    for (const char* car : {"drag 62 256 650 600 1", "drag 146 256 650 600 1"}) {
        run(car);
        run("wait 1");
        run("tap 945 375");
        for (int i = 0; i < 100; ++i) {
            const double now = run("wait 0.1")["time"].get<double>();
            const auto* coaster = dynamic_cast<CoasterChallenge*>(current());
            if (quarterAt < 0 && coaster != nullptr && coaster->secondsLeft() <= coaster->seconds() / 4) {
                quarterAt = now;
            }
        }
    }
    std::vector<double> times;
    const auto ids = heard(&times);
    const auto alarm = std::ranges::find(ids, "alarm_clock");
    ASSERT_NE(alarm, ids.end()) << "the time ran out";
    ASSERT_GT(quarterAt, 0);
    bool lineInHurry = false;
    for (auto id = ids.begin(); id != alarm; ++id) {
        const double at = times.at(static_cast<std::size_t>(id - ids.begin()));
        lineInHurry = lineInHurry || (id->starts_with("vo_") && at >= quarterAt);
    }
    EXPECT_TRUE(lineInHurry) << "a line plays in the last quarter";
    EXPECT_EQ(std::count(ids.begin(), alarm, "sfx_tictac"), 1);
}

TEST_F(FairBoardPlay, ThreePlayersEachTakeADifferentPrizeInPlayerOrder)
{
    // Straight to the prize machine, as a finished game of three with player 2 ahead.
    std::vector<units::shared::boardgame::Player> ranking(3);
    for (int i = 0; i < 3; ++i) {
        ranking[static_cast<std::size_t>(i)].index = i + 1;
        ranking[static_cast<std::size_t>(i)].color = units::shared::boardgame::kColors.at(static_cast<std::size_t>(i));
    }
    std::swap(ranking[0], ranking[1]);
    game().config().players = 3;
    dynamic_cast<kidora::KidoraScene&>(*current())
        .gotoScene(base::make<CertificateScene>(base::Ref<BoardGame>(&game()), ranking));
    ASSERT_TRUE(
        waitFor([] { return dynamic_cast<CertificateScene*>(current()) != nullptr && current()->touchable(); }, 5));
    auto* machine = dynamic_cast<CertificateScene*>(current());
    for (int player = 1; player <= 3; ++player) {
        ASSERT_TRUE(waitFor([machine, player] { return machine->turn() == player; }, 15)) << player;
        run("wait 0.5");
        tapNode(machine->button());
        run("wait 0.2");
        tapNode(machine->button());  // A second tap while the prize drops takes nothing more.
    }
    ASSERT_TRUE(waitFor([machine] { return machine->arrow().visible(); }, 10));
    shot("fair_machine_three");
    const auto& prizes = machine->prizes();
    EXPECT_NE(prizes[0], prizes[1]);
    EXPECT_NE(prizes[1], prizes[2]);
    EXPECT_NE(prizes[0], prizes[2]);
    tapNode(machine->arrow());
    ASSERT_TRUE(waitFor([] { return onBoardScene() && current()->touchable(); }, 5));
}

}  // namespace
