/*
 * Plays unit 7's room game by simulated touches, keys and timed waits, in two languages, and
 * checks what stands on stage and what was heard. The fixture opens the game before each test, and
 * its helpers bring a window forward, open a room, answer a cupboard question and close a room by
 * an end object. The tests mostly wait for a room state within a time limit, touch something, then
 * read the state, film section or sounds that follow. Sounds come from heard(), which hands over
 * what has gathered since its last call, so a bare call marks the point from which the next check
 * listens.
 */
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "base/Log.h"
#include "units/support/DriveStage.h"
#include "units/unit7/mydaygame/MyDayGame.h"
#include "units/unit7/mydaygame/MyDayScene.h"
#include "units/unit7/mydaygame/scenes/NightKitchen.h"
#include "units/unit7/mydaygame/ui/Dock.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace {

using units::unit7::mydaygame::MyDayGame;
using units::unit7::mydaygame::MyDayScene;
using State = MyDayScene::State;

/// The room game played by touches on the simulated device, from unit 7's menu, on the unit's
/// built content, in the language of the test.
class RoomsPlay : public units_testing::DriveStage, public testing::WithParamInterface<std::string> {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can count on the game
    // being on stage and taking touches when they begin.
    void SetUp() override
    {
        DriveStage::SetUp();
        ASSERT_TRUE(link(7));
        startProgram({.seed = 7, .language = GetParam(), .drawFrames = false});
        run("open 7 game");
        ASSERT_TRUE(
            waitFor([] { return dynamic_cast<MyDayGame*>(current()) != nullptr && current()->touchable(); }, 10));
        // Drops the sounds made while the game opened, so that a test's first check hears only its
        // own.
        heard();
    }
    // The cast to a reference throws when another scene is current, so this is for use only while
    // the game is on stage. Waits that may see the menu cast to a pointer and compare with null
    // instead.
    static MyDayGame& game() { return dynamic_cast<MyDayGame&>(*current()); }
    // While the windows show, the game has no room and this would follow a null pointer: wait for
    // the room first.
    static MyDayScene& room() { return *game().room(); }
    // Checks for a room first, so it can be polled while none exists. It also asks that the room
    // takes touches, so a state just entered but not yet playable does not count; tests that need
    // the bare state compare room().state() themselves.
    static bool in(State state) { return game().room() != nullptr && room().state() == state && room().touchable(); }
    // The language in front keeps the pictures of the two runs of a test apart.
    void shoot(const std::string& name) { shot(GetParam() + "_" + name); }

    // Kept in a field because heard() gives each sound out once: tapEnd has already taken them
    // when a test wants to look for a closing line.
    std::vector<std::string> closing;  ///< what was heard from the last end object to the windows

    /// Brings a window to the front and waits for its zoom to end.
    void front(velbric::ui::AnimationNode& window)
    {
        tapNode(window);
        run("wait 0.5");
        // The front window rests at y 230 in full size, while one that stands back is at y 150 and
        // scale 0.7. Exact values can be asked for because the zoom is over within the half second
        // waited.
        EXPECT_FLOAT_EQ(window.y(), 230);
        EXPECT_FLOAT_EQ(window.scaleX(), 1);
    }
    void openRoom(velbric::ui::AnimationNode& window, velbric::core::Node& button)
    {
        // The window may be in front already, as it is after coming back from one of its rooms;
        // the tap then moves nothing and the same resting place is checked.
        front(window);
        tapNode(button);
        ASSERT_TRUE(waitFor([] { return game().room() != nullptr; }, 2)) << "the cover ends 0.7 s after the tap";
    }
    void openBedroom() { openRoom(*game().menu().window_m(), *game().menu().morning()->m01()); }
    /// Waits for the cupboard of the next question and taps the right thing in it.
    void answer()
    {
        // The long limit covers a first question, which comes only after all the furniture has
        // fallen, fifteen pieces in the morning bathroom. The dock is compared with null before it
        // is asked whether it is open, since it exists only during a question.
        ASSERT_TRUE(
            waitFor([] { return in(State::Selection) && room().dock() != nullptr && room().dock()->open(); }, 150));
        auto items = room().dock()->items();
        // Only the right thing carries a target, the place it flies to, so the helper serves any
        // room without knowing its items.
        auto right = std::ranges::find_if(items, [](auto* item) { return item->item().target.has_value(); });
        ASSERT_NE(right, items.end());
        tapNode(**right);
        // Waiting until the dock is gone lets two calls follow each other: the second cannot
        // mistake the old cupboard for that of the next question.
        ASSERT_TRUE(waitFor([] { return room().dock() == nullptr; }, 2));
    }
    /// Waits for the end objects, then taps at (x, y): the closing section leads back to the windows.
    void tapEnd(float x, float y)
    {
        ASSERT_TRUE(waitFor([] { return in(State::ExplorationInteractive); }, 30));
        // Emptied just before the tap, so that closing holds nothing said during the exploration.
        heard();
        tapAt(x, y);
        // Read without a wait: an end object moves the room to Transition within the tap itself,
        // where an ordinary spot moves it to ExplorationAnimation.
        EXPECT_EQ(room().state(), State::Transition);
        ASSERT_TRUE(waitFor([] { return game().room() == nullptr && game().menu().visible(); }, 8))
            << "the closing section returns to the windows";
        closing = heard();
        EXPECT_TRUE(has(closing, "musica_activity")) << "with their music";
    }
};

TEST_P(RoomsPlay, WindowsZoomRecolourAndRevealTheirRoomsAndInviteAfterThirtySeconds)
{
    auto& menu = game().menu();
    shoot("windows");
    front(*menu.window_n());
    EXPECT_EQ(menu.background()->color(), 0x223659U) << "night comes to the front on its own colour";
    EXPECT_FLOAT_EQ(menu.window_m()->y(), 150);
    EXPECT_FLOAT_EQ(menu.window_m()->scaleX(), 0.7F);
    EXPECT_TRUE(menu.night()->visible());
    EXPECT_FALSE(menu.morning()->visible());
    shoot("night");
    // Drops the sound of the tap that brought the window forward, which would otherwise be taken
    // for one from the second tap.
    heard();
    tapNode(*menu.window_n());
    EXPECT_FALSE(has(heard(), "sfx_button")) << "the front window is already there";

    front(*menu.window_m());
    EXPECT_TRUE(menu.morning()->visible());
    EXPECT_FALSE(menu.night()->visible());
    EXPECT_EQ(menu.background()->color(), 0xF9F3CDU);
    shoot("morning");

    heard();
    // The two waits enclose the invitation: nothing may be heard up to 29 s, and it must come
    // within the next 1.5 s.
    run("wait 29");
    EXPECT_FALSE(has(heard(), "vo_option_trytapping"));
    ASSERT_TRUE(waitFor([this] { return has(heard(), "vo_option_trytapping"); }, 1.5));
    float darkest = 1;
    // Thirty samples 0.05 s apart cover 1.5 s, longer than the 1.05 s of the three blinks, so the
    // lowest alpha is caught on the way and the last reading is taken after they end.
    for (int i = 0; i < 30; ++i) {
        run("wait 0.05");
        darkest = std::min(darkest, menu.morning()->alpha());
    }
    EXPECT_FLOAT_EQ(darkest, 0) << "the shown group blinks";
    EXPECT_FLOAT_EQ(menu.morning()->alpha(), 1) << "three blinks, 1.05 s, end lit";
}

TEST_P(RoomsPlay, HomeDuringTheZoomLetsTheZoomEndAndLeaves)
{
    tapNode(*game().menu().window_a());
    // The zoom is given 0.5 s elsewhere, so after 0.1 s the windows are still on the move when
    // home is touched.
    run("wait 0.1");
    tapNode(game().home());
    EXPECT_TRUE(waitFor([] { return current() != nullptr && current()->className() == "units.unit7.menu::Menu"; }, 5))
        << "home acts although the windows were still moving";
}

TEST_P(RoomsPlay, TheMorningBedroomPlaysToItsEndAndTheWindowsReturn)
{
    openBedroom();
    EXPECT_FALSE(game().menu().visible());
    EXPECT_TRUE(game().back().visible());
    ASSERT_EQ(room().furnitures().size(), 5U) << "level 1: no intruders";
    for (const auto& piece : room().furnitures()) {
        EXPECT_FALSE(piece.distractor);
    }
    ASSERT_TRUE(
        waitFor([] { return room().state() == State::FallFurnitures && room().fallingPiece() != nullptr; }, 15));
    auto* piece = room().fallingPiece();
    const float y0 = piece->y();
    run("wait 1");
    // One second at 250 units a second is 250 units. The tolerance of 10 units stands for 0.04 s
    // of falling.
    EXPECT_NEAR(piece->y() - y0, 250, 10) << "the pieces fall at 250 units a second";
    shoot("falling");

    ASSERT_TRUE(waitFor([] { return in(State::Selection) && room().dock() != nullptr && room().dock()->open(); }, 40));
    EXPECT_TRUE(has(heard(), "mvo_bedroom")) << "the room is named once its furniture stands";
    auto items = room().dock()->items();
    ASSERT_EQ(items.size(), 4U) << "the alarm clock and three wrong things";
    shoot("cupboard");
    auto wrong = std::ranges::find_if(items, [](auto* item) { return !item->item().target; });
    tapNode(**wrong);
    ASSERT_TRUE(waitFor([] { return room().dock()->items().size() == 3; }, 5)) << "a wrong thing leaves";
    ASSERT_TRUE(waitFor([] { return room().dock()->touchable(); }, 5)) << "and the cupboard opens again";
    // The list is taken again because the first one still contains the thing that has left the
    // cupboard.
    auto right = room().dock()->items();
    auto clock = std::ranges::find_if(right, [](auto* item) { return item->item().target.has_value(); });
    // The test holds a reference of its own, so the clock's position can still be read in the wait
    // below even if the cupboard has let go of it by then.
    base::Ref<velbric::core::Node> flying(*clock);
    tapNode(**clock);
    ASSERT_TRUE(waitFor([&] { return flying->x() == 865 && flying->y() == 450; }, 4))
        << "the alarm clock flies to the dresser";

    ASSERT_TRUE(waitFor([] { return in(State::Drag); }, 10));
    shoot("shirt");
    stroke(520, 440, 712, 540, 8, 0.05);
    ASSERT_TRUE(waitFor([] { return in(State::ExplorationInteractive); }, 20)) << "the shirt goes onto Mippo";
    shoot("explore");

    tapNode(room().explorationNodes().at(0)->getNodeAt(1));  // the window's touch area: its bird
    // An ordinary spot plays its section and gives the room back for more touches; only the end
    // object tapped afterwards closes it.
    EXPECT_EQ(room().state(), State::ExplorationAnimation);
    ASSERT_TRUE(waitFor([] { return in(State::ExplorationInteractive); }, 5));
    tapEnd(932, 370);  // the lamp
    EXPECT_TRUE(game().menu().morning()->visible()) << "as they were left";
    shoot("back");
}

TEST_P(RoomsPlay, ARoomReadsTheLinesAndStillsOfEachStepOnlyAsTheStepBeforeItStarts)
{
    auto& d = game().data();
    // A line that is already playing counts as read too, so a check does not depend on whether the
    // line has begun by the time it is looked at.
    const auto aside = [](const auto& line) { return line->decodedAside() || line->playing(); };
    const auto stills = {d.atlas_morning_bedroom_trans_sprites_video(),
                         d.atlas_morning_bedroom_trans_sprites_video_trimmed()};
    // The media come one step ahead: the pick reads the opening, the reveal reads the cupboard
    // question and the stills, the cupboard reads the shirt's line, and the drag reads the
    // exploration's lines. Checks that a line is ready are paired with checks that a later step's
    // line is not, so reading everything at once would fail.
    front(*game().menu().window_m());
    tapNode(*game().menu().morning()->m01());
    // Looked at straight after the tap, while the cover is still closing and the room does not
    // exist yet.
    EXPECT_TRUE(aside(d.audio_vo_m_bd_open())) << "the opening line is decoded from the pick";
    EXPECT_TRUE(aside(d.audio_mvo_bedroom()));
    ASSERT_TRUE(waitFor([] { return game().room() != nullptr; }, 2));
    EXPECT_FALSE(aside(d.audio_vo_m_bd_q1())) << "the cupboard question waits for the reveal";
    EXPECT_FALSE(aside(d.audio_vo_m_bd_ex()));
    for (const auto& still : stills) {
        EXPECT_FALSE(still->loaded()) << still->id() << " waits for the reveal";
    }

    ASSERT_TRUE(waitFor([] { return room().state() == State::FallFurnituresGlow1; }, 40));
    EXPECT_TRUE(aside(d.audio_vo_m_bd_q1())) << "the cupboard question comes after the reveal";
    EXPECT_TRUE(aside(d.audio_vo_m_bd_q1_to()));
    EXPECT_FALSE(aside(d.audio_vo_m_bd_q2()));
    for (const auto& still : stills) {
        EXPECT_TRUE(still->loaded()) << still->id() << " stands over the revealed room";
    }

    ASSERT_TRUE(waitFor([] { return in(State::Selection); }, 20));
    EXPECT_TRUE(aside(d.audio_vo_m_bd_q2())) << "the shirt comes after the cupboard";
    EXPECT_FALSE(aside(d.audio_vo_m_bd_ex()));
    answer();
    ASSERT_TRUE(waitFor([] { return in(State::Drag); }, 10));
    EXPECT_TRUE(aside(d.audio_vo_m_bd_ex())) << "the exploration follows the shirt";
    EXPECT_TRUE(aside(d.audio_vo_m_bd_end_to()));
}

TEST_P(RoomsPlay, TheAfternoonClassroomAsksForTwoThingsThenABookAndEnds)
{
    openRoom(*game().menu().window_a(), *game().menu().afternoon()->a01());
    EXPECT_EQ(room().furnitures().size(), 10U);
    // The bare state is compared here, not in(), because the entrance is a film during which the
    // room need not take touches.
    ASSERT_TRUE(waitFor([] { return room().state() == State::FallFurnituresRoom; }, 80)) << "Mippo comes in";
    shoot("classroom_entrance");
    answer();  // the lunchbox
    answer();  // the mat
    ASSERT_TRUE(waitFor([] { return in(State::Drag); }, 10));
    shoot("classroom_book");
    stroke(150, 470, 320, 540, 8, 0.05);  // a book from the shelf, to Mippo
    // The comparison relies on the states being declared in the order they are played: the room
    // may have gone past ExplorationIntro1 between two polls, and an equality could miss it.
    ASSERT_TRUE(waitFor([] { return room().state() >= State::ExplorationIntro1; }, 10)) << "the book reaches Mippo";
    shoot("classroom_explore");
    tapEnd(845, 545);  // the toy box
    EXPECT_TRUE(game().menu().afternoon()->visible());
}

TEST_P(RoomsPlay, ThePlaygroundDropsATappedIntruderWithItsWordAndLetsAnotherFallThrough)
{
    openRoom(*game().menu().window_a(), *game().menu().afternoon()->a02());
    const auto& pieces = room().furnitures();
    ASSERT_EQ(pieces.size(), 5U) << "level 2: one intruder between two pieces";
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Pieces and intruders alternate, so the odd places 1 and 3 are the intruders and 0, 2 and
        // 4 the furniture. The indexes waited for below rest on this order.
        EXPECT_EQ(pieces[i].distractor, i % 2 == 1) << i;
    }
    ASSERT_TRUE(waitFor([] { return room().state() == State::FallFurnitures && room().fallingIndex() == 1; }, 30));
    run("wait 0.3");
    auto* intruder = room().fallingPiece();
    const float y0 = intruder->y();
    run("wait 0.5");
    // Half a second at 310 units a second is 155 units.
    EXPECT_NEAR(intruder->y() - y0, 155, 10) << "310 units a second";
    heard();
    tapNode(*intruder);
    const float y1 = intruder->y();
    run("wait 0.1");
    // A tenth of a second at 3000 units a second is 300 units; at the ordinary 310 it would be
    // only 31, far outside the tolerance.
    EXPECT_NEAR(intruder->y() - y1, 300, 20) << "a tapped intruder drops away at 3000 units a second";
    EXPECT_TRUE(has(heard(), pieces[1].audio->id())) << "and its word is said";
    ASSERT_TRUE(waitFor([] { return room().fallingIndex() == 3; }, 30));
    // The pointer is taken while the second intruder falls, as fallingPiece() moves on to the next
    // piece once the index reaches 4.
    auto* second = room().fallingPiece();
    ASSERT_TRUE(waitFor([&] { return room().fallingIndex() == 4; }, 30));
    EXPECT_FALSE(second->visible()) << "an intruder left alone falls out of sight";
    EXPECT_FALSE(has(heard(), pieces[3].audio->id())) << "without a word";

    answer();  // the jump rope, asked first
    answer();  // the ball
    ASSERT_TRUE(waitFor([] { return room().state() >= State::ExplorationIntro1; }, 10)) << "no drag: straight on";
    shoot("playground_explore");
    tapEnd(150, 630);  // the ball and rope
}

/// The wording of a line of the rooms' sources in a language, empty when no room has it.
std::string roomWording(const std::string& id, const std::string& language)
{
    // The path is relative, so the test has to run from the folder that holds data.
    for (const auto& entry : std::filesystem::directory_iterator("data/unit7/mydaygame")) {
        const auto source = entry.path() / "_room.yaml";
        if (std::filesystem::exists(source)) {
            // A key that is absent gives an undefined node, which counts as false here, so the
            // search goes on to the next room. A line that exists without the wanted language
            // throws instead of returning an empty string.
            if (const auto line = YAML::LoadFile(source.string())["audios"][id]) {
                return line[language].as<std::string>();
            }
        }
    }
    return {};
}

TEST_P(RoomsPlay, EachRoomOpensAskingForWhatItsFallingFurnitureOffers)
{
    // The rooms of level 1 let no intruder fall among their furniture: their opening lines do not
    // ask for things that don't belong, which would leave the child waiting for something to tap;
    // the other rooms' lines do ask for them.
    const std::string intruders = GetParam() == "es" ? "de aquí" : "belong";
    auto& menu = game().menu();
    // The pointers are taken once and used for all eight rooms, which works because the windows
    // are hidden while a room plays and the same ones return afterwards.
    const std::pair<velbric::ui::AnimationNode*, velbric::core::Node*> rooms[] = {
        {&*menu.window_m(), &*menu.morning()->m01()},   {&*menu.window_m(), &*menu.morning()->m02()},
        {&*menu.window_m(), &*menu.morning()->m03()},   {&*menu.window_a(), &*menu.afternoon()->a01()},
        {&*menu.window_a(), &*menu.afternoon()->a02()}, {&*menu.window_n(), &*menu.night()->n01()},
        {&*menu.window_n(), &*menu.night()->n02()},     {&*menu.window_n(), &*menu.night()->n03()},
    };
    for (const auto& [window, button] : rooms) {
        openRoom(*window, *button);
        const std::string id = room().media().audioOpen->id();
        const std::string line = roomWording(id, GetParam());
        ASSERT_FALSE(line.empty()) << id;
        const bool falling = std::ranges::any_of(room().furnitures(), [](const auto& f) { return f.distractor; });
        // Level and furniture have to agree both ways: level 1 without an intruder, any higher
        // level with at least one. The wording is then held against the furniture, so a line that
        // asks for intruders where none fall fails just like one that keeps silent about them.
        EXPECT_EQ(falling, room().level() > 1) << id;
        EXPECT_EQ(line.find(intruders) != std::string::npos, falling)
            << id << " (level " << room().level() << "): " << line;
        std::vector<std::string> said;
        ASSERT_TRUE(waitFor(
            [&] {
                // Each poll empties what was heard, so the shares are added up and the whole list
                // is searched.
                std::ranges::copy(heard(), std::back_inserter(said));
                return has(said, id);
            },
            20))
            << id << " opens the room";
        shoot("opening_" + id);
        // Leaving by Back after the opening line saves playing the whole room, and the wait that
        // follows makes sure the windows take touches before the next one is opened.
        run("key back");
        ASSERT_TRUE(
            waitFor([] { return game().room() == nullptr && game().menu().visible() && current()->touchable(); }, 3));
    }
}

TEST_P(RoomsPlay, TheCupboardQuestionPromptsAfterSevenSecondsThenTwelveAndHelpPromptsAtOnce)
{
    openBedroom();
    ASSERT_TRUE(waitFor([] { return in(State::Selection) && room().dock() != nullptr && room().dock()->open(); }, 60));
    // The wait starts over when the question has been said.
    ASSERT_TRUE(waitFor([] { return game().data().audio_vo_m_bd_q1()->playing(); }, 3));
    ASSERT_TRUE(waitFor([] { return !game().data().audio_vo_m_bd_q1()->playing(); }, 10));
    heard();
    EXPECT_TRUE(game().help().visible()) << "help shows once the wait has lasted 1.5 s, and stays";
    // The prompt's line is due at 7 + 0.5 = 7.5 s. Nothing may be heard at 6.9 s, and it must have
    // been said by 6.9 + 0.8 = 7.7 s.
    run("wait 6.9");
    EXPECT_FALSE(has(heard(), "vo_m_bd_q1_to"));
    run("wait 0.8");
    EXPECT_TRUE(has(heard(), "vo_m_bd_q1_to")) << "the first prompt 7 s into the wait, said 0.5 s later";
    // A prompt that has been said starts the wait over; the next comes 12 s later, with the other line.
    ASSERT_TRUE(waitFor([] { return !game().data().audio_vo_m_bd_q1_to()->playing(); }, 5));
    // Due at 12 + 0.5 = 12.5 s after the last prompt: the checks fall at 12.3 s and 12.7 s.
    run("wait 12.3");
    EXPECT_FALSE(has(heard(), "vo_m_bd_q1_to2"));
    run("wait 0.4");
    EXPECT_TRUE(has(heard(), "vo_m_bd_q1_to2")) << "the other line, 12 s later";
    ASSERT_TRUE(waitFor([] { return !game().data().audio_vo_m_bd_q1_to2()->playing(); }, 5));
    run("wait 2");
    heard();
    tapNode(game().help());
    // Leaves room for the half second between a prompt and its line. The two lines take turns, so
    // the first one is expected again after the second.
    run("wait 0.7");
    EXPECT_TRUE(has(heard(), "vo_m_bd_q1_to")) << "help prompts at once, with the next line";
}

TEST_P(RoomsPlay, AWaitingDragIsPromptedWithTheHandCarryingTheThingToItsTarget)
{
    openBedroom();
    answer();  // the alarm clock
    ASSERT_TRUE(waitFor([] { return in(State::Drag); }, 15));
    // The wait for a prompt is counted from the end of the question, so the test first sees the
    // line begin and then sees it stop; asking only for silence could succeed before it had
    // started.
    ASSERT_TRUE(waitFor([] { return game().data().audio_vo_m_bd_q2()->playing(); }, 3));
    ASSERT_TRUE(waitFor([] { return !game().data().audio_vo_m_bd_q2()->playing(); }, 10));
    run("wait 8.5");  // the prompt 7 s into the wait, its line 0.5 s later, the hand on its way
    auto shown = [](const velbric::core::Node& node) { return node.visible() && node.alpha() > 0; };
    const auto groups = room().dragLayer().getNodesByClass<velbric::core::NodeGroup>(false);
    // The hand's group is recognised by its make-up: a showing group of exactly two nodes that
    // both show. Another such group on the drag layer would be found just as well.
    const auto hand = std::ranges::find_if(groups, [&](const auto& group) {
        const auto& g = dynamic_cast<velbric::core::NodeGroup&>(*group);
        return g.nodeCount() == 2 && shown(g) && shown(g.getNodeAt(0)) && shown(g.getNodeAt(1));
    });
    ASSERT_NE(hand, groups.end()) << "the hand and a faint copy of the shirt show";
    // The shirt lies at about x 520 and Mippo stands at about 712, so an x beyond 560 means the
    // hand has left the shirt in the right direction.
    EXPECT_GT((*hand)->x(), 560) << "on their way from the shirt to Mippo";
    EXPECT_GT(room().dragTargets().front()->alpha(), 0) << "Mippo's highlight flashes";
    shoot("hint");
}

TEST_P(RoomsPlay, BackFromARoomStopsItAtOnceAndTheWindowsComeBackAsLeft)
{
    openBedroom();
    ASSERT_TRUE(waitFor([] { return in(State::Selection) && room().dock() != nullptr; }, 60));
    // Emptied just before Back, so that what is found ten seconds later was heard after the room
    // was told to stop.
    heard();
    run("key back");
    ASSERT_TRUE(waitFor([] { return game().room() == nullptr && game().menu().visible(); }, 2));
    EXPECT_TRUE(game().menu().morning()->visible());
    EXPECT_TRUE(game().home().visible());
    EXPECT_FALSE(game().back().visible());
    // Ten seconds give a line, prompt or effect still pending from the room time to sound; only
    // the windows' music is allowed.
    run("wait 10");
    for (const auto& id : heard()) {
        EXPECT_TRUE(id == "musica_activity") << id << " after the room was left";
    }
    openBedroom();  // the same room again, built anew
    ASSERT_TRUE(waitFor([] { return room().state() == State::FallFurnitures; }, 15));
}

TEST_P(RoomsPlay, BackAndHomeFromEveryStateOfARoomLeaveObjectsTexturesAndOpenFilesLevel)
{
    const std::string menu = "units.unit7.menu::Menu";
    // Waits until no room is left and the home button shows, so it can be called straight after a
    // Back. The waits before and after the tap let the scenes settle.
    const auto home = [&] {
        ASSERT_TRUE(waitFor([] { return game().room() == nullptr && game().home().visible(); }, 4));
        run("wait 1");
        run("tap @common_home");
        ASSERT_TRUE(waitFor([&] { return current() != nullptr && current()->className() == menu; }, 5))
            << current()->className();
        run("wait 3");
    };
    const auto reopen = [&] {
        ASSERT_TRUE(waitFor(
            [&] {
                if (current()->className() != menu) {
                    return true;
                }
                // The tap is repeated at each poll until the menu has gone, so one that comes
                // before the menu takes touches does no harm. Returning false leaves it to the
                // next poll to see whether the scene has changed.
                run("tap @game");
                return false;
            },
            10));
        ASSERT_TRUE(
            waitFor([] { return dynamic_cast<MyDayGame*>(current()) != nullptr && current()->touchable(); }, 10));
    };
    home();  // The first visit fills what the run keeps (fonts, shaders).
    // Five visits lie between the two readings, one to the windows and four to the bedroom, so
    // whatever a visit failed to give back would show as a difference at the end.
    const auto first = units_testing::settledStats(*driver);

    // Home from the windows with one in front, and from them after a back from the bedroom:
    reopen();
    front(*game().menu().window_n());
    home();
    // As its furniture falls, with its cupboard open, while the shirt waits for its drag, and
    // while the room is explored.
    for (int step = 0; step < 4; ++step) {
        reopen();
        openBedroom();
        if (step == 0) {
            ASSERT_TRUE(waitFor([] { return in(State::FallFurnitures); }, 15));
        } else if (step == 1) {
            ASSERT_TRUE(
                waitFor([] { return in(State::Selection) && room().dock() != nullptr && room().dock()->open(); }, 60));
        } else {
            answer();
            ASSERT_TRUE(waitFor([] { return in(State::Drag); }, 10));
            // The last round goes one step beyond the one before it: it makes the drag, so that
            // Back is pressed during the exploration.
            if (step == 3) {
                stroke(520, 440, 712, 540, 8, 0.05);
                ASSERT_TRUE(waitFor([] { return in(State::ExplorationInteractive); }, 20));
            }
        }
        run("key back");
        home();
    }
    const auto last = units_testing::settledStats(*driver);
    EXPECT_TRUE(units_testing::sameFigures(first, last));
}

TEST_P(RoomsPlay, TheMorningBathroomSoapsMippoWithBubblesAndEndsWithTheTowel)
{
    openRoom(*game().menu().window_m(), *game().menu().morning()->m02());
    EXPECT_EQ(room().furnitures().size(), 15U) << "eight pieces, seven intruders";
    answer();  // the toothbrush
    answer();  // the toothpaste
    ASSERT_TRUE(waitFor([] { return in(State::Drag); }, 15));
    // Bubbles are told from the layer's other pictures by two traits: they take no touches, and
    // their alpha lies between 0.8 and 0.9. If either changes, the count drops to zero and the
    // check for at least 8 fails.
    auto bubbles = [] {
        return std::ranges::count_if(
            room().dragLayer().getNodesByClass<velbric::ui::AnimationNode>(), [](const auto& node) {
                return node->touchable() == false && node->alpha() > 0.8F && node->alpha() < 0.9F;
            });
    };
    run("down 1 366 404");  // the soap on the sink
    run("move 1 420 480");
    float x = 470;
    for (int i = 0; i < 30; ++i) {  // rubbed over Mippo for 1.5 s
        // Swings between 470 and 490, so every move is a real one; a finger resting in one place
        // would not be rubbing.
        x = x == 470 ? 490 : 470;
        run("move 1 " + std::to_string(x) + " 556");
        run("wait 0.05");
    }
    EXPECT_EQ(room().currentSection(), "enjabonarse") << "rubbing soaps his hands";
    const auto many = bubbles();
    EXPECT_GE(many, 8);
    // The rubbing lasts 30 × 0.05 = 1.5 s, which at one bubble per 0.1 s allows 15, and one more
    // at the very start makes 16.
    EXPECT_LE(many, 16) << "at most one bubble a tenth of a second";
    shoot("bathroom_bubbles");
    run("up 1");
    // Counted with no wait after the finger lifts: the bubbles have to go within the drop itself,
    // not fade away later.
    EXPECT_EQ(bubbles(), 0) << "the drop takes every bubble with it";
    ASSERT_TRUE(waitFor([] { return room().currentSection() == "agua_manos"; }, 10))
        << "the soaping plays its rounds, then the water";
    ASSERT_TRUE(waitFor([] { return in(State::ExplorationInteractive); }, 20));
    stroke(125, 360, 470, 556, 8, 0.05);  // the towel to Mippo
    ASSERT_TRUE(waitFor([] { return game().room() == nullptr && game().menu().visible(); }, 8))
        << "the towel ends the wash";
}

TEST_P(RoomsPlay, TheMorningKitchensOvenTakesTurnsUnlessCutShortAndTheBackpackEndsIt)
{
    openRoom(*game().menu().window_m(), *game().menu().morning()->m03());
    const auto intruders = std::ranges::count_if(room().furnitures(), [](const auto& f) { return f.distractor; });
    // Five pieces with two intruders each make 10. Three instead of two may come at most twice,
    // which adds 2 and gives the upper bound of 12.
    EXPECT_GE(intruders, 10);
    EXPECT_LE(intruders, 12) << "two or three after each of the first five pieces, three at most twice";
    answer();  // the cereal bowl
    ASSERT_TRUE(waitFor([] { return in(State::Drag); }, 15));
    stroke(158, 390, 490, 520, 8, 0.05);  // the juice to the table
    ASSERT_TRUE(waitFor([] { return in(State::ExplorationInteractive); }, 30));
    shoot("kitchen_explore");
    // Taps the same place each time and reads the section at once, so the only thing that can
    // change the answer is whose turn the oven holds.
    auto ovenSays = [this](const char* section) {
        run("tap 745 500");
        EXPECT_EQ(room().currentSection(), section);
    };
    // The turn passes on when a section plays to its end. The first two taps therefore differ, the
    // third returns to the first section, and the fourth repeats the third because the clock cut
    // that one short.
    ovenSays("horno_bommi_deja");
    ASSERT_TRUE(waitFor([] { return in(State::ExplorationInteractive); }, 5));
    ovenSays("horno_bommi");
    ASSERT_TRUE(waitFor([] { return in(State::ExplorationInteractive); }, 5));
    ovenSays("horno_bommi_deja");
    run("wait 0.6");
    run("tap 560 100");  // the clock, before the oven's section ends
    EXPECT_EQ(room().currentSection(), "reloj");
    ASSERT_TRUE(waitFor([] { return in(State::ExplorationInteractive); }, 5));
    ovenSays("horno_bommi_deja");  // cut short, it did not switch
    ASSERT_TRUE(waitFor([] { return in(State::ExplorationInteractive); }, 5));
    stroke(965, 650, 250, 576, 8, 0.05);  // the backpack to Mippo
    ASSERT_TRUE(waitFor([] { return game().room() == nullptr && game().menu().visible(); }, 8));
}

TEST_P(RoomsPlay, TheNightBedroomDressesBeforeTheBookShutsAndOpensItsWardrobeAndSaysGoodNight)
{
    openRoom(*game().menu().window_n(), *game().menu().night()->n03());
    ASSERT_TRUE(waitFor([] { return room().state() == State::FallFurnituresRoom; }, 150));
    ASSERT_TRUE(waitFor([] { return room().currentSection() == "idle_1"; }, 10)) << "the entrance ends on the still";
    // Checks the gap between the two: the still already shows, but the drag must not have begun in
    // the same moment.
    EXPECT_NE(room().state(), State::Drag);
    ASSERT_TRUE(waitFor([] { return in(State::Drag); }, 1)) << "and the pyjamas' step follows 0.5 s later";
    stroke(520, 440, 712, 540, 8, 0.05);  // the pyjamas to Mippo
    answer();                             // then the book
    ASSERT_TRUE(waitFor([] { return in(State::ExplorationInteractive); }, 30));
    shoot("night_bedroom_explore");
    // The two nodes are the same wardrobe open and shut. One of them shows at a time, and which
    // one decides the section a tap plays.
    auto& open = *room().explorationNodes().at(1);
    auto& shut = *room().explorationNodes().at(2);
    EXPECT_TRUE(open.visible());
    EXPECT_FALSE(shut.visible());
    tapNode(open.getNodeAt(1));
    EXPECT_EQ(room().currentSection(), "armario_bommi");
    ASSERT_TRUE(waitFor([] { return in(State::ExplorationInteractive); }, 5));
    EXPECT_TRUE(shut.visible()) << "the shut wardrobe stands where the open one was";
    EXPECT_FALSE(open.visible());
    shoot("night_bedroom_shut");
    tapNode(shut.getNodeAt(1));
    EXPECT_EQ(room().currentSection(), "armario_pulpo");
    // Stops taking touches as soon as it is tapped, so a second tap cannot start the section again
    // while the shut wardrobe is still visible.
    EXPECT_FALSE(shut.touchable());
    run("wait 1.1");
    EXPECT_TRUE(open.visible()) << "1 s on, the open wardrobe is back";
    EXPECT_FALSE(shut.visible());
    ASSERT_TRUE(waitFor([] { return in(State::ExplorationInteractive); }, 5));
    run("wait 0.6");
    heard();
    tapEnd(520, 480);  // the blanket
    EXPECT_TRUE(has(closing, "vo_n_bd_end_game")) << "the last line of the day";
}

TEST_P(RoomsPlay, TheNightBathroomBubblesWhileTheTubIsHeldAndBommiDriesMippoAtATap)
{
    openRoom(*game().menu().window_n(), *game().menu().night()->n02());
    answer();  // the toothbrush; the toothpaste's question follows its section at once
    // Polls the state and the dock without asking for touches, as only the quick arrival of the
    // next question matters here; answer() then waits until the cupboard is open.
    ASSERT_TRUE(waitFor([] { return room().state() == State::Selection && room().dock() != nullptr; }, 5));
    answer();
    ASSERT_TRUE(waitFor([] { return in(State::Drag); }, 15));
    run("down 2 870 520");  // the bathtub, held
    EXPECT_EQ(room().currentSection(), "burbujas");
    // Help shows once a wait has lasted 1.5 s, so 2.5 s of holding is long enough to prove that
    // the held tub keeps the wait from running.
    run("wait 2.5");
    EXPECT_EQ(room().currentSection(), "burbujas") << "it bubbles again while held";
    EXPECT_FALSE(game().help().visible()) << "no prompt while the tub is held";
    shoot("night_bathroom_bubbles");
    run("up 2");
    ASSERT_TRUE(waitFor([] { return room().currentSection() == "idle_3"; }, 3)) << "then the still comes back";
    stroke(470, 560, 874, 520, 8, 0.05);  // Mippo into the bathtub
    // The room was in Drag before this stroke as well, so the state alone could be true at once;
    // the section idle_4 shows that Mippo has reached the tub.
    ASSERT_TRUE(waitFor([] { return in(State::Drag) && room().currentSection() == "idle_4"; }, 10));
    run("tap 150 560");  // Bommi
    EXPECT_EQ(room().currentSection(), "bommi_seca_mippo");
    ASSERT_TRUE(waitFor([] { return in(State::ExplorationInteractive); }, 30));
    stroke(125, 360, 470, 556, 8, 0.05);  // the towel to Mippo
    ASSERT_TRUE(waitFor([] { return game().room() == nullptr && game().menu().visible(); }, 8));
}

TEST_P(RoomsPlay, TheNightKitchenServesSaladOnBothPlatesAboveTheFilmAndClearsEveryDishToTheSink)
{
    using units::unit7::mydaygame::scenes::NightKitchen;
    openRoom(*game().menu().window_n(), *game().menu().night()->n01());
    answer();  // the plates
    ASSERT_TRUE(waitFor([] { return in(State::Drag); }, 15));
    auto& kitchen = dynamic_cast<NightKitchen&>(room());
    ASSERT_NE(kitchen.ensaladas(), nullptr);
    stroke(490, 440, 420, 455, 8, 0.05);  // salad onto the left plate
    EXPECT_TRUE(kitchen.ensaladas()->getNodeAt(0).visible()) << "the first plate is served";
    // Index 0 is taken by the film. At 1 the salad is drawn over the film but under everything
    // else in the room.
    EXPECT_EQ(room().getNodeIndex(*kitchen.ensaladas()), 1) << "just above the film, where it shows";
    EXPECT_EQ(room().currentSection(), "idle_2c");
    shoot("night_kitchen_first_plate");
    // Repeats the same stroke to show that a served plate refuses more: the room stays in Drag and
    // the second salad stays hidden until the other plate gets it.
    stroke(490, 440, 420, 455, 8, 0.05);  // the left plate again: no second helping
    EXPECT_EQ(room().state(), State::Drag);
    EXPECT_FALSE(kitchen.ensaladas()->getNodeAt(1).visible());
    stroke(490, 440, 560, 455, 8, 0.05);  // and the right one
    EXPECT_EQ(room().currentSection(), "pulpo_y_drakko_comen");
    ASSERT_TRUE(waitFor([] { return in(State::ExplorationInteractive); }, 30));
    run("tap 745 500");
    EXPECT_EQ(room().currentSection(), "horno_bommi_deja") << "the oven takes turns here too";
    ASSERT_TRUE(waitFor([] { return in(State::ExplorationInteractive); }, 5));
    run("wait 0.6");
    // Each of the first two dishes gives the room back for touches. The third one, whichever is
    // left, closes it, so the end here depends on a count and not on a single end object.
    stroke(420, 462, 170, 415, 8, 0.05);  // the left plate to the sink
    ASSERT_TRUE(waitFor([] { return in(State::ExplorationInteractive); }, 3));
    EXPECT_EQ(room().exploration().video, "idle_5");
    // Once the first dish is in the sink, only the dishes still matter, so every talking spot has
    // to be hidden.
    for (const auto& hotspot : room().explorationNodes()) {
        EXPECT_FALSE(hotspot->visible()) << "no spot talks once the table is being cleared";
    }
    shoot("night_kitchen_clearing");
    stroke(560, 462, 170, 415, 8, 0.05);  // the right plate
    ASSERT_TRUE(waitFor([] { return in(State::ExplorationInteractive); }, 3));
    stroke(490, 440, 170, 415, 8, 0.05);  // and the bowl: all three have gone
    ASSERT_TRUE(waitFor([] { return game().room() == nullptr && game().menu().visible(); }, 8));
}

// Runs every RoomsPlay test twice. The value serves as the program's language, as the prefix of
// the pictures and as the key of the wording in the rooms' sources, so a new one needs all three.
INSTANTIATE_TEST_SUITE_P(BothLanguages, RoomsPlay, testing::Values("en", "es"));

/// The room game over a copy of unit 7 of its own, to break.
class BrokenRoom : public units_testing::DriveStage {};

TEST_F(BrokenRoom, AMissingRoomFilmIsSaidByNameAndBackStillLeadsToTheMenu)
{
    expectCaughtErrors();
    install(7);
    const auto film = storage / "unit7" / "data" / "mydaygame" / "morning_bedroom.mp4";
    // remove() returns false when there was no such file, so a renamed film stops the test here
    // instead of letting it run with nothing missing.
    ASSERT_TRUE(std::filesystem::remove(film));
    startProgram({.seed = 7, .language = "en", .drawFrames = false});
    run("open 7 game");
    ASSERT_TRUE(waitFor([] { return dynamic_cast<MyDayGame*>(current()) != nullptr && current()->touchable(); }, 10));
    auto& game = dynamic_cast<MyDayGame&>(*current());
    std::vector<std::string> errors;
    // The hook writes into a local list by reference, so it has to be taken off again before the
    // test ends, as is done right after the captured output is read.
    base::log::setErrorHook([&errors](std::string_view text) { errors.emplace_back(text); });
    testing::internal::CaptureStderr();
    tapNode(*game.menu().window_m());
    run("wait 0.5");
    tapNode(*game.menu().morning()->m01());
    // Long enough for the cover to close, 0.7 s after the tap, and for the room to reach for its
    // film.
    run("wait 8");
    const std::string said = testing::internal::GetCapturedStderr();
    base::log::setErrorHook(nullptr);
    EXPECT_NE(said.find("morning_bedroom.mp4"), std::string::npos) << said;
    // Without this check an empty list would pass the loop below, having proved nothing.
    ASSERT_FALSE(errors.empty());
    for (const std::string& e : errors) {
        EXPECT_NE(e.find("morning_bedroom.mp4"), std::string::npos) << "only the missing film is an error: " << e;
    }
    // How many layers Back has to undo depends on how far the room got, so the key is pressed up
    // to four times and no more once the menu is there.
    for (int i = 0; i < 4 && current()->className() != std::string("units.unit7.menu::Menu"); ++i) {
        run("key back");
        run("wait 2");
    }
    EXPECT_EQ(std::string(current()->className()), "units.unit7.menu::Menu") << "Back leads to the menu";
}

}  // namespace
