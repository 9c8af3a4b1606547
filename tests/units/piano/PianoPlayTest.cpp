/*
 * Plays whole visits to unit 11's scenes by touch and compares what is heard, what is drawn and
 * what state the scene holds at chosen moments. Each test starts the program, enters a scene from
 * the menu and then drives it in simulated time. Sounds are read through heard(), which gives
 * those since its previous call; a call whose result is dropped therefore clears the list, and a
 * loop that polls it has to gather the pieces. The run's memory decides whether the piano
 * introduces itself, so it is reset before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "units/shared/RunMemory.h"
#include "units/support/DriveStage.h"
#include "units/unit11/activity/Activity.h"
#include "units/unit11/fakevideo/FakeVideo.h"
#include "units/unit11/menu/Menu.h"
#include "velbric/assets/Audio.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace {

using units::unit11::activity::Activity;
using units::unit11::activity::Friends;
using units::unit11::fakevideo::FakeVideo;
using units::unit11::menu::Menu;

// Null while another scene is current, such as the menu. The helpers below look the scene up
// afresh and use it unchecked, so they may be called only between enterPiano() and home().
Activity* piano()
{
    return dynamic_cast<Activity*>(units_testing::DriveStage::current());
}

/// Only the ids that begin with `prefix`, in order.
std::vector<std::string> only(const std::vector<std::string>& ids, std::string_view prefix)
{
    std::vector<std::string> out;
    std::ranges::copy_if(ids, std::back_inserter(out), [&](const std::string& id) { return id.starts_with(prefix); });
    return out;
}

/// Unit 11's number piano and counting film played by touches on the simulated device, from the
/// unit's menu, on the unit's built content.
class PianoPlay : public units_testing::DriveStage {
protected:
    void SetUp() override
    {
        DriveStage::SetUp();
        // RunMemory is reached through static calls and does not belong to the fixture; without
        // the reset, a visit made by an earlier test could suppress the introduction.
        units::shared::RunMemory::resetAll();
        ASSERT_TRUE(link(11));
    }
    void start(const std::string& language)
    {
        startProgram({.seed = 5, .language = language, .drawFrames = false});
        run("open 11");
    }
    /// Taps the menu's button `tag` (lit) until its scene `S` is current and takes touches.
    template <class S>
    void enter(std::string_view tag)
    {
        // A failed ASSERT returns from this helper only, and the calling test runs on.
        ASSERT_TRUE(openFromMenu<S>(tag)) << "the menu's " << tag << " button opens its scene";
        ASSERT_TRUE(waitFor(settled, 30));
    }
    void enterPiano()
    {
        enter<Activity>("activity");
        ASSERT_NE(piano(), nullptr);
        ASSERT_TRUE(piano()->main());
    }
    // The key numbered 1 to 10, as a child counts them. Number 0 turns into a huge index after the
    // cast, so at() throws instead of reading outside the array. The array is local, but the
    // reference is to the scene's own node and must not be kept past home().
    static velbric::ui::SequenceNode& key(int number)
    {
        const auto& k = *piano()->main()->piano()->keys();
        const std::array keys{k.k1(), k.k2(), k.k3(), k.k4(), k.k5(), k.k6(), k.k7(), k.k8(), k.k9(), k.k10()};
        return *keys.at(static_cast<std::size_t>(number - 1));
    }
    // The button of melody 1 to 4, with the same range check and lifetime as key().
    static velbric::ui::Button& melodyButton(int number)
    {
        const auto& m = *piano()->main()->piano()->melodies();
        const std::array buttons{m.m1(), m.m2(), m.m3(), m.m4()};
        return *buttons.at(static_cast<std::size_t>(number - 1));
    }
    // The button of instrument 1 to 4, with the same range check and lifetime as key().
    static velbric::ui::Button& instrument(int number)
    {
        const auto& i = *piano()->main()->piano()->instruments();
        const std::array buttons{i.i1(), i.i2(), i.i3(), i.i4()};
        return *buttons.at(static_cast<std::size_t>(number - 1));
    }
    /// Goes home and waits for the unit's menu.
    void home()
    {
        run("tap @common_home");
        // Being the current scene is not enough: the menu must also take touches, or the tap of a
        // following enter() could come too early.
        ASSERT_TRUE(waitFor([] { return dynamic_cast<Menu*>(current()) != nullptr && current()->touchable(); }, 10))
            << "home leads to the unit's menu";
    }
};

TEST_F(PianoPlay, TheFirstVisitIntroducesThePianoUntilAKeyAndQuickPressesSoundTogether)
{
    start("en");
    enterPiano();
    EXPECT_TRUE(piano()->introducing());
    EXPECT_TRUE(drawn("common_skip"));
    EXPECT_FALSE(drawn("common_home")) << "only skip shows while the piano introduces itself";
    EXPECT_TRUE(has(heard(), "vo_ex1_keyboard1"));
    shot("piano_introduction_en");

    // A key ends the introduction at once and sounds; the same key again sounds a second note
    // beside the first, while its number goes on being said once.
    tapNode(key(3));
    EXPECT_FALSE(piano()->introducing());
    EXPECT_TRUE(drawn("common_home"));
    EXPECT_TRUE(drawn("common_help"));
    EXPECT_FALSE(drawn("common_skip"));
    run("wait 0.1");
    tapNode(key(3));
    const double lastKey = now();
    const auto sounds = heard();
    // heard() was last called before the first tap, so these counts cover both taps: two notes,
    // but one spoken number.
    EXPECT_EQ(std::ranges::count(sounds, "sfx_piano_e"), 2);
    EXPECT_EQ(std::ranges::count(sounds, "mvo_ex2_3"), 1) << "the number is not said over itself";
    EXPECT_EQ(piano()->notesSounding(), 2U) << "the two notes sound together";

    const auto& hologram = *piano()->main()->hologram();
    EXPECT_TRUE(hologram.visible());
    // States count from 0, so the number 3 is state 2.
    EXPECT_EQ(hologram.number()->mask()->stateIndex(), 2) << "the hologram shows 3";
    EXPECT_EQ(hologram.number_name()->mask()->stateIndex(), 2);
    shot("piano_key3_en");
    // Waits for what is left of the 2 s since the last key, so simulated time spent on the checks
    // in between does not shift the moment tested.
    run("wait " + std::to_string(lastKey + 2.0 - now()));
    EXPECT_TRUE(hologram.visible()) << "the hologram stays up 2 s after the last key";
    run("wait 0.2");
    EXPECT_FALSE(hologram.visible()) << "and is gone 2.1 s after it";

    // The second visit of the run starts straight in free play.
    home();
    // No reset in between: the run still remembers the first visit.
    enterPiano();
    EXPECT_FALSE(piano()->introducing());
    EXPECT_TRUE(drawn("common_home"));
    EXPECT_FALSE(has(heard(), "vo_ex1_keyboard1"));
    home();
}

TEST_F(PianoPlay, LeftAloneTheIntroductionSaysItsFourLinesThenTheIdlePromptFollows)
{
    start("es");
    enterPiano();
    std::vector<std::string> ids;
    std::vector<double> times;
    ASSERT_TRUE(waitFor(
        [&] {
            // Filled by heard() with the start time of each sound, index for index with the ids.
            std::vector<double> t;
            const auto more = heard(&t);
            for (std::size_t i = 0; i < more.size(); ++i) {
                if (more[i].starts_with("vo_ex")) {  // the piano's own lines, not the menu's
                    ids.push_back(more[i]);
                    times.push_back(t[i]);
                }
            }
            return has(ids, "vo_ex4_idle");
        },
        60))
        << "the idle prompt follows the introduction";
    const auto& d = piano()->data();
    const std::array lines{d.audio_vo_ex1_keyboard1(), d.audio_vo_ex1_keyboard2(), d.audio_vo_ex1_keyboard3(),
                           d.audio_vo_ex1_keyboard4()};
    const std::vector<std::string> expected{"vo_ex1_keyboard1", "vo_ex1_keyboard2", "vo_ex1_keyboard3",
                                            "vo_ex1_keyboard4", "vo_ex4_idle"};
    ASSERT_EQ(ids, expected);
    // Four lines have three gaps between them. The times are starts, so a line's own duration is
    // part of each gap; the step from the fourth line to the idle prompt is checked on its own
    // below.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_NEAR(times[i + 1] - times[i], lines[i]->duration() + Activity::kIntroductionGap, 0.05)
            << "line " << i + 2 << " follows half a second after the one before";
    }
    EXPECT_NEAR(times[4] - times[3], lines[3]->duration() + Activity::kIdle, 0.1);
    EXPECT_FALSE(piano()->introducing());
    EXPECT_TRUE(drawn("common_home"));
    EXPECT_TRUE(drawn("common_help"));
    EXPECT_FALSE(drawn("common_skip"));
    home();
}

TEST_F(PianoPlay, MelodyTwoCountsTheEvenKeysWithOnlyHomeAndAMelodyStartedDuringAnotherLightsItsButton)
{
    start("es");
    enterPiano();
    tapNode(*piano()->main()->piano()->colors()->c2());  // any button ends the introduction
    ASSERT_FALSE(piano()->introducing());
    // Drops the introduction's and the button's sounds, so that the lists gathered below hold the
    // melody alone.
    heard();

    tapNode(melodyButton(2));
    EXPECT_EQ(piano()->melody(), 2);
    EXPECT_TRUE(melodyButton(2).selected());
    EXPECT_TRUE(drawn("common_home"));
    EXPECT_FALSE(drawn("common_help")) << "only home shows while a melody plays";
    EXPECT_EQ(key(2).stateIndex(), 1) << "the key sounding is shown pressed";
    shot("piano_melody_es");
    std::vector<std::string> ids;
    ASSERT_TRUE(waitFor(
        [&] {
            // Gathers before asking whether the melody has ended, so the sounds of the last
            // stretch are still collected on the pass that stops the wait.
            const auto more = heard();
            ids.insert(ids.end(), more.begin(), more.end());
            return piano()->melody() == 0;
        },
        10))
        << "the melody ends by itself";
    const double end = now();
    // The notes follow the keys from c upwards: keys 2, 4, 6, 8 and 10 are d, f, a, c2 and e2.
    EXPECT_EQ(only(ids, "sfx_piano_"),
              (std::vector<std::string>{"sfx_piano_d", "sfx_piano_f", "sfx_piano_a", "sfx_piano_c2", "sfx_piano_e2"}));
    EXPECT_EQ(only(ids, "mvo_"),
              (std::vector<std::string>{"mvo_ex2_2", "mvo_ex2_4", "mvo_ex2_6", "mvo_ex2_8", "mvo_ex2_10"}));
    EXPECT_FALSE(melodyButton(2).selected());
    EXPECT_TRUE(drawn("common_help"));
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(key(k).stateIndex(), 0) << "key " << k << " is released";
    }
    // Then the idle prompt, 6 s later.
    ASSERT_TRUE(waitFor([&] { return has(heard(), "vo_ex4_idle"); }, 7));
    EXPECT_NEAR(now() - end, Activity::kIdle, 0.2);

    // Melody 3 tapped while melody 1 plays: it starts from its first key with its own button lit.
    tapNode(melodyButton(1));
    run("wait 0.6");
    // If melody 1 had already ended here, the next tap would be a plain start and not a change of
    // melody.
    ASSERT_EQ(piano()->melody(), 1);
    tapNode(melodyButton(3));
    EXPECT_EQ(piano()->melody(), 3);
    EXPECT_EQ(piano()->melodyKey(), 1);
    EXPECT_TRUE(melodyButton(3).selected()) << "the new melody's button lights";
    EXPECT_FALSE(melodyButton(1).selected());
    // A key stops it.
    tapNode(key(5));
    // 0 stands for no melody playing.
    EXPECT_EQ(piano()->melody(), 0);
    EXPECT_FALSE(melodyButton(3).selected());
    home();
}

TEST_F(PianoPlay, AnInstrumentBringsItsPlayerAndItsSoundAndTheFriendsDanceWhileKeysPlay)
{
    start("en");
    enterPiano();
    // Ends the introduction, so the instruments are tried in free play.
    tapNode(key(1));
    heard();
    auto& players = *piano()->main()->piano()->instruments()->characters();

    tapNode(instrument(2));
    EXPECT_TRUE(instrument(2).selected());
    EXPECT_FALSE(instrument(2).enabled()) << "the button waits for its player's fade";
    EXPECT_EQ(players.bommi()->stateIndex(), Friends::Idle);
    // Outlasts the fade, after which the player is fully opaque and the button works again.
    run("wait 0.3");
    EXPECT_EQ(players.bommi()->alpha(), 1);
    EXPECT_TRUE(instrument(2).enabled());
    tapNode(key(1));
    // The key picks the note and the instrument picks the sound: key 1 stays c, now on the pan
    // flute.
    EXPECT_TRUE(has(heard(), "sfx_panflute_c"));
    shot("piano_panflute_en");

    // The saxophone sends the pan flute's player away.
    tapNode(instrument(3));
    EXPECT_FALSE(instrument(2).selected());
    EXPECT_TRUE(instrument(3).selected());
    run("wait 0.3");
    // State -1 means that the player shows no state at all, unlike Friends::Idle, which is a
    // visible one.
    EXPECT_EQ(players.bommi()->stateIndex(), -1) << "the pan flute's player has gone";
    EXPECT_GE(players.mippo()->stateIndex(), 0);
    tapNode(key(2));
    EXPECT_TRUE(has(heard(), "sfx_saxophone_d"));
    // Tapped again, the saxophone goes and the keys are the piano's again.
    tapNode(instrument(3));
    run("wait 0.3");
    EXPECT_FALSE(instrument(3).selected());
    EXPECT_EQ(players.mippo()->stateIndex(), -1);
    tapNode(key(2));
    EXPECT_TRUE(has(heard(), "sfx_piano_d"));

    // Keys half a second apart keep the big friends dancing; a while after the last they wait.
    auto& mippo = *piano()->main()->mippo();
    // Remembers a dance seen at any of the half-second looks, since the friend need not be dancing
    // at each of them.
    bool danced = false;
    for (int i = 0; i < 16; ++i) {
        // The 16 taps go through keys 1 to 10 and then 1 to 6.
        tapNode(key(1 + i % 10));
        run("wait 0.5");
        danced = danced || mippo.stateIndex() == Friends::Dancing;
    }
    EXPECT_TRUE(danced);
    run("wait 5");
    EXPECT_NE(mippo.stateIndex(), Friends::Dancing) << "no key for a while, no dance";
    home();
}

TEST_F(PianoPlay, AHeldKeyKeepsTheIdlePromptAwayUntilItIsLifted)
{
    start("en");
    enterPiano();
    tapNode(key(4));
    const auto [x, y] = centre(key(6));
    run("down 1 " + std::to_string(x) + " " + std::to_string(y));
    heard();
    // Longer than the 6 s idle wait, so the prompt would have come if the held finger did not
    // count as activity.
    run("wait 10");
    EXPECT_FALSE(has(heard(), "vo_ex4_idle")) << "a finger on a key is no idleness";
    run("up 1");
    const double lifted = now();
    ASSERT_TRUE(waitFor([&] { return has(heard(), "vo_ex4_idle"); }, 7));
    // The idle time is counted from the lift, not from the touch-down.
    EXPECT_NEAR(now() - lifted, Activity::kIdle, 0.2);
    const double first = now();
    ASSERT_TRUE(waitFor([&] { return has(heard(), "vo_ex4_idle"); }, 12)) << "the prompt comes again";
    // The first prompt was timed at its start and the idle time runs from its end, so the second
    // comes after the prompt's duration plus the idle time.
    EXPECT_NEAR(now() - first, Activity::kIdle + piano()->data().audio_vo_ex4_idle()->duration(), 0.2);
    home();
}

// The counting film plays once to its end and leads to the menu once; home during it leaves at
// once, and the film's later end starts no second switch.
TEST_F(PianoPlay, TheCountingFilmPlaysOnceAndHomeDuringItLeavesOnce)
{
    // English lets the film run to its end, Spanish leaves by home; each pass begins a new run of
    // the program.
    for (const std::string language : {"en", "es"}) {
        SCOPED_TRACE(language);
        units::shared::RunMemory::resetAll();
        start(language);
        enter<FakeVideo>("fakevideo");
        ASSERT_NE(dynamic_cast<FakeVideo*>(current()), nullptr);
        run("wait 6");
        shot("film_" + language);
        if (language == "en") {
            ASSERT_TRUE(waitFor([] { return dynamic_cast<Menu*>(current()) != nullptr; }, 70))
                << "the film's end leads to the menu";
        } else {
            run("tap @common_home");
            ASSERT_TRUE(waitFor([] { return dynamic_cast<Menu*>(current()) != nullptr; }, 3)) << "home leaves at once";
        }
        const auto* menu = current();
        run("wait 60");
        // Compares the scene itself and not its type: a second switch would lead to a menu too,
        // and a check of the type would not notice it.
        EXPECT_EQ(current(), menu) << "one switch to the menu, no second";
    }
}

}  // namespace
