// A unit whose files were lost or cut short (a download that broke off, a card pulled out, a
// disk that failed) is still something a child can leave: what went wrong is said on standard
// error, naming the file, and Back leads to the unit's menu and on to the catalogue.
//
// The rows come from the units' tables: every unit, its menu and every activity its table builds,
// and in each the scene file, an atlas, an atlas page, the music and the films, each missing and
// each cut short. The full table is long; by default each unit plays one row, the activity and
// the damage turning from unit to unit so that every kind is met. KIDORA_BROKEN_FILES=all plays
// every row.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/Units.h"
#include "app/drive/Driver.h"
#include "base/Log.h"
#include "kidora/Kidora.h"
#include "kidora/menu/Menu.h"
#include "kidora/menu/Screen1.h"
#include "support/MediaFiles.h"
#include "support/Testing.h"
#include "units/shared/game/RunRecord.h"
#include "units/shared/mathmachine/MathMachineRow.h"
#include "units/shared/menu/MenuMemory.h"
#include "units/shared/storymaker/EditorMemory.h"
#include "units/shared/wordmachine/WordMachineRow.h"
#include "units/support/DriveStage.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"
#include "velbric/core/Game.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace {

namespace fs = std::filesystem;
using app::drive::Driver;
using json = nlohmann::ordered_json;

enum class Target : std::uint8_t { SceneFile, Atlas, AtlasPage, Music, Films };
/// A file removed, cut short, or garbled (its length kept, its later bytes overwritten).
enum class Damage : std::uint8_t { Missing, CutShort, Garbled };
constexpr Target kTargets[] = {Target::SceneFile, Target::Atlas, Target::AtlasPage, Target::Music, Target::Films};
constexpr Damage kDamages[] = {Damage::Missing, Damage::CutShort};
constexpr std::string_view kMenu = "menu";

struct Broken {
    int unit;
    std::string activity;  // A menu button's tag, or "menu".
    Target target;
    Damage damage;
};

std::string nameOf(const Broken& b)
{
    static constexpr const char* kTargetNames[] = {"SceneFile", "Atlas", "AtlasPage", "Music", "Films"};
    static constexpr const char* kDamageNames[] = {"Missing", "CutShort", "Garbled"};
    return "unit" + std::to_string(b.unit) + "_" + b.activity + "_" + kTargetNames[static_cast<int>(b.target)] +
           kDamageNames[static_cast<int>(b.damage)];
}

void PrintTo(const Broken& b, std::ostream* os)  // NOLINT(readability-identifier-naming): googletest's name
{
    *os << nameOf(b);
}

/// The folder of what a unit's button opens: named after its tag, as the menu's is "menu", but for
/// the buttons below, whose games keep their content in a folder of their own name (unit 14's two
/// buttons open each other's folder; unit 9's workshop keeps its hub in a folder of its own).
std::string folderOf(int unit, std::string_view activity)
{
    struct Renamed {
        int unit;
        std::string_view activity;
        std::string_view folder;
    };
    static constexpr Renamed kRenamed[] = {
        {7, "activity", "puzzle"}, {7, "game", "mydaygame"}, {8, "extra", "game2"},    {9, "activity", "activity/menu"},
        {10, "extra", "game2"},    {11, "extra", "game2"},   {14, "activity", "game"}, {14, "game", "activity"},
    };
    for (const Renamed& r : kRenamed) {
        if (r.unit == unit && r.activity == activity) {
            return std::string(r.folder);
        }
    }
    return std::string(activity);
}

/// Whether a game shows its films beyond a toddler's minutes of touches: the room puzzle (a room
/// put together), the room game (a room opened from its window), the catching game (forty
/// catches, then the rocket), the jump game (eight groups, then a crate's toy) and the ice-cream
/// delivery (its endings). The puzzle's, the room game's, the jump's and the delivery's own tests
/// break a film.
bool filmsBeyondAToddler(int unit, std::string_view activity)
{
    return (unit == 7 && (activity == "activity" || activity == "game")) || (unit == 8 && activity == "extra") ||
           (unit == 11 && activity == "game") || (unit == 14 && activity == "activity");
}

/// The built folder of one activity of a unit.
fs::path builtFolder(int unit, std::string_view activity)
{
    return fs::path(KIDORA_CONTENT_DIR) / ("unit" + std::to_string(unit)) / "data" / folderOf(unit, activity);
}

/// The files of `folder` that `target` names, for the English side: the scene file, the first
/// atlas's description, every atlas's first page, every tune, or every film.
std::vector<std::string> targetsIn(const fs::path& folder, Target target)
{
    std::vector<std::string> names;
    if (fs::is_directory(folder)) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
    }
    std::ranges::sort(names);
    std::erase_if(names, [](const std::string& n) { return n.find("_es.") != std::string::npos; });
    const auto all = [&](std::string_view suffix, std::string_view prefix = {}) {
        std::vector<std::string> found;
        std::ranges::copy_if(names, std::back_inserter(found),
                             [&](const std::string& n) { return n.starts_with(prefix) && n.ends_with(suffix); });
        return found;
    };
    switch (target) {
        case Target::SceneFile:
            return all(".dat");
        case Target::Atlas:
        case Target::AtlasPage: {
            const auto atlases = all(".atl");
            if (atlases.empty()) {
                return {};
            }
            if (target == Target::Atlas) {
                return {atlases.front()};
            }
            // Pages are read when first drawn, which may be deep in play (a room of the room game):
            // every atlas loses its first page, so that whatever is drawn first is broken.
            return all("_0.pag");
        }
        case Target::Music:
            return all(".ogg", "music_");  // every tune: some play only at the end
        case Target::Films:
            return all(".mp4");
    }
    return {};
}

/// Every row of the table, from the units' tables and what their activities built.
std::vector<Broken> everyRow()
{
    std::vector<Broken> rows;
    for (const kidora::UnitShell& unit : app::units()) {
        std::vector<std::string> activities;
        if (unit.activities != nullptr) {
            for (const std::string_view tag : unit.activities()) {
                activities.emplace_back(tag);
            }
        }
        activities.emplace_back(kMenu);
        for (const std::string& activity : activities) {
            for (const Target target : kTargets) {
                if (targetsIn(builtFolder(unit.number, activity), target).empty()) {
                    continue;  // This activity has no such file (a story maker shows no films).
                }
                if (target == Target::Films && filmsBeyondAToddler(unit.number, activity)) {
                    continue;
                }
                for (const Damage damage : kDamages) {
                    rows.push_back({unit.number, activity, target, damage});
                }
            }
        }
    }
    return rows;
}

/// The rows to play: all of them, or one a unit, the activity, the file and the damage turning
/// with the unit's number.
std::vector<Broken> rowsToPlay()
{
    std::vector<Broken> rows = everyRow();
    const char* which = std::getenv("KIDORA_BROKEN_FILES");
    if (which != nullptr && std::string_view(which) == "all") {
        return rows;
    }
    std::vector<Broken> sample;
    for (const kidora::UnitShell& unit : app::units()) {
        std::vector<Broken> own;
        std::ranges::copy_if(rows, std::back_inserter(own), [&](const Broken& b) { return b.unit == unit.number; });
        if (own.empty()) {
            continue;
        }
        std::vector<std::string> activities;
        for (const Broken& b : own) {
            if (std::ranges::find(activities, b.activity) == activities.end()) {
                activities.push_back(b.activity);
            }
        }
        const std::string& activity = activities[static_cast<std::size_t>(unit.number) % activities.size()];
        std::erase_if(own, [&](const Broken& b) { return b.activity != activity; });
        sample.push_back(own[static_cast<std::size_t>(unit.number) % own.size()]);
    }
    return sample;
}

void damage(const fs::path& file, Damage damage)
{
    if (damage == Damage::Missing) {
        fs::remove(file);
    } else if (damage == Damage::Garbled) {
        // As a failing card leaves it: the name and length stay, what follows the first bytes is noise.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        const auto size = static_cast<std::streamoff>(fs::file_size(file));
        std::minstd_rand noise(7);
        f.seekp(std::min<std::streamoff>(16, size));
        for (std::streamoff i = std::min<std::streamoff>(16, size); i < size; ++i) {
            f.put(static_cast<char>(noise() & 0xFF));
        }
    } else {
        // A sound keeps its headers and a moment of sound, so that it opens, plays and ends early.
        const std::uintmax_t size = fs::file_size(file);
        const std::uintmax_t sound = testing_support::MediaFolder::oggSoundStart(file.string());
        fs::resize_file(file, file.extension() == ".ogg" && sound < size ? std::min(size, sound + 2048) : size / 3);
    }
}

/// The application on the simulated device, on a storage folder of its own.
class BrokenFilesStage : public testing_support::EngineTest {
protected:
    void TearDown() override
    {
        base::log::setErrorHook(nullptr);
        driver = nullptr;
        if (!storage.empty()) {
            fs::remove_all(storage);
        }
        EngineTest::TearDown();
    }
    /// A first run on an empty storage folder named after `name`.
    void drive(const std::string& name)
    {
        driver = nullptr;
        if (!storage.empty()) {
            fs::remove_all(storage);
        }
        // Every row is a first run: what activities remember between visits (a tutorial seen,
        // where pictures were left) would change what the seeded toddler meets.
        units::shared::menu::MenuMemory::reset();
        units::shared::wordmachine::WordMachineMemory::resetAll();
        units::shared::mathmachine::MathMachineMemory::resetAll();
        units::shared::storymaker::EditorMemory::resetAll();
        units::shared::game::RunRecord::resetAll();
        storage = fs::temp_directory_path() / ("kidora-broken-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(storage);
        fs::create_directories(storage);
        driver = std::make_unique<Driver>(
            app::drive::DriveOptions{.storage = storage.string(), .width = 512, .height = 384});
    }
    json command(const std::string& line) { return driver->command(line); }
    /// The alert that is up within `seconds` of the child's time, `before` played before each
    /// second; null when none came.
    json alertWithin(int seconds, const std::function<void()>& before = {})
    {
        for (int i = 0; i < seconds; ++i) {
            if (before) {
                before();
            }
            command("wait 1");
            if (const json tree = command("tree"); tree.contains("alert")) {
                return tree["alert"];
            }
        }
        return {};
    }
    [[nodiscard]] std::string scene() { return command("wait 0")["scene"].get<std::string>(); }
    [[nodiscard]] kidora::menu::Menu* catalogue() const
    {
        return dynamic_cast<kidora::menu::Menu*>(driver->program().game()->scene());
    }
    void tapNode(const velbric::core::Node& node)
    {
        const auto& layer = driver->program().game()->sceneLayerGpu();
        const auto b = node.getBounds();
        const float x = (b.x + b.width / 2 - layer.x()) / layer.scaleX();
        const float y = (b.y + b.height / 2 - layer.y()) / layer.scaleY();
        command("tap " + std::to_string(x) + " " + std::to_string(y));
    }

    /// The buttons on screen that answer and are not corner buttons (home, back, help, skip), in
    /// the tree's order: on a level selection, level 1 first.
    [[nodiscard]] std::vector<base::Ref<velbric::core::Node>> playButtons() const
    {
        std::vector<base::Ref<velbric::core::Node>> shown;
        auto* scene = driver->program().game()->scene();
        if (scene == nullptr) {
            return shown;
        }
        for (const auto& node : scene->getNodesByClass<velbric::ui::Button>()) {
            bool answers = node->touchable() && !node->tag().starts_with("common_");
            for (const velbric::core::Node* n = node.get(); answers && n != nullptr; n = n->parent()) {
                answers = n->visible() && n->alpha() > 0;
            }
            if (answers) {
                shown.push_back(node);
            }
        }
        return shown;
    }

    fs::path storage;
    std::unique_ptr<Driver> driver;
};

class BrokenFilesTest : public BrokenFilesStage, public ::testing::WithParamInterface<Broken> {};

TEST_P(BrokenFilesTest, SaysWhatIsBrokenAndBackLeadsToTheCatalogue)
{
    const Broken& broken = GetParam();
    drive(nameOf(broken));
    const std::string catalogueScene = "kidora.menu::Menu";
    ASSERT_EQ(command("open " + std::to_string(broken.unit))["ok"], true);
    const std::string menu = scene();
    const bool ofTheMenu = broken.activity == kMenu;
    if (ofTheMenu) {
        // The menu's files are read when the catalogue opens the unit: go back to it first.
        command("wait 3");
        for (int i = 0; i < 10 && scene() != catalogueScene; ++i) {
            command("key back");
            command("wait 3");
        }
        ASSERT_EQ(scene(), catalogueScene);
    }
    const fs::path folder =
        storage / ("unit" + std::to_string(broken.unit)) / "data" / folderOf(broken.unit, broken.activity);
    const std::vector<std::string> files = targetsIn(folder, broken.target);
    ASSERT_FALSE(files.empty()) << folder;
    for (const std::string& file : files) {
        damage(folder / file, broken.damage);
    }
    const auto namesADamagedFile = [&](std::string_view text) {
        return std::ranges::any_of(files, [&](const std::string& f) { return text.find(f) != std::string_view::npos; });
    };

    std::vector<std::string> errors;
    bool walkedOut = false;  // The toddler left the unit by itself.
    base::log::setErrorHook([&errors](std::string_view text) { errors.emplace_back(text); });
    testing::internal::CaptureStderr();
    if (ofTheMenu) {
        tapNode(*catalogue()->screen1()->icon(broken.unit).image());
        command("wait 1.7");
        tapNode(*catalogue()->screen1()->screen().general_description()->play()->play_button());
        command("wait 8");
    } else {
        // The button speaks its line, then opens what it can.
        for (int i = 0; i < 20 && scene() == menu; ++i) {
            command("tap @" + broken.activity);
            command("wait 1");
        }
        command("wait 6");
        if (errors.empty() && scene() != menu) {
            // A game reads what its levels need as a level starts: the child picks the first
            // level once the selection answers (its invitation said), and the level begins.
            for (int i = 0; i < 15; ++i) {
                const auto shown = playButtons();
                if (!shown.empty()) {
                    tapNode(*shown.front());
                    command("wait 8");
                    break;
                }
                command("wait 2");
            }
        }
        if (broken.target == Target::Films && scene() != menu) {
            // An activity shows its films as the child plays: a toddler's touches, seeded, a minute
            // at a time (each with a seed of its own) until a film has been met. Its touches may
            // lead it out, home and on to the catalogue, as a child's would.
            for (int minute = 0; minute < 4 && errors.empty(); ++minute) {
                walkedOut = command("monkey 60")["scenes"].contains(catalogueScene) || walkedOut;
            }
        }
    }
    // Back leads to the unit's menu; a scene that cannot show anything sends the child straight
    // on to the catalogue, which says that the unit has to be downloaded again. A tutorial that
    // offers only its skip button plays out first (half a minute or so) before Back answers.
    for (int i = 0; i < 30 && scene() != menu && scene() != catalogueScene; ++i) {
        command("key back");
        command("wait 2");
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(namesADamagedFile(said)) << "standard error names the file:\n" << said;
    for (const std::string& e : errors) {
        EXPECT_TRUE(namesADamagedFile(e)) << "only the broken file is an error: " << e;
    }
    base::log::setErrorHook(nullptr);
    if (scene() == menu) {
        // From the menu's main side, Back leaves for the catalogue (the toddler may have left
        // it on its grown-ups' side or in a popup, each closed by a Back of its own).
        for (int i = 0; i < 4 && scene() == menu; ++i) {
            command("wait 3");
            command("key back");
            command("wait 3");
        }
    } else if (!walkedOut) {
        EXPECT_EQ(command("answer 0")["alert"], 336) << "the catalogue says the unit cannot be opened";
    }
    EXPECT_EQ(scene(), catalogueScene) << "Back leads to the catalogue";
}

INSTANTIATE_TEST_SUITE_P(Units, BrokenFilesTest, ::testing::ValuesIn(rowsToPlay()),
                         [](const auto& info) { return nameOf(info.param); });

}  // namespace

namespace {

using BrokenAtTheStartTest = BrokenFilesStage;

// What a screen reads as it starts, its scene file with its atlases' descriptions and then their
// pages, damaged for each kind of screen that a menu opens: the grown-up is told that the unit
// has to be downloaded again, and the child is left on a screen that answers, the unit's menu or
// the catalogue. (A sound or a film that cannot be read plays as silence or ends, and the screen
// goes on: the table above meets those.)
TEST_F(BrokenAtTheStartTest, TheGrownUpIsToldAndTheChildIsLeftOnAScreenThatAnswers)
{
    constexpr int kUnit = 13;
    const std::string catalogueScene = "kidora.menu::Menu";
    for (const std::string_view screen : {"activity", "storymaker", "mathmachine"}) {
        for (const Target target : {Target::SceneFile, Target::Atlas, Target::AtlasPage}) {
            const Broken broken{kUnit, std::string(screen), target, Damage::CutShort};
            SCOPED_TRACE(nameOf(broken));
            drive("start-" + nameOf(broken));
            ASSERT_EQ(command("open " + std::to_string(kUnit))["ok"], true);
            const std::string menu = scene();
            command("wait 3");
            const fs::path folder = storage / ("unit" + std::to_string(kUnit)) / "data" / folderOf(kUnit, screen);
            const std::vector<std::string> files = targetsIn(folder, target);
            ASSERT_FALSE(files.empty()) << folder;
            for (const std::string& file : files) {
                damage(folder / file, Damage::CutShort);
            }
            const auto namesADamagedFile = [&](std::string_view text) {
                return std::ranges::any_of(
                    files, [&](const std::string& f) { return text.find(f) != std::string_view::npos; });
            };
            std::vector<std::string> errors;
            base::log::setErrorHook([&errors](std::string_view text) { errors.emplace_back(text); });
            testing::internal::CaptureStderr();
            // The button speaks its line, then opens what it can; a screen that cannot show its
            // pictures finds it out behind the loading screen.
            const json alert = alertWithin(20, [&] {
                if (scene() == menu) {
                    command("tap @" + std::string(screen));
                }
            });
            const std::string said = testing::internal::GetCapturedStderr();
            base::log::setErrorHook(nullptr);
            ASSERT_TRUE(alert.is_object()) << "no alert; standard error:\n" << said;
            EXPECT_EQ(alert["id"], kidora::menu::Screen1::kOpenFailedAlert);
            EXPECT_TRUE(namesADamagedFile(said)) << "standard error names the file:\n" << said;
            for (const std::string& e : errors) {
                EXPECT_TRUE(namesADamagedFile(e)) << "only the broken file is an error: " << e;
            }
            const std::string under = scene();
            EXPECT_TRUE(under == menu || under == catalogueScene) << under;
            EXPECT_EQ(command("answer 0")["ok"], true);
            if (under == menu) {
                // The menu is as it was: another of its buttons opens its screen.
                for (int i = 0; i < 10 && scene() == menu; ++i) {
                    command("tap @game");
                    command("wait 1");
                }
                EXPECT_NE(scene(), menu) << "the menu still answers";
            }
            EXPECT_FALSE(command("tree").contains("alert"));
        }
    }
}

}  // namespace

namespace {

using BrokenOnTheWayTest = BrokenFilesStage;

/// A screen that a screen of an activity opens (a game from its hub, a ride, a song's screen, or
/// the way back to the hub), whose scene file is cut short once the opener is up.
struct Opener {
    std::string_view name;
    int unit;
    std::string_view activity;                  // The menu button whose activity the driver opens.
    std::vector<std::string_view> toTheOpener;  // Played before the damage.
    std::string_view file;                      // Under the unit's data folder.
    std::string_view opens;                     // The tap (or key) that opens it.
    std::string_view leftOn;                    // Where the child is left: the opener, or "menu".
};

// The grown-up is told that the unit has to be downloaded again, the error names the file, and
// the child is left where the tap was made, on a screen that still answers (its home button leads
// on); a screen with no way to stay, the way back from a game to its hub, leaves for the unit's
// menu instead.
TEST_F(BrokenOnTheWayTest, AScreenThatCannotBeReadLeavesTheChildWhereTheTapWasAndSaysSo)
{
    const std::vector<Opener> openers = {
        {"level of a hub",
         1,
         "activity",
         {"wait 6"},
         "activity/mipposays/mipposays.dat",
         "tap 450 250",
         "units.unit1.activity::Activity"},
        {"ride of the ride hub",
         12,
         "activity",
         {"wait 10"},
         "rides/plusone/plusone.dat",
         "tap @btn_plusone",
         "units.unit12.rides::Activity"},
        {"screen of the song", 3, "song", {"wait 4"}, "song/song.dat", "tap @playsong", "units.unit3.song::Song"},
        {"way back to the song",
         3,
         "song",
         {"wait 4", "tap @playsong", "wait 6"},
         "song/song.dat",
         "tap @common_back",
         "menu"},
    };
    // A row that fails returns from here, and the next row is played.
    const auto play = [this](const Opener& o) {
        drive("way-" + std::to_string(o.unit) + "-" + std::string(o.file.substr(0, o.file.find('/'))));
        ASSERT_EQ(command("open " + std::to_string(o.unit) + " " + std::string(o.activity))["ok"], true);
        for (const std::string_view step : o.toTheOpener) {
            ASSERT_EQ(command(std::string(step))["ok"], true) << step;
        }
        const std::string opener = scene();
        const fs::path file = storage / ("unit" + std::to_string(o.unit)) / "data" / o.file;
        ASSERT_TRUE(fs::exists(file)) << file;
        damage(file, Damage::CutShort);
        const std::string name = file.filename().string();
        std::vector<std::string> errors;
        base::log::setErrorHook([&errors](std::string_view text) { errors.emplace_back(text); });
        testing::internal::CaptureStderr();
        ASSERT_EQ(command(std::string(o.opens))["ok"], true);
        const json alert = alertWithin(8);
        const std::string said = testing::internal::GetCapturedStderr();
        base::log::setErrorHook(nullptr);
        ASSERT_TRUE(alert.is_object()) << "no alert; standard error:\n" << said;
        EXPECT_EQ(alert["id"], kidora::menu::Screen1::kOpenFailedAlert);
        EXPECT_NE(said.find(name), std::string::npos) << said;
        ASSERT_FALSE(errors.empty());
        for (const std::string& e : errors) {
            EXPECT_NE(e.find(name), std::string::npos) << "only the broken file is an error: " << e;
        }
        command("wait 2");  // A way back is under way behind the alert.
        const std::string under = scene();
        if (o.leftOn == "menu") {
            EXPECT_NE(under, opener);
            EXPECT_NE(under.find(".menu::Menu"), std::string::npos) << under;
        } else {
            EXPECT_EQ(under, o.leftOn);
            EXPECT_EQ(under, opener);
        }
        EXPECT_EQ(command("answer 0")["ok"], true);
        EXPECT_FALSE(command("tree").contains("alert"));
        // The screen the child is on answers: its home (or return) button leads on.
        command(o.leftOn == "menu" ? "tap @common_return" : "tap @common_home");
        for (int i = 0; i < 6 && scene() == under; ++i) {
            command("wait 1");
        }
        EXPECT_NE(scene(), under) << "the screen still answers";
    };
    for (const Opener& o : openers) {
        SCOPED_TRACE(o.name);
        play(o);
    }
}

}  // namespace

namespace {

using BrokenMenuTest = BrokenFilesStage;

/// An activity open when its unit's menu file is damaged, and the way home from it.
struct MenuLost {
    std::string_view name;
    int unit;
    std::string_view activity;             // The menu button whose activity the driver opens.
    std::vector<std::string_view> before;  // Played before the damage.
    Damage damage;
    std::string_view alsoCut;  // A scene file of the way home cut short with the menu's, or none.
    std::string_view home;     // What the child does to go home, again until something answers.
};

// The unit's menu file removed, cut short or garbled while one of its activities is open: the way
// home tells the grown-up, once, that the unit has to be downloaded again, and the catalogue comes
// back. Nothing is caught on the way (a warning names the menu's file), the activity is let go
// with its sounds, and the live objects, textures and open files are where a whole visit left them.
TEST_F(BrokenMenuTest, TheWayHomeToAMenuThatCannotBeReadSaysSoAndLeadsToTheCatalogue)
{
    const std::string catalogueScene = "kidora.menu::Menu";
    const std::vector<MenuLost> rows = {
        {"word machine", 0, "wordmachine", {"wait 4"}, Damage::Missing, {}, "key back"},
        {"math machine", 8, "mathmachine", {"wait 4"}, Damage::CutShort, {}, "key back"},
        {"story maker", 5, "storymaker", {"wait 4"}, Damage::Garbled, {}, "key back"},
        {"level selection of a game", 13, "game", {"wait 6"}, Damage::CutShort, {}, "key back"},
        {"journal", 4, "activity", {"wait 6"}, Damage::Garbled, {}, "key back"},
        {"way back to the song, its file cut short too",
         3,
         "song",
         {"wait 4", "tap @playsong", "wait 6"},
         Damage::Missing,
         "song/song.dat",
         "tap @common_back"},
    };
    // A row that fails returns from here, and the next row is played.
    const auto play = [&](const MenuLost& row) {
        drive("menu-" + std::to_string(row.unit) + "-" + std::string(row.activity));
        const std::string open = "open " + std::to_string(row.unit) + " " + std::string(row.activity);
        // A whole visit first, home and on to the catalogue: what is kept for the run is made.
        ASSERT_EQ(command(open)["ok"], true);
        const std::string activity = scene();
        for (int i = 0; i < 40 && scene() != catalogueScene; ++i) {
            command("key back");
            command("wait 2");
        }
        ASSERT_EQ(scene(), catalogueScene);
        command("wait 2");
        const json visited = units_testing::settledStats(*driver);

        ASSERT_EQ(command(open)["ok"], true);
        for (const std::string_view step : row.before) {
            ASSERT_EQ(command(std::string(step))["ok"], true) << step;
        }
        const base::Weak<velbric::core::Scene> left(driver->program().game()->scene());
        const fs::path data = storage / ("unit" + std::to_string(row.unit)) / "data";
        damage(data / "menu" / "menu.dat", row.damage);
        if (!row.alsoCut.empty()) {
            damage(data / row.alsoCut, Damage::CutShort);
        }
        std::vector<std::string> errors;
        base::log::setErrorHook([&errors](std::string_view text) { errors.emplace_back(text); });
        testing::internal::CaptureStderr();
        // Home is pressed until something answers: a tutorial may hold the way home a while.
        json alert;
        for (int i = 0; i < 40 && !alert.is_object(); ++i) {
            command(std::string(row.home));
            alert = alertWithin(1);
        }
        command("wait 2");  // The white fade runs behind the alert.
        const std::string said = testing::internal::GetCapturedStderr();
        base::log::setErrorHook(nullptr);
        ASSERT_TRUE(alert.is_object()) << "no alert on " << scene() << "; standard error:\n" << said;
        EXPECT_EQ(alert["id"], kidora::menu::Screen1::kOpenFailedAlert);
        EXPECT_NE(said.find("menu.dat"), std::string::npos) << "standard error names the file:\n" << said;
        // Nothing is caught on the way, but the cut file of the way home, which its kit reports.
        std::erase_if(errors, [&](const std::string& e) {
            return !row.alsoCut.empty() && e.find(fs::path(row.alsoCut).filename().string()) != std::string::npos;
        });
        EXPECT_TRUE(errors.empty()) << "caught: " << errors.front();
        EXPECT_EQ(scene(), catalogueScene) << "the catalogue comes back, under the alert";
        EXPECT_EQ(command("answer 0")["ok"], true);
        command("wait 1");
        EXPECT_FALSE(command("tree").contains("alert")) << "the grown-up is told once";
        EXPECT_EQ(scene(), catalogueScene);
        EXPECT_FALSE(left.peek() != nullptr && !left.peek()->disposed()) << activity << " is let go";
        EXPECT_FALSE(
            velbric::assets::AudioManager::playing(velbric::assets::AudioType::VOICE | velbric::assets::AudioType::FX))
            << "its sounds stop with it";
        EXPECT_TRUE(units_testing::sameFigures(visited, units_testing::settledStats(*driver)));
    };
    for (const MenuLost& row : rows) {
        SCOPED_TRACE(row.name);
        play(row);
    }
}

}  // namespace
