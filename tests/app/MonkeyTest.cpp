// The driver's toddler: on the screen the program starts on it finds nothing broken; it plays
// the same way for the same seed; on a screen that never reacts it gives up after its dead time.

#include <gtest/gtest.h>

#include <string>

#include "app/drive/Driver.h"
#include "app/drive/Monkey.h"
#include "base/Log.h"
#include "platform/Journal.h"
#include "support/Testing.h"
#include "velbric/Fixtures.h"
#include "velbric/core/Game.h"
#include "velbric/core/Scene.h"

namespace {

using app::drive::Driver;
using json = nlohmann::ordered_json;

class MonkeyTest : public testing_support::EngineTest {};

json monkey(Driver& driver, std::uint64_t seed = 0)
{
    auto answer = driver.command("monkey 60");
    EXPECT_EQ(answer["ok"], true) << "seed " << seed << ": " << answer.dump();
    EXPECT_EQ(answer["caught_errors"], 0) << "seed " << seed << ": " << answer["faults"].dump();
    EXPECT_GE(answer["seconds"].get<double>(), 60);
    EXPECT_GT(answer["button_taps"].get<int>(), 0) << "it finds what can be touched";
    EXPECT_EQ(driver.exitStatus(), 0) << "seed " << seed;
    return answer;
}

TEST_F(MonkeyTest, PlaysTheStartScreenWithoutFault)
{
    for (const std::uint64_t seed : {7, 1234}) {
        Driver driver({.seed = seed});
        // The driver hands over while the splash may still be up: the screen to come back to is
        // the catalogue that follows it, not the splash.
        const auto answer = monkey(driver, seed);
        EXPECT_EQ(answer["home"], "kidora.menu::Menu") << "seed " << seed;
    }
}

/// Boxes that jump and pop when touched, each touch the same way on every run.
class JumpingGame : public velbric::core::Game {
public:
    void init(render::Texture* /*splash*/) override
    {
        auto scene = base::make<velbric::core::Scene>();
        for (int i = 0; i < 3; ++i) {
            auto box = base::make<fixtures::Box>(120.0F, 90.0F);
            box->setPosition(100.0F + 300.0F * static_cast<float>(i), 300);
            box->listen();
            box->onTouch = [box = box.get(), this](velbric::core::TouchEvent& /*event*/) {
                ++_touches;
                box->setPosition(static_cast<float>((_touches * 389) % 900),
                                 static_cast<float>((_touches * 211) % 680));
                platform::journal::note("audio", "pop" + std::to_string(_touches % 5));
            };
            scene->addNode(box);
        }
        setScene(scene);
    }

private:
    int _touches = 0;
};

TEST_F(MonkeyTest, TheSameSeedPlaysTheSameWay)
{
    const auto play = [](std::uint64_t seed) {
        Driver driver({.seed = seed}, velbric::core::gameClass<JumpingGame>());
        auto answer = monkey(driver, seed);
        answer["events"] = driver.command("log")["events"];
        EXPECT_FALSE(answer["events"].empty()) << "the boxes popped";
        return answer;
    };
    const auto first = play(7);
    EXPECT_EQ(play(7), first) << "the same gestures at the same times, and the same sounds";
    EXPECT_NE(play(1234)["trail"], first["trail"]) << "another seed, another toddler";
}

/// One scene that takes touches and never shows that it did.
class DeadGame : public velbric::core::Game {
public:
    void init(render::Texture* /*splash*/) override
    {
        auto scene = base::make<velbric::core::Scene>();
        auto box = base::make<fixtures::Box>(200.0F, 100.0F);
        box->setPosition(400, 300);
        box->listen();
        scene->addNode(box);
        setScene(scene);
    }
};

TEST_F(MonkeyTest, GivesUpOnAScreenWhereNoTouchDoesAnything)
{
    Driver driver({}, velbric::core::gameClass<DeadGame>());
    const auto answer = driver.command("monkey 300");
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer.value("error", "").find("no touch changed anything"), std::string::npos) << answer.dump();
    const double played = answer["seconds"].get<double>();
    EXPECT_GE(played, app::drive::Monkey::kDeadTime);
    EXPECT_LT(played, app::drive::Monkey::kDeadTime + 10) << "it stops soon after the dead time";
    EXPECT_EQ(driver.exitStatus(), 1);
}

}  // namespace
