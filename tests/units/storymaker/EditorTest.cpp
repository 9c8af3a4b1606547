// The story editor played by touches on the real content of one unit of each edition: the
// opening, the intro tutorial, stickers pulled, moved, mirrored, dropped on the dock and flicked,
// drawing and erasing, a change of place, recording and its playback at the next opening.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/drive/Driver.h"
#include "base/Log.h"
#include "support/RefusingStorage.h"
#include "units/shared/storymaker/Drawing.h"
#include "units/shared/storymaker/Editor.h"
#include "units/shared/storymaker/StickerNode.h"
#include "units/shared/storymaker/Story.h"
#include "units/shared/storymaker/StoryFile.h"
#include "units/shared/storymaker/StoryMakerRow.h"
#include "units/shared/storymaker/data/StoryMakerExtendedData.h"
#include "units/shared/storymaker/data/StoryStarter.h"
#include "units/shared/storymaker/dock/Dock.h"
#include "units/shared/storymaker/dock/DrawTab.h"
#include "units/shared/storymaker/dock/MicTab.h"
#include "units/shared/storymaker/dock/StickersTab.h"
#include "units/storymaker/Touches.h"
#include "units/support/DriveStage.h"
#include "units/unit0/storymaker/Editor.h"
#include "units/unit1/storymaker/Editor.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/Game.h"
#include "velbric/core/GameLauncher.h"
#include "velbric/media/MicRecorder.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace {

namespace fs = std::filesystem;
using namespace units::shared::storymaker;
using velbric::core::Game;

/// The real engine on the simulated device (its microphone feeds a tone) with a unit's built
/// content in its storage, and an editor opened on a story that a starter began.
class EditorTest : public units_testing::DriveStage {
public:
    void SetUp() override
    {
        DriveStage::SetUp();
        EditorMemory::resetAll();
    }
    void TearDown() override
    {
        catalogue = nullptr;
        DriveStage::TearDown();
    }

    /// Installs unit `unit`'s built content and starts the program on it, on a device with a
    /// camera and a microphone or with neither.
    void install(int unit, bool microphone = true)
    {
        DriveStage::install(unit);
        startProgram({.camera = microphone, .microphone = microphone, .drawFrames = false},
                     velbric::core::gameClass<Game>());
        ASSERT_TRUE(driver->program().started());
    }

    /// Writes a new story begun from starter `index` (0: the blank page), as make-a-story does.
    void begin(const StoryMakerRow& row, std::size_t index, bool withLine = true)
    {
        if (!catalogue) {
            catalogue = row.catalogue();
            catalogue->loadResources();
        }
        file = storyFolder(row) + "/" + std::string(row.prefix) + "1";
        auto page = base::make<Story>(file, catalogue, true);
        const auto& starter = catalogue->storyStarters().at(index);
        if (withLine) {
            page->setStoryStarter(starter->audio());
        }
        page->setPlace(base::make<data::Place>(starter->stickers()));
        page->save();
        page->dispose();
    }

    /// Opens the unit's editor on the story and runs `seconds` of its entrance.
    template <class UnitEditor>
    UnitEditor& open(double seconds = 1.7)
    {
        // As the landing loads them for the story chosen: back from the editor, it lets them go.
        catalogue->loadResources();
        auto editor = base::make<UnitEditor>(catalogue, file);
        Game::instance()->setScene(editor);
        run("wait " + std::to_string(seconds));
        return *editor;
    }

    void stroke(std::initializer_list<std::pair<float, float>> points) { storymaker_testing::stroke(*driver, points); }
    /// Every sticker on the page.
    [[nodiscard]] static int stickers(const Editor& editor)
    {
        return static_cast<int>(editor.story()->pieces().getNodesByClass<StickerNode>(false).size());
    }
    /// Where a dock thumbnail stands on the stage, design units.
    [[nodiscard]] static std::pair<float, float> centreOf(const Editor& editor, const velbric::core::Node& node)
    {
        return storymaker_testing::centreOf(node, editor);
    }

    template <class UnitEditor>
    void drawEraseAndChangePlace(int unit, const StoryMakerRow& row, const std::string& edition);

    StoryMakerRow::Catalogue catalogue;
    std::string file;
};

TEST_F(EditorTest, ABlankStorySpeaksOnceThenTheDockRisesAndTheIntroActsTheEditorOut)
{
    install(0);
    const StoryMakerRow& row = units::unit0::storymaker::StoryUnit::row();
    begin(row, 0);
    auto& editor = open<units::unit0::storymaker::StoryUnit::Editor>();
    // The starter's line plays with only the back button showing.
    ASSERT_NE(editor.story(), nullptr);
    EXPECT_FALSE(editor.dock()->visible());
    EXPECT_TRUE(editor.getNodeByTag("common_back")->visible());
    EXPECT_FALSE(editor.getNodeByTag("common_help")->visible());
    EXPECT_EQ(editor.story()->storyStarter(), nullptr);  // The blank page's line is said once.
    shot("editor_a_opening");

    ASSERT_TRUE(waitFor([&] { return editor.tutorial() == Editor::TUTORIAL_INTRO; }));
    EXPECT_TRUE(editor.dock()->visible());
    run("wait 0.3");
    EXPECT_FLOAT_EQ(editor.dock()->y(), 0);
    EXPECT_TRUE(editor.getNodeByTag("common_help")->visible());
    EXPECT_FALSE(editor.getNodeByTag("common_back")->visible());
    run("wait 1.7");
    shot("editor_a_intro");
    // The intro taps the second sticker tab, then the places tab, and ends on the first.
    run("wait 8.3");
    EXPECT_EQ(editor.dock()->selectedIndex(), dock::Dock::SECOND_STICKERS);
    run("wait 1");
    EXPECT_EQ(editor.dock()->selectedIndex(), dock::Dock::PLACES);
    shot("editor_a_intro_places");
    run("wait 3");
    EXPECT_EQ(editor.tutorial(), Editor::TUTORIAL_NONE);
    EXPECT_EQ(editor.tutorialLayer(), nullptr);
    EXPECT_EQ(editor.dock()->selectedIndex(), dock::Dock::FIRST_STICKERS);
    EXPECT_TRUE(editor.getNodeByTag("common_back")->visible());

    // Reopened in the same run: no line, no intro, the dock at once.
    run("tap @common_back");
    run("wait 1.5");
    auto& again = open<units::unit0::storymaker::StoryUnit::Editor>();
    EXPECT_TRUE(again.dock()->visible());
    EXPECT_EQ(again.tutorial(), Editor::TUTORIAL_NONE);
}

TEST_F(EditorTest, APreparedStorySpeaksAtEveryOpeningAndGoingToTheBackgroundEndsTheOpeningAndSaves)
{
    install(0);
    const StoryMakerRow& row = units::unit0::storymaker::StoryUnit::row();
    EditorMemory::of(0).tutorialIntro = false;
    begin(row, 1);
    fs::remove(file);  // Saved again only by the editor.
    begin(row, 1);
    auto& editor = open<units::unit0::storymaker::StoryUnit::Editor>();
    ASSERT_NE(editor.story()->storyStarter(), nullptr);  // Kept: said at every opening.
    EXPECT_FALSE(editor.dock()->visible());
    EXPECT_FALSE(editor.story()->touchable());
    shot("editor_a_prepared_opening");
    const auto written = fs::last_write_time(file);

    run("background");
    EXPECT_TRUE(editor.dock()->visible());
    EXPECT_TRUE(editor.story()->touchable());
    EXPECT_TRUE(editor.getNodeByTag("common_help")->visible());
    EXPECT_GE(fs::last_write_time(file), written);
    const auto saved = StoryFile::read(file);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->starterLine.has_value());
    run("foreground");
    run("wait 1");
    shot("editor_a_prepared_editing");
}

TEST_F(EditorTest, StickersArePulledMovedMirroredDroppedOnTheDockAndFlickedAway)
{
    install(0);
    const StoryMakerRow& row = units::unit0::storymaker::StoryUnit::row();
    EditorMemory::of(0).tutorialIntro = false;
    begin(row, 0, false);
    auto& editor = open<units::unit0::storymaker::StoryUnit::Editor>();
    ASSERT_TRUE(editor.dock()->visible());
    const int before = stickers(editor);

    auto& strip = dynamic_cast<dock::StickersTab&>(editor.dock()->getSelectedTab());
    ASSERT_FALSE(strip.stickers().empty());
    auto [tx, ty] = centreOf(editor, *strip.stickers().front());
    ASSERT_NE(strip.stickers().front()->sticker()->word(), nullptr);
    run("log");
    // A press previews the thumbnail: a larger copy above the strip wiggles and says its word.
    run("down 0 " + std::to_string(tx) + " " + std::to_string(ty));
    run("wait 0.3");
    ASSERT_NE(strip.rollover(), nullptr);
    EXPECT_TRUE(strip.rollover()->running());
    shot("editor_a_preview");
    EXPECT_TRUE(storymaker_testing::heard(run("log"), strip.stickers().front()->sticker()->word()->id()));
    run("up 0");
    run("wait 0.3");
    EXPECT_FALSE(strip.rollover()->running());
    EXPECT_EQ(stickers(editor), before);
    // Pulled up out of the strip, carried into the page, and let go: it joins the page.
    stroke({{tx, ty}, {tx, ty - 30}, {tx + 100, ty - 200}, {tx + 200, 350}, {tx + 201, 350}});
    EXPECT_EQ(stickers(editor), before + 1);
    EXPECT_TRUE(strip.stickers().front()->touchable());  // The thumbnail stays in the strip.
    auto placed = editor.story()->pieces().getNodesByClass<StickerNode>(false).back();
    EXPECT_EQ(placed->x(), std::trunc(placed->x()));
    shot("editor_a_sticker_placed");

    // Dragged to the left it faces left; dropped on the dock it goes.
    const float px = placed->x();
    const float py = placed->y() - 40;
    stroke({{px, py}, {px - 40, py}, {px - 80, py}});
    EXPECT_LT(placed->scaleX(), 0);
    stroke({{px - 80, py}, {px - 80, py + 150}, {px - 80, 740}});
    EXPECT_EQ(stickers(editor), before);

    // A release flicks only after a last step of 30 or more: 29 drops, however fast.
    for (const auto& [step, flown] : {std::pair{29.0f, false}, std::pair{30.0f, true}}) {
        SCOPED_TRACE(step);
        stroke({{tx, ty}, {tx, ty - 30}, {tx + 200, 300}});
        ASSERT_EQ(stickers(editor), before + 1);
        placed = editor.story()->pieces().getNodesByClass<StickerNode>(false).back();
        const float x = placed->x();
        const float y = placed->y() - 40;
        run("down 0 " + std::to_string(x) + " " + std::to_string(y));
        run("wait 1.1");
        run("move 0 " + std::to_string(x + 10) + " " + std::to_string(y));
        run("move 0 " + std::to_string(x + 10 + step) + " " + std::to_string(y));
        run("up 0");
        EXPECT_EQ(stickers(editor), flown ? before : before + 1);
        if (!flown) {
            stroke({{x + 10 + step, y}, {x + 10 + step, y + 150}, {x + 10 + step, 740}});  // away on the dock
            ASSERT_EQ(stickers(editor), before);
        }
        run("wait 0.6");
    }

    // Another one, flicked after its first second: it flies off, and Back at once saves it not.
    stroke({{tx, ty}, {tx, ty - 30}, {tx + 200, 300}});
    ASSERT_EQ(stickers(editor), before + 1);
    placed = editor.story()->pieces().getNodesByClass<StickerNode>(false).back();
    run("down 0 " + std::to_string(placed->x()) + " " + std::to_string(placed->y() - 40));
    run("wait 1.1");
    run("move 0 " + std::to_string(placed->x() + 10) + " " + std::to_string(placed->y() - 40));
    run("move 0 " + std::to_string(placed->x() + 50) + " " + std::to_string(placed->y() - 40));
    run("up 0");
    EXPECT_EQ(stickers(editor), before);
    run("tap @common_back");
    run("wait 1");
    const auto saved = StoryFile::read(file);
    ASSERT_TRUE(saved);
    EXPECT_EQ(static_cast<int>(saved->pieces.size()), before);
}

// A press on a thumbnail decides on its first move far enough: 50 sideways scrolls the strip
// (and wins when 25 up or down is also reached), 25 up or down pulls a copy, and less decides
// nothing yet. The strip then follows only the later moves.
TEST_F(EditorTest, AThumbnailPressScrollsAtFiftySidewaysAndPullsAtTwentyFiveUpOrDown)
{
    install(0);
    const StoryMakerRow& row = units::unit0::storymaker::StoryUnit::row();
    EditorMemory::of(0).tutorialIntro = false;
    begin(row, 0, false);
    auto& editor = open<units::unit0::storymaker::StoryUnit::Editor>();
    ASSERT_TRUE(editor.dock()->visible());
    auto& strip = dynamic_cast<dock::StickersTab&>(editor.dock()->getSelectedTab());
    ASSERT_FALSE(strip.stickers().empty());
    const auto [tx, ty] = centreOf(editor, *strip.stickers().front());
    struct Case {
        float dx, dy;
        bool scrolls, pulls;
    };
    for (const auto& c : {Case{-50, 0, true, false}, Case{-49, 24, false, false}, Case{-30, -25, false, true},
                          Case{0, 25, false, true}, Case{-50, -25, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        const float start = strip.container().x();
        run("down 0 " + std::to_string(tx) + " " + std::to_string(ty));
        run("move 0 " + std::to_string(tx + c.dx) + " " + std::to_string(ty + c.dy));
        const float decided = strip.container().x();
        EXPECT_FLOAT_EQ(decided, start) << "deciding moves nothing";
        EXPECT_EQ(editor.dragLayer().nodeCount(), c.pulls ? 1 : 0);
        run("move 0 " + std::to_string(tx + c.dx - 10) + " " + std::to_string(ty + c.dy));
        EXPECT_FLOAT_EQ(strip.container().x() - decided, c.scrolls ? -10.0F : 0.0F);
        run("up 0");
        run("wait 0.5");
        EXPECT_EQ(editor.dragLayer().nodeCount(), 0) << "a copy let go on the dock goes";
        strip.updateScroll(1000);  // back to the strip's start
    }
}

TEST_F(EditorTest, HelpExplainsWhatIsTouchedNextAndIdleHintsComeOncePerVisit)
{
    install(0);
    const StoryMakerRow& row = units::unit0::storymaker::StoryUnit::row();
    EditorMemory::of(0).tutorialIntro = false;
    begin(row, 0, false);
    auto& editor = open<units::unit0::storymaker::StoryUnit::Editor>();

    run("tap 958 64");  // Help: the window opens, and left alone it closes 10 s later.
    EXPECT_TRUE(editor.helpWindowOpen());
    run("wait 9.9");
    EXPECT_TRUE(editor.helpWindowOpen()) << "9.9 s after the help tap";
    run("wait 0.15");
    EXPECT_FALSE(editor.helpWindowOpen()) << "10.05 s after the help tap";
    run("tap 958 64");
    EXPECT_TRUE(editor.helpWindowOpen());
    run("tap 500 725");  // On the dock, with the first sticker tab: its tutorial, and no drag.
    EXPECT_FALSE(editor.helpWindowOpen());
    EXPECT_EQ(editor.tutorial(), Editor::TUTORIAL_FRIENDS);
    EXPECT_EQ(editor.dragLayer().nodeCount(), 0);
    shot("editor_a_help_dock");
    ASSERT_TRUE(waitFor([&] { return editor.tutorial() == Editor::TUTORIAL_NONE; }));

    // A second help tap within the window closes it again.
    run("tap 958 64");
    run("tap 958 64");
    EXPECT_FALSE(editor.helpWindowOpen());
    EXPECT_EQ(editor.tutorial(), Editor::TUTORIAL_NONE);

    // Sixty seconds without a touch on a sticker tab: the invitation to record or draw, once.
    run("wait 59");
    EXPECT_EQ(editor.tutorial(), Editor::TUTORIAL_NONE);
    run("wait 1.5");
    EXPECT_EQ(editor.tutorial(), Editor::TUTORIAL_TRY);
    shot("editor_a_idle_try");
    run("wait 4");
    EXPECT_EQ(editor.tutorial(), Editor::TUTORIAL_NONE);
    run("wait 125");
    EXPECT_EQ(editor.tutorial(), Editor::TUTORIAL_NONE);
}

/// Draws, erases and changes the place by touches in the editor of unit `unit` (its class
/// `UnitEditor`); `edition` tells the screenshots apart.
template <class UnitEditor>
void EditorTest::drawEraseAndChangePlace(int unit, const StoryMakerRow& row, const std::string& edition)
{
    EditorMemory::of(unit).tutorialIntro = false;
    EditorMemory::of(unit).tutorialDrawing = false;
    EditorMemory::of(unit).tutorialPlaces = false;
    begin(row, 0, false);
    auto& editor = open<UnitEditor>();
    ASSERT_TRUE(editor.dock()->visible());

    run("tap 970 635");  // The drawing tab.
    ASSERT_EQ(editor.dock()->selectedIndex(), dock::Dock::DRAW);
    run("log");
    run("tap 653 714");  // The red pencil: it says its colour.
    EXPECT_EQ(editor.dock()->drawTab().getColor(), Paint::Red);
    EXPECT_TRUE(storymaker_testing::heard(run("log"), "color_red"));
    stroke({{300, 300}, {350, 320}, {420, 330}, {500, 300}});
    ASSERT_EQ(editor.story()->drawing().strokes().size(), 1u);
    EXPECT_EQ(editor.story()->drawing().strokes().front().paint, Paint::Red);
    // Where a touch may begin a stroke: above the dock, or in its middle up to y 670.
    stroke({{400, 680}, {410, 640}});
    EXPECT_EQ(editor.story()->drawing().strokes().size(), 1u);
    stroke({{400, 612}, {410, 580}});  // Above the pencils, in the dock's middle.
    stroke({{100, 590}, {120, 560}});
    EXPECT_EQ(editor.story()->drawing().strokes().size(), 3u);
    struct Begin {
        float x, y;
        bool draws;
    };
    // Between the pencils, clear of every button: the dock's middle takes strokes down to y 670.
    for (const Begin& b : {Begin{460, 670, true}, Begin{460, 671, false}, Begin{540, 601, true}}) {
        SCOPED_TRACE(testing::Message() << b.x << ", " << b.y);
        const std::size_t before = editor.story()->drawing().strokes().size();
        stroke({{b.x, b.y}, {b.x, 500}});
        EXPECT_EQ(editor.story()->drawing().strokes().size(), before + (b.draws ? 1 : 0));
    }
    run("tap 860 712");  // The eraser.
    stroke({{350, 280}, {350, 360}});
    EXPECT_EQ(editor.story()->drawing().strokes().back().paint, Paint::Eraser);
    shot("editor_" + edition + "_drawing");

    // A place pulled from the places tab: the drawing stays.
    const std::size_t drawn = editor.story()->drawing().strokes().size();
    run("tap 270 635");
    ASSERT_EQ(editor.dock()->selectedIndex(), dock::Dock::PLACES);
    stroke({{400, 722}, {400, 690}, {450, 500}, {512, 420}});
    EXPECT_TRUE(editor.story()->placeId().has_value());
    EXPECT_EQ(editor.story()->drawing().strokes().size(), drawn);
    shot("editor_" + edition + "_place");
}

TEST_F(EditorTest, DrawingStaysAboveThePiecesTheEraserClearsItAndAChangeOfPlaceKeepsEverythingA)
{
    install(0);
    drawEraseAndChangePlace<units::unit0::storymaker::StoryUnit::Editor>(0, units::unit0::storymaker::StoryUnit::row(),
                                                                         "a");
}

TEST_F(EditorTest, DrawingStaysAboveThePiecesTheEraserClearsItAndAChangeOfPlaceKeepsEverythingB)
{
    install(1);
    drawEraseAndChangePlace<units::unit1::storymaker::StoryUnit::Editor>(1, units::unit1::storymaker::StoryUnit::row(),
                                                                         "b");
}

TEST_F(EditorTest, ARecordingIsMadeAfterTheCountdownKeptWhenBackCutsTheNextAndPlayedAtTheNextOpening)
{
    install(0);
    const StoryMakerRow& row = units::unit0::storymaker::StoryUnit::row();
    EditorMemory::of(0).tutorialIntro = false;
    EditorMemory::of(0).tutorialRecording = false;
    begin(row, 0, false);
    auto& editor = open<units::unit0::storymaker::StoryUnit::Editor>();
    ASSERT_NE(editor.micRecorder(), nullptr);
    EXPECT_TRUE(editor.micAllowed());

    run("tap 860 635");  // The recording tab.
    dock::MicTab& mic = editor.dock()->micTab();
    EXPECT_TRUE(mic.rec().enabled());
    EXPECT_FALSE(mic.play().enabled());
    run("tap 260 710");  // Record: the ready line, then 3, 2, 1.
    EXPECT_TRUE(mic.stop().enabled());
    EXPECT_TRUE(editor.mippo()->visible());
    // Meanwhile the record button pulses to 1.1 at 0.5 s, rests from 1 s, and again every 1.5 s.
    run("wait 0.5");
    EXPECT_NEAR(mic.rec().scaleX(), 1.1, 0.01);
    run("wait 0.75");
    EXPECT_NEAR(mic.rec().scaleX(), 1.0, 0.01);
    run("wait 0.75");
    EXPECT_NEAR(mic.rec().scaleY(), 1.1, 0.01);
    run("wait 2");
    shot("editor_a_countdown");
    run("wait 5");
    EXPECT_GE(editor.recordTime(), 0);
    shot("editor_a_recording");
    run("wait 2");
    run("tap 730 710");  // Stop.
    EXPECT_LT(editor.recordTime(), 0);
    const std::string recording = recordingOf(file);
    ASSERT_TRUE(fs::exists(recording));
    const auto size = fs::file_size(recording);
    EXPECT_GT(size, 1000u);
    run("wait 0.5");
    shot("editor_a_clapping");
    run("wait 3.5");  // Mippo claps, then asks to play it.
    EXPECT_TRUE(mic.play().enabled());

    // A second take cut by Back during its countdown: the first recording stays.
    run("tap 260 710");
    run("wait 4.5");
    ASSERT_TRUE(editor.countdown()->visible());
    run("tap @common_back");
    run("wait 2");
    EXPECT_EQ(fs::file_size(recording), size);

    // The next opening plays the recording by itself: the dock waits below.
    auto& again = open<units::unit0::storymaker::StoryUnit::Editor>(2);
    EXPECT_FALSE(again.dock()->visible());
    shot("editor_a_reopened_playing");
    run("wait 15");
    EXPECT_TRUE(again.dock()->visible());
}

TEST_F(EditorTest, WithoutAMicrophoneTheLastRecordingStillPlaysNoPromptAsksToRecordAndTheStoryIsKept)
{
    // A story recorded on another device, opened where there is neither microphone nor camera.
    // No tutorial has run yet, so each would come at its first chance.
    install(0, false);
    const StoryMakerRow& row = units::unit0::storymaker::StoryUnit::row();
    EditorMemory::of(0).tutorialIntro = false;
    begin(row, 0, false);
    const std::string recording = recordingOf(file);
    {
        // Two seconds of sound.
        std::ofstream out(recording, std::ios::binary);
        for (int i = 0; i < 20; ++i) {
            const auto frame = velbric::media::MicRecorder::encodeFrame(std::vector<float>(4410, 0.25F));
            out.write(reinterpret_cast<const char*>(frame.data()), static_cast<std::streamsize>(frame.size()));
        }
    }
    const auto recorded = fs::file_size(recording);
    auto& editor = open<units::unit0::storymaker::StoryUnit::Editor>(1);
    const base::Ref<units::unit0::storymaker::StoryUnit::Editor> held(&editor);
    ASSERT_NE(editor.micRecorder(), nullptr) << "a recorder plays where none records";

    // The opening plays the recording with the dock waiting below; then Mippo claps.
    EXPECT_FALSE(editor.dock()->visible());
    run("wait 1");
    EXPECT_FALSE(editor.dock()->visible()) << "the recording is still playing";
    shot("editor_a_no_microphone_opening");
    ASSERT_TRUE(waitFor([&] { return editor.dock()->visible(); }, 5));
    EXPECT_TRUE(editor.mippo()->visible());
    run("wait 4");

    // The recording tab: record and stop are dimmed and do nothing, play plays the recording.
    run("tap 860 635");
    dock::MicTab& mic = editor.dock()->micTab();
    EXPECT_FALSE(mic.rec().enabled());
    EXPECT_FALSE(mic.stop().enabled());
    EXPECT_TRUE(mic.play().enabled());
    run("tap 260 710");
    run("wait 5");
    EXPECT_LT(editor.recordTime(), 0);
    shot("editor_a_no_microphone");
    run("tap 826 710");
    run("wait 0.5");
    EXPECT_GT(editor.dock()->y(), 0) << "the dock slides away for the playback";
    ASSERT_TRUE(waitFor([&] { return editor.mippo()->visible(); }, 5)) << "the playback ends with applause";
    run("wait 0.5");
    shot("editor_a_no_microphone_applause");
    run("wait 4");
    EXPECT_FLOAT_EQ(editor.dock()->y(), 0);

    // Nothing asks the child to record: not the tab's line and prompts, not help on the tab, not
    // the idle hint after a minute, not the stickers' idle hint that points at the tab.
    run("tap 50 635");
    run("tap 860 635");
    run("tap 958 64");
    ASSERT_TRUE(editor.helpWindowOpen());
    run("tap 500 720");
    EXPECT_FALSE(editor.helpWindowOpen());
    bool prompted = false;
    // The idle hint would come a minute after the last touch.
    for (double t = 0; t < 60 + 5; t += 0.5) {
        prompted = prompted || editor.tutorial() != Editor::TUTORIAL_NONE || editor.mippo()->visible() ||
                   editor.sound("vo_sm_tab_record").playing() || editor.sound("vo_sm_recordingprompt").playing() ||
                   editor.sound("vo_sm_mic_button_promt").playing();
        run("wait 0.5");
    }
    EXPECT_FALSE(prompted);
    run("tap 50 635");
    EXPECT_FALSE(waitFor([&] { return editor.tutorial() != Editor::TUTORIAL_NONE; }, 60 + 5));

    run("tap 970 635");  // The child goes on drawing.
    run("tap 653 714");
    stroke({{300, 300}, {350, 320}, {420, 330}});
    ASSERT_FALSE(editor.story()->drawing().strokes().empty());
    EXPECT_TRUE(waitFor([&] {
        run("key back");
        return !editor.onStage();
    }));
    const auto saved = StoryFile::read(file);
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->strokes.empty()) << "the drawing is kept";
    EXPECT_EQ(fs::file_size(recording), recorded) << "the last recording is kept";
    EXPECT_EQ(driver->exitStatus(), 0);
}

TEST_F(EditorTest, TheFirstSelectionsOfThePlacesDrawingAndRecordingTabsFollowTheirLinesWithTheirTutorials)
{
    install(0);
    const StoryMakerRow& row = units::unit0::storymaker::StoryUnit::row();
    EditorMemory::of(0).tutorialIntro = false;
    begin(row, 0, false);
    auto& editor = open<units::unit0::storymaker::StoryUnit::Editor>();
    struct Case {
        float x;
        std::int32_t tutorial;
        const char* name;
    };
    for (const Case& c : {Case{270, Editor::TUTORIAL_PLACES, "places"}, Case{970, Editor::TUTORIAL_DRAWING, "drawing"},
                          Case{860, Editor::TUTORIAL_RECORDING, "recording"}}) {
        run("tap " + std::to_string(c.x) + " 635");
        EXPECT_EQ(editor.tutorial(), Editor::TUTORIAL_NONE) << c.name;  // Its line first.
        ASSERT_TRUE(waitFor([&] { return editor.tutorial() == c.tutorial; }, 8)) << c.name;
        run("wait 2.5");
        shot(std::string("editor_a_tutorial_") + c.name);
        ASSERT_TRUE(waitFor([&] { return editor.tutorial() == Editor::TUTORIAL_NONE; }, 10)) << c.name;
    }
    // Once a run: the places tab again speaks its line and shows no tutorial.
    run("tap 50 635");
    run("tap 270 635");
    run("wait 8");
    EXPECT_EQ(editor.tutorial(), Editor::TUTORIAL_NONE);
    EXPECT_FALSE(EditorMemory::of(0).tutorialPlaces);
}

TEST_F(EditorTest, AToddlersFastTouchesAnywhereCatchNoError)
{
    install(0);
    const StoryMakerRow& row = units::unit0::storymaker::StoryUnit::row();
    begin(row, 2);
    auto& editor = open<units::unit0::storymaker::StoryUnit::Editor>();
    // Taps and drags all over the screen, the tab buttons and the dock's controls included, with
    // the intro, the help window, recording and playing mixed in; any error caught fails the test.
    std::uint32_t seed = 7;
    const auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    for (int i = 0; i < 400 && editor.onStage(); ++i) {
        const float x = next(1024);
        const float y = next(100) < 60 ? 600 + next(168) : next(768);
        if (next(3) == 0) {
            run("drag " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(next(1024)) + " " +
                std::to_string(next(768)) + " 0.2");
        } else if (next(40) == 0) {
            run("tap 958 64");
        } else if (next(60) == 0) {
            run("background");
            run("foreground");
        } else {
            tapAt(x, y);
        }
        if (next(10) == 0) {
            run("wait 1");
        }
        if (x < 120 && y < 110) {
            break;  // The back button: the visit ends.
        }
    }
    run("wait 2");
}

TEST_F(EditorTest, StorageThatRefusesTheSaveKeepsTheOldStoryAndTheWorkIsSavedOnceItTakesItAgain)
{
    expectCaughtErrors();
    install(0);
    const StoryMakerRow& row = units::unit0::storymaker::StoryUnit::row();
    EditorMemory::of(0).tutorialIntro = false;
    EditorMemory::of(0).tutorialDrawing = false;
    using testing_support::RefusingStorage;
    for (const RefusingStorage::Kind refusal : {RefusingStorage::Kind::ReadOnly, RefusingStorage::Kind::Full}) {
        SCOPED_TRACE(RefusingStorage::name(refusal));
        begin(row, 0, false);
        const auto old = StoryFile::read(file);
        ASSERT_TRUE(old);
        auto& editor = open<units::unit0::storymaker::StoryUnit::Editor>();
        const base::Ref<units::unit0::storymaker::StoryUnit::Editor> held(&editor);  // Looked at after it has gone.
        ASSERT_TRUE(editor.dock()->visible());
        run("tap 970 635");  // The drawing tab, then a stroke: new work on the page.
        run("tap 653 714");
        stroke({{300, 300}, {350, 320}, {420, 330}});
        ASSERT_FALSE(editor.story()->drawing().strokes().empty());

        std::vector<std::string> errors;
        base::log::setErrorHook([&errors](std::string_view text) { errors.emplace_back(text); });
        {
            RefusingStorage refusing(refusal, fs::path(file).parent_path());
            if (!refusing.held()) {
                GTEST_SKIP() << "this file system cannot be made read-only here";
            }
            run("background");  // The editor saves.
            refusing.release();
            const auto kept = StoryFile::read(file);
            ASSERT_TRUE(kept) << "the old story is whole";
            EXPECT_EQ(kept->strokes.size(), old->strokes.size());
            EXPECT_EQ(kept->pieces.size(), old->pieces.size());
        }
        // One line on standard error (caught errors are written there) says what and where.
        ASSERT_EQ(errors.size(), 1U);
        EXPECT_NE(errors[0].find("StoryFile.write(): Cannot"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(fs::path(file).parent_path().string()), std::string::npos) << errors[0];
        base::log::setErrorHook([](std::string_view text) { ADD_FAILURE() << "caught error: " << std::string(text); });
        for (const auto& entry : fs::directory_iterator(fs::path(file).parent_path())) {
            EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << entry.path();
        }

        // The storage takes it again: the work of the visit is still there to be saved.
        run("foreground");
        run("background");
        const auto saved = StoryFile::read(file);
        ASSERT_TRUE(saved);
        EXPECT_GT(saved->strokes.size(), old->strokes.size());
        run("foreground");
        // And Back leads out of the editor.
        EXPECT_TRUE(waitFor([&] {
            run("key back");
            return !editor.onStage();
        }));
        fs::remove(file);
    }
}

}  // namespace
