/*
 * Drives a unit's quiz for the tests: opening a unit launches a game whose first scene is that
 * unit's quiz, and the other helpers then act on whichever scene is current. Waits, taps and the
 * audio log go through the driver, while tiles and quiz state are read straight from the live
 * objects. A unit must be opened before a level is picked or a tile tapped.
 */
#include "QuizPlay.h"

#include <filesystem>

#include "tween/Juggler.h"
#include "units/shared/quiz/TileGrid.h"
#include "units/unit0/game/Game.h"
#include "units/unit6/game/Game.h"
#include "velbric/core/Game.h"
#include "velbric/core/GameLauncher.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/Scene.h"
#include "velbric/ui/Button.h"

namespace quiz_test {

namespace {

// The launcher is given only the class QuizGame, so the unit reaches init through this variable,
// which must be set before startProgram.
int unitToOpen = 0;

/// The engine's game with the quiz as its first scene.
class QuizGame : public velbric::core::Game {
public:
    void init(render::Texture* /*splash*/) override
    {
        if (unitToOpen == 6) {
            setScene(base::make<units::unit6::game::Game>());
        } else {
            setScene(base::make<units::unit0::game::Game>());
        }
    }
};

}  // namespace

void QuizPlay::SetUp()
{
    DriveStage::SetUp();
    for (const int unit : {0, 6}) {
        // A unit without built content is passed over here without failing.
        if (std::filesystem::exists(built(unit))) {
            ASSERT_TRUE(link(unit));
        }
    }
}

void QuizPlay::open(int unit, const std::string& language, std::uint64_t seed)
{
    unitToOpen = unit;
    startProgram({.seed = seed, .language = language, .drawFrames = false}, velbric::core::gameClass<QuizGame>());
    wait(0.1);
}

units::shared::quiz::Quiz& QuizPlay::quiz() const
{
    if (auto* zero = dynamic_cast<units::unit0::game::Game*>(current())) {
        return zero->quiz();
    }
    if (auto* six = dynamic_cast<units::unit6::game::Game*>(current())) {
        return six->quiz();
    }
    throw std::runtime_error("the quiz is not the current scene");
}

void QuizPlay::wait(double seconds)
{
    // to_string keeps six decimals, so a frame of 1.0 / 60 is sent as 0.016667.
    run("wait " + std::to_string(seconds));
}

void QuizPlay::pickLevel(int choice)
{
    auto* scene = current();
    // A failed assertion leaves only this function; the calling test runs on.
    ASSERT_NE(scene, nullptr);
    auto button = scene->getNodeByTag("button" + std::to_string(choice));
    ASSERT_TRUE(button);
    ASSERT_TRUE(waitFor([&] { return button->touchable(); }, 20)) << "the level buttons never woke";
    tapNode(*button);
}

velbric::core::Node* QuizPlay::tile(bool correct) const
{
    auto* grid = quiz().grid();
    if (grid == nullptr || grid->tiles() == nullptr) {
        return nullptr;
    }
    auto* tiles = grid->tiles();
    for (int i = 0; i < tiles->nodeCount(); ++i) {
        auto& t = tiles->getNodeAt(i);
        if (t.touchable() && quiz().question().corrects.contains(t.tag()) == correct) {
            return &t;
        }
    }
    return nullptr;
}

bool QuizPlay::tapTile(bool correct, double limit)
{
    velbric::core::Node* target = nullptr;
    const bool ready = waitFor(
        [&] {
            // Looked up afresh on every poll, so the tile tapped is the one that passed the last
            // check.
            target = tile(correct);
            // A tile still waiting to grow in stands at scale 0, where no finger can find it.
            return target != nullptr && !quiz().gridBlocked && quiz().tutorialStep != 5 && !quiz().levelEnded &&
                   !tween::isTweening(target) && target->scaleX() > 0.99F;
        },
        limit);
    if (!ready) {
        return false;
    }
    tapNode(*target);
    // True means that the tap was sent, not that it counted as a find.
    return true;
}

std::vector<std::string> QuizPlay::lines()
{
    std::vector<std::string> out;
    const auto answer = driver->command("log");
    for (const auto& event : answer["events"]) {
        if (event["kind"] == "audio") {
            out.push_back(event["id"]);
        }
    }
    return out;
}

}  // namespace quiz_test
