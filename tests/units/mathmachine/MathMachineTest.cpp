#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "platform/Device.h"
#include "units/shared/mathmachine/MathMachine.h"
#include "units/shared/mathmachine/MathMachineRow.h"
#include "units/support/DriveStage.h"
#include "units/unit8/mathmachine/MathMachine.h"
#include "units/unit8/menu/Menu.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/Video.h"
#include "velbric/core/Game.h"
#include "velbric/core/Scene.h"

namespace {

using units::shared::mathmachine::MathMachine;
using units::shared::mathmachine::MathMachineMemory;

/// Unit 8's math machine played by touches on the simulated device, on its built content.
class MathMachineTest : public units_testing::DriveStage {
public:
    void SetUp() override
    {
        DriveStage::SetUp();
        MathMachineMemory::resetAll();
        startProgram({.width = screenWidth(), .height = screenHeight(), .drawFrames = false});
        run("open 8");
    }

    /// The simulated screen, in pixels (the stage stays 1024 x 768 design units).
    virtual int screenWidth() const { return 1024; }
    virtual int screenHeight() const { return 768; }

    static MathMachine* machine() { return dynamic_cast<MathMachine*>(current()); }

    /// From the menu, by its button, into the machine; the white fade is over on return.
    MathMachine& enter()
    {
        EXPECT_TRUE(waitFor([] { return machine() == nullptr && current()->getNodeByTag("mathmachine"); }, 10));
        EXPECT_TRUE(waitFor(
            [] {
                auto button = current()->getNodeByTag("mathmachine");
                return button && button->touchable() && current()->touchable();
            },
            15));
        run("tap @mathmachine");
        EXPECT_TRUE(waitFor([] { return machine() != nullptr && machine()->touchable(); }, 15));
        return *machine();
    }
    void home()
    {
        run("tap @common_home");
        EXPECT_TRUE(waitFor([] { return machine() == nullptr && current()->getNodeByTag("mathmachine"); }, 5));
    }

    void drag(velbric::core::Node& node, float x, float y)
    {
        const auto [x0, y0] = centre(node);
        run("drag " + std::to_string(x0) + " " + std::to_string(y0) + " " + std::to_string(x) + " " +
            std::to_string(y) + " 0.4");
    }
    /// Waits until the board is in and takes touches.
    bool boardReady(MathMachine& m, double limit = 5)
    {
        return waitFor([&] { return m.board()->x() == 0 && m.layout()->touchable(); }, limit);
    }
    /// Drags picture `n` into the machine and waits until its video plays.
    void swallow(MathMachine& m, int n)
    {
        ASSERT_TRUE(boardReady(m)) << "the board never came in";
        const auto& want = m.videosData()[static_cast<std::size_t>(n - 1)].video(m.language());
        drag(*m.slot(n), MathMachine::kMouthX + 40, MathMachine::kMouthY + 40);
        ASSERT_TRUE(waitFor([&] { return m.currentVideo() == want.get() && want->time() > 0.2; }, 5))
            << "picture " << n << " did not start " << want->id();
    }
    /// Waits until the current video has played to its end.
    bool playedToEnd(MathMachine& m, double limit = 60)
    {
        auto* video = m.currentVideo();
        return waitFor(
            [&] { return !video->playing() && video->duration() > 0 && video->time() >= video->duration() - 0.1; },
            limit);
    }
};

TEST_F(MathMachineTest, TutorialRunsToItsEndThenPlacesStaySpanishPlaysItsOwnVideoAndMenuBringsTheBoardBack)
{
    auto* m = &enter();
    ASSERT_TRUE(m->tutorialRunning());
    EXPECT_EQ(m->videosData().size(), 11U);
    EXPECT_FALSE(m->slot(12)->visible());

    // The hand lands on picture 1 and taps it; picture 1 grows.
    auto& hand = *m->overlay()->hand();
    ASSERT_TRUE(waitFor([&] { return hand.visible(); }, 15));
    run("wait 0.55");
    const auto [hx, hy] = centre(*m->slot(1));
    EXPECT_NEAR(hand.x(), hx, 2);
    EXPECT_NEAR(hand.y(), hy, 2);
    shot("mm_unit8_tutorial_hand");
    ASSERT_TRUE(waitFor([&] { return m->slot(1)->scaleX() > 0.95F; }, 2));
    // Picture 2 goes into the machine and its video plays; the tutorial pauses it and presses menu.
    ASSERT_TRUE(waitFor([&] { return m->currentVideo() == m->videosData()[1].video("en").get(); }, 20));
    shot("mm_unit8_tutorial_video");
    ASSERT_TRUE(waitFor([&] { return !m->tutorialRunning(); }, 20)) << "the tutorial did not end";
    ASSERT_TRUE(waitFor([&] { return m->currentVideo() == &m->returnVideo(); }, 2));
    EXPECT_TRUE(boardReady(*m));
    EXPECT_TRUE(m->hintsRunning());
    EXPECT_TRUE(m->overlay()->locale_top_center()->visible());
    shot("mm_unit8_board");

    // A picture moved on the board stays there, also after leaving and coming back.
    drag(*m->slot(3), 700, 560);
    EXPECT_FLOAT_EQ(m->slot(3)->x(), 135);
    EXPECT_FLOAT_EQ(m->slot(3)->y(), 495);
    EXPECT_FLOAT_EQ(m->slot(3)->alpha(), 1);
    home();
    m = &enter();
    EXPECT_FALSE(m->tutorialRunning());
    EXPECT_FLOAT_EQ(m->slot(3)->x(), 135);
    EXPECT_FLOAT_EQ(m->slot(3)->y(), 495);

    // In Spanish the square plays its Spanish video; the application's language stays.
    ASSERT_TRUE(boardReady(*m));
    ASSERT_TRUE(waitFor([&] { return m->overlay()->locale_top_center()->visible(); }, 2));
    tapNode(*m->overlay()->locale_top_center());
    EXPECT_EQ(m->language(), "es");
    EXPECT_TRUE(m->overlay()->locale_top_center()->selected());
    EXPECT_EQ(velbric::core::Game::instance()->locale(), "en");
    swallow(*m, 1);
    EXPECT_EQ(m->currentVideo()->id(), "mm_sht01_square_es");
    run("wait 3");
    shot("mm_unit8_square_es");

    // The menu button brings the board back, then the return video plays.
    tapNode(*m->menuButton());
    ASSERT_TRUE(waitFor([&] { return m->currentVideo() == &m->returnVideo(); }, 2));
    EXPECT_TRUE(boardReady(*m));
    EXPECT_TRUE(m->overlay()->locale_top_center()->selected());
    shot("mm_unit8_return");
}

/// Every video of each unit's table, reached by touch and played to its end: each picture's
/// video in English, then each Spanish one, then the return video. A video is let run for a
/// moment, then moved to just before its end, so that a unit costs seconds and not the minutes
/// of all its clips.
class MathMachineVideos : public MathMachineTest, public testing::WithParamInterface<int> {
public:
    // A small screen: what is checked here is the videos' run, not their picture.
    int screenWidth() const override { return 256; }
    int screenHeight() const override { return 192; }

    /// Lets the current video run out from just before its end; true once it has finished.
    bool runsOut(MathMachine& m)
    {
        auto* video = m.currentVideo();
        if (video == nullptr || !waitFor([&] { return video->time() > 0.2; }, 3)) {
            return false;
        }
        video->seek(video->duration() - 0.4);
        return waitFor(
            [&] { return !video->playing() && video->duration() > 0 && video->time() >= video->duration() - 0.1; }, 5);
    }
    /// One visit in `language`: every picture that has a video in it, one after another.
    void playEvery(int unit, const std::string& language)
    {
        auto& m = enter();
        if (language != m.language()) {
            ASSERT_TRUE(boardReady(m));
            ASSERT_TRUE(waitFor([&] { return m.overlay()->locale_top_center()->visible(); }, 2));
            tapNode(*m.overlay()->locale_top_center());
            ASSERT_EQ(m.language(), language);
        }
        for (int n = 1; n <= static_cast<int>(m.videosData().size()); ++n) {
            const auto& record = m.videosData()[static_cast<std::size_t>(n - 1)];
            if (language == "es" && !record.hasSpanishVideo()) {
                continue;
            }
            swallow(m, n);
            const std::string id = m.currentVideo()->id();
            EXPECT_TRUE(runsOut(m)) << "unit " << unit << ": " << id << " did not play to its end";
            EXPECT_TRUE(boardReady(m)) << "unit " << unit << ": the board did not come back after " << id;
            ++played;
        }
    }

    int played = 0;
};

TEST_P(MathMachineVideos, EveryVideoIsReachedByTouchAndPlaysToItsEnd)
{
    const int unit = GetParam();
    MathMachineMemory::of(unit).showTutorial = false;
    run("open " + std::to_string(unit));
    playEvery(unit, "es");
    home();
    playEvery(unit, "en");
    auto& m = *machine();
    // The return video: the menu button over a playing picture's video brings the board back.
    swallow(m, 1);
    ASSERT_TRUE(waitFor([&] { return m.layout()->touchable(); }, 2));
    tapNode(*m.menuButton());
    ASSERT_TRUE(waitFor([&] { return m.currentVideo() == &m.returnVideo(); }, 2));
    EXPECT_TRUE(runsOut(m)) << "unit " << unit << ": the return video did not play to its end";
    int clips = 0;
    for (const auto& record : m.videosData()) {
        clips += record.hasSpanishVideo() ? 2 : 1;
    }
    EXPECT_EQ(played, clips);
}

INSTANTIATE_TEST_SUITE_P(EveryUnit, MathMachineVideos, testing::Range(8, 15),
                         [](const testing::TestParamInfo<int>& info) { return "Unit" + std::to_string(info.param); });

TEST_F(MathMachineTest, OnASecondVisitTheHintsPromptSevenSecondsAfterTheBoardMovesAndATouchCountsAgain)
{
    auto* m = &enter();
    ASSERT_TRUE(m->tutorialRunning());
    home();
    // A plain second visit: no tutorial; the hints start with the board's slide-in.
    m = &enter();
    ASSERT_FALSE(m->tutorialRunning());
    ASSERT_TRUE(m->hintsRunning());
    const auto prompt = base::cast<velbric::assets::Audio>(m->sceneData()->getAudioById("vo_mtm4_taponapicture"));
    ASSERT_NE(prompt, nullptr);
    auto blinking = [&] {
        for (int n = 1; n <= static_cast<int>(m->videosData().size()); ++n) {
            if (m->slot(n)->alpha() < 1) {
                return true;
            }
        }
        return false;
    };
    run("wait 6.7");
    EXPECT_FALSE(prompt->playing());
    EXPECT_FALSE(blinking());
    EXPECT_TRUE(waitFor([&] { return prompt->playing(); }, 0.6)) << "no prompt 7 s after the board came in";
    EXPECT_TRUE(waitFor(blinking, 1)) << "the pictures did not blink with the prompt";

    // A tap on a picture stops the hints; the count starts again when the touch ends.
    ASSERT_TRUE(boardReady(*m));
    tapNode(*m->slot(1));
    EXPECT_FALSE(prompt->playing());
    run("wait 6.5");
    EXPECT_FALSE(prompt->playing());
    EXPECT_TRUE(waitFor([&] { return prompt->playing(); }, 0.8)) << "no prompt 7 s after the touch";
}

TEST_F(MathMachineTest, APictureSwallowedWhileTheBoardComesHomeStillPlaysAndHomeStopsEverythingAtOnce)
{
    MathMachineMemory::of(8).showTutorial = false;
    auto& m = enter();
    swallow(m, 8);
    // As the video ends by itself the board comes home; a picture dropped into the machine on the
    // way must still start its video and give touch back.
    ASSERT_TRUE(playedToEnd(m));
    ASSERT_TRUE(m.board()->x() > 0) << "the board was home already";
    const auto [x0, y0] = centre(*m.slot(9));
    run("down 1 " + std::to_string(x0) + " " + std::to_string(y0));
    run("move 1 " + std::to_string(x0 - 40) + " " + std::to_string(y0));
    run("move 1 400 300");
    run("up 1");
    const auto want = m.videosData()[8].video("en");
    ASSERT_TRUE(waitFor([&] { return m.currentVideo() == want.get(); }, 3)) << "the swallowed picture did not play";
    EXPECT_TRUE(waitFor([&] { return m.layout()->touchable(); }, 2));
    EXPECT_TRUE(waitFor([&] { return m.board()->x() == MathMachine::kBoardOut; }, 2));

    // Home while the video plays: it goes at once, and nothing runs on over the gone video node.
    run("wait 1");
    run("tap @common_home");
    run("wait 0.3");
    EXPECT_FALSE(want->playing());
    run("wait 1.5");
    EXPECT_NE(dynamic_cast<units::unit8::menu::Menu*>(current()), nullptr);
}

TEST_F(MathMachineTest, EveryUnitsMachineShowsItsCatalogueAndPlaysAPictureAndTheReturnVideo)
{
    struct Row {
        int unit;
        std::size_t pictures;
        int spanish;
    };
    for (const Row row :
         {Row{9, 14, 13}, Row{10, 7, 2}, Row{11, 10, 0}, Row{12, 20, 6}, Row{13, 7, 2}, Row{14, 9, 6}}) {
        SCOPED_TRACE("unit " + std::to_string(row.unit));
        MathMachineMemory::of(row.unit).showTutorial = false;
        run("open " + std::to_string(row.unit));
        auto& m = enter();
        ASSERT_EQ(m.videosData().size(), row.pictures);
        int spanish = 0;
        for (int n = 1; n <= MathMachine::kSlots; ++n) {
            EXPECT_EQ(m.slot(n)->visible(), static_cast<std::size_t>(n) <= row.pictures) << n;
        }
        for (const auto& record : m.videosData()) {
            spanish += record.hasSpanishVideo() ? 1 : 0;
            EXPECT_NE(record.video("en")->duration(), 0) << record.video("en")->id();
        }
        EXPECT_EQ(spanish, row.spanish);
        swallow(m, static_cast<int>(row.pictures));
        shot("mm_unit" + std::to_string(row.unit) + "_video");
        ASSERT_TRUE(waitFor([&] { return m.layout()->touchable(); }, 2));
        tapNode(*m.menuButton());
        ASSERT_TRUE(waitFor([&] { return m.currentVideo() == &m.returnVideo(); }, 2));
        EXPECT_TRUE(boardReady(m));
        shot("mm_unit" + std::to_string(row.unit) + "_board");
        home();
    }
}

/// The machine's language button while the room's film plays and once it has ended: the film
/// goes on in the other language from where it was, and the room stays on screen in every frame
/// after the press, never a black one. On a desktop and on a phone, whose film textures differ.
TEST_F(MathMachineTest, TheLanguageButtonKeepsTheRoomOnScreenWhetherItsFilmPlaysOrHasEnded)
{
    struct Row {
        int unit;
        platform::Profile device;
    };
    for (const Row row : {Row{8, platform::Profile::Desktop}, Row{12, platform::Profile::Android}}) {
        SCOPED_TRACE("unit " + std::to_string(row.unit));
        MathMachineMemory::resetAll();
        MathMachineMemory::of(row.unit).showTutorial = false;
        startProgram({.device = row.device, .drawFrames = false});
        run("open " + std::to_string(row.unit));
        auto& m = enter();
        // The wall left of the board and the floor in front of the machine, in design pixels.
        auto roomShows = [&] {
            velbric::core::Game::instance()->drawNow();
            const platform::Pixels p = driver->device().display().readPixels();
            auto bright = [&](int x, int y) {
                const auto* c = &p.rgba.at(
                    (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) *
                    4);
                return int{c[0]} + int{c[1]} + int{c[2]};
            };
            return bright(60, 300) > 450 && bright(80, 680) > 450;
        };
        auto pressLanguage = [&](const std::string& now) {
            ASSERT_TRUE(waitFor([&] { return m.overlay()->locale_top_center()->visible() && roomShows(); }, 3));
            tapNode(*m.overlay()->locale_top_center());
            ASSERT_EQ(m.language(), now);
            for (int frame = 0; frame < 40; ++frame) {
                ASSERT_TRUE(roomShows()) << "frame " << frame << " after the switch to " << now;
                run("wait 0.0167");
            }
        };

        // The return film plays: it goes on in Spanish, from about where it was.
        swallow(m, 1);
        ASSERT_TRUE(waitFor([&] { return m.layout()->touchable(); }, 2));
        tapNode(*m.menuButton());
        auto& film = m.returnVideo();
        ASSERT_TRUE(waitFor([&] { return m.currentVideo() == &film && film.time() > 1; }, 3));
        const double before = film.time();
        pressLanguage("es");
        shot("mm_unit" + std::to_string(row.unit) + "_language_playing");
        EXPECT_TRUE(film.playing());
        EXPECT_NE(film.file().find("_es"), std::string::npos) << film.file();
        EXPECT_GT(film.time(), before);
        EXPECT_LT(film.time(), before + 1.5);

        // The film has ended on its last picture: that stays while the language goes back.
        ASSERT_TRUE(playedToEnd(m, 10));
        pressLanguage("en");
        shot("mm_unit" + std::to_string(row.unit) + "_language_ended");
        EXPECT_FALSE(film.playing());

        // The next film plays in the language chosen, and the room's film follows it again.
        swallow(m, 2);
        EXPECT_EQ(m.currentVideo(), m.videosData()[1].video("en").get());
        home();
    }
}

TEST(MathMachineRules, DropPlacesAndSwallowSpeeds)
{
    struct Case {
        float x, y, px, py;
    };
    for (const Case c :
         {Case{10, 20, 42, 45}, Case{100.7F, 200.2F, 100, 200}, Case{390, 540, 358, 505}, Case{0, 0, 42, 45}}) {
        const auto [px, py] = MathMachine::dropPlace(c.x, c.y);
        EXPECT_EQ(px, c.px) << c.x;
        EXPECT_EQ(py, c.py) << c.y;
    }
    EXPECT_EQ(MathMachine::swallowSpeed(513), 1500);
    EXPECT_EQ(MathMachine::swallowSpeed(512), 750);
}

}  // namespace
