/*
 * Plays the dress-up as a child would: touches go to a simulated device, and the tests then read
 * stage, costume states, boxes and sounds from the live scene. A visit runs from the unit menu
 * through the tutorial to choosing a hat, dressing the three friends, their poses and packing, and
 * the fixture's helpers cover those steps in that order. The scene is looked up again through
 * current() at each use, because Home and Back replace it. The helpers wait until touch is back
 * before they go on, since a tap or drag sent during a slide or a flight would be lost. heard()
 * hands over only the sounds since its last call, so where it is called decides what a later check
 * covers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "units/shared/RunMemory.h"
#include "units/support/DriveStage.h"
#include "units/unit13/activity/Activity.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace {

using units::unit13::activity::Activity;
using units::unit13::activity::Wardrobe;
using Friend = Wardrobe::Friend;
using Stage = Activity::Stage;

/// Unit 13's dress-up played by touches on the simulated device, on the unit's built content,
/// from the unit menu's button.
class DressUpPlay : public units_testing::DriveStage {
protected:
    // Only prepares the unit; the program starts in start(), so that a test can choose its
    // language. Run memory is reset first because the number of tutorials already played outlives
    // a visit, and the tests count on a first visit.
    void SetUp() override
    {
        DriveStage::SetUp();
        units::shared::RunMemory::resetAll();
        ASSERT_TRUE(link(13));
    }
    // The fixed seed makes random choices repeat from run to run. A failed ASSERT inside a helper
    // leaves only that helper, so the test body goes on after it.
    void start(const std::string& language = "en")
    {
        startProgram({.seed = 7, .language = language, .drawFrames = false});
        enter();
    }
    /// Opens the dress-up from the menu's button and waits for its screen to take touches.
    void enter()
    {
        // The menu has to exist, take touches and contain the button before the tap; the null
        // check on current() comes first because menuButton() dereferences it.
        run("open 13");
        ASSERT_TRUE(
            waitFor([] { return current() != nullptr && current()->touchable() && menuButton() != nullptr; }, 30));
        tapNode(*menuButton());
        // The pointer cast yields null while the menu is still the current scene, and && then
        // stops before play(), whose reference cast would throw.
        ASSERT_TRUE(waitFor([] { return dynamic_cast<Activity*>(current()) != nullptr && play().ready(); }, 30))
            << "the menu's activity button opens the dress-up";
    }
    // Needs a current scene and gives null when the scene has no such button, which is how the
    // tests tell the menu from other scenes. The pointer is used at once and not kept across a
    // scene change.
    static velbric::core::Node* menuButton() { return current()->getNodeByTag("activity").get(); }
    // Throws std::bad_cast when the current scene is not the dress-up, so call it, and the helpers
    // built on it, only between enter() and leaving.
    static Activity& play() { return dynamic_cast<Activity&>(*current()); }
    static Wardrobe& wardrobe() { return play().wardrobe(); }
    // Touch can be shut off at the main layer or at the whole scene, and a drag needs both open.
    static bool mainTouchable() { return wardrobe().main().touchable() && current()->touchable(); }

    // Fits only a visit that opens with the tutorial, which after a reset means the first two; on
    // a third the stage is already Choosing and the first assertion fails.
    void skipTutorial()
    {
        ASSERT_EQ(play().stage(), Stage::Tutorial);
        tapNode(*play().commonLayout().skip_top_left());
        ASSERT_TRUE(waitFor([] { return play().stage() == Stage::Choosing && mainTouchable(); }, 2));
    }
    // The theme, 0 to 4, has to be set as soon as the hat is tapped, while touch comes back only
    // after the slide. Returning earlier would let the next drag start on a moving panel.
    void choose(int theme)
    {
        tapNode(wardrobe().hatOf(theme));
        ASSERT_EQ(play().theme(), theme);
        ASSERT_TRUE(waitFor([] { return mainTouchable(); }, 2)) << "touch returns after the panel's slide";
    }
    // Reads the panel's children afresh at each call, so a change of theme between two calls
    // cannot leave an old list in use. The reference cast throws if a child is not a SequenceNode.
    static std::vector<velbric::ui::SequenceNode*> pieces()
    {
        std::vector<velbric::ui::SequenceNode*> out;
        auto& disguises = *wardrobe().main().menu()->panel()->container()->disguises();
        for (int i = 0; i < disguises.nodeCount(); ++i) {
            out.push_back(&dynamic_cast<velbric::ui::SequenceNode&>(disguises.getNodeAt(i)));
        }
        return out;
    }
    // Finds a piece by owner and kind and not by index, so the tests do not depend on the panel's
    // order. With top false it looks for the hat. No match throws, which GoogleTest reports as a
    // failure of the test.
    static velbric::ui::SequenceNode& piece(Friend who, bool top)
    {
        for (auto* p : pieces()) {
            if (wardrobe().owns(who, *p) && wardrobe().isTop(*p) == top) {
                return *p;
            }
        }
        throw std::runtime_error("no such piece in the panel");
    }
    /// A finger from the middle of `from` to the middle of `to`'s body, in steps.
    void drag(const velbric::core::Node& from, const velbric::core::Node& to)
    {
        // Both centres are taken before the finger goes down, so the path stays fixed whatever
        // moves during the stroke.
        const auto [x1, y1] = centre(from);
        const auto [x2, y2] = centre(to);
        stroke(x1, y1, x2, y2, 8, 0.03);
    }
    /// Puts both of `who`'s pieces on `who`.
    void dress(Friend who)
    {
        // The top goes first, then the hat. The wait stands before each drag and not after the
        // last, so a caller can check the pose that the second piece sets off before it has
        // passed.
        for (bool top : {true, false}) {
            ASSERT_TRUE(waitFor([] { return mainTouchable(); }, 3));
            drag(piece(who, top), wardrobe().friendNode(who));
        }
    }
    // The state is either Wardrobe::kMannequin or one of a theme's own numbers: shirt for the
    // first piece alone, pose just after the second, full once the pose is over.
    static bool inState(Friend who, std::int32_t state) { return wardrobe().stateOf(who) == state; }
};

TEST_F(DressUpPlay, EveryThemeIsDressedOnItsFriendsByTouchesAndPackedIntoTheBoxesOfTheirSizes)
{
    for (const char* language : {"en", "es"}) {
        SCOPED_TRACE(language);
        start(language);
        skipTutorial();
        for (int theme = 0; theme < 5; ++theme) {
            SCOPED_TRACE(theme);
            const auto& states = Wardrobe::kThemes.at(static_cast<std::size_t>(theme));
            // Drops the sounds of earlier rounds, so the box line looked for below has to come
            // from this one.
            heard();
            // No costume's poses are held but the chosen one's, and they load as the first friend poses.
            for (int other = 0; other < 5; ++other) {
                // The loop takes in theme itself. From the second round on its hat was already
                // tapped at the end of the round before, and still its atlas must not be loaded
                // until the bird poses.
                for (const auto* atlas : wardrobe().posesOf(other)) {
                    EXPECT_FALSE(atlas->loaded()) << other;
                }
            }
            choose(theme);
            const auto poses = wardrobe().posesOf(theme);
            ASSERT_EQ(poses.size(), 1U) << "a costume's three poses lie in an atlas of their own";
            EXPECT_EQ(pieces().size(), 6U) << "a top and a hat for each friend";
            // Laid out one to each sixth of the panel's region, left to right.
            const auto region = wardrobe().main().menu()->panel()->container()->region()->getBounds(current());
            std::vector<int> perSixth(6);
            for (auto* p : pieces()) {
                // Turns a centre into a column number. With a region at x 100 and 600 wide, a
                // centre at 350 gives 250 / 100 = 2, the third sixth. The two assertions keep the
                // index inside perSixth, and six ones mean that no two pieces share a column.
                const int sixth = static_cast<int>((centre(*p).first - region.x) / (region.width / 6));
                ASSERT_GE(sixth, 0);
                ASSERT_LT(sixth, 6);
                ++perSixth.at(static_cast<std::size_t>(sixth));
            }
            EXPECT_EQ(perSixth, std::vector<int>(6, 1));
            dress(Friend::Bird);
            EXPECT_TRUE(inState(Friend::Bird, states.pose)) << "the second piece dresses the bird, who poses";
            EXPECT_TRUE(poses[0]->loaded());
            ASSERT_TRUE(waitFor([&] { return inState(Friend::Bird, states.full); }, 3)) << "then stays dressed";
            ASSERT_TRUE(waitFor([] { return mainTouchable(); }, 3));
            // Mippo is dressed by two separate drags and not by dress(), so that the half-dressed
            // state can be checked and pictured between them.
            drag(piece(Friend::Mippo, true), wardrobe().friendNode(Friend::Mippo));
            EXPECT_TRUE(inState(Friend::Mippo, states.shirt)) << "a mannequin shows its first piece alone";
            shot(std::string("dressup_dressing_") + language + "_" + std::to_string(theme));
            ASSERT_TRUE(waitFor([] { return mainTouchable(); }, 3));
            drag(piece(Friend::Mippo, false), wardrobe().friendNode(Friend::Mippo));
            dress(Friend::Bommi);
            EXPECT_EQ(play().stage(), Stage::Posing) << "all three dressed pose together";
            EXPECT_EQ(play().theme(), -1) << "the theme is cleared and the panel leaves";
            // The boxes set off large first, medium and small 0.2 s apart, from 300 to the right.
            const float smallX = wardrobe().box(Friend::Bird).x();
            const float largeX = wardrobe().box(Friend::Bommi).x();
            // With 0.2 s between starts the small box leaves 0.4 s after the large one, so 0.3 s
            // falls where the large box is moving and the small one is not.
            run("wait 0.3");
            shot(std::string("dressup_posing_") + language + "_" + std::to_string(theme));
            EXPECT_LT(wardrobe().box(Friend::Bommi).x(), largeX) << "the large box moves first";
            EXPECT_FLOAT_EQ(wardrobe().box(Friend::Bird).x(), smallX) << "the small box waits its turn";
            ASSERT_TRUE(waitFor([] { return play().stage() == Stage::Packing && mainTouchable(); }, 4))
                << "the poses end and the outfits can be packed";
            // The comparison is exact: the box must have reached its target 300 to the left, and
            // being close while it still slides does not count.
            ASSERT_TRUE(waitFor([&] { return wardrobe().box(Friend::Bird).x() == smallX - 300; }, 1))
                << "the small box arrives 0.9 s after the last piece";
            shot(std::string("dressup_packing_") + language + "_" + std::to_string(theme));
            // Taken once into a variable, because a second call would no longer return these
            // lines. It also empties the record before the packing sounds.
            const auto lines = heard();
            EXPECT_TRUE(has(lines, "vo_ex3_box")) << "the boxes are asked for after the last friend";
            // Each outfit into the box of its owner's size.
            for (Friend who : {Friend::Bird, Friend::Mippo, Friend::Bommi}) {
                SCOPED_TRACE(static_cast<int>(who));
                ASSERT_TRUE(waitFor([] { return mainTouchable(); }, 3));
                // The drag starts on the friend and not on a panel piece: in this stage the
                // friend's outfit is what the finger carries.
                drag(wardrobe().friendNode(who), wardrobe().box(who));
                EXPECT_TRUE(inState(who, Wardrobe::kMannequin)) << "packed, the friend is a mannequin again";
                if (who == Friend::Bird) {
                    shot(std::string("dressup_packed_bird_") + language + "_" + std::to_string(theme));
                }
                // The record is emptied at each friend, so one packing sound cannot satisfy the
                // check for the next.
                EXPECT_TRUE(has(heard(), "sfx_ex5_packing"));
            }
            EXPECT_EQ(play().stage(), Stage::Packed);
            EXPECT_FALSE(current()->touchable()) << "nothing reacts for a second";
            // The limit of 1.5 s leaves half a second beyond the second in which nothing reacts.
            ASSERT_TRUE(waitFor([] { return play().stage() == Stage::Choosing && current()->touchable(); }, 1.5));
            EXPECT_FALSE(wardrobe().boxesShown());
            shot(std::string("dressup_") + language + "_" + std::to_string(theme));
            EXPECT_TRUE(poses[0]->loaded()) << "held until another costume is chosen";
            // The last theme, 4, has no hat after it. The others use a bare tap and not choose(),
            // so the release is checked at once and not after the slide.
            if (theme < 4) {
                tapNode(wardrobe().hatOf(theme + 1));  // the next round's choice, which taps it again
                EXPECT_FALSE(poses[0]->loaded()) << "the next hat lets these poses go";
            }
        }
        tapNode(*play().commonLayout().home());
        ASSERT_TRUE(waitFor([] { return menuButton() != nullptr && dynamic_cast<Activity*>(current()) == nullptr; }, 5))
            << "home leads back to the unit menu";
        // Language is given at program start, so the second one needs a new run, and the reset
        // lets it begin with no tutorial counted.
        stopProgram();
        units::shared::RunMemory::resetAll();
    }
}

}  // namespace

namespace {

// Lets the same hat go three ways, on the spot, on empty ground and on the wrong friend, and then
// makes right drops. The order matters, as each part starts with the hat back in the panel.
TEST_F(DressUpPlay, AWrongFriendBringsTheDuckAndTheWrongSoundWhileEmptyGroundOnlyGlidesBack)
{
    start();
    skipTutorial();
    choose(2);
    auto& hat = piece(Friend::Bommi, false);
    // Let go without moving: the piece is back at once.
    const auto [hx, hy] = centre(hat);
    run("down 1 " + std::to_string(hx) + " " + std::to_string(hy));
    EXPECT_EQ(hat.alpha(), 0) << "the piece in the panel hides while its copy is carried";
    run("up 1");
    run("wait 0.05");
    EXPECT_EQ(hat.alpha(), 1);
    EXPECT_TRUE(mainTouchable());
    heard();
    // On empty ground: a glide, no duck, no sound.
    stroke(hx, hy, 960, 560, 8, 0.03);
    EXPECT_FALSE(mainTouchable()) << "one piece flies at a time";
    EXPECT_FALSE(wardrobe().duck().visible());
    ASSERT_TRUE(waitFor([] { return mainTouchable(); }, 2));
    EXPECT_EQ(hat.alpha(), 1) << "back in the panel";
    // The wrong sound comes 0.6 s after a bad drop, so a full second of waiting makes its absence
    // mean something.
    run("wait 1");
    EXPECT_FALSE(has(heard(), "sfx_ex5_wrong"));
    // On the wrong friend: the duck for his whole animation, the wrong sound 0.6 s after the drop.
    drag(hat, wardrobe().friendNode(Friend::Mippo));
    const double drop = now();
    EXPECT_TRUE(wardrobe().duck().visible());
    EXPECT_TRUE(inState(Friend::Mippo, Wardrobe::kMannequin)) << "Mippo wears nothing of Bommi's";
    std::vector<double> times;
    // Each poll takes the sounds since the one before and their times, so when the wait ends,
    // times.back() belongs to the poll that brought the wrong sound.
    ASSERT_TRUE(waitFor([&] { return has(heard(&times), "sfx_ex5_wrong"); }, 2));
    EXPECT_NEAR(times.back() - drop, 0.6, 0.05);
    // The animation runs at 12 pictures a second, so 24 pictures would keep touch away for 2 s
    // after the drop.
    const double duck = wardrobe().duck().frameCount() / 12.0;
    ASSERT_TRUE(waitFor([] { return mainTouchable(); }, 3));
    EXPECT_NEAR(now() - drop, duck, 0.15) << "touch returns when the duck has gone";
    EXPECT_FALSE(wardrobe().duck().visible());
    // Right drops bring the theme's two sounds in turn; its count lasts the visit, theme or not.
    heard();
    dress(Friend::Bommi);
    EXPECT_TRUE(inState(Friend::Bommi, Wardrobe::kThemes[2].pose));
    auto sounds = heard();
    // rfind() with position 0 can match only at the start, which makes it a prefix test. Other
    // sounds fall out, and the comparison then checks this theme's two in their order.
    std::erase_if(sounds, [](const std::string& id) { return id.rfind("sfx_ex5_fire", 0) != 0; });
    EXPECT_EQ(sounds, (std::vector<std::string>{"sfx_ex5_fireright1", "sfx_ex5_fireright2"}));
    choose(0);
    choose(2);
    dress(Friend::Mippo);
    // Bommi's two pieces and Mippo's two make 4. The drop on the wrong friend and the one on empty
    // ground add nothing, and choosing theme 0 in between does not reset the count.
    EXPECT_EQ(play().rightDrops(2), 4) << "chosen again, the theme goes on counting";
}

TEST_F(DressUpPlay, AnOutfitDroppedOutsideItsBoxGlidesBackAndTheFriendIsDressedAgain)
{
    start();
    skipTutorial();
    choose(4);
    for (Friend who : {Friend::Bird, Friend::Mippo, Friend::Bommi}) {
        dress(who);
    }
    ASSERT_TRUE(waitFor([] { return play().stage() == Stage::Packing && mainTouchable(); }, 4));
    // Read from the table by number, because play().theme() is back to -1 once all three friends
    // are dressed.
    const auto full = Wardrobe::kThemes[4].full;
    // Bommi's outfit into the small box, then onto the floor: back on Bommi both times.
    for (const velbric::core::Node* where : {static_cast<velbric::core::Node*>(&wardrobe().box(Friend::Bird)),
                                             static_cast<velbric::core::Node*>(nullptr)}) {
        const auto [x, y] = centre(wardrobe().friendNode(Friend::Bommi));
        // A null pointer stands for the floor, here the fixed point (620, 740), which lets one
        // loop body serve both misses.
        const auto [tx, ty] = where != nullptr ? centre(*where) : std::pair{620.F, 740.F};
        stroke(x, y, tx, ty, 8, 0.03);
        EXPECT_FALSE(mainTouchable());
        ASSERT_TRUE(waitFor([] { return mainTouchable(); }, 2));
        EXPECT_TRUE(inState(Friend::Bommi, full));
    }
    // A friend still a mannequin cannot be packed; a theme chosen now undresses everybody.
    drag(wardrobe().friendNode(Friend::Mippo), wardrobe().box(Friend::Mippo));
    EXPECT_TRUE(inState(Friend::Mippo, Wardrobe::kMannequin));
    const auto [bx, by] = centre(wardrobe().friendNode(Friend::Mippo));
    stroke(bx, by, 520, 250, 8, 0.03);
    EXPECT_TRUE(inState(Friend::Mippo, Wardrobe::kMannequin)) << "a packed friend gives nothing more";
    // Only Mippo has been packed so far. Bird and Bommi still wear their outfits, so the loop
    // below shows that the new choice itself undresses them.
    choose(0);
    EXPECT_FALSE(wardrobe().boxesShown());
    for (Friend who : Wardrobe::kFriends) {
        EXPECT_TRUE(inState(who, Wardrobe::kMannequin));
    }
}

TEST_F(DressUpPlay, TheFirstTwoVisitsPlayTheTutorialAndTheIdlePromptFollowsTheStage)
{
    start();
    ASSERT_EQ(play().stage(), Stage::Tutorial);
    std::vector<double> times;
    ASSERT_TRUE(waitFor([] { return play().stage() == Stage::Choosing; }, 40)) << "the four lines play to the end";
    // Nothing took the sounds while the tutorial played, so this one call returns its four lines
    // together.
    auto lines = heard(&times);
    for (const char* line : {"vo_ex1_dressup1", "vo_ex1_dressup2", "vo_ex1_dressup3", "vo_ex1_dressup4"}) {
        EXPECT_TRUE(has(lines, line)) << line;
    }
    EXPECT_TRUE(mainTouchable());
    // Ten seconds without a touch ask for a costume; a finger held on a hat holds the prompt.
    EXPECT_NEAR(play().idleLeft(), Activity::kIdle, 0.2);
    run("wait 10.1");
    EXPECT_TRUE(has(heard(), "vo_ex3_tapcostume"));
    choose(1);
    // The same wait as before, but a theme is chosen now, so the prompt has to be the one about
    // dragging.
    run("wait 10.1");
    EXPECT_TRUE(has(heard(), "vo_ex3_dragcostume"));
    const auto [px, py] = centre(piece(Friend::Mippo, true));
    run("down 1 " + std::to_string(px) + " " + std::to_string(py));
    // Longer than the ten idle seconds, so the prompt would have come if the held finger did not
    // stop the clock.
    run("wait 12");
    EXPECT_FALSE(has(heard(), "vo_ex3_dragcostume")) << "a finger held down is no idleness";
    run("up 1");
    // Home from the panel; the second visit plays the tutorial again, skipped; the third does not.
    tapNode(*play().commonLayout().home());
    ASSERT_TRUE(waitFor([] { return dynamic_cast<Activity*>(current()) == nullptr && menuButton() != nullptr; }, 5));
    enter();
    skipTutorial();
    tapNode(*play().commonLayout().home());
    ASSERT_TRUE(waitFor([] { return dynamic_cast<Activity*>(current()) == nullptr && menuButton() != nullptr; }, 5));
    enter();
    EXPECT_EQ(play().stage(), Stage::Choosing) << "the third visit goes straight to the hats";
    // Counted over the whole run and not per visit: the first tutorial played out, the second was
    // skipped, and both count, while the third visit adds none.
    EXPECT_EQ(Activity::tutorialsStarted(), 2U);
}

}  // namespace

namespace {

// Compares resource figures taken in the menu after each visit. The baseline comes after a first
// complete visit, so whatever is loaded once and then kept does not pass for a leak.
TEST_F(DressUpPlay, BackFromEveryStageLeadsToTheMenuAndLeavesObjectsTexturesAndFilesLevel)
{
    start();
    skipTutorial();
    // Leaves by Back (which presses home) once the visit has reached `stage`.
    const auto leaveFrom = [&](Stage stage) {
        // Expects the visit to stand at Choosing. A chosen hat is enough for Dressing; Posing and
        // Packing also need all three friends dressed, after which the stages follow by
        // themselves.
        if (stage != Stage::Choosing) {
            choose(1);
        }
        if (stage == Stage::Posing || stage == Stage::Packing) {
            for (Friend who : Wardrobe::kFriends) {
                dress(who);
            }
            ASSERT_TRUE(waitFor([stage] { return play().stage() == stage; }, 3));
        }
        run("key back");
        ASSERT_TRUE(waitFor([] { return dynamic_cast<Activity*>(current()) == nullptr && menuButton() != nullptr; }, 5))
            << "Back leads home from stage " << static_cast<int>(stage);
        run("wait 2");
    };
    leaveFrom(Stage::Choosing);
    const auto first = units_testing::settledStats(*driver);
    for (Stage stage : {Stage::Dressing, Stage::Posing, Stage::Packing}) {
        enter();
        // Of the three visits in this loop only the first still opens with a tutorial, being the
        // second of the run.
        if (play().stage() == Stage::Tutorial) {
            skipTutorial();
        }
        leaveFrom(stage);
        const auto last = units_testing::settledStats(*driver);
        EXPECT_TRUE(units_testing::sameFigures(first, last)) << "after leaving from stage " << static_cast<int>(stage);
    }
}

}  // namespace
