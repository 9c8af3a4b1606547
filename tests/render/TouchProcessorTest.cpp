/*
 * Queues touches on a small stage and checks which objects hear them, in what order and with what
 * phase, position, target and tap count. Enqueuing only stores a touch; the handlers run inside
 * advance, which also moves the time on. A test therefore enqueues, advances and then reads the
 * log that the fixture's handlers on stage, group and button have filled. The log grows until it
 * is cleared, so a test that goes through several steps clears it between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "render/Container.h"
#include "render/Mesh.h"
#include "render/Stage.h"
#include "render/TouchProcessor.h"
#include "support/Testing.h"

namespace {

using base::make;
using base::Ref;
using render::Container;
using render::DisplayObject;
using render::Quad;
using render::Touch;
using render::TouchEvent;
using render::TouchPhase;

// One touch as one handler heard it, copied out so that it can be checked after the event is over.
// The target is a plain pointer that keeps nothing alive, and the tests only compare it.
struct Seen {
    std::string who;
    TouchPhase phase;
    float x, y, previousX, previousY;
    int tapCount;
    DisplayObject* target;
};

class TouchProcessorTest : public testing_support::EngineTest {
protected:
    // The processor is built from the stage, so `stage` must stay declared before `touches`. With
    // the group at x 100, the button covers x 100 to 150 and y 0 to 50 of the stage: a touch at
    // (110, 10) hits it, one at (10, 10) finds empty stage.
    TouchProcessorTest()
        : stage(make<render::Stage>(200, 100)), group(make<Container>()), button(make<Quad>(50, 50)), touches(*stage)
    {
        stage->addChild(group);
        group->addChild(button);
        group->setPosition(100, 0);
        listen(*stage, "stage");
        listen(*group, "group");
        listen(*button, "button");
    }

    void TearDown() override
    {
        // Let go of the tree before the pool's last drain.
        touches.cancelTouches();
        // The references are dropped by hand because member destructors run only after TearDown,
        // too late for the drain in the base class.
        button = nullptr;
        group = nullptr;
        stage = nullptr;
        owner = nullptr;
        EngineTest::TearDown();
    }

    void listen(DisplayObject& object, std::string name)
    {
        object.addTouchHandler(owner.get(), [this, name = std::move(name)](TouchEvent& e) {
            for (const Touch* t : e.touches()) {
                // A finger that rests while another moves is left out, so the log holds only what
                // changed. An event with two changed touches adds two entries from a single call.
                if (t->phase() != TouchPhase::Stationary) {
                    seen.push_back({name, t->phase(), t->globalX(), t->globalY(), t->previousGlobalX(),
                                    t->previousGlobalY(), t->tapCount(), t->target()});
                }
            }
        });
    }

    std::vector<std::string> who() const
    {
        std::vector<std::string> names;
        for (const Seen& s : seen) {
            names.push_back(s.who);
        }
        return names;
    }

    // The handlers are registered under this object, and they end when it is disposed.
    Ref<base::Object> owner = make<base::Object>();
    Ref<render::Stage> stage;
    Ref<Container> group;
    Ref<Quad> button;
    render::TouchProcessor touches;
    std::vector<Seen> seen;
};

TEST_F(TouchProcessorTest, DeliversFromTheTargetUpInTheFrameStepOnly)
{
    touches.enqueue(0, TouchPhase::Began, 110, 10);
    EXPECT_TRUE(seen.empty());  // Nothing before the frame loop advances the processor.
    touches.advance(0);
    EXPECT_EQ(who(), (std::vector<std::string>{"button", "group", "stage"}));
    EXPECT_EQ(seen[0].target, button.get());
    EXPECT_EQ(seen[0].tapCount, 1);

    // The target stays for all later phases, wherever the finger goes.
    seen.clear();
    touches.enqueue(0, TouchPhase::Moved, 20, 90);
    touches.enqueue(0, TouchPhase::Moved, 30, 80);
    touches.enqueue(0, TouchPhase::Moved, 40, 70);
    touches.advance(1.0 / 60);
    ASSERT_EQ(seen.size(), 3u);  // Three moves in one frame are one.
    EXPECT_EQ(seen[0].phase, TouchPhase::Moved);
    EXPECT_EQ(seen[0].target, button.get());
    EXPECT_EQ(seen[0].x, 40);
    // The previous position is the one last delivered, 110 from the touch down, and not 30 from
    // the queued move that was merged away.
    EXPECT_EQ(seen[0].previousX, 110);

    seen.clear();
    touches.enqueue(0, TouchPhase::Ended, 40, 70);
    touches.advance(1.0 / 60);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].phase, TouchPhase::Ended);
    EXPECT_EQ(touches.numCurrentTouches(), 0);

    // On empty space the stage is the target.
    seen.clear();
    touches.enqueue(1, TouchPhase::Began, 10, 10);
    touches.advance(0);
    EXPECT_EQ(who(), (std::vector<std::string>{"stage"}));
    EXPECT_EQ(seen[0].target, stage.get());
}

TEST_F(TouchProcessorTest, HitTestSkipsHiddenAndUntouchableButNotTransparent)
{
    const struct {
        const char* what;
        void (*change)(Quad&, Container&);
        bool hitsButton;
    } cases[] = {
        {"alpha 0", [](Quad& q, Container&) { q.setAlpha(0); }, true},
        {"invisible", [](Quad& q, Container&) { q.setVisible(false); }, false},
        {"untouchable", [](Quad& q, Container&) { q.setTouchable(false); }, false},
        {"untouchable group", [](Quad&, Container& g) { g.setTouchable(false); }, false},
    };
    int id = 0;
    for (const auto& c : cases) {
        // Everything is reset first, so that each case differs from a plain tree by its own change
        // only.
        button->setAlpha(1);
        button->setVisible(true);
        button->setTouchable(true);
        group->setTouchable(true);
        c.change(*button, *group);
        seen.clear();
        touches.enqueue(id, TouchPhase::Began, 120, 20);
        touches.enqueue(id, TouchPhase::Ended, 120, 20);
        touches.advance(0);
        ++id;
        ASSERT_FALSE(seen.empty()) << c.what;
        EXPECT_EQ(seen[0].target == button.get(), c.hitsButton) << c.what;
    }
}

TEST_F(TouchProcessorTest, CountsQuickTapsNearby)
{
    auto tap = [&](float x, double wait) {
        seen.clear();
        touches.enqueue(0, TouchPhase::Began, x, 10);
        touches.enqueue(0, TouchPhase::Ended, x, 10);  // Down and up within one frame: two deliveries.
        // The wait passes in the same frame that delivers the tap, so it is the gap since the tap
        // before.
        touches.advance(wait);
        EXPECT_EQ(seen.front().phase, TouchPhase::Began);
        EXPECT_EQ(seen.back().phase, TouchPhase::Ended);
        return seen.empty() ? 0 : seen.back().tapCount;
    };
    EXPECT_EQ(tap(110, 0), 1);
    EXPECT_EQ(tap(112, 0.1), 2);
    EXPECT_EQ(tap(114, 0.1), 3);
    EXPECT_EQ(tap(180, 0.1), 1);  // Too far.
    // Same place as the last tap, so only the 0.5 seconds can have started the count again.
    EXPECT_EQ(tap(180, 0.5), 1);  // Too late.
}

TEST_F(TouchProcessorTest, HoverAndMultitouch)
{
    touches.enqueue(0, TouchPhase::Moved, 120, 20);  // The mouse, no button down.
    touches.advance(0);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].phase, TouchPhase::Hover);
    EXPECT_EQ(seen[0].target, button.get());

    seen.clear();
    // Same id as the hover, which becomes this touch; with finger 2 that makes two current
    // touches, not three.
    touches.enqueue(0, TouchPhase::Began, 120, 20);  // The button goes down where the mouse hovered.
    touches.enqueue(2, TouchPhase::Began, 10, 10);
    touches.advance(0);
    // Both fingers in one delivery; each object hears it once.
    EXPECT_EQ(touches.numCurrentTouches(), 2);
    EXPECT_EQ(who(), (std::vector<std::string>{"button", "button", "group", "group", "stage", "stage"}));
    seen.clear();
    touches.enqueue(2, TouchPhase::Moved, 15, 10);
    touches.advance(0);
    // A called handler would have logged the move, so the missing names show that button and group
    // were not called.
    EXPECT_EQ(who(), (std::vector<std::string>{"stage"}));  // Only the moved finger's chain.
}

TEST_F(TouchProcessorTest, HandlersMayRemoveTheTreeAndOwnersEndThem)
{
    auto other = make<base::Object>();
    int calls = 0;
    button->addTouchHandler(other.get(), [&](TouchEvent&) {
        ++calls;
        group->removeFromParent(true);  // The button's own group goes, mid-delivery.
    });
    touches.enqueue(0, TouchPhase::Began, 110, 10);
    touches.advance(0);
    EXPECT_EQ(calls, 1);
    // Disposing the group reached its child too. The fixture's own reference keeps the button's
    // memory valid for this question.
    EXPECT_TRUE(button->disposed());
    touches.enqueue(0, TouchPhase::Ended, 110, 10);
    touches.advance(0);  // The target is gone; nothing breaks.

    auto target = make<Quad>(50, 50);
    stage->addChild(target);
    target->addTouchHandler(other.get(), [&](TouchEvent&) { ++calls; });
    EXPECT_TRUE(target->hasTouchHandler(other.get()));
    other->dispose();  // A disposed owner's handler no longer runs.
    EXPECT_FALSE(target->hasTouchHandler(other.get()));
    touches.enqueue(3, TouchPhase::Began, 10, 10);
    touches.advance(0);
    // Still 1 from the first touch: neither the Ended after the removal nor the touch after the
    // owner's disposal ran a handler that counts.
    EXPECT_EQ(calls, 1);
}

}  // namespace
