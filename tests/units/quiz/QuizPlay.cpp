#include "QuizPlay.h"

#include <unistd.h>

#include <cstdlib>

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

velbric::core::Scene* current()
{
    auto* game = velbric::core::Game::instance();
    return game != nullptr ? game->scene() : nullptr;
}

}  // namespace

void QuizPlay::SetUp()
{
    EngineTest::SetUp();
    _storage = std::filesystem::temp_directory_path() / ("kidora-quiz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(_storage);
    std::filesystem::create_directories(_storage);
    for (const char* unit : {"unit0", "unit6"}) {
        const std::filesystem::path built = std::filesystem::path(KIDORA_CONTENT_DIR) / unit;
        if (std::filesystem::exists(built)) {
            std::filesystem::create_directory_symlink(built, _storage / unit);
        }
    }
}

void QuizPlay::TearDown()
{
    if (_driver) {
        EXPECT_EQ(_driver->exitStatus(), 0) << "the application caught an error";
    }
    _driver.reset();
    std::filesystem::remove_all(_storage);
    EngineTest::TearDown();
}

void QuizPlay::open(int unit, const std::string& language, std::uint64_t seed)
{
    if (_driver) {
        EXPECT_EQ(_driver->exitStatus(), 0) << "the application caught an error";
        _driver.reset();
    }
    unitToOpen = unit;
    _driver = std::make_unique<app::drive::Driver>(
        app::drive::DriveOptions{.storage = _storage.string(), .seed = seed, .language = language},
        velbric::core::gameClass<QuizGame>());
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
    const auto answer = _driver->command("wait " + std::to_string(seconds));
    ASSERT_EQ(answer["ok"], true) << answer.dump();
}

bool QuizPlay::waitFor(const std::function<bool()>& done, double limit)
{
    for (double t = 0; t < limit; t += 0.1) {
        if (done()) {
            return true;
        }
        wait(0.1);
    }
    return done();
}

void QuizPlay::tapAt(float x, float y)
{
    const auto answer = _driver->command("tap " + std::to_string(x) + " " + std::to_string(y));
    ASSERT_EQ(answer["ok"], true) << answer.dump();
}

void QuizPlay::tap(velbric::core::Node& node)
{
    const auto bounds = node.getBounds(current());
    tapAt(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
}

void QuizPlay::pickLevel(int choice)
{
    auto* scene = current();
    ASSERT_NE(scene, nullptr);
    auto button = scene->getNodeByTag("button" + std::to_string(choice));
    ASSERT_TRUE(button);
    ASSERT_TRUE(waitFor([&] { return button->touchable(); }, 20)) << "the level buttons never woke";
    tap(*button);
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
            target = tile(correct);
            return target != nullptr && !quiz().gridBlocked && quiz().tutorialStep != 5 && !quiz().levelEnded &&
                   !tween::isTweening(target);
        },
        limit);
    if (!ready) {
        return false;
    }
    tap(*target);
    return true;
}

void QuizPlay::shot(const std::string& name)
{
    const char* dir = std::getenv("KIDORA_SHOTS");
    if (dir == nullptr) {
        return;
    }
    std::filesystem::create_directories(dir);
    const auto answer = _driver->command("shot " + (std::filesystem::path(dir) / (name + ".png")).string());
    EXPECT_EQ(answer["ok"], true) << answer.dump();
}

std::vector<std::string> QuizPlay::lines()
{
    std::vector<std::string> out;
    const auto answer = _driver->command("log");
    for (const auto& event : answer["events"]) {
        if (event["kind"] == "audio") {
            out.push_back(event["id"]);
        }
    }
    return out;
}

}  // namespace quiz_test
