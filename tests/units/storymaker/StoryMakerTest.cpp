#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/drive/Driver.h"
#include "kidora/Kidora.h"
#include "kidora/KidoraScene.h"
#include "platform/PhotoLibrary.h"
#include "platform/Printer.h"
#include "platform/headless/SimulatedPhotoLibrary.h"
#include "platform/headless/SimulatedPrinter.h"
#include "support/Testing.h"
#include "units/shared/storymaker/MakeStory.h"
#include "units/shared/storymaker/MyStories.h"
#include "units/shared/storymaker/Story.h"
#include "units/shared/storymaker/StoryFile.h"
#include "units/shared/storymaker/StoryMaker.h"
#include "velbric/core/Game.h"
#include "velbric/core/Scene.h"
#include "velbric/ui/Button.h"

namespace {

namespace fs = std::filesystem;
using namespace units::shared::storymaker;

/// The real program on the simulated device, driven by touches, over a storage folder that
/// outlives a restart of the program.
class StoryMakerTest : public testing_support::EngineTest {
public:
    void SetUp() override
    {
        EngineTest::SetUp();
        storage = fs::temp_directory_path() / ("kidora-storymaker-" + std::to_string(::getpid()));
        fs::remove_all(storage);
        fs::create_directories(storage);
    }
    void TearDown() override
    {
        driver.reset();
        fs::remove_all(storage);
        EngineTest::TearDown();
    }

    void start()
    {
        driver = std::make_unique<app::drive::Driver>(app::drive::DriveOptions{.storage = storage.string()});
    }

    nlohmann::ordered_json run(const std::string& line)
    {
        auto answer = driver->command(line);
        EXPECT_EQ(answer["ok"], true) << line << ": " << answer.dump();
        return answer;
    }
    [[nodiscard]] static velbric::core::Scene& scene() { return *velbric::core::Game::instance()->scene(); }
    [[nodiscard]] static std::string sceneName() { return std::string(scene().className()); }
    template <class T>
    [[nodiscard]] static T* current()
    {
        return dynamic_cast<T*>(&scene());
    }
    /// Waits (at most `seconds`) until the scene is of class `name` and takes touches.
    void waitFor(const std::string& name, double seconds = 12)
    {
        for (double t = 0; t < seconds; t += 0.25) {
            const auto* kidoraScene = dynamic_cast<const kidora::KidoraScene*>(&scene());
            if (sceneName() == name && scene().touchable() && kidoraScene != nullptr && !kidoraScene->fading() &&
                !kidora::Kidora::instance()->loading()) {
                return;
            }
            run("wait 0.25");
        }
        FAIL() << "still on " << sceneName() << ", not " << name;
    }
    /// A tap in the middle of `node`.
    void tapNode(const velbric::core::Node& node)
    {
        const auto b = node.getBounds(&scene());
        run("tap " + std::to_string(b.x + b.width / 2) + " " + std::to_string(b.y + b.height / 2));
    }
    void shot(const std::string& name)
    {
        if (const char* dir = std::getenv("KIDORA_SHOTS")) {
            run("shot " + std::string(dir) + "/" + name + ".png");
        }
    }
    [[nodiscard]] fs::path folder(int unit) const
    {
        return storage / (unit == 10 ? "units10.storymaker" : "unit" + std::to_string(unit) + ".storymaker");
    }
    [[nodiscard]] std::vector<std::string> storyNames(int unit) const
    {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder(unit))) {
            out.push_back(e.path().filename().string());
        }
        std::ranges::sort(out);
        return out;
    }
    /// Opens the unit's story maker from its menu button and waits for the landing scene.
    void openStoryMaker(int unit)
    {
        run("open " + std::to_string(unit) + " storymaker");
        waitFor("units.unit" + std::to_string(unit) + ".storymaker::StoryMaker", 30);
    }

    fs::path storage;
    std::unique_ptr<app::drive::Driver> driver;
};

TEST_F(StoryMakerTest, UnitZeroMakesAStoryThatTheGallerySharesPrintsAndShowsAfterARestart)
{
    start();
    openStoryMaker(0);
    EXPECT_FALSE(fs::exists(folder(0)));  // The landing scene never makes the folder.
    shot("sm_u0_landing");
    run("tap @makestory");
    waitFor("units.unit0.storymaker::MakeStory");
    shot("sm_u0_makestory");
    auto* make = current<MakeStory>();
    ASSERT_NE(make, nullptr);
    ASSERT_EQ(make->starterButtons().size(), 6u);
    tapNode(*make->starterButtons()[1]);
    // The new story is on disk as soon as the tap is handled, before the editor takes over.
    ASSERT_EQ(storyNames(0), std::vector<std::string>{"story_1"});
    const auto written = StoryFile::read((folder(0) / "story_1").string());
    ASSERT_TRUE(written.has_value());
    EXPECT_TRUE(written->starterLine.has_value());
    EXPECT_FALSE(written->pieces.empty());  // The starter's pieces at their places.
    // The editor (played in its own tests) opens on it; its back button leads to a new landing scene.
    waitFor("units.unit0.storymaker::Editor", 30);
    shot("sm_u0_editor");
    run("key back");
    waitFor("units.unit0.storymaker::StoryMaker");

    run("tap @mystories");
    waitFor("units.unit0.storymaker::MyStories");
    auto* gallery = current<MyStories>();
    ASSERT_NE(gallery, nullptr);
    ASSERT_EQ(gallery->thumbnails().size(), 1u);
    EXPECT_EQ(gallery->pageCount(), 1);
    run("wait 3");
    shot("sm_u0_gallery");

    auto* library = dynamic_cast<platform::headless::SimulatedPhotoLibrary*>(platform::photoLibrary());
    auto* printer = dynamic_cast<platform::headless::SimulatedPrinter*>(platform::printer());
    ASSERT_NE(library, nullptr);
    ASSERT_NE(printer, nullptr);
    run("tap @export");
    EXPECT_TRUE(gallery->shareToggle()->selected());
    auto thumbnail = gallery->thumbnails().front();
    const auto button = thumbnail->parent()->parent()->getNodeAt(3).getBounds(&scene());
    run("tap " + std::to_string(button.x + button.width / 2) + " " + std::to_string(button.y + button.height / 2));
    EXPECT_EQ(sceneName(), "units.unit0.storymaker::MyStories");  // Shared, not opened.
    EXPECT_FALSE(gallery->shareToggle()->selected());
    ASSERT_EQ(library->pictures().size(), 1u);
    EXPECT_EQ(library->pictures()[0].width, 1024);
    EXPECT_EQ(library->pictures()[0].height, 768);
    if (const char* dir = std::getenv("KIDORA_SHOTS")) {
        const std::vector<std::uint8_t> png = platform::encodePng(library->pictures()[0]);
        std::ofstream(std::string(dir) + "/sm_u0_shared.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    ASSERT_TRUE(gallery->printToggle()->visible());
    run("tap @print");
    run("tap " + std::to_string(button.x + button.width / 2) + " " + std::to_string(button.y + button.height / 2));
    ASSERT_EQ(printer->jobs().size(), 1u);
    EXPECT_EQ(printer->jobs()[0].picture.width, 1024);
    EXPECT_EQ(printer->jobs()[0].orientation, platform::Printer::Orientation::Landscape);
    EXPECT_FALSE(gallery->printToggle()->selected());

    // The program starts again on the same storage: the story is in the gallery.
    driver.reset();
    start();
    openStoryMaker(0);
    run("tap @mystories");
    waitFor("units.unit0.storymaker::MyStories");
    gallery = current<MyStories>();
    ASSERT_NE(gallery, nullptr);
    ASSERT_EQ(gallery->thumbnails().size(), 1u);
    EXPECT_EQ(fs::path(gallery->thumbnails().front()->file()).filename(), "story_1");
    EXPECT_FALSE(gallery->thumbnails().front()->pieces().nodeCount() == 0);
    EXPECT_EQ(driver->exitStatus(), 0);
}

TEST_F(StoryMakerTest, UnitOnesNineteenthStoryRemovesTheLeastRecentlySavedWithItsRecording)
{
    // Eighteen stories saved an hour apart, story_7 the oldest; each has a recording.
    fs::create_directories(folder(1));
    const auto now = fs::file_time_type::clock::now();
    for (int k = 1; k <= 18; ++k) {
        const fs::path story = folder(1) / ("story_" + std::to_string(k));
        StoryFile::write(story.string(), StoryRecord{});
        std::ofstream(story.string() + ".mic") << "x";
        const int age = k == 7 ? 100 : k;
        fs::last_write_time(story, now - std::chrono::hours(age));
    }
    std::ofstream(folder(1) / "story_3") << "not a story";  // A damaged one shows empty.
    start();
    // A desktop with no printer: the gallery offers sharing only.
    dynamic_cast<platform::headless::SimulatedPrinter&>(*platform::printer()).setPlugged(false);
    openStoryMaker(1);
    run("tap @mystories");
    waitFor("units.unit1.storymaker::MyStories");
    auto* gallery = current<MyStories>();
    ASSERT_NE(gallery, nullptr);
    EXPECT_TRUE(gallery->shareToggle()->visible());
    EXPECT_FALSE(gallery->printToggle()->visible());
    EXPECT_EQ(gallery->thumbnails().size(), 18u);
    const auto damaged = std::ranges::count_if(gallery->thumbnails(), [](const auto& page) { return page->damaged(); });
    EXPECT_EQ(damaged, 1);  // story_3 shows as an empty page; the others as saved.
    EXPECT_EQ(gallery->pageCount(), 3);
    run("wait 2");
    shot("sm_u1_gallery_swipe_hint");
    run("wait 4");
    run("drag 800 400 200 400 0.5");  // A swipe to the second page.
    run("wait 1.5");
    EXPECT_EQ(gallery->page(), 1);
    shot("sm_u1_gallery_page2");
    run("key back");
    waitFor("units.unit1.storymaker::StoryMaker");

    run("tap @makestory");
    waitFor("units.unit1.storymaker::MakeStory");
    shot("sm_u1_makestory");
    tapNode(*current<MakeStory>()->starterButtons()[0]);  // The blank page: written at the tap.
    velbric::core::Game::instance()->setScene(current<MakeStory>()->row().landing(current<MakeStory>()->catalogue()));
    run("wait 0.1");
    const std::vector<std::string> names = storyNames(1);
    EXPECT_EQ(std::ranges::count_if(names, [](const std::string& n) { return !n.ends_with(".mic"); }), 18);
    EXPECT_FALSE(fs::exists(folder(1) / "story_7"));
    EXPECT_FALSE(fs::exists(folder(1) / "story_7.mic"));
    EXPECT_TRUE(fs::exists(folder(1) / "story_19"));
    EXPECT_TRUE(fs::exists(folder(1) / "story_8.mic"));
    EXPECT_EQ(driver->exitStatus(), 0);
}

}  // namespace
