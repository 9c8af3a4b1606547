/*
 * Plays the friendship stickers by touch, from the tutorial through the stickers' films to the
 * door and the friend's answer. The fixture opens the activity and waits until it is ready; its
 * helpers turn a sticker or button into touches at its present place, and the tests then read the
 * activity's section, lock and dock state. Simulated time moves only through run and waitFor, so
 * each effect needs a wait before it is checked. Most flows start with skipTutorial, because the
 * dock takes no touch until the tutorial is over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "units/shared/RunMemory.h"
#include "units/support/DriveStage.h"
#include "units/unit5/activity/Activity.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace {

using units::unit5::activity::Activity;
using units::unit5::activity::FriendDock;
using velbric::core::Node;

// The point on the screen where the tests tap the door.
constexpr float kDoorX = 790;
constexpr float kDoorY = 250;

/// Unit 5's friendship stickers played by touches on the simulated device, on the unit's built
/// content.
class StickersPlay : public units_testing::DriveStage {
protected:
    void SetUp() override
    {
        DriveStage::SetUp();
        // What a run remembers would otherwise carry over between tests, and the tutorial, played
        // once a run, would not start again.
        units::shared::RunMemory::resetAll();
        ASSERT_TRUE(link(5));
        startProgram({.seed = 5, .drawFrames = false});
        run("open 5 activity");
        // The type is tested through a pointer first, because activity() casts to a reference and
        // throws while another scene is current.
        ASSERT_TRUE(waitFor([] { return dynamic_cast<Activity*>(current()) != nullptr && activity().ready(); }, 10));
    }
    static Activity& activity() { return dynamic_cast<Activity&>(*current()); }
    static auto& dockNode() { return activity().dock().node(); }
    /// A touch, and the pause after it that the screen asks between two touches.
    void tapAt(float x, float y)
    {
        DriveStage::tapAt(x, y);
        run("wait 0.6");
    }
    void tapOn(const Node& node)
    {
        tapNode(node);
        run("wait 0.6");
    }
    void skipTutorial()
    {
        ASSERT_TRUE(activity().tutorialRunning());
        tapOn(*activity().commonLayout().skip_top_left());
        // Both conditions are needed: the end of the tutorial alone does not say that the dock
        // takes touches yet.
        ASSERT_TRUE(waitFor([] { return !activity().tutorialRunning() && dockNode().touchable(); }, 10));
        run("wait 0.6");
    }
    /// The time of the first event of that id in the log since the last look, or -1.
    double eventTime(const nlohmann::ordered_json& events, const std::string& id)
    {
        // Events are searched from the front, so a line logged twice gives its earlier time.
        for (const auto& e : events) {
            if (e["id"] == id) {
                return e["time"].get<double>();
            }
        }
        return -1;
    }
    [[nodiscard]] static std::vector<std::string> stripActions()
    {
        std::vector<std::string> actions;
        auto& strip = activity().dock().viewport();
        // The tags are read in the strip's child order, which lets the tests check the order of
        // the stickers and tap the last one by index.
        for (int i = 0; i < strip.nodeCount(); ++i) {
            actions.push_back(strip.getNodeAt(i).tag());
        }
        return actions;
    }
    /// Drags the strip until the sticker of `action` stands wholly in its window, then taps it.
    void tapSticker(const std::string& action)
    {
        auto& strip = activity().dock().viewport();
        Node* sticker = nullptr;
        for (int i = 0; i < strip.nodeCount(); ++i) {
            if (strip.getNodeAt(i).tag() == action) {
                sticker = &strip.getNodeAt(i);
            }
        }
        ASSERT_NE(sticker, nullptr) << action;
        // A drag moves the strip by a limited stretch, so a far sticker needs several; the count
        // keeps the loop from running on.
        for (int tries = 0; tries < 6; ++tries) {
            const auto [x, y] = centre(*sticker);
            if (x > 300 && x < 720) {
                break;
            }
            // A sticker left of the window is brought in by dragging right, one beyond it by
            // dragging left.
            const float by = x < 300 ? 300 : -300;
            run("down 1 500 690");
            // The finger goes in five moves of 60 units, for example 560, 620, 680, 740 and 800,
            // well past the wander that still counts as a tap, so the strip is dragged and no
            // sticker is chosen.
            for (int step = 1; step <= 5; ++step) {
                run("move 1 " + std::to_string(500 + by * static_cast<float>(step) / 5) + " 690");
            }
            run("up 1");
            // The pause lets the next touch count, and the sticker's centre is then measured anew.
            run("wait 0.6");
        }
        // Read again because the drags have moved the sticker with the strip.
        const auto [x, y] = centre(*sticker);
        tapAt(x, y);
    }
    /// Taps a sticker and plays its film through: the entrance, the knock, the door, the answer.
    void playSticker(const std::string& action, const std::string& answer)
    {
        tapSticker(action);
        // The activity is locked from the tap until the film is over; the last wait of this method
        // looks for the lock's release.
        ASSERT_TRUE(activity().blocked()) << action;
        ASSERT_TRUE(waitFor([] { return activity().currentSection() == "idle_inicial_large"; }, 15)) << action;
        // The door answers only once the activity takes touches again, and the glow shows that the
        // knock has come.
        ASSERT_TRUE(waitFor([] { return activity().touchable() && activity().glow().alpha() > 0; }, 3)) << action;
        tapAt(kDoorX, kDoorY);
        // The section's name begins with the friend on the right, who opens the door, so this also
        // proves that the right film was chosen.
        EXPECT_EQ(activity().currentSection(), answer + "_resolucion_idle_final") << action;
        ASSERT_TRUE(waitFor([] { return !activity().blocked(); }, 10)) << action;
        run("wait 0.6");
    }
};

TEST_F(StickersPlay, OpensOnTheTutorialThenSkipAndHugKnocksAndDrakkoAnswersWithHisLine)
{
    EXPECT_EQ(activity().dock().left(), FriendDock::MIPPO);
    EXPECT_EQ(activity().dock().right(), FriendDock::DRAKKO);
    EXPECT_TRUE(dockNode().button_left_mippo()->visible());
    EXPECT_TRUE(dockNode().button_right_drakko()->visible());
    // The thirteen stickers lie in alphabetical order of their actions.
    EXPECT_EQ(stripActions(),
              (std::vector<std::string>{"celebrate", "comfort", "cooperate", "encourage", "fair", "generous", "giggle",
                                        "helpful", "hug", "play", "share", "talk", "thoughtful"}));
    shot("stickers_tutorial");
    skipTutorial();

    // The friend buttons raise their slides, and a second click lowers them again.
    tapOn(*dockNode().button_left_mippo());
    EXPECT_EQ(dockNode().slide_left()->y(), FriendDock::kLeftRaised);
    shot("stickers_left_slide");
    tapOn(*dockNode().button_left_mippo());
    EXPECT_EQ(dockNode().slide_left()->y(), FriendDock::kLowered);
    tapOn(*dockNode().button_right_drakko());
    EXPECT_EQ(dockNode().slide_right()->y(), FriendDock::kRightRaised);
    shot("stickers_right_slide");
    tapOn(*dockNode().button_right_drakko());
    EXPECT_EQ(dockNode().slide_right()->y(), FriendDock::kLowered);

    // Reading the log starts a new stretch, so the events fetched below begin with the tap on the
    // sticker.
    run("log");
    tapSticker("hug");
    ASSERT_TRUE(waitFor([] { return activity().currentSection() == "entrada"; }, 5));
    ASSERT_TRUE(waitFor([] { return activity().currentSection() == "idle_inicial_large"; }, 10));
    // Taken as soon as the idle section is seen, to serve as the end of the entrance when the
    // knock is timed.
    const double entranceEnd = now();
    ASSERT_TRUE(waitFor([] { return activity().glow().alpha() > 0; }, 3));
    auto events = run("log")["events"];
    const double line = eventTime(events, "mvo_hug");
    const double film = eventTime(events, "mq_hug");
    const double knock = eventTime(events, "sfx_doorknock");
    // eventTime gives -1 for an event that never came, and the later comparison would then pass
    // for the wrong reason.
    ASSERT_GE(line, 0);
    EXPECT_GT(film, line) << "the film comes after Mippo's line";
    EXPECT_NEAR(knock - entranceEnd, 1, 0.1) << "the knock follows the entrance a second later";
    shot("stickers_hug_knock");

    tapAt(kDoorX, kDoorY);
    // tapAt waits 0.6 s after the touch, so that much is taken off to get the moment the door was
    // tapped.
    const double opened = now() - 0.6;
    EXPECT_EQ(activity().currentSection(), "drakko_resolucion_idle_final");
    ASSERT_TRUE(waitFor([] { return !activity().blocked(); }, 10));
    events = run("log")["events"];
    const double answer = eventTime(events, "cvo_hug");
    // The answer film counts as 5 s long; a line starting 3.5 s before its end is heard 1.5 s
    // after the tap.
    EXPECT_NEAR(answer - opened, 5 - Activity::kAnswerLineBeforeEnd, 0.15) << "the line starts 3.5 s before the end";
    EXPECT_EQ(activity().commonLayout().help()->visible(), true);
    // Once the film is over no section is current, and its name is empty.
    EXPECT_EQ(activity().currentSection(), "");
}

TEST_F(StickersPlay, ChangingFriendsKeepsThePairApartAndTheSlidesOfferTheOthers)
{
    skipTutorial();
    auto& left = *dockNode().slide_left();
    auto& right = *dockNode().slide_right();
    // Right to Bommi: the right slide now offers Drakko and Okki.
    tapOn(*dockNode().button_right_drakko());
    tapOn(*right.icon1());
    EXPECT_EQ(activity().dock().right(), FriendDock::BOMMI);
    EXPECT_TRUE(dockNode().button_right_bommi()->visible());
    EXPECT_FALSE(dockNode().button_right_drakko()->visible());
    // A slide's icon shows its friend by state, numbered like the FriendDock constants.
    EXPECT_EQ(right.icon1()->stateIndex(), FriendDock::DRAKKO);
    EXPECT_EQ(right.icon2()->stateIndex(), FriendDock::OKKI);
    // Changing a friend leaves the full set of stickers in the strip.
    EXPECT_EQ(stripActions().size(), 13U);
    // Left to Drakko: the right slide offers Mippo in his place.
    tapOn(*dockNode().button_left_mippo());
    tapOn(*left.icon1());
    EXPECT_EQ(activity().dock().left(), FriendDock::DRAKKO);
    EXPECT_EQ(left.icon1()->stateIndex(), FriendDock::MIPPO);
    EXPECT_EQ(right.icon1()->stateIndex(), FriendDock::MIPPO);
    // Right to Mippo, then Mippo to the left as well: Drakko goes right, the right slide resets.
    tapOn(*dockNode().button_right_bommi());
    tapOn(*right.icon1());
    EXPECT_EQ(activity().dock().right(), FriendDock::MIPPO);
    tapOn(*dockNode().button_left_drakko());
    // The left slide offers Mippo although he stands on the right. Taking him swaps the two
    // friends, so the same one never stands on both sides.
    tapOn(*left.icon1());
    EXPECT_EQ(activity().dock().left(), FriendDock::MIPPO);
    EXPECT_EQ(activity().dock().right(), FriendDock::DRAKKO);
    EXPECT_EQ(right.icon1()->stateIndex(), FriendDock::BOMMI);
    EXPECT_EQ(right.icon2()->stateIndex(), FriendDock::OKKI);
    EXPECT_TRUE(dockNode().button_right_drakko()->visible());

    // A held arrow runs the strip to its end at 500 units a second; there the arrow goes.
    auto& strip = activity().dock().viewport();
    const auto [rx, ry] = centre(*dockNode().scroll_right());
    // The finger goes down without coming up, so the arrow stays held through the waits until the
    // "up" below.
    run("down 1 " + std::to_string(rx) + " " + std::to_string(ry));
    run("wait 1");
    // One second at 500 units a second moves the strip from 0 to -500; the 20 units allow for the
    // frame steps.
    EXPECT_NEAR(strip.x(), -500, 20);
    // State 1 is the pressed arrow and 0 the idle one, while -1 shows none.
    EXPECT_EQ(dockNode().scroll_right()->stateIndex(), 1);
    run("wait 4");
    run("up 1");
    // Five seconds of holding are more than the strip needs, so it must stop exactly at its limit
    // and not run past it.
    EXPECT_EQ(strip.x(), activity().dock().scrollLimit());
    EXPECT_EQ(dockNode().scroll_right()->stateIndex(), -1);
    EXPECT_EQ(dockNode().scroll_left()->stateIndex(), 0);
    run("wait 0.6");

    // A touch that wanders 24 units still taps; one that wanders 25 drags and taps nothing.
    const auto [sx, sy] = centre(strip.getNodeAt(strip.nodeCount() - 1));
    run("down 1 " + std::to_string(sx) + " " + std::to_string(sy));
    run("move 1 " + std::to_string(sx + 25) + " " + std::to_string(sy));
    run("up 1");
    EXPECT_FALSE(activity().blocked());
    run("wait 0.6");
    // The centre is read again, since the drag before may have shifted the strip.
    const auto [tx, ty] = centre(strip.getNodeAt(strip.nodeCount() - 1));
    run("down 1 " + std::to_string(tx) + " " + std::to_string(ty));
    // The finger wanders 24 units across but 30 down, about 38 in a straight line, and still taps:
    // only the way along the strip counts.
    run("move 1 " + std::to_string(tx - 24) + " " + std::to_string(ty + 30));
    run("up 1");
    EXPECT_TRUE(activity().blocked());
    // The last sticker of the strip is "thoughtful", so the touch reached the one it was aimed at.
    EXPECT_EQ(activity().audioSelect(), "thoughtful");
    // During the entrance the door takes no tap.
    ASSERT_TRUE(waitFor([] { return activity().currentSection() == "entrada"; }, 5));
    tapAt(kDoorX, kDoorY);
    EXPECT_EQ(activity().currentSection(), "entrada");
}

TEST_F(StickersPlay, EveryStickerPlaysThroughWithSeveralPairsOfFriends)
{
    skipTutorial();
    const auto actions = stripActions();
    // Mippo and Drakko, as the screen opens.
    for (const auto& action : actions) {
        playSticker(action, "drakko");
    }
    // Drakko and Okki, then Drakko and Bommi.
    tapOn(*dockNode().button_left_mippo());
    tapOn(*dockNode().slide_left()->icon1());
    // Drakko was on the right when he was taken for the left, so Mippo has changed over to the
    // right by himself.
    ASSERT_EQ(activity().dock().right(), FriendDock::MIPPO);
    tapOn(*dockNode().button_right_mippo());
    // With Drakko and Mippo on the screen the right slide offers the other two, Bommi first and
    // Okki second.
    tapOn(*dockNode().slide_right()->icon2());
    ASSERT_EQ(activity().dock().right(), FriendDock::OKKI);
    for (const auto& action : actions) {
        playSticker(action, "okki");
    }
    shot("stickers_drakko_okki");
    tapOn(*dockNode().button_right_okki());
    tapOn(*dockNode().slide_right()->icon1());
    ASSERT_EQ(activity().dock().right(), FriendDock::BOMMI);
    // The whole set has been played with two other friends at the door; three stickers are enough
    // to show that Bommi answers too.
    for (const auto& action : {"share", "giggle", "thoughtful"}) {
        playSticker(action, "bommi");
    }
}

TEST_F(StickersPlay, AFilmThatCannotPlayLeavesTheStickersFree)
{
    skipTutorial();
    tapSticker("hug");
    ASSERT_TRUE(waitFor([] { return activity().currentSection() == "entrada"; }, 5));
    ASSERT_TRUE(activity().blocked());
    // Called in the middle of the entrance, while the activity is locked, so the failed film has
    // to undo a lock that is already set.
    activity().showVideo("mq_lost");  // a film the scene file lacks
    EXPECT_FALSE(activity().blocked());
    EXPECT_TRUE(activity().touchable());
    EXPECT_TRUE(activity().commonLayout().help()->visible());
    run("wait 0.6");
    // A full play of another sticker shows that nothing of the failed film is left in the way.
    playSticker("share", "drakko");
}

TEST_F(StickersPlay, TheTutorialPlaysItsFourStepsOnceARun)
{
    ASSERT_TRUE(waitFor(
        [] {
            // The first step plays a whole film by itself, up to Drakko's answer, with no touch
            // from the test.
            return activity().tutorialStep() == Activity::TUTORIAL_1 &&
                   activity().currentSection() == "drakko_resolucion_idle_final";
        },
        30));
    ASSERT_TRUE(waitFor([] { return activity().tutorialStep() == Activity::TUTORIAL_3; }, 30));
    // In the third step the tutorial holds a scroll arrow itself, as a finger would.
    ASSERT_TRUE(waitFor([] { return activity().dock().heldArrow() != nullptr; }, 5));
    ASSERT_TRUE(waitFor([] { return activity().tutorialStep() == Activity::TUTORIAL_4; }, 30));
    ASSERT_TRUE(waitFor([] { return dockNode().slide_right()->y() == FriendDock::kRightRaised; }, 5));
    ASSERT_TRUE(waitFor([] { return !activity().tutorialRunning(); }, 30));
    EXPECT_TRUE(dockNode().touchable());
    // The tutorial has scrolled the strip and raised a slide; free play must find both back in
    // their first places.
    EXPECT_EQ(activity().dock().viewport().x(), 0);
    EXPECT_EQ(dockNode().slide_left()->y(), FriendDock::kLowered);
    EXPECT_EQ(activity().dock().heldArrow(), nullptr);

    // Home, and back in: free play at once.
    tapOn(*activity().commonLayout().home());
    // A pointer cast again, since activity() would throw once the screen has been left.
    ASSERT_TRUE(waitFor([] { return dynamic_cast<Activity*>(current()) == nullptr; }, 5));
    run("open 5 activity");
    ASSERT_TRUE(waitFor([] { return dynamic_cast<Activity*>(current()) != nullptr && activity().ready(); }, 10));
    // The run memory is not reset between the two visits, so the tutorial counts as played.
    EXPECT_FALSE(activity().tutorialRunning());
}

}  // namespace
