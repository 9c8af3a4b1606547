#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/drive/Driver.h"
#include "base/Log.h"
#include "kidora/AlertLayer.h"
#include "kidora/Kidora.h"
#include "kidora/KidoraScene.h"
#include "kidora/LoadingScreen.h"
#include "kidora/WorkSaver.h"
#include "kidora/menu/Texts.h"
#include "kidora/menu/UnitInstaller.h"
#include "platform/Media.h"
#include "platform/PhotoLibrary.h"
#include "platform/Printer.h"
#include "platform/headless/SimulatedPhotoLibrary.h"
#include "platform/headless/SimulatedPrinter.h"
#include "platform/headless/SimulatedSound.h"
#include "render/Filter.h"
#include "support/RefusingStorage.h"
#include "units/shared/storymaker/Drawing.h"
#include "units/shared/storymaker/Editor.h"
#include "units/shared/storymaker/MakeStory.h"
#include "units/shared/storymaker/MyStories.h"
#include "units/shared/storymaker/StickerNode.h"
#include "units/shared/storymaker/Story.h"
#include "units/shared/storymaker/StoryFile.h"
#include "units/shared/storymaker/StoryMaker.h"
#include "units/shared/storymaker/data/Place.h"
#include "units/shared/storymaker/data/Sticker.h"
#include "units/shared/storymaker/data/StoryMakerExtendedData.h"
#include "units/shared/storymaker/dock/Dock.h"
#include "units/shared/storymaker/dock/DrawTab.h"
#include "units/shared/storymaker/dock/MicTab.h"
#include "units/shared/storymaker/dock/StickersTab.h"
#include "units/storymaker/Touches.h"
#include "units/support/DriveStage.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/assets/TextureAtlasPage.h"
#include "velbric/core/Game.h"
#include "velbric/core/Scene.h"
#include "velbric/ui/Button.h"

namespace {

namespace fs = std::filesystem;
using namespace units::shared::storymaker;

/// The real program on the simulated device, driven by touches, over a storage folder that
/// outlives a restart of the program.
class StoryMakerTest : public units_testing::DriveStage {
public:
    void SetUp() override
    {
        DriveStage::SetUp();
        EditorMemory::resetAll();
    }

    /// Starts the program; `small` draws a quarter of the width and height (the touches are the same),
    /// unless screenshots are asked for.
    void start(bool small = false)
    {
        const bool full = !small || std::getenv("KIDORA_SHOTS") != nullptr;
        startProgram({.width = full ? 1024 : 256, .height = full ? 768 : 192, .drawFrames = false});
    }

    [[nodiscard]] static velbric::core::Scene& scene() { return *velbric::core::Game::instance()->scene(); }
    [[nodiscard]] static std::string sceneName() { return std::string(scene().className()); }
    template <class T>
    [[nodiscard]] static T* current()
    {
        return dynamic_cast<T*>(&scene());
    }
    /// Waits (at most `seconds`) until the scene is of class `name` and takes touches.
    void waitForScene(const std::string& name, double seconds = 12)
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
        waitForScene("units.unit" + std::to_string(unit) + ".storymaker::StoryMaker", 30);
    }

    /// The program ends and starts again over the same storage, forgetting what a run remembers.
    void restart(bool small)
    {
        stopProgram();
        EditorMemory::resetAll();
        start(small);
    }

    void playJourney(int unit);
};

TEST_F(StoryMakerTest, UnitZeroMakesAStoryThatTheGallerySharesPrintsAndShowsAfterARestart)
{
    start();
    openStoryMaker(0);
    EXPECT_FALSE(fs::exists(folder(0)));  // The landing scene never makes the folder.
    shot("sm_u0_landing");
    run("tap @makestory");
    waitForScene("units.unit0.storymaker::MakeStory");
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
    waitForScene("units.unit0.storymaker::Editor", 30);
    shot("sm_u0_editor");
    run("key back");
    waitForScene("units.unit0.storymaker::StoryMaker");

    run("tap @mystories");
    waitForScene("units.unit0.storymaker::MyStories");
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
    // One toggle on turns the other off and says its own line; a toggle clicked off says nothing.
    run("log");
    run("tap @export");
    EXPECT_TRUE(gallery->shareToggle()->selected());
    EXPECT_TRUE(storymaker_testing::heard(run("log"), "vo_sm_tapsharestory"));
    run("tap @print");
    EXPECT_FALSE(gallery->shareToggle()->selected());
    EXPECT_TRUE(gallery->printToggle()->selected());
    EXPECT_TRUE(storymaker_testing::heard(run("log"), "vo_sm_tapprintstory"));
    run("tap @print");
    EXPECT_FALSE(gallery->printToggle()->selected());
    EXPECT_FALSE(storymaker_testing::heard(run("log"), "vo_sm_tap"));
    run("tap @export");
    EXPECT_TRUE(gallery->shareToggle()->selected());
    auto thumbnail = gallery->thumbnails().front();
    const auto button = thumbnail->parent()->parent()->getNodeAt(3).getBounds(&scene());
    tapAt(button.x + button.width / 2, button.y + button.height / 2);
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
    tapAt(button.x + button.width / 2, button.y + button.height / 2);
    ASSERT_EQ(printer->jobs().size(), 1u);
    EXPECT_EQ(printer->jobs()[0].picture.width, 1024);
    EXPECT_EQ(printer->jobs()[0].orientation, platform::Printer::Orientation::Landscape);
    EXPECT_FALSE(gallery->printToggle()->selected());

    // The program starts again on the same storage: the story is in the gallery.
    driver.reset();
    start();
    openStoryMaker(0);
    run("tap @mystories");
    waitForScene("units.unit0.storymaker::MyStories");
    gallery = current<MyStories>();
    ASSERT_NE(gallery, nullptr);
    ASSERT_EQ(gallery->thumbnails().size(), 1u);
    EXPECT_EQ(fs::path(gallery->thumbnails().front()->file()).filename(), "story_1");
    EXPECT_FALSE(gallery->thumbnails().front()->pieces().nodeCount() == 0);
    EXPECT_EQ(driver->exitStatus(), 0);
}

TEST_F(StoryMakerTest, TheLandingHoldsOnlyItsInterfaceAndAStoryReadsTheRestAheadOrLeadsToTheCatalogue)
{
    expectCaughtErrors();
    start(true);
    run("open 0 storymaker");
    // Behind the loading screen only the interface; the scenery and the stickers come after it.
    bool landed = false;
    for (double t = 0; t < 30 && !landed; t += 0.1) {
        const auto* landing = current<StoryMaker>();
        const kidora::LoadingScreen* screen = kidora::Kidora::instance()->loadingScreen();
        if (landing != nullptr && landing->catalogue()) {
            const auto& data = *landing->catalogue();
            if (screen != nullptr && screen->stage() != kidora::LoadingScreen::Stage::Clearing) {
                ASSERT_FALSE(data.getAtlasById("bgs")->loaded()) << "the scenery loads behind the loading screen";
                EXPECT_TRUE(data.getAtlasById("ui")->loaded() ||
                            screen->stage() != kidora::LoadingScreen::Stage::Whitening);
            }
            landed = screen == nullptr;
        }
        run("wait 0.1");
    }
    ASSERT_TRUE(landed);
    // The landing draws its interface only: the scenery, friends and things wait for a story.
    run("wait 3");
    const auto laterAtlases = [] {
        std::vector<base::Ref<velbric::assets::TextureAtlas>> later;
        for (const auto& atlas : current<StoryScene>()->catalogue()->getAtlases()) {
            if (atlas->id() != StoryMaker::kInterfaceAtlas) {
                later.push_back(atlas);
            }
        }
        return later;
    };
    ASSERT_EQ(laterAtlases().size(), 4U);
    EXPECT_TRUE(current<StoryMaker>()->picturesPending());
    for (const auto& atlas : laterAtlases()) {
        EXPECT_FALSE(atlas->loaded()) << atlas->id();
    }

    // The tap reads them on workers while the landing leaves: pages gone from the storage
    // once read are not missed, and the stories' scene has them all as it shows.
    run("tap @makestory");
    for (int i = 0; i < 2500 && !std::ranges::all_of(laterAtlases(), [](const auto& a) { return a->read(); }); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::vector<std::pair<fs::path, fs::path>> moved;
    for (const auto& atlas : laterAtlases()) {
        for (const auto& page : atlas->pages()) {
            moved.emplace_back(page->file(), fs::path(page->file()).concat(".away"));
            fs::rename(moved.back().first, moved.back().second);
        }
    }
    ASSERT_FALSE(moved.empty());
    waitForScene("units.unit0.storymaker::MakeStory");
    for (const auto& atlas : laterAtlases()) {
        EXPECT_TRUE(atlas->loaded()) << atlas->id();
    }
    for (const auto& [file, away] : moved) {
        fs::rename(away, file);
    }
    // Back on the landing, they go again until the next story.
    run("tap @common_back");
    waitForScene("units.unit0.storymaker::StoryMaker");
    for (const auto& atlas : laterAtlases()) {
        EXPECT_FALSE(atlas->loaded()) << atlas->id();
    }

    // A page of the scenery cut short: said on standard error, and the child who chooses a story
    // is sent to the catalogue, which says that the unit has to be downloaded again.
    const fs::path page = storage / "unit0/data/storymaker/storymaker_bgs_0.pag";
    ASSERT_TRUE(fs::exists(page));
    fs::resize_file(page, fs::file_size(page) / 3);
    std::vector<std::string> errors;
    base::log::setErrorHook([&errors](std::string_view text) { errors.emplace_back(text); });
    testing::internal::CaptureStderr();
    run("tap @makestory");
    const bool back = waitFor([] { return sceneName() == "kidora.menu::Menu"; }, 30);
    const std::string said = testing::internal::GetCapturedStderr();
    base::log::setErrorHook(nullptr);
    ASSERT_TRUE(back) << "still on " << sceneName();
    EXPECT_NE(said.find("storymaker_bgs_0.pag"), std::string::npos) << said;
    ASSERT_FALSE(errors.empty());
    for (const std::string& e : errors) {
        EXPECT_NE(e.find("storymaker_bgs_0.pag"), std::string::npos) << "only the cut page is an error: " << e;
    }
    EXPECT_EQ(driver->command("answer 0")["alert"], 336);
}

// A tap on help 20 s into the landing counts the 30 s again: the scene's own offer of help comes
// 30 s after the tap, neither 10 s after it nor never.
TEST_F(StoryMakerTest, AHelpTapCountsTheThirtySecondsOfTheLandingsOwnHelpAgain)
{
    start(true);
    openStoryMaker(0);
    const auto heard = [this] {
        const auto answer = driver->command("log");
        return std::ranges::count_if(answer["events"], [](const auto& event) {
            return event["kind"] == "audio" && event["id"] == "vo_sm_tapmakestory";
        });
    };
    run("wait 20");
    (void)heard();
    run("tap @common_help");
    EXPECT_EQ(heard(), 1) << "the tap's own help";
    run("wait 29");
    EXPECT_EQ(heard(), 0) << "no help of the scene's own before 30 s after the tap";
    run("wait 2");
    EXPECT_EQ(heard(), 1) << "the scene offers help 30 s after the tap";
}

// The landing's two glows are made while it comes out of white, so the frame in which a line
// lights its button draws a picture made before; help's lines light them again from the same.
TEST_F(StoryMakerTest, TheLandingsGlowsAreMadeAheadSoNoLineRendersOneInItsFrame)
{
    start(true);
    openStoryMaker(0);
    // The renders of the glow that the button shows, or -1 while it shows none.
    const auto renders = [](const char* tag) {
        auto node = scene().getNodeByTag(tag);
        return node && node->filter() ? node->getGpu()->filter()->renderCount() : -1;
    };
    const auto until = [&](const char* tag) {
        for (int i = 0; i < 400 && renders(tag) < 0; ++i) {
            run("wait 0.05");
        }
        return renders(tag);
    };
    EXPECT_EQ(until("makestory"), 0) << "lit by the greeting's third line";
    EXPECT_EQ(until("mystories"), 0) << "lit by its fourth";
    EXPECT_EQ(renders("makestory"), -1);
    run("wait 3");
    run("tap @common_help");
    EXPECT_EQ(until("makestory"), 0) << "lit again by help's first line";
    EXPECT_EQ(until("mystories"), 0);
}

// Make-a-story makes the glows of its starters while it comes out of white, in the order its
// invitation lights them: the frame in which the first line lights the starters draws pictures
// made before, in no more draw calls than any other screen.
TEST_F(StoryMakerTest, MakeAStoryLightsItsStartersWithGlowsMadeAhead)
{
    startProgram({.width = 1024, .height = 768});
    for (const int unit : {0, 12}) {
        SCOPED_TRACE(unit);
        openStoryMaker(unit);
        run("tap @makestory");
        // The renders of the glows the starters show, or -1 while none shows one.
        const auto renders = [] {
            int made = -1;
            for (const auto& node : scene().getNodesByTag("makestory_button", true, true)) {
                if (const auto* frame = node->parent(); frame != nullptr && frame->filter()) {
                    made = std::max(made, 0) + frame->getGpu()->filter()->renderCount();
                }
            }
            return made;
        };
        int most = 0;
        for (int i = 0; i < 240 && renders() < 0; ++i) {
            run("wait 0.0167");
            most = std::max(most, run("stats")["draw_calls"].get<int>());
        }
        EXPECT_EQ(renders(), 0) << "lit by the invitation's first line, from pictures made before";
        EXPECT_LE(most, 30);
        run("key back");
        waitForScene("units.unit" + std::to_string(unit) + ".storymaker::StoryMaker", 30);
        run("key back");
        run("wait 2");
    }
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
    waitForScene("units.unit1.storymaker::MyStories");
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
    waitForScene("units.unit1.storymaker::StoryMaker");

    run("tap @makestory");
    waitForScene("units.unit1.storymaker::MakeStory");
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

// A touch drags the gallery only once it is more than 75 away from where it began, and the strip
// follows from the next move on; the release lands by the direction of the last move alone.
TEST_F(StoryMakerTest, TheGalleryDragsPastSeventyFiveAndLandsByTheLastMovesDirection)
{
    fs::create_directories(folder(0));
    for (int k = 1; k <= 7; ++k) {
        StoryFile::write((folder(0) / ("story_" + std::to_string(k))).string(), StoryRecord{});
    }
    start(true);
    openStoryMaker(0);
    run("tap @mystories");
    waitForScene("units.unit0.storymaker::MyStories");
    auto* gallery = current<MyStories>();
    ASSERT_NE(gallery, nullptr);
    ASSERT_EQ(gallery->pageCount(), 2);
    run("wait 9");  // past the swipe hint
    ASSERT_EQ(gallery->viewport().x(), 0);
    const auto b = gallery->thumbnails().front()->parent()->parent()->getNodeAt(3).getBounds(&scene());
    const float cx = b.x + b.width / 2;
    const float cy = b.y + b.height / 2;
    struct Case {
        std::vector<float> xs;  // down at the first, moved through the rest, lifted at the last
        int page;
        const char* what;
    };
    const Case cases[] = {
        {{cx, cx + 76}, 0, "76 drags, and a release where the strip began to follow stays"},
        {{700, 624, 188, 198}, 0, "half a page left, then right at the release: back"},
        {{700, 624, 600}, 1, "left by 24 and released moving left: the next page"},
        {{300, 376, 400}, 0, "right by 24 from the second page: the page shown at the left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run("down 0 " + std::to_string(c.xs.front()) + " " + std::to_string(cy));
        for (std::size_t i = 1; i < c.xs.size(); ++i) {
            run("move 0 " + std::to_string(c.xs[i]) + " " + std::to_string(cy));
        }
        run("up 0");
        run("wait 1.5");
        EXPECT_EQ(sceneName(), "units.unit0.storymaker::MyStories") << "a drag released on a thumbnail opens nothing";
        EXPECT_EQ(gallery->page(), c.page);
        EXPECT_EQ(gallery->viewport().x(), -1024.0F * static_cast<float>(c.page));
    }
    // Exactly 75 is no drag: the thumbnail under the release opens.
    storymaker_testing::stroke(*driver, {{cx, cy}, {cx + 75, cy}});
    waitForScene("units.unit0.storymaker::Editor");
    EXPECT_EQ(driver->exitStatus(), 0);
}

TEST_F(StoryMakerTest, OnASmallFullStorageNothingIsLostAndEveryRefusalIsSaid)
{
    // A device of 40 MiB holding unit 10 and two of its stories.
    constexpr std::uint64_t kStorage = std::uint64_t{40} << 20;
    install(10);
    StoryFile::write((folder(10) / "unit10.story_1").string(), StoryRecord{});
    StoryFile::write((folder(10) / "unit10.story_2").string(), StoryRecord{});
    const bool shots = std::getenv("KIDORA_SHOTS") != nullptr;
    const app::drive::DriveOptions options{
        .storageSize = kStorage, .width = shots ? 1024 : 256, .height = shots ? 768 : 192};
    startProgram(options);
    kidora::Kidora& kidora = *kidora::Kidora::instance();
    platform::Storage& device = driver->device().storage();
    ASSERT_GT(device.freeSpace(), 0u);

    // Unit 11's archive fits in what is left, but not with what it unpacks to: the install fails,
    // says that storage is short, and leaves the free space as it found it.
    const std::uint64_t before = device.freeSpace();
    kidora::menu::UnitInstaller& installer = kidora.installer();
    installer.download(11);
    // The copy and the unpacking run on workers in real time, whatever the device's clock does.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (installer.state(11) != kidora::menu::UnitState::NotInstalled &&
           std::chrono::steady_clock::now() < deadline) {
        run("wait 0.1");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(installer.state(11), kidora::menu::UnitState::NotInstalled);
    EXPECT_FALSE(fs::exists(storage / "unit11"));
    EXPECT_EQ(device.freeSpace(), before);
    ASSERT_TRUE(kidora.alerts().showing());
    EXPECT_EQ(kidora.alerts().current().id, kidora::menu::UnitInstaller::kStorageAlert);
    shot("small_storage_install_alert");
    run("answer 0");

    // Storage fills up: a new story is kept, and the grown-up is told so.
    const fs::path filler = storage / "filler";
    std::ofstream(filler, std::ios::binary) << std::string(device.freeSpace(), '\0');
    EXPECT_EQ(device.freeSpace(), 0u);
    auto full = std::make_unique<testing_support::RefusingStorage>(testing_support::RefusingStorage::Kind::Full,
                                                                   storage.path());
    openStoryMaker(10);
    run("tap @makestory");
    waitForScene("units.unit10.storymaker::MakeStory");
    tapNode(*current<MakeStory>()->starterButtons()[1]);
    const fs::path made = folder(10) / "unit10.story_3";
    EXPECT_FALSE(fs::exists(made));
    ASSERT_TRUE(kidora.alerts().showing());
    EXPECT_EQ(kidora.alerts().current().id, kidora::WorkSaver::kFailedAlert);
    EXPECT_EQ(kidora.alerts().current().message, kidora::menu::Texts().save_error());
    if (shots) {
        full->release();  // The picture is written outside the device's storage.
        shot("small_storage_save_alert");
        full = std::make_unique<testing_support::RefusingStorage>(testing_support::RefusingStorage::Kind::Full,
                                                                  storage.path());
    }
    run("answer 0");
    // The editor opens on it as made, and leaving it keeps the child's work too.
    waitForScene("units.unit10.storymaker::Editor", 30);
    EXPECT_FALSE(current<Editor>()->story()->pieces().nodeCount() == 0);
    run("key back");
    waitForScene("units.unit10.storymaker::StoryMaker");
    if (kidora.alerts().showing()) {
        run("answer 0");
    }
    EXPECT_EQ(kidora.saver().waiting(), 1u);
    run("tap @mystories");
    waitForScene("units.unit10.storymaker::MyStories");
    EXPECT_EQ(current<MyStories>()->thumbnails().size(), 3u);
    EXPECT_FALSE(fs::exists(made));

    // Space is freed: the story is saved while the program runs, without a touch.
    full->release();
    fs::remove(filler);
    EXPECT_TRUE(waitFor([&] { return kidora.saver().waiting() == 0; }, 10));
    EXPECT_TRUE(StoryFile::read(made.string()).has_value());
    EXPECT_FALSE(kidora.alerts().showing());

    // And it is in the gallery after a restart.
    stopProgram();
    startProgram(options);
    openStoryMaker(10);
    run("tap @mystories");
    waitForScene("units.unit10.storymaker::MyStories");
    auto* gallery = current<MyStories>();
    ASSERT_NE(gallery, nullptr);
    ASSERT_EQ(gallery->thumbnails().size(), 3u);
    const auto pages = gallery->thumbnails();
    const auto page =
        std::ranges::find_if(pages, [&made](const auto& thumbnail) { return fs::path(thumbnail->file()) == made; });
    ASSERT_NE(page, pages.end());
    EXPECT_NE((*page)->pieces().nodeCount(), 0);
    EXPECT_EQ(driver->exitStatus(), 0);
}

/// One child's whole visit of unit `unit`'s story maker, by touches: a prepared starter, every
/// first-time tutorial, a change of place, stickers added, moved, mirrored and flicked away,
/// drawing and erasing, a recording, Back; then a new run of the program over the same storage
/// finds the story in the gallery, reopens it to hear the recording, shares its picture and
/// prints it.
void StoryMakerTest::playJourney(int unit)
{
    using storymaker_testing::centreOf;
    using storymaker_testing::heard;
    const std::string scenes = "units.unit" + std::to_string(unit) + ".storymaker::";
    const std::string name = "journey_u" + std::to_string(unit) + "_";
    const auto stroke = [this](std::initializer_list<std::pair<float, float>> points) {
        storymaker_testing::stroke(*driver, points);
    };
    // A drag that rests a moment before the finger lifts: a put-down, not a flick.
    const auto slide = [this](std::initializer_list<std::pair<float, float>> points) {
        bool first = true;
        for (auto [x, y] : points) {
            run((first ? "down 0 " : "move 0 ") + std::to_string(x) + " " + std::to_string(y));
            first = false;
        }
        run("wait 0.2");
        run("up 0");
    };

    start(true);
    run("open " + std::to_string(unit) + " storymaker");
    // The first entry loads behind the unit's own loading picture, which ships with the program.
    const kidora::LoadingScreen* loading = kidora::Kidora::instance()->loadingScreen();
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->picture(), nullptr);
    EXPECT_EQ(loading->picture()->id(), StoryMaker::loadingPictureId(unit));
    run("wait 0.5");
    shot(name + "00_loading");
    waitForScene(scenes + "StoryMaker", 30);
    shot(name + "01_landing");
    run("tap @makestory");
    waitForScene(scenes + "MakeStory");
    shot(name + "02_makestory");
    auto* make = current<MakeStory>();
    ASSERT_NE(make, nullptr);
    const auto catalogue = make->catalogue();
    tapNode(*make->starterButtons().at(1));
    waitForScene(scenes + "Editor", 30);
    auto* editor = current<Editor>();
    ASSERT_NE(editor, nullptr);
    Story& page = *editor->story();
    const auto pageStickers = [&page] {
        std::vector<base::Ref<StickerNode>> out;
        for (const auto& node : page.pieces().getNodesByClass<StickerNode>(false)) {
            out.push_back(base::cast<StickerNode>(node));
        }
        return out;
    };
    std::set<std::string> inDock;
    for (const auto* list : {&catalogue->characters(), &catalogue->props()}) {
        for (const auto& sticker : *list) {
            inDock.insert(sticker->id());
        }
    }
    const auto dockStickers = [&] {
        std::vector<std::string> ids;
        for (const auto& node : pageStickers()) {
            if (inDock.contains(node->idSticker())) {
                ids.push_back(node->idSticker());
            }
        }
        std::ranges::sort(ids);
        return ids;
    };
    const std::vector<std::string> starterCast = dockStickers();
    ASSERT_FALSE(starterCast.empty()) << "a prepared starter brings characters";
    shot(name + "03_starter_line");

    // The starter's line, then the dock rises and the intro acts the editor out.
    ASSERT_TRUE(waitFor([&] { return editor->tutorial() == Editor::TUTORIAL_INTRO; }, 30));
    run("wait 3");
    shot(name + "04_intro");
    ASSERT_TRUE(waitFor([&] { return editor->tutorial() == Editor::TUTORIAL_NONE; }, 30));
    ASSERT_TRUE(editor->dock()->visible());
    EXPECT_EQ(editor->dock()->selectedIndex(), dock::Dock::FIRST_STICKERS);

    // Help, then a touch on the sticker strip: that strip's tutorial.
    run("tap @common_help");
    EXPECT_TRUE(editor->helpWindowOpen());
    run("tap 500 725");
    EXPECT_EQ(editor->tutorial(), Editor::TUTORIAL_FRIENDS);
    run("wait 2");
    shot(name + "05_help_stickers");
    ASSERT_TRUE(waitFor([&] { return editor->tutorial() == Editor::TUTORIAL_NONE; }, 30));

    // The places tab: its line, its tutorial, then a place pulled onto the page. The starter's
    // characters stay on the new place.
    run("tap 270 635");
    ASSERT_EQ(editor->dock()->selectedIndex(), dock::Dock::PLACES);
    ASSERT_TRUE(waitFor([&] { return editor->tutorial() == Editor::TUTORIAL_PLACES; }, 10));
    run("wait 2");
    shot(name + "06_places_tutorial");
    ASSERT_TRUE(waitFor([&] { return editor->tutorial() == Editor::TUTORIAL_NONE; }, 30));
    const auto placeBefore = page.place();
    stroke({{400, 722}, {400, 690}, {450, 500}, {512, 420}});
    ASSERT_NE(page.place(), placeBefore);
    ASSERT_TRUE(page.placeId().has_value());
    const int placeId = *page.placeId();
    EXPECT_EQ(dockStickers(), starterCast);
    std::set<std::string> scenery;
    for (const auto& piece : page.place()->pieces()) {
        scenery.insert(piece->id());
    }
    for (const auto& node : pageStickers()) {
        EXPECT_TRUE(inDock.contains(node->idSticker()) || scenery.contains(node->idSticker()))
            << node->idSticker() << " of the starter's place stays";
    }
    run("wait 1");
    shot(name + "07_place_changed");

    // Stickers: one pulled in and left, one moved to the right and back to the left, where it
    // faces left, and one flicked away.
    run("tap 50 635");
    ASSERT_EQ(editor->dock()->selectedIndex(), dock::Dock::FIRST_STICKERS);
    auto& strip = dynamic_cast<dock::StickersTab&>(editor->dock()->getSelectedTab());
    ASSERT_GE(strip.stickers().size(), 2u);
    const std::size_t before = pageStickers().size();
    auto [tx, ty] = centreOf(*strip.stickers()[0], *editor);
    run("log");
    stroke({{tx, ty}, {tx, ty - 30}, {tx + 100, ty - 200}, {200, 330}, {201, 330}});
    ASSERT_EQ(pageStickers().size(), before + 1);
    const auto& first = *strip.stickers()[0]->sticker();
    if (const auto& said = first.word() ? first.word() : first.sound()) {
        EXPECT_TRUE(heard(run("log"), said->id())) << "a placed sticker says what it is";
    }
    std::tie(tx, ty) = centreOf(*strip.stickers()[1], *editor);
    stroke({{tx, ty}, {tx, ty - 30}, {tx + 100, ty - 200}, {600, 300}, {601, 300}});
    EXPECT_NEAR(pageStickers().back()->x(), 601, 2) << "a pulled sticker follows the finger";
    ASSERT_EQ(pageStickers().size(), before + 2);
    base::Ref<StickerNode> moved = pageStickers().back();
    const auto grip = centreOf(*moved, *editor);
    const float placedX = moved->x();
    slide({{grip.first, grip.second}, {grip.first + 40, grip.second}, {grip.first + 120, grip.second}});
    EXPECT_GT(moved->scaleX(), 0);
    EXPECT_NEAR(moved->x(), placedX + 120, 2);
    const float movedX = moved->x();
    slide({{grip.first + 120, grip.second}, {grip.first + 60, grip.second}, {grip.first - 60, grip.second}});
    EXPECT_LT(moved->scaleX(), 0) << "dragged to the left, it faces left";
    EXPECT_NEAR(moved->x(), movedX - 180, 2);
    shot(name + "08_stickers");
    std::tie(tx, ty) = centreOf(*strip.stickers()[0], *editor);
    stroke({{tx, ty}, {tx, ty - 30}, {tx + 200, 250}, {tx + 201, 250}});
    ASSERT_EQ(pageStickers().size(), before + 3);
    const auto flicked = pageStickers().back();
    const auto f = centreOf(*flicked, *editor);
    run("down 0 " + std::to_string(f.first) + " " + std::to_string(f.second));
    run("wait 1.1");
    run("move 0 " + std::to_string(f.first + 10) + " " + std::to_string(f.second));
    run("move 0 " + std::to_string(f.first + 60) + " " + std::to_string(f.second));
    run("up 0");
    EXPECT_EQ(pageStickers().size(), before + 2) << "flicked away";
    run("wait 1");

    // Drawing: its tutorial, a red line, and the eraser through it.
    run("tap 970 635");
    ASSERT_EQ(editor->dock()->selectedIndex(), dock::Dock::DRAW);
    ASSERT_TRUE(waitFor([&] { return editor->tutorial() == Editor::TUTORIAL_DRAWING; }, 10));
    ASSERT_TRUE(waitFor([&] { return editor->tutorial() == Editor::TUTORIAL_NONE; }, 30));
    run("log");
    run("tap 653 714");
    EXPECT_EQ(editor->dock()->drawTab().getColor(), Paint::Red);
    EXPECT_TRUE(heard(run("log"), "color_red"));
    stroke({{300, 420}, {380, 440}, {460, 450}, {560, 430}, {640, 420}});
    run("tap 860 712");
    stroke({{460, 380}, {460, 520}});
    ASSERT_EQ(page.drawing().strokes().size(), 2u);
    EXPECT_EQ(page.drawing().strokes().back().paint, Paint::Eraser);
    shot(name + "09_drawn");

    // Recording: its tutorial, then 3, 2, 1, two seconds of the child's voice, stop, applause.
    run("tap 860 635");
    ASSERT_EQ(editor->dock()->selectedIndex(), dock::Dock::MIC);
    ASSERT_TRUE(waitFor([&] { return editor->tutorial() == Editor::TUTORIAL_RECORDING; }, 10));
    ASSERT_TRUE(waitFor([&] { return editor->tutorial() == Editor::TUTORIAL_NONE; }, 30));
    run("tap 260 710");
    ASSERT_TRUE(waitFor([&] { return editor->recordTime() >= 0; }, 15));
    run("wait 2");
    shot(name + "10_recording");
    run("tap 730 710");
    EXPECT_LT(editor->recordTime(), 0);
    run("wait 0.5");
    shot(name + "11_clapping");
    ASSERT_TRUE(waitFor([&] { return editor->dock()->micTab().play().enabled(); }, 10));
    const std::string file = page.file();
    const std::size_t onPage = pageStickers().size();
    ASSERT_TRUE(fs::exists(recordingOf(file)));

    // Back: the story is saved as it stands.
    run("tap @common_back");
    waitForScene(scenes + "StoryMaker");
    const auto saved = StoryFile::read(file);
    ASSERT_TRUE(saved.has_value());
    ASSERT_TRUE(saved->placeId.has_value());
    EXPECT_EQ(std::stoi(*saved->placeId), placeId);
    EXPECT_EQ(saved->pieces.size(), onPage);
    EXPECT_EQ(saved->strokes.size(), 2u);

    // A new run of the program: the story waits in the gallery, drawn as it was left.
    restart(true);
    openStoryMaker(unit);
    run("tap @mystories");
    waitForScene(scenes + "MyStories");
    auto* gallery = current<MyStories>();
    ASSERT_NE(gallery, nullptr);
    ASSERT_EQ(gallery->thumbnails().size(), 1u);
    auto thumbnail = gallery->thumbnails().front();
    EXPECT_EQ(thumbnail->file(), file);
    EXPECT_EQ(thumbnail->drawing().strokes().size(), 2u);
    EXPECT_EQ(thumbnail->placeId(), placeId);
    run("wait 2");
    shot(name + "12_gallery");

    // Reopened: the starter's line, then the recording is heard, then the dock rises.
    auto& sound = dynamic_cast<platform::headless::SimulatedSound&>(platform::media().sound());
    sound.setCapture(true);
    (void)sound.takeOutput();
    tapNode(thumbnail->parent()->parent()->getNodeAt(3));
    waitForScene(scenes + "Editor", 30);
    editor = current<Editor>();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->dock()->visible());
    double loudest = 0;
    ASSERT_TRUE(waitFor(
        [&] {
            loudest = std::max(loudest, storymaker_testing::toneLevel(sound.takeOutput(), 440));
            return editor->dock()->visible();
        },
        60));
    sound.setCapture(false);
    EXPECT_GT(loudest, 0.3) << "the simulated microphone's 440 Hz tone at half level comes back";
    EXPECT_EQ(editor->story()->pieces().getNodesByClass<StickerNode>(false).size(), saved->pieces.size());
    EXPECT_EQ(editor->story()->drawing().strokes().size(), 2u);
    ASSERT_TRUE(waitFor(
        [&] {
            const auto back = editor->getNodeByTag("common_back");
            return back && back->visible() && editor->touchable();
        },
        40));
    shot(name + "13_reopened");
    run("tap @common_back");
    waitForScene(scenes + "StoryMaker");

    // Shared as a 1024 x 768 picture with the red line in it, then printed.
    run("tap @mystories");
    waitForScene(scenes + "MyStories");
    gallery = current<MyStories>();
    ASSERT_NE(gallery, nullptr);
    thumbnail = gallery->thumbnails().front();
    auto* library = dynamic_cast<platform::headless::SimulatedPhotoLibrary*>(platform::photoLibrary());
    auto* printer = dynamic_cast<platform::headless::SimulatedPrinter*>(platform::printer());
    ASSERT_NE(library, nullptr);
    ASSERT_NE(printer, nullptr);
    run("tap @export");
    tapNode(thumbnail->parent()->parent()->getNodeAt(3));
    EXPECT_EQ(sceneName(), scenes + "MyStories");
    ASSERT_EQ(library->pictures().size(), 1u);
    const auto& picture = library->pictures()[0];
    ASSERT_EQ(picture.width, 1024);
    ASSERT_EQ(picture.height, 768);
    const auto pixel = [&picture](int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y) * 1024 + static_cast<std::size_t>(x)) * 4;
        return std::array<int, 3>{picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2]};
    };
    const auto red = pixel(380, 440);
    EXPECT_GT(red[0], 180);
    EXPECT_LT(red[1], 110);
    EXPECT_LT(red[2], 110);
    if (const char* dir = std::getenv("KIDORA_SHOTS")) {
        const std::vector<std::uint8_t> png = platform::encodePng(picture);
        std::ofstream(std::string(dir) + "/" + name + "14_shared.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    run("tap @print");
    tapNode(thumbnail->parent()->parent()->getNodeAt(3));
    ASSERT_EQ(printer->jobs().size(), 1u);
    EXPECT_EQ(printer->jobs()[0].picture.width, 1024);
    EXPECT_EQ(printer->jobs()[0].picture.height, 768);
    EXPECT_EQ(driver->exitStatus(), 0);
}

TEST_F(StoryMakerTest, AVisitOfUnitZeroFromTheStarterToThePrintedPage)
{
    playJourney(0);
}

TEST_F(StoryMakerTest, AVisitOfUnitEightFromTheStarterToThePrintedPage)
{
    playJourney(8);
}

}  // namespace
