/*
 * Exercises a group that plays several animators as one: its duration, the order of scripts, who
 * may join or leave, and scripts that change the group while it runs. The manager steps the group
 * and the group steps its members, so time moves only when a test calls frames() or
 * AnimatorManager::update(). Scripts note what ran in the fixture's calls list. A run that reaches
 * its end resets the group, which empties the members of their keys but keeps them in the group;
 * stopping early keeps the keys too.
 */
#include <gtest/gtest.h>

#include "Fixture.h"
#include "base/Error.h"
#include "velbric/animator/AnimatorGroup.h"
#include "velbric/animator/AnimatorManager.h"

namespace {

using animator_test::Box;
using animator_test::Recorder;
using velbric::animator::Animator;
using velbric::animator::AnimatorGroup;
using velbric::animator::AnimatorManager;
using velbric::animator::Keyframe;
using velbric::animator::Property;
using Strings = std::vector<std::string>;

class AnimatorGroupTest : public animator_test::AnimatorFixture {
protected:
    // The manager is shared by all tests, so it is stopped while the group still exists. The group
    // is then let go before the base fixture clears what its animators and scripts refer to.
    void TearDown() override
    {
        AnimatorManager::stop();
        group = nullptr;
        AnimatorFixture::TearDown();
    }
    // Gives an animator that moves x in a straight line from its present value to the given one,
    // with the given seconds as its duration.
    base::Ref<Animator> mover(const base::Ref<Box>& target, double x, double seconds)
    {
        auto a = base::make<Animator>(target);
        a->addProperty("x").addKeyframe(seconds, x, Keyframe::LINEAR);
        return a;
    }
    // The test framework builds a new fixture object for each test, so each starts with an empty
    // group.
    base::Ref<AnimatorGroup> group = base::make<AnimatorGroup>();
};

TEST_F(AnimatorGroupTest, MembersEndTogetherThenTheGroupsFinishScript)
{
    std::vector<base::Ref<Box>> boxes;
    for (int i = 0; i < 3; ++i) {
        boxes.push_back(base::make<Box>());
        group->add(mover(boxes.back(), 100 + i, 0.4));
    }
    auto tint = base::make<Animator>(box);
    tint->addProperty("color", Property::COLOR).addKeyframe(0.4, 0xFFFFFF);
    group->add(tint);
    // The end values are already written when a finish script runs, which is why the script itself
    // can check them.
    group->addFinishScript(owner.get(), [&] {
        calls.push_back("done");
        EXPECT_EQ(boxes[2]->x(), 102);
        EXPECT_EQ(box->color(), 0xFFFFFFU);
    });
    EXPECT_EQ(group->duration(), 0.4);
    group->play();
    EXPECT_EQ(AnimatorManager::count(), 1U);  // The group, not its members.
    // Three steps reach 0.375, just short of 0.4; the fourth passes the end.
    frames(3, 0.125);
    EXPECT_TRUE(calls.empty());
    frames(1, 0.125);
    EXPECT_EQ(calls, Strings{"done"});
    // Reset at the end: members stay, empty; new keys raise the group's duration again.
    EXPECT_EQ(group->animators().size(), 4U);
    EXPECT_EQ(group->duration(), 0);
    tint->addProperty("alpha").addKeyframe(0, 1).addKeyframe(2, 0);
    EXPECT_EQ(group->duration(), 2);
}

TEST_F(AnimatorGroupTest, ScriptsFireInTimeOrderAcrossMembers)
{
    auto a = base::make<Animator>();
    auto b = base::make<Animator>();
    // Cuts the six decimals of to_string() down to one: "1.200000" becomes "1.2".
    a->addScript(1.0, owner.get(), [&] { calls.push_back("A at " + std::to_string(group->time()).substr(0, 3)); });
    b->addScript(1.2, owner.get(), [&] { calls.push_back("B at " + std::to_string(group->time()).substr(0, 3)); });
    b->addScript(2.0, owner.get(), [&] { calls.push_back("B2"); });
    a->addScript(2.0, owner.get(), [&] { calls.push_back("A2"); });
    group->add(a);
    group->add(b);
    group->play();
    std::vector<double> clock;
    for (int i = 0; i < 3; ++i) {
        // Stepped one update at a time to read the clock after each. The third step would reach
        // 1.5 but halts at 1.2, so that B's script sees its own time; the missing 0.3 is added to
        // the fourth step: 1.2 + 0.5 + 0.3 = 2.0.
        AnimatorManager::update(0.5);
        clock.push_back(group->time());
    }
    EXPECT_EQ(clock, (std::vector<double>{0.5, 1.0, 1.2}));
    // The step after the snap to B's 1.2 makes it up: the scripts at 2 come on time, in the fourth.
    frames(1, 0.5);
    EXPECT_FALSE(group->playing());
    // Same time: the member added later runs first.
    EXPECT_EQ(calls, (Strings{"A at 1.0", "B at 1.2", "B2", "A2"}));
}

TEST_F(AnimatorGroupTest, ScriptsOnlyGroupAndSpeed)
{
    // Added out of order on purpose: scripts run by time. At speed 2, three steps of 0.5 cover the
    // three seconds.
    group->addScript(3, owner.get(), [&] { calls.push_back("3"); });
    group->addScript(1, owner.get(), [&] { calls.push_back("1"); });
    group->setSpeed(2);
    group->play();
    frames(3, 0.5);
    EXPECT_EQ(calls, (Strings{"1", "3"}));
    EXPECT_FALSE(group->playing());
    group->syncAt(5);  // Only the script animator, which has no properties: no change.
    EXPECT_EQ(group->duration(), 0);
}

TEST_F(AnimatorGroupTest, MembershipRules)
{
    auto two = mover(box, 1, 2);
    auto three = mover(base::make<Box>(), 1, 3);
    group->add(two);
    group->add(three);
    // The group lasts as long as its longest member, and shortens when that one is removed.
    EXPECT_EQ(group->duration(), 3);
    auto other = base::make<AnimatorGroup>();
    try {
        other->add(two);
        FAIL();
    } catch (const base::Error& e) {
        EXPECT_STREQ(e.what(), "AnimatorGroup.add(): animator has group");
    }
    // A member cannot be controlled on its own, as it would drift from the group's clock.
    // restart() is refused under the name of stop(), the call it makes first.
    const std::pair<const char*, std::function<void()>> refused[] = {
        {"Animator.play(): Animator is controlled by a group", [&] { two->play(); }},
        {"Animator.stop(): Animator is controlled by a group", [&] { two->restart(); }},
        {"Animator.pause(): Animator is controlled by a group", [&] { two->pause(true); }},
        {"Animator.reset(): Animator is controlled by a group", [&] { two->reset(); }},
        {"Animator.setSpeed(): Animator is controlled by a group", [&] { two->setSpeed(3); }},
        {"AnimatorGroup.remove(): animator not in group", [&] { other->remove(two); }},
    };
    for (const auto& [message, call] : refused) {
        try {
            call();
            // Notes the failure and goes on, so the remaining cases are still tried.
            ADD_FAILURE() << message;
        } catch (const base::Error& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
    group->remove(three);
    EXPECT_EQ(group->duration(), 2);
    group->play();
    // Members and scripts are fixed while the group plays; after stop() they can be changed again.
    EXPECT_THROW(group->remove(two), base::Error);
    EXPECT_THROW(group->addScript(1, owner.get(), [] {}), base::Error);
    group->stop();
    group->removeAll();
    EXPECT_EQ(group->duration(), 0);
    // Leaving clears the member's link to its group, so it could join another.
    EXPECT_EQ(two->group(), nullptr);
}

TEST_F(AnimatorGroupTest, ManagerPauseAndStopReachTheMembers)
{
    auto recorder = base::make<Recorder>();
    group->setListener(recorder);
    group->add(mover(box, 100, 1));
    group->play();
    AnimatorManager::pause(true);
    // Time that passes during the pause is not made up later: the two steps after it bring x to
    // 50, half of the one second move.
    frames(2, 0.25);
    EXPECT_EQ(box->x(), 0);
    AnimatorManager::pause(false);
    frames(2, 0.25);
    EXPECT_DOUBLE_EQ(box->x(), 50);
    AnimatorManager::stop();
    // The manager's pause sends no event to the listener, but its stop does.
    EXPECT_EQ(recorder->events, (Strings{"PLAY", "STOP"}));
    // Stopped at half way, the group was not reset, so its keys are still there.
    EXPECT_EQ(group->duration(), 1);
}

TEST_F(AnimatorGroupTest, FinishScriptMayEmptyTheGroup)
{
    group->add(mover(box, 10, 0.5));
    // The script does the reset and empties the group itself, so the group's own work after the
    // script must cope with having no members left.
    group->addFinishScript(owner.get(), [&] {
        group->reset();
        group->removeAll();
        calls.push_back("emptied");
    });
    group->play();
    frames(2, 0.25);
    EXPECT_EQ(calls, Strings{"emptied"});
    EXPECT_TRUE(group->animators().empty());
    // A reset drops keys but leaves the target at its last value.
    EXPECT_DOUBLE_EQ(box->x(), 10);
}

TEST_F(AnimatorGroupTest, MemberScriptMayStopAndEmptyTheGroupMidStep)
{
    auto a = mover(box, 10, 1);
    auto b = base::make<Animator>();
    // Runs while the group is in the middle of stepping its members, with a still to come; the
    // step has to cope with the list being emptied under it.
    b->addScript(0.5, owner.get(), [&] {
        group->stop();
        group->removeAll();
    });
    group->add(a);
    group->add(b);  // Stepped first.
    group->play();
    // The second step finds nothing left to play.
    frames(2, 0.5);
    EXPECT_FALSE(group->playing());
    EXPECT_TRUE(group->animators().empty());
    EXPECT_EQ(AnimatorManager::count(), 0U);
}

TEST_F(AnimatorGroupTest, FinishScriptThatPlaysAgainKeepsTheKeys)
{
    int runs = 0;
    group->add(mover(box, 10, 0.5));
    group->addFinishScript(owner.get(), [&] {
        // Each run takes two steps of 0.25, so six steps make three runs. The first two play again
        // from inside the script, which keeps both the keys and the script for the next run.
        if (++runs < 3) {
            group->play();  // The reset of the ended run is skipped.
        }
    });
    group->play();
    frames(6, 0.25);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(group->duration(), 0);  // Reset after the last run.
}

}  // namespace
