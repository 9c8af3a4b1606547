/*
 * Plays the colour remote with taps and timed waits on a simulated device and compares its state,
 * chosen colour, lesson step, sounds and loaded pictures with what is expected. One plain test
 * checks the colour values first; the others run on a fixture that places the content, starts the
 * program and opens the activity before the test body begins. Helpers reach the scene through
 * whatever is current, so they work just while the remote is open. Free play needs skipLesson()
 * first and then bringRemote(), since colours and tones are pressed on the remote Mippo brings. A
 * second fixture swaps in damaged picture pages to show when they are read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "units/shared/RunMemory.h"
#include "units/support/DriveStage.h"
#include "units/unit3/colorremote/ColorRemote.h"
#include "units/unit3/colorremote/ColorRemoteData.h"
#include "units/unit3/colorremote/RemoteLesson.h"
#include "units/unit3/common/Color.h"
#include "velbric/assets/Asset.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/core/SceneData.h"
#include "velbric/ui/Button.h"

namespace {

using units::unit3::colorremote::ColorRemote;
using units::unit3::colorremote::ColorRemoteData;
using units::unit3::colorremote::RemoteLesson;
using units::unit3::common::Color;

TEST(ColorPalette, ShadesAndMixesHoldWhatTheGamesRelyOn)
{
    // One byte per channel, red highest: 255 is FF, 138 is 8A and 0 is 00, which gives FF8A00.
    EXPECT_EQ(Color::rgb2hex(255, 138, 0), 0xFF8A00U);
    std::set<std::uint32_t> regulars;
    for (const Color* c : Color::ALL) {
        regulars.insert(c->regular());
        // A colour with a first mix part must have a second one too, as mix2() is dereferenced on
        // the strength of mix1() alone. The two parts must also differ.
        if (c->mix1() != nullptr) {
            EXPECT_NE(c->mix1()->regular(), c->mix2()->regular());
        }
    }
    // The set drops duplicates, so two colours with the same regular value would leave it smaller
    // than the list.
    EXPECT_EQ(regulars.size(), Color::ALL.size()) << "a map keyed by the regular value tells every colour apart";
    EXPECT_EQ(Color::ORANGE.mix1(), &Color::RED);
    EXPECT_EQ(Color::ORANGE.mix2(), &Color::YELLOW);
    std::set<std::uint32_t> withoutNeon;
    for (const Color* c : ColorRemote::COLORS) {
        // A neon value of zero means the colour has no neon shade. The four colours named below
        // are the ones later tests find missing in neon.
        if (c->neon() == 0) {
            withoutNeon.insert(c->regular());
        }
    }
    EXPECT_EQ(withoutNeon, (std::set<std::uint32_t>{Color::GRAY.regular(), Color::BROWN.regular(), Color::TAN.regular(),
                                                    Color::LAVENDER.regular()}));
    // Both results fit a glow that adds 0x40 to each channel and stops at 0xFF: 00 becomes 40, AE
    // becomes EE and FF stays FF.
    EXPECT_EQ(ColorRemote::getNeonGlowColor(0xFF0000), 0xFF4040U);
    EXPECT_EQ(ColorRemote::getNeonGlowColor(0x00AEFF), 0x40EEFFU);
}

/// The colour remote played by touches on the simulated device, on unit 3's built content.
class ColorRemotePlay : public units_testing::DriveStage {
protected:
    // The order matters: memory kept between runs is cleared and the content placed before the
    // program starts. placeContent() is virtual, so a derived fixture's files are already there
    // when the scene opens. A fatal failure inside it would end just that helper, hence the
    // wrapper that stops the set-up as well.
    void SetUp() override
    {
        DriveStage::SetUp();
        units::shared::RunMemory::resetAll();
        ASSERT_NO_FATAL_FAILURE(placeContent());
        // A small screen: the play is the same at every size, and drawing is most of a frame's cost.
        startProgram({.seed = 5, .width = 512, .height = 384, .drawFrames = false});
        run("open 3 activity");
        // Opening takes time, and remote() is null until the scene is current, so the null test
        // must come before built().
        ASSERT_TRUE(waitFor([] { return remote() != nullptr && remote()->built(); }, 10));
    }
    /// Puts the unit's built content in the storage: linked as one folder.
    virtual void placeContent() { ASSERT_TRUE(link(3)); }
    // Gives null when another scene is current. lesson() and the state helpers dereference it
    // unchecked; the leaving test relies on the null.
    static ColorRemote* remote() { return dynamic_cast<ColorRemote*>(current()); }
    static RemoteLesson& lesson() { return remote()->lesson(); }
    static velbric::core::Node& tagged(const std::string& tag) { return *current()->getNodeByTag(tag); }
    /// A tap, then the half second in which the characters take no other.
    void tap(const velbric::core::Node& node)
    {
        tapNode(node);
        run("wait 0.55");
    }
    bool waitForState(int state, double seconds = 10)
    {
        return waitFor([state] { return remote()->state() == state; }, seconds);
    }
    bool waitForStep(int step, double seconds = 15)
    {
        return waitFor([step] { return lesson().step() == step; }, seconds);
    }
    /// From the arrival to free play through the skip button.
    void skipLesson()
    {
        ASSERT_TRUE(waitForStep(RemoteLesson::TUTORIAL_1A, 10)) << "the lesson starts 6 s after the welcome";
        const double from = now();
        tapNode(tagged("common_skip"));
        ASSERT_EQ(lesson().step(), RemoteLesson::TUTORIAL_SKIP);
        ASSERT_TRUE(waitForStep(RemoteLesson::TUTORIAL_NONE, 10));
        EXPECT_NEAR(now() - from, 7, 0.2) << "need-help 4 s, let's-play 3 s";
    }
    // Returns once the remote has finished moving in and is idle, so its buttons can be pressed
    // next.
    void bringRemote()
    {
        tap(tagged("mippo"));
        ASSERT_TRUE(waitForState(ColorRemote::STATE_IDLE_REMOTE));
    }
    // Collects the ids of the audio events in the log. As a set it tells whether a line was
    // played, not how often or in what order.
    std::set<std::string> heard()
    {
        std::set<std::string> ids;
        const auto log = run("log");
        for (const auto& event : log["events"]) {
            if (event["kind"] == "audio") {
                ids.insert(event["id"].get<std::string>());
            }
        }
        return ids;
    }
};

/// The remote names a colour's line by its position in the scene's sound table: every tone's
/// table must land on the line of that colour and tone.
TEST_F(ColorRemotePlay, EveryToneTableNamesItsColoursLine)
{
    // The order must match ColorRemote::COLORS, because one index serves the names, the colours
    // and the tone tables: 0 is blue and 7 is gray.
    const std::array<const char*, 12> names{"blue",      "yellow", "red",  "orange", "purple", "green",
                                            "turquoise", "gray",   "pink", "brown",  "tan",    "lavender"};
    // The first part goes between the prefix and the colour's name, so "light" and "blue" make
    // mvo_cr_lightblue.
    const std::array<std::pair<const char*, const std::array<int, 12>*>, 4> tones{
        std::pair{"", &ColorRemote::AUDIOS_COLOR_REGULAR}, std::pair{"light", &ColorRemote::AUDIOS_COLOR_LIGHT},
        std::pair{"dark", &ColorRemote::AUDIOS_COLOR_DARK}, std::pair{"neon", &ColorRemote::AUDIOS_COLOR_NEON}};
    auto& data = dynamic_cast<ColorRemoteData&>(*remote()->sceneData());
    for (const auto& [tone, table] : tones) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            const int at = table->at(i);
            // A negative entry means there is no line to look up. It is accepted just for a colour
            // without a neon shade, and the lookup is left out because the entry is no valid
            // position.
            if (at < 0) {
                EXPECT_EQ(ColorRemote::COLORS.at(i)->neon(), 0U) << names.at(i);
                continue;
            }
            EXPECT_EQ(data.getAudio(at)->id(), std::string("mvo_cr_") + tone + names.at(i)) << at;
        }
    }
    // These positions are pinned to plain numbers, so a renumbering of the sequences fails here
    // even if the sound tables still fit.
    EXPECT_EQ(ColorRemoteData::SEQUENCE_MIPPO_STATE_DRAKKOCHC_REACTION, 5);
    EXPECT_EQ(ColorRemoteData::SEQUENCE_DRAKKO_STATE_MIPPOCHC_REACTION, 4);
    EXPECT_EQ(ColorRemoteData::SEQUENCE_OKKI_NEON_GHOST_STATE_DRAKKOCHC_REACTION_LAUGH04, 16);
}

TEST_F(ColorRemotePlay, AfterTheSkipLightBlueZapsOkkiAndDrakkoZapsHimBackToRed)
{
    skipLesson();
    bringRemote();
    heard();
    // The tone is chosen before the colour, so the press on button 0 must give blue's light shade
    // and its light line.
    tap(tagged("remote_light"));
    tap(*remote()->colorButton(0));
    EXPECT_EQ(remote()->color(), Color::BLUE.light());
    const auto lines = heard();
    EXPECT_TRUE(lines.contains("mvo_cr_lightblue")) << testing::PrintToString(lines);
    shot("colorremote_light_blue");
    tap(tagged("okki"));
    ASSERT_TRUE(waitForState(ColorRemote::STATE_IDLE, 10));
    // Compared with a written number, not with Color::BLUE.light(), so a changed shade in the
    // palette shows here too.
    EXPECT_EQ(remote()->okkiColor(), 0x67B6FFU);
    EXPECT_FALSE(remote()->okkiNeonLook());
    shot("colorremote_okki_light_blue");
    tap(tagged("drakko"));
    // Okki's reaction has to be seen first: the scene was idle before the tap, so a wait for idle
    // alone could pass before Drakko had done anything.
    ASSERT_TRUE(waitFor([] { return remote()->state() == ColorRemote::STATE_OKKI_DRAKKOCHC_REACTION; }, 5));
    ASSERT_TRUE(waitForState(ColorRemote::STATE_IDLE, 10));
    EXPECT_EQ(remote()->okkiColor(), 0xFF0000U);
    // Home leaves for the unit's menu.
    run("key back");
    // Leaving is seen by remote() turning null. After this line no helper that goes through it may
    // be called.
    ASSERT_TRUE(waitFor([] { return remote() == nullptr; }, 3));
}

TEST_F(ColorRemotePlay, EveryColourInEveryToneZapsOkkiIntoItsShade)
{
    skipLesson();
    // Pairs the tag of a tone's button with the Color method that gives the shade expected from
    // it, so one loop can check all four tones.
    struct Tone {
        const char* toggle;
        std::uint32_t (Color::*shade)() const;
    };
    const std::array<Tone, 4> tones{Tone{"", &Color::regular}, Tone{"remote_light", &Color::light},
                                    Tone{"remote_dark", &Color::dark}, Tone{"remote_neon", &Color::neon}};
    // A short wait is enough between the remote's own buttons; the half second in tap() is for the
    // characters.
    auto press = [this](const velbric::core::Node& button) {
        tapNode(button);
        run("wait 0.05");
    };
    bringRemote();
    std::uint32_t zapped = 0;
    bool neon = false;
    int zaps = 0;
    for (const Tone& tone : tones) {
        for (int i = 0; i < 12; ++i) {
            const Color& colour = *ColorRemote::COLORS.at(static_cast<std::size_t>(i));
            const std::uint32_t shade = (colour.*tone.shade)();
            if (shade == 0) {
                continue;  // no such shade: hidden in neon
            }
            // The tone is pressed again in each round that has a button for it, since the remote
            // has been brought anew since the last zap. It comes before the colour, whose shade
            // depends on it.
            if (*tone.toggle != 0) {
                press(tagged(tone.toggle));
            }
            // Checked after the tone is set, because neon hides the colours it lacks.
            ASSERT_TRUE(remote()->colorHolder(i)->visible());
            press(*remote()->colorButton(i));
            ASSERT_EQ(remote()->color(), shade) << i;
            // The full half second is needed here, or the tap on Mippo below would come too soon
            // to be taken.
            tap(tagged("remote_ball"));
            ASSERT_EQ(remote()->state(), ColorRemote::STATE_MIPPO_USE_REMOTE);
            zapped = shade;
            // Made a std::string so that the text is compared and not the two pointers.
            neon = std::string(tone.toggle) == "remote_neon";
            // A tap on Mippo ends the zap at once (Okki wears the shade) and brings the remote again.
            tapNode(tagged("mippo"));
            EXPECT_EQ(remote()->okkiColor(), zapped) << i;
            EXPECT_EQ(remote()->okkiNeonLook(), neon);
            ++zaps;
            if (neon && i == 0) {
                shot("colorremote_neon");
            }
            // The next round presses the remote's buttons, so the remote must be back in place
            // first.
            ASSERT_TRUE(waitForState(ColorRemote::STATE_IDLE_REMOTE, 3));
        }
    }
    // Four tones of twelve colours make 48, less the four colours without neon: 44.
    EXPECT_EQ(zaps, 44);
}

TEST_F(ColorRemotePlay, AFastForwardWhileTheRemoteMovesEndsAtTheMove)
{
    skipLesson();
    tapNode(tagged("mippo"));
    // Lands in the middle of the move: 1.1 s after the tap the remote is still on its way, as the
    // next check confirms.
    run("wait 1.1");
    ASSERT_EQ(remote()->state(), ColorRemote::STATE_SHOW_REMOTE);
    lesson().help();  // fast-forwards, as home and skip do
    // Read with no wait in between: the fast-forward must not jump over the move or change the
    // state by itself. The idle state has to come from the move's own end.
    EXPECT_EQ(remote()->state(), ColorRemote::STATE_SHOW_REMOTE);
    ASSERT_TRUE(waitForState(ColorRemote::STATE_IDLE_REMOTE, 2)) << "the move ends and brings the idle";
}

// A zap in neon cut short while Okki is being zapped: he turns neon at once, and his plain look,
// hidden now, plays no more of the zap, whose pictures go with it. Drawing them would take a
// picture that is no longer loaded.
TEST_F(ColorRemotePlay, AZapCutShortIntoNeonLeavesNothingPlayingOnThePlainLook)
{
    skipLesson();
    bringRemote();
    tap(tagged("remote_neon"));
    tap(*remote()->colorButton(0));
    ASSERT_EQ(remote()->color(), Color::BLUE.neon());
    tap(tagged("remote_ball"));
    // Looks through the scene's atlases afresh at each call, so the same check serves both for the
    // pictures' arrival and for their release.
    const auto zapLoaded = [] {
        const auto& atlases = remote()->sceneData()->getAtlases();
        return std::any_of(atlases.begin(), atlases.end(),
                           [](const auto& atlas) { return atlas->id() == "okki_mippochc" && atlas->loaded(); });
    };
    // The cut must fall while the zap plays on Okki. Tapping before its pictures are loaded would
    // end the zap too early to test anything.
    ASSERT_TRUE(waitFor(zapLoaded, 5)) << "the ray reaches Okki";
    ASSERT_EQ(remote()->state(), ColorRemote::STATE_MIPPO_USE_REMOTE);
    tapNode(tagged("okki"));
    EXPECT_TRUE(remote()->okkiNeonLook());
    EXPECT_FALSE(zapLoaded());
    // Two more seconds give a zap animation that was left running time to ask for its pictures
    // again, which would load them or log an error.
    run("wait 2");
    EXPECT_FALSE(zapLoaded()) << "nothing drew the zap again";
    EXPECT_EQ(base::log::errorCount(), 0) << "a picture was drawn that was not loaded";
    EXPECT_EQ(remote()->state(), ColorRemote::STATE_IDLE);
    shot("colorremote_neon_zap_cut_short");
}

TEST_F(ColorRemotePlay, HelpWithTheColourClearedAsksForAColourAgain)
{
    skipLesson();
    bringRemote();
    // Grey, then neon, which has no grey: a colour was chosen, and none is now.
    tap(*remote()->colorButton(7));
    tap(tagged("remote_neon"));
    // Zero stands for no colour chosen. Read as an RGB value it would be black, which is why the
    // lesson must not go on to the zap.
    ASSERT_EQ(remote()->color(), 0U);
    tapNode(tagged("common_help"));
    EXPECT_EQ(lesson().step(), RemoteLesson::TUTORIAL_2A) << "not Okki's step, whose zap would paint him black";
}

TEST_F(ColorRemotePlay, TenSecondsAfterTheLastTouchTheColourHintComes)
{
    skipLesson();
    bringRemote();
    // The last touch was the tap on Mippo in bringRemote(), over a second before this wait. Seven
    // seconds more stay short of ten, and the three allowed below take it past them.
    run("wait 7");
    EXPECT_EQ(lesson().step(), RemoteLesson::TUTORIAL_NONE);
    ASSERT_TRUE(waitForStep(RemoteLesson::TUTORIAL_TIMEOUT_2B, 3)) << "no colour yet: the colour hint";
    EXPECT_TRUE(lesson().helped());
}

TEST_F(ColorRemotePlay, SkipDropsTheStepThatAColourChoiceLeftWaiting)
{
    ASSERT_TRUE(waitForStep(RemoteLesson::TUTORIAL_1A, 10));
    tap(tagged("mippo"));
    ASSERT_TRUE(waitForStep(RemoteLesson::TUTORIAL_2A, 5));
    // The choice would lead the lesson on to step 3A, but not at once. The skip about half a
    // second later finds that step still waiting.
    tap(*remote()->colorButton(0));
    ASSERT_EQ(remote()->color(), Color::BLUE.regular());
    tapNode(tagged("common_skip"));
    ASSERT_EQ(lesson().step(), RemoteLesson::TUTORIAL_SKIP);
    // A hundred waits of 0.1 s cover 10 s, longer than the 7 s the skip takes to reach free play.
    // Looking after each one catches a step 3A that shows up just briefly.
    for (int i = 0; i < 100; ++i) {
        run("wait 0.1");
        ASSERT_NE(lesson().step(), RemoteLesson::TUTORIAL_3A) << "the skipped lesson stays skipped";
    }
    EXPECT_EQ(lesson().step(), RemoteLesson::TUTORIAL_NONE);
}

TEST_F(ColorRemotePlay, TheWelcomeLessonWalksThroughEveryStepByItself)
{
    // Nobody touches: each step shows its move and makes it.
    for (int step : {RemoteLesson::TUTORIAL_1A, RemoteLesson::TUTORIAL_1B, RemoteLesson::TUTORIAL_2A,
                     RemoteLesson::TUTORIAL_2B, RemoteLesson::TUTORIAL_3A, RemoteLesson::TUTORIAL_3B,
                     RemoteLesson::TUTORIAL_4A, RemoteLesson::TUTORIAL_4B, RemoteLesson::TUTORIAL_5B}) {
        // The steps are awaited in list order, so one that is left out, or is over before its
        // turn, runs into the 20 s limit.
        ASSERT_TRUE(waitForStep(step, 20)) << step;
        if (step == RemoteLesson::TUTORIAL_3A) {
            EXPECT_NE(remote()->color(), 0U) << "the hand chose a colour";
        }
        if (step == RemoteLesson::TUTORIAL_4A) {
            // Red is the colour Okki wears before a zap, so any other value proves that the zap
            // reached him.
            EXPECT_NE(remote()->okkiColor(), 0xFF0000U) << "Mippo zapped Okki";
        }
    }
    shot("colorremote_tones");
    ASSERT_TRUE(waitForStep(RemoteLesson::TUTORIAL_NONE, 12));
    EXPECT_TRUE(tagged("remote_neon").visible());
    EXPECT_TRUE(dynamic_cast<velbric::ui::Button&>(tagged("remote_neon")).selected())
        << "the demonstration ends on neon";
    // Ten seconds without a touch bring the tone hint.
    ASSERT_TRUE(waitForStep(RemoteLesson::TUTORIAL_TIMEOUT_1B, 12));
    // Still one after the hint: a hint after a pause does not count as another welcome.
    EXPECT_EQ(RemoteLesson::welcomes(), 1);
}

}  // namespace

namespace {

namespace fs = std::filesystem;

/// The remote over its content linked file by file, with the pages of Okki's reactions cut short
/// as it opens: nothing that reads them before a zap can bring them gets their pictures.
class ColorRemotePages : public ColorRemotePlay {
protected:
    // Runs from SetUp() before the program starts, so the scene meets the short pages from its
    // first read. Both paths are kept for each page, because the test puts the whole files back
    // later.
    void placeContent() override
    {
        linkWithout(3, "/");  // every file: no name holds a slash
        for (const auto& entry : fs::directory_iterator(storage / "unit3/data/colorremote")) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("colorremote_okki_") && name.ends_with(".pag")) {
                cut.emplace_back(entry.path(), cutShort(entry.path()));
            }
        }
    }
    std::vector<std::pair<fs::path, fs::path>> cut;  ///< The pages cut short, and their built files.
};

TEST_F(ColorRemotePages, OkkisReactionsAreReadOnlyOnceAZapCanBringThemAndGoWithThem)
{
    // If no file name matched, nothing would have been cut and the test would prove nothing.
    ASSERT_FALSE(cut.empty());
    run("wait 0.5");
    // The wait above passes in the program's time, while worker threads need real time, so the
    // test sleeps as well. The pages are made whole only after this: a reaction read at opening
    // has met a short page, and one read on demand finds a good one.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // what workers were given is read
    for (const auto& [page, built] : cut) {
        linkWhole(page, built);
    }
    // Returns the ids and not just a yes or no, so a failed check can print which pictures were
    // loaded.
    const auto okkisLoaded = [] {
        std::vector<std::string> loaded;
        for (const auto& atlas : remote()->sceneData()->getAtlases()) {
            if (atlas->id().starts_with("okki_") && atlas->loaded()) {
                loaded.push_back(atlas->id());
            }
        }
        return loaded;
    };
    std::vector<std::string> errors;
    // Set after the pages are whole again, so the list holds the errors logged from here on.
    base::log::setErrorHook([&errors](std::string_view text) { errors.emplace_back(text); });
    skipLesson();
    bringRemote();
    EXPECT_TRUE(okkisLoaded().empty()) << testing::PrintToString(okkisLoaded());
    tap(*remote()->colorButton(0));
    tap(tagged("okki"));
    // Zapped, Okki shows the zap's own pictures, read while the ray flew.
    const auto zapped = [&] {
        const auto loaded = okkisLoaded();
        return std::find(loaded.begin(), loaded.end(), "okki_mippochc") != loaded.end();
    };
    ASSERT_TRUE(waitFor(zapped, 5)) << testing::PrintToString(okkisLoaded());
    EXPECT_EQ(remote()->state(), ColorRemote::STATE_MIPPO_USE_REMOTE);
    shot("colorremote_okki_zapped");
    // The zap and the reaction use different pictures: on this change of state the first must be
    // gone and the second loaded.
    ASSERT_TRUE(waitForState(ColorRemote::STATE_OKKI_MIPPOCHC_REACTION, 5));
    EXPECT_FALSE(zapped()) << "the zap's pictures go with it";
    EXPECT_FALSE(okkisLoaded().empty()) << "the reaction shows its own pictures";
    shot("colorremote_okki_reaction");
    ASSERT_TRUE(waitForState(ColorRemote::STATE_IDLE, 10));
    EXPECT_TRUE(okkisLoaded().empty()) << testing::PrintToString(okkisLoaded());
    tap(tagged("drakko"));
    // The reaction is awaited before idle because the scene is idle already when Drakko is tapped.
    // Pictures released after the first reaction must load again for this one.
    ASSERT_TRUE(waitForState(ColorRemote::STATE_OKKI_DRAKKOCHC_REACTION, 5));
    EXPECT_FALSE(okkisLoaded().empty());
    ASSERT_TRUE(waitForState(ColorRemote::STATE_IDLE, 10));
    EXPECT_TRUE(okkisLoaded().empty()) << testing::PrintToString(okkisLoaded());
    // The hook writes to the local list by reference, so it is taken off before the list goes out
    // of scope.
    base::log::setErrorHook(nullptr);
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
}

}  // namespace
