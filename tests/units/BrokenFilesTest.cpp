// A unit whose files were lost or cut short (a download that broke off, a card pulled out, a
// disk that failed) is still something a child can leave: what went wrong is said on standard
// error, naming the file, and Back leads to the unit's menu and on to the catalogue.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/drive/Driver.h"
#include "base/Log.h"
#include "support/Testing.h"

namespace {

namespace fs = std::filesystem;
using app::drive::Driver;
using json = nlohmann::ordered_json;

// Cut short: a third of the file is left; cut in its header: only its first 64 bytes.
enum class Damage : std::uint8_t { Missing, CutShort, CutInItsHeader };

struct Broken {
    const char* name;
    const char* tag;   // the menu button that opens the activity
    const char* file;  // below the unit's folder: every file whose path begins so
    Damage damage;
};

// Unit 0: its quiz ("game") and its word machine, each with a scene file, atlases, sounds and films.
constexpr Broken kBroken[] = {
    {"SceneFileMissing", "game", "data/game/game.dat", Damage::Missing},
    {"SceneFileCutShort", "game", "data/game/game.dat", Damage::CutShort},
    {"AtlasMissing", "game", "data/game/game__game.atl", Damage::Missing},
    {"AtlasPageCutShort", "game", "data/game/game__game_0.pag", Damage::CutShort},
    {"MusicCutInItsHeader", "game", "data/game/music_game.ogg", Damage::CutInItsHeader},
    {"SoundMissing", "game", "data/game/click_audio.ogg", Damage::Missing},
    // The menu's films, played when the child comes back from the quiz.
    {"FilmsMissing", "game", "data/menu/anim_bg", Damage::Missing},
    {"FilmsCutShort", "game", "data/menu/anim_bg", Damage::CutShort},
    {"WordMachineSceneFileCutShort", "wordmachine", "data/wordmachine/wordmachine.dat", Damage::CutShort},
};

class BrokenFilesTest : public testing_support::EngineTest, public ::testing::WithParamInterface<Broken> {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        storage = fs::temp_directory_path() /
                  ("kidora-broken-" + std::to_string(::getpid()) + "-" + std::string(GetParam().name));
        fs::remove_all(storage);
        fs::create_directories(storage);
    }
    void TearDown() override
    {
        driver = nullptr;
        fs::remove_all(storage);
        EngineTest::TearDown();
    }
    json command(const std::string& line) { return driver->command(line); }
    [[nodiscard]] std::string scene() { return command("wait 0")["scene"].get<std::string>(); }

    fs::path storage;
    std::unique_ptr<Driver> driver;
};

TEST_P(BrokenFilesTest, SaysWhatIsBrokenAndBackLeadsToTheCatalogue)
{
    const Broken& broken = GetParam();
    driver =
        std::make_unique<Driver>(app::drive::DriveOptions{.storage = storage.string(), .width = 512, .height = 384});
    ASSERT_EQ(command("open 0")["ok"], true);
    const std::string menu = scene();
    const fs::path file = storage / "unit0" / broken.file;
    int damaged = 0;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        if (!entry.path().filename().string().starts_with(file.filename().string())) {
            continue;
        }
        ++damaged;
        if (broken.damage == Damage::Missing) {
            fs::remove(entry.path());
        } else {
            fs::resize_file(entry.path(), broken.damage == Damage::CutShort ? entry.file_size() / 3 : 64);
        }
    }
    ASSERT_GT(damaged, 0) << file;

    std::vector<std::string> errors;
    base::log::setErrorHook([&errors](std::string_view text) { errors.emplace_back(text); });
    testing::internal::CaptureStderr();
    // The button speaks its line, then opens what it can.
    for (int i = 0; i < 20 && scene() == menu; ++i) {
        command(std::string("tap @") + broken.tag);
        command("wait 1");
    }
    command("wait 6");
    // Back leads to the unit's menu; a scene that cannot show anything sends the child straight
    // on to the catalogue, which says that the unit has to be downloaded again.
    const std::string catalogue = "kidora.menu::Menu";
    for (int i = 0; i < 10 && scene() != menu && scene() != catalogue; ++i) {
        command("key back");
        command("wait 2");
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(file.filename().string()), std::string::npos) << "standard error names the file:\n" << said;
    for (const std::string& e : errors) {
        EXPECT_NE(e.find(file.filename().string()), std::string::npos) << "only the broken file is an error: " << e;
    }
    base::log::setErrorHook(nullptr);
    if (scene() == menu) {
        command("wait 3");
        command("key back");
        command("wait 3");
    } else {
        EXPECT_EQ(command("answer 0")["alert"], 336) << "the catalogue says the unit cannot be opened";
    }
    EXPECT_EQ(scene(), catalogue) << "Back leads to the catalogue";
}

INSTANTIATE_TEST_SUITE_P(Unit0, BrokenFilesTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
