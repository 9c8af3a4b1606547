/*
 * Drives unit 0's menu through its films, lines, credits, gate, guides, settings and activities,
 * and checks what a person would see, hear and be able to touch. SetUp hooks the audio observer
 * and the journal recorder before it installs the unit and starts the game, so the tests can ask
 * which sounds played and which links were opened. A test then opens a menu, taps by tag and runs
 * the clock for as long as a line or a turn lasts. Two derived units force cases by changing one
 * entry of the activity tables, and the damage tests alter the installed files before a menu is
 * built from them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Journal.h"
#include "units/support/MenuStage.h"
#include "units/unit0/menu/Menu.h"
#include "velbric/assets/AudioEvent.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/ui/DocumentNode.h"
#include "velbric/ui/Label.h"

namespace {

namespace fs = std::filesystem;
using menu_testing::MenuStage;
using units::shared::menu::Menu;
using UnitMenu = units::unit0::menu::Menu;
using units::shared::menu::ActivityButton;
using ActivityLine = units::unit0::menu::MenuData::ActivityButton;

/// Unit 0 with its activity button's scene still to build, as a unit's menu shows it while one is.
struct UnbuiltUnit : units::unit0::Unit {
    static constexpr std::string_view kMenuClass = "menu_test::Menu";
    static const Activities kActivities;
};

// Copies unit 0's table of makers and clears one entry, so only that button loses its activity and
// the others still have the makers the unit gives them.
const UnbuiltUnit::Activities UnbuiltUnit::kActivities = [] {
    UnbuiltUnit::Activities makers = units::unit0::Unit::kActivities;
    makers.activity = nullptr;
    return makers;
}();

/// Unit 0 with its game button saying nothing, as a menu shows a button that has no voice line.
struct SilentMenuData : units::unit0::menu::MenuData {
    // Built at compile time as a changed copy of the base's table, which this member hides. The
    // entry tagged TAG_GAME has its line set to null; order, tags and the number of buttons stay
    // those of unit 0.
    static constexpr auto ACTIVITIES = [] {
        std::array<ActivityLine, std::size(MenuData::ACTIVITIES)> all{};
        std::copy(std::begin(MenuData::ACTIVITIES), std::end(MenuData::ACTIVITIES), all.begin());
        for (auto& button : all) {
            if (std::string_view(button.tag) == TAG_GAME) {
                button.line = nullptr;
            }
        }
        return all;
    }();
};
// Its own MenuData hides the one inherited from unit 0, which is how the silent table reaches a
// menu made for this unit.
struct SilentUnit : units::unit0::Unit {
    using MenuData = SilentMenuData;
    static constexpr std::string_view kMenuClass = "menu_test::SilentMenu";
};

/// Unit 0's menu, played by touches on its real content.
class MenuTest : public MenuStage {
protected:
    void SetUp() override
    {
        MenuStage::SetUp();
        // Only PLAY events are kept, in the order they come, so pausing or stopping a sound adds
        // nothing. Both this hook and the recorder below hold the fixture by pointer, so TearDown
        // must clear them before the fixture goes.
        velbric::assets::AudioManager::observer = [this](const velbric::assets::Audio& audio, std::int32_t event) {
            if (event == velbric::assets::AudioEvent::PLAY) {
                played.push_back(audio.id());
            }
        };
        platform::journal::setRecorder([this](std::string_view kind, std::string_view id) {
            if (kind == "link") {
                links.emplace_back(id);
            }
        });
        install(0);
        start();
    }
    void TearDown() override
    {
        velbric::assets::AudioManager::observer = nullptr;
        platform::journal::setRecorder(nullptr);
        MenuStage::TearDown();
    }
    /// Opens the menu and waits for it to be revealed and to take touches.
    UnitMenu& open(bool intro)
    {
        game->setScene(base::make<UnitMenu>(intro));
        run(1.5);
        return *menu<UnitMenu>();
    }
    // Looks through all that has played since SetUp or the last clear, so a line said by an
    // earlier step counts as well.
    [[nodiscard]] bool saidLine(std::string_view id) const
    {
        return std::find(played.begin(), played.end(), id) != played.end();
    }
    /// Turns to the grown-ups' side and waits for the turn to end.
    void toGrownups()
    {
        tapTag("options");
        // The turn is still under way after 1 s and over by 2.1 s. A shorter wait would send the
        // next tap into a menu that takes no touches.
        run(2.1);
    }
    std::vector<std::string> played;
    // Journal entries of the kind "link" only; other kinds are dropped. An empty list therefore
    // means that no link was opened.
    std::vector<std::string> links;
};

TEST_F(MenuTest, IntroFormStaysWhiteUntilItsFilmRunsThenSpeaksAndTurnsToTheGrownupsSide)
{
    game->setScene(base::make<UnitMenu>(true));
    step();
    Menu& m = *menu();
    EXPECT_FALSE(m.touchable());
    EXPECT_EQ(m.video(), m.content().intro.get());
    run(1.5);
    ASSERT_TRUE(m.revealed());
    EXPECT_TRUE(m.touchable());
    EXPECT_TRUE(saidLine("vo_mm_intro_full"));
    // The wish for the introduction is used up once the film has run; until it is set again, the
    // menu counts as the plain form.
    EXPECT_FALSE(m.intro());
    shot("unit0_main");

    tapTag("options");
    run(1);
    EXPECT_EQ(m.side(), Menu::Side::TurningOut);
    EXPECT_FALSE(m.touchable());  // no touch for the whole turn
    EXPECT_FALSE(m.returnButton()->visible());
    EXPECT_TRUE(saidLine("vo_mm_button_grownup"));
    run(1.1);
    EXPECT_EQ(m.side(), Menu::Side::Grownups);
    EXPECT_TRUE(m.touchable());
    EXPECT_EQ(m.video()->section()->name(), "loop_opciones");
    shot("unit0_grownups");

    // The hardware Back key on the grown-ups' side turns back; the return button is back at 2.2 s.
    m.onBack();
    // The two waits stand on either side of the button's return at 2.2 s: still hidden at 2.1 s,
    // shown at 2.3 s.
    run(2.1);
    EXPECT_FALSE(m.returnButton()->visible());
    run(0.2);
    EXPECT_TRUE(m.returnButton()->visible());
    EXPECT_EQ(m.side(), Menu::Side::Main);
    EXPECT_EQ(m.video()->section()->name(), "loop_indicar");
}

TEST_F(MenuTest, PlainFormNeverStartsTheSameIdleFilmTwiceInARow)
{
    std::string last;
    // Each visit builds a new menu, so what keeps two neighbouring films apart must outlast the
    // menu itself. The first visit is compared with an empty id and passes whatever film it shows.
    for (int visit = 0; visit < 6; ++visit) {
        UnitMenu& m = open(false);
        const std::string shown = m.video()->id();
        EXPECT_EQ(m.video()->tag(), "video_idle");
        EXPECT_NE(shown, last) << "visit " << visit;
        last = shown;
    }
}

TEST_F(MenuTest, AButtonWhoseActivityIsNotBuiltIsDimmedAndTakesNoTouches)
{
    using Unbuilt = units::shared::menu::UnitMenu<UnbuiltUnit>;
    game->setScene(base::make<Unbuilt>(false));
    run(1.5);
    Unbuilt& m = *menu<Unbuilt>();
    std::string unbuilt;
    for (const auto& activity : m.content().activities) {
        if (activity.make == nullptr) {
            auto button = visible(activity.tag);
            ASSERT_TRUE(button) << activity.tag;
            EXPECT_FALSE(button->touchable()) << activity.tag;
            EXPECT_LT(button->alpha(), 1.0F) << activity.tag;
            unbuilt = std::string(activity.tag);
        }
    }
    ASSERT_FALSE(unbuilt.empty()) << "the unit has an activity still to build";
    tapTag(unbuilt);
    // Long enough for a line to end and the menu to leave, had the tap been taken. The same scene
    // and no next one show that nothing was started, not merely that it was slow.
    run(4);
    EXPECT_EQ(game->scene(), &m);
    EXPECT_EQ(m.next(), nullptr);
}

TEST_F(MenuTest, AButtonWithoutALineOpensItsActivityAtOnceAndSaysNothing)
{
    using Silent = units::shared::menu::UnitMenu<SilentUnit>;
    game->setScene(base::make<Silent>(false));
    run(1.5);
    Silent& m = *menu<Silent>();
    const auto& all = m.content().activities;
    const auto silent = std::find_if(all.begin(), all.end(), [](const ActivityButton& a) { return a.tag == "game"; });
    ASSERT_NE(silent, all.end());
    ASSERT_EQ(silent->line, nullptr);
    ASSERT_NE(silent->make, nullptr);
    // Forgets what the menu played while opening, so the count below covers this tap alone. Only
    // ids that begin with "vo_" count; music or an effect may still sound.
    played.clear();
    tapTag("game");
    EXPECT_TRUE(m.leaving()) << "no line to wait for";
    EXPECT_EQ(std::count_if(played.begin(), played.end(), [](const std::string& id) { return id.starts_with("vo_"); }),
              0)
        << "the menu says nothing for it";
    run(8);
    EXPECT_NE(game->scene(), &m);
}

TEST_F(MenuTest, CreditsWaitThenRiseStopForAFingerAndCloseAsTheyWere)
{
    UnitMenu& m = open(false);
    toGrownups();
    const velbric::assets::TextureAtlas& pages = *m.content().creditsAtlas;
    EXPECT_FALSE(pages.loaded()) << "the credits' pages wait until they are shown";
    tapTag("credits");
    EXPECT_FALSE(m.touchable());  // while the line plays
    EXPECT_TRUE(saidLine("vo_mm_button_credits"));
    run(m.content().creditsLine->duration() + 0.1);
    ASSERT_NE(m.credits(), nullptr);
    // The credits sit at index 0 of the menu's children, so code that adds or reorders children
    // must keep that place for them.
    EXPECT_EQ(&m.getNodeAt(0), m.credits());
    EXPECT_TRUE(m.video()->paused());
    EXPECT_FLOAT_EQ(m.credits()->scrollY(), 0);
    run(1.5);
    EXPECT_FLOAT_EQ(m.credits()->scrollY(), 0);  // the pause of 2 s
    // The rise is timed from the end of the line: 0.1 + 1.5 + 1.5 = 3.1 s have passed, less the 2
    // s pause leaves 1.1 s, and 1.1 x 50 = 55 units upwards. The tolerance of 4 units allows for
    // about 0.08 s of frame rounding.
    run(1.5);
    const float risen = m.credits()->scrollY();
    EXPECT_NEAR(risen, -55, 4);  // 1.1 s at 50 units a second after the pause
    shot("unit0_credits");

    // A finger stops the rise for good and drags the column one to one, within its bounds.
    touch(platform::TouchPhase::Began, 500, 400);
    step();
    touch(platform::TouchPhase::Moved, 500, 380);
    step();
    touch(platform::TouchPhase::Ended, 500, 380);
    step();
    EXPECT_NEAR(m.credits()->scrollY(), risen - 20, 1);
    // Two seconds at the old speed would add 100 units, so an unchanged position shows that the
    // rise does not start again when the finger lifts.
    run(2);
    EXPECT_NEAR(m.credits()->scrollY(), risen - 20, 1);
    EXPECT_FALSE(m.credits()->scrolling());
    EXPECT_TRUE(m.video()->paused()) << "a lifted finger resumes no film under the credits";
    // Ten drags of 600 units ask for 6000 in all, meant to run well past the end. The column stops
    // where its bottom reaches 768: one of size 2000 would stay at 768 - 2000 = -1232.
    for (int i = 0; i < 10; ++i) {
        touch(platform::TouchPhase::Began, 500, 700);
        step();
        touch(platform::TouchPhase::Moved, 500, 100);
        step();
        touch(platform::TouchPhase::Ended, 500, 100);
        step();
    }
    EXPECT_FLOAT_EQ(m.credits()->scrollY(), static_cast<float>(768 - m.credits()->size()));

    EXPECT_TRUE(pages.loaded());

    m.onBack();
    step();
    EXPECT_EQ(m.credits(), nullptr);
    EXPECT_FALSE(pages.loaded()) << "and go with them";
    EXPECT_EQ(m.side(), Menu::Side::Grownups);
    EXPECT_FALSE(m.video()->paused());
}

TEST_F(MenuTest, TheGateRefusesAWrongAnswerAndTakesOnlyItsOwnButtons)
{
    UnitMenu& m = open(false);
    toGrownups();
    const velbric::assets::TextureAtlas& pages = *m.content().parentalAtlas;
    EXPECT_FALSE(pages.loaded()) << "the gate's page waits until it is shown";
    tapTag("link");
    EXPECT_FALSE(m.touchable());
    run(m.content().linkLine->duration() + 0.1);
    units::shared::menu::ParentalGate* gate = m.gate();
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(pages.loaded());
    EXPECT_TRUE(m.touchable());
    shot("unit0_gate");

    // One right answer, four different wrong ones from 1 to 99.
    const int product = gate->factorA() * gate->factorB();
    std::vector<int> wrong;
    // Slots count from 1 to 5. Each wrong answer is looked up among those already seen before it
    // is added, so a repeated one is caught at its second slot.
    for (int slot = 1; slot <= 5; ++slot) {
        if (slot == gate->rightSlot()) {
            EXPECT_EQ(gate->answerAt(slot), product);
        } else {
            const int w = gate->answerAt(slot);
            EXPECT_NE(w, product);
            EXPECT_GE(w, 1);
            EXPECT_LE(w, 99);
            EXPECT_EQ(std::count(wrong.begin(), wrong.end(), w), 0);
            wrong.push_back(w);
        }
    }
    // The buttons of the side beneath take nothing while the gate is up.
    tapTag("privacy");
    EXPECT_FALSE(m.viewer()->shown());
    EXPECT_EQ(m.gate(), gate);

    // Picks the slot after the right one and wraps round: 3 gives 4, and 5 gives 5 % 5 + 1 = 1, so
    // it can never be the right slot. The button list counts from 0, hence the - 1 below.
    const int wrongSlot = gate->rightSlot() % 5 + 1;
    auto button = gate->answerButtons()[static_cast<std::size_t>(wrongSlot - 1)];
    auto bounds = button->getBounds();
    tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    auto result = gate->layout()->byId<velbric::ui::Label>("result");
    EXPECT_EQ(result->text(), std::to_string(gate->answerAt(wrongSlot)));
    EXPECT_EQ(result->color(), 0xCC0000U);
    // The answer stays on show and the menu refuses touches until the gate has closed, so a second
    // try cannot slip in. After 1.7 s the gate is gone and the side beneath takes touches again.
    EXPECT_FALSE(m.touchable());
    run(1.7);
    EXPECT_EQ(m.gate(), nullptr);
    EXPECT_FALSE(pages.loaded()) << "and goes with it";
    EXPECT_TRUE(m.touchable());
    EXPECT_TRUE(links.empty());
    EXPECT_EQ(m.side(), Menu::Side::Grownups);
}

TEST_F(MenuTest, TheRightAnswerOpensThePartnerPageOrElseTheHomeGuide)
{
    for (std::string partner : {"https://partner.example/kidora", ""}) {
        units::shared::menu::MenuMemory::setPartnerUrl(partner);
        UnitMenu& m = open(false);
        toGrownups();
        tapTag("link");
        run(m.content().linkLine->duration() + 0.1);
        ASSERT_NE(m.gate(), nullptr);
        auto button = m.gate()->answerButtons()[static_cast<std::size_t>(m.gate()->rightSlot() - 1)];
        auto bounds = button->getBounds();
        tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
        run(1.7);
        EXPECT_EQ(m.gate(), nullptr);
        if (!partner.empty()) {
            ASSERT_EQ(links.size(), 1U);
            EXPECT_EQ(links.front(), partner);
            EXPECT_FALSE(m.viewer()->shown());
        } else {
            // The links are not cleared between the two passes, so a count still at 1 is the one
            // from the first pass: no page was opened this time.
            EXPECT_EQ(links.size(), 1U);
            EXPECT_TRUE(m.viewer()->shown());
            EXPECT_NE(m.viewer()->document(), nullptr);
        }
    }
}

TEST_F(MenuTest, AGuideOpensAfterItsLineInACopyThatClosingDeletes)
{
    UnitMenu& m = open(false);
    toGrownups();
    tapTag("home");
    EXPECT_FALSE(m.touchable());
    EXPECT_TRUE(saidLine("vo_mm_button_homeguide"));
    run(m.content().homeGuideLine->duration() + 0.1);
    ASSERT_TRUE(m.viewer()->shown());
    ASSERT_NE(m.viewer()->document(), nullptr);
    EXPECT_GE(m.viewer()->document()->document()->pages(), 1);
    // Kept by value, because the path is needed after closing, when the file it names is gone.
    const fs::path copy = m.viewer()->copy();
    EXPECT_EQ(copy.filename(), "kidora.pdf");
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_TRUE(m.video()->paused());
    shot("unit0_guide");

    tapTag("common_back");
    // The file and its own folder go at the touch, while the viewer is still fading out; nothing
    // may rely on the copy during the fade.
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_FALSE(fs::exists(copy.parent_path()));
    EXPECT_TRUE(m.viewer()->shown());  // it fades out over 0.6 s
    run(0.7);
    EXPECT_FALSE(m.viewer()->shown());
    EXPECT_EQ(m.side(), Menu::Side::Grownups);
    EXPECT_FALSE(m.video()->paused());

    // Opening twice makes two copies in two folders.
    tapTag("privacy");
    const fs::path first = m.viewer()->copy();
    m.onBack();
    run(0.7);
    // The first copy is already deleted here, so a different path shows that a folder's name is
    // not used again even once it is free.
    tapTag("privacy");
    EXPECT_NE(m.viewer()->copy(), first.string());
}

TEST_F(MenuTest, TheAudioSwitchSavesTheSettingAndMutesOnlyMusic)
{
    UnitMenu& m = open(false);
    EXPECT_TRUE(m.content().music->playing());
    toGrownups();
    tapTag("audio");
    EXPECT_FALSE(game->config().audio());
    EXPECT_FALSE(m.content().music->playing());
    // A second config object reads the same folder afresh, so this checks what was written to disk
    // and not the value the game holds in memory.
    kidora::KidoraConfig saved(storage.path().string());
    saved.load();
    EXPECT_FALSE(saved.audio());
    tapTag("audio");
    EXPECT_TRUE(game->config().audio());
    EXPECT_TRUE(m.content().music->playing());
}

TEST_F(MenuTest, TheIdleCountPausesOnlyTheFilmAndATouchResumesIt)
{
    UnitMenu& m = open(false);
    // The count advances with the frame time the menu is given; here most of it at once.
    m.update(Menu::MAX_IDLE_TIME - 1.5 - 0.1);
    step();
    EXPECT_FALSE(m.video()->paused());
    run(0.2);
    EXPECT_TRUE(m.video()->paused());
    EXPECT_TRUE(m.content().music->playing());
    tap(600, 700);
    EXPECT_FALSE(m.video()->paused());
    EXPECT_NEAR(m.idleTime(), Menu::MAX_IDLE_TIME, 0.1);
}

TEST_F(MenuTest, LinesThatCannotPlayLeaveTheMenuGoingOn)
{
    // Every spoken line of the menu is damaged before the menu loads: an empty file, or one cut
    // short inside its first page. Each is reported; the menu must still answer every button.
    struct Damage {
        const char* name;
        std::uintmax_t keep;
    };
    for (const Damage damage : {Damage{"empty", 0}, Damage{"cut short", 64}}) {
        SCOPED_TRACE(damage.name);
        for (const auto& entry : fs::directory_iterator(storage / "unit0" / "data" / "menu")) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("vo_") && entry.path().extension() == ".ogg") {
                // The smaller of the two sizes is used because resize_file would otherwise
                // lengthen a short file: a line of 40 bytes stays at 40 when 64 are to be kept.
                fs::resize_file(entry.path(), std::min(damage.keep, fs::file_size(entry.path())));
            }
        }
        std::vector<std::string> errors;
        base::log::setErrorHook([&errors](std::string_view text) { errors.emplace_back(text); });

        UnitMenu& m = open(true);
        ASSERT_TRUE(m.revealed());
        EXPECT_TRUE(m.touchable());
        toGrownups();
        EXPECT_EQ(m.side(), Menu::Side::Grownups);
        // Each waits as long as its line would have lasted, in silence, then goes on.
        tapTag("home");
        run(m.content().homeGuideLine->duration() + 0.2);
        EXPECT_TRUE(m.viewer()->shown()) << "the guide opens without its line";
        m.onBack();
        run(0.7);
        tapTag("credits");
        run(m.content().creditsLine->duration() + 0.2);
        EXPECT_NE(m.credits(), nullptr) << "the credits open without their line";
        m.onBack();
        step();
        tapTag("link");
        run(m.content().linkLine->duration() + 0.2);
        EXPECT_NE(m.gate(), nullptr) << "the gate opens without its line";
        m.onBack();
        run(1.7);
        // The Back before this one closed the gate and left the menu on the grown-ups' side; this
        // one turns it to the main side, where the activity buttons are.
        m.onBack();
        run(2.3);
        ASSERT_EQ(m.side(), Menu::Side::Main);

        const ActivityButton* built = nullptr;
        for (const auto& activity : m.content().activities) {
            if (activity.make != nullptr && built == nullptr) {
                built = &activity;
            }
        }
        ASSERT_NE(built, nullptr);
        tapTag(built->tag);
        // The scene reached may load behind the loading screen first: it shows before the next
        // round replaces it.
        run(built->line->duration() + 8);
        EXPECT_NE(game->scene(), &m) << built->tag << " is reached without its line";

        ASSERT_FALSE(errors.empty());
        // The damaged lines are the only errors allowed: a message that names no .ogg file fails
        // the test.
        for (const std::string& e : errors) {
            EXPECT_NE(e.find(".ogg"), std::string::npos) << e;
        }
        // The collecting hook refers to this round's list, so it must be replaced before the list
        // goes out of scope. From here on, an error fails the test.
        base::log::setErrorHook([](std::string_view text) { ADD_FAILURE() << "caught error: " << std::string(text); });
        // The next round starts from fresh copies of the lines.
        fs::remove_all(storage / "unit0");
        install(0);
        game->setScene(base::make<UnitMenu>(false));
        run(1);
    }
}

TEST_F(MenuTest, AFilmThatNeverRunsStillRevealsTheMenu)
{
    for (const auto& entry : fs::directory_iterator(storage / "unit0" / "data" / "menu")) {
        if (entry.path().extension() == ".mp4") {
            fs::remove(entry.path());
        }
    }
    // The missing film itself is reported, as it should be; nothing else may go wrong.
    std::vector<std::string> errors;
    base::log::setErrorHook([&errors](std::string_view text) { errors.emplace_back(text); });
    game->setScene(base::make<UnitMenu>(true));
    // The reveal normally follows the film's start and is over within 1.5 s. With no film to wait
    // for it must come by itself, and 3.8 s leaves room for that.
    run(3.8);
    Menu& m = *menu();
    EXPECT_TRUE(m.revealed());
    EXPECT_TRUE(m.touchable());
    ASSERT_FALSE(errors.empty());
    for (const std::string& e : errors) {
        EXPECT_NE(e.find(".mp4"), std::string::npos) << e;
    }
    tapTag("options");
    run(2.1);
    EXPECT_EQ(m.side(), Menu::Side::Grownups) << "the menu plays on without its film";
}

}  // namespace
