#include <gtest/gtest.h>

#include "Fixtures.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"

namespace {

using namespace fixtures;
using velbric::core::Touch;
using velbric::core::TouchEvent;
using velbric::core::TouchListener;
using Phase = render::TouchPhase;

/// Writes "<who> <id> <phase>" for every accepted touch it hears.
class Recorder : public base::Object, public TouchListener {
public:
    explicit Recorder(std::string name, std::vector<std::string>* journal) : _name(std::move(name)), _journal(journal)
    {
    }
    void onTouchEvent(TouchEvent& event) override
    {
        lastEvent = &event;
        for (int i = 0; i < event.touchCount(); ++i) {
            const Touch& t = event.touchAt(i);
            _journal->push_back(_name + " " + std::to_string(t.id()) + " " + std::string(t.phase()));
        }
    }
    TouchEvent* lastEvent = nullptr;

private:
    std::string _name;
    std::vector<std::string>* _journal;
};

class TouchDispatchTest : public StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        velbric::core::Touch::setDesignMapping(0, 0, 1);
        a = tagged("a", 100.0f, 100.0f);
        b = tagged("b", 100.0f, 100.0f);
        b->setX(200);
        scene->addNode(a);
        scene->addNode(b);
        ra = make<Recorder>("a", &journal);
        rb = make<Recorder>("b", &journal);
        a->setTouchListener(ra.get());
        b->setTouchListener(rb.get());
    }
    void TearDown() override
    {
        a = b = nullptr;
        ra = rb = nullptr;
        StageTest::TearDown();
    }
    std::vector<std::string> take() { return std::exchange(journal, {}); }

    Ref<Box> a;
    Ref<Box> b;
    Ref<Recorder> ra;
    Ref<Recorder> rb;
};

TEST_F(TouchDispatchTest, OneTouchOwnsInputUntilItLifts)
{
    touch(1, Phase::Began, 50, 50);
    touch(2, Phase::Began, 250, 50);  // A second finger on another button is ignored...
    deliver();
    EXPECT_EQ(take(), (std::vector<std::string>{"a 1 began"}));

    touch(1, Phase::Ended, 50, 50);
    touch(2, Phase::Moved, 260, 50);  // ...even after the first lifts.
    deliver();
    touch(2, Phase::Ended, 260, 50);
    deliver();
    EXPECT_EQ(take(), (std::vector<std::string>{"a 1 ended"}));

    touch(3, Phase::Began, 250, 50);  // A new finger after the release takes over.
    deliver();
    EXPECT_EQ(take(), (std::vector<std::string>{"b 3 began"}));
    EXPECT_EQ(TouchEvent::lastNode.peek(), b.get());
}

TEST_F(TouchDispatchTest, ATouchBeganInTheReleasingDeliveryIsRefused)
{
    touch(1, Phase::Began, 50, 50);
    deliver();
    touch(1, Phase::Ended, 50, 50);
    touch(2, Phase::Began, 250, 50);  // The owner is still touchable in this delivery.
    deliver();
    touch(2, Phase::Ended, 250, 50);
    deliver();
    EXPECT_EQ(take(), (std::vector<std::string>{"a 1 began", "a 1 ended"}));
}

TEST_F(TouchDispatchTest, TheSceneHearsEveryTouchAndCanOwnInput)
{
    auto rs = make<Recorder>("scene", &journal);
    scene->setTouchListener(rs.get());
    touch(1, Phase::Began, 500, 500);  // Empty space: the scene owns input.
    deliver();
    touch(2, Phase::Began, 50, 50);  // Refused; the owner's finger comes along as stationary.
    deliver();
    EXPECT_EQ(take(), (std::vector<std::string>{"scene 1 began", "scene 1 stationary"}));
    touch(2, Phase::Ended, 50, 50);
    touch(1, Phase::Ended, 500, 500);
    deliver();
    EXPECT_EQ(take(), (std::vector<std::string>{"scene 1 ended"}));  // Both changes arrive in one delivery.

    // The deepest node takes the touch first, the scene hears it after.
    touch(3, Phase::Began, 50, 50);
    deliver();
    EXPECT_EQ(take(), (std::vector<std::string>{"a 3 began", "scene 3 began"}));
    ASSERT_NE(rs->lastEvent, nullptr);
    EXPECT_EQ(rs->lastEvent->touchCount(), 0);  // Emptied after the call.
}

TEST_F(TouchDispatchTest, HidingTheOwnerReleasesItAtOnce)
{
    touch(1, Phase::Began, 50, 50);
    deliver();
    a->setVisible(false);
    EXPECT_EQ(TouchEvent::lastId, -1);
    touch(1, Phase::Moved, 60, 50);
    touch(2, Phase::Began, 250, 50);
    deliver();
    touch(1, Phase::Ended, 60, 50);
    deliver();
    EXPECT_EQ(take(), (std::vector<std::string>{"a 1 began", "b 2 began"}));
}

TEST_F(TouchDispatchTest, AnUntouchableGroupAboveTheOwnerLetsOthersTakeOver)
{
    auto group = make<NodeGroup>();
    scene->addNode(group);
    a->moveToGroup(*group);
    touch(1, Phase::Began, 50, 50);
    deliver();
    group->setTouchable(false);  // Not the owner itself: the state stays, but it no longer counts.
    EXPECT_EQ(TouchEvent::lastId, 1);
    touch(2, Phase::Began, 250, 50);
    deliver();
    EXPECT_EQ(take(), (std::vector<std::string>{"a 1 began", "b 2 began"}));
}

TEST_F(TouchDispatchTest, OwnHandlingComesBeforeTheListenerWithTheSameEvent)
{
    std::vector<TouchEvent*> seen;
    a->handleOwnTouches();
    a->onTouch = [&](TouchEvent& e) {
        seen.push_back(&e);
        journal.push_back("own");
    };
    touch(1, Phase::Began, 50, 50);
    deliver();
    EXPECT_EQ(take(), (std::vector<std::string>{"own", "a 1 began"}));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], ra->lastEvent);

    // A node that is its own listener is called once.
    b->handleOwnTouches();
    b->listen();
    b->onTouch = [&](TouchEvent&) { journal.push_back("b once"); };
    touch(1, Phase::Ended, 50, 50);
    deliver();
    touch(2, Phase::Began, 250, 50);
    deliver();
    EXPECT_EQ(take(), (std::vector<std::string>{"own", "a 1 ended", "b once"}));
}

TEST_F(TouchDispatchTest, AButtonThatDisposesItselfInItsHandler)
{
    auto rs = make<Recorder>("scene", &journal);
    scene->setTouchListener(rs.get());
    const auto live = base::Object::liveCount();
    a->handleOwnTouches();
    a->onTouch = [&](TouchEvent& e) {
        EXPECT_EQ(e.touch().node(), a.get());
        a->removeFromParent(true);
        a->dispose();                          // Again, from inside its own callback.
        EXPECT_EQ(e.touch().node(), a.get());  // The event stays valid for the rest of the call.
    };
    a->setTouchListener({});
    touch(1, Phase::Began, 50, 50);
    deliver();
    EXPECT_EQ(take(), (std::vector<std::string>{"scene 1 began"}));
    EXPECT_TRUE(a->disposed());
    EXPECT_EQ(a->getGpu(), nullptr);
    EXPECT_EQ(scene->nodeCount(), 1);
    a = nullptr;
    base::ReleasePool::drain();
    EXPECT_LT(base::Object::liveCount(), live);

    touch(1, Phase::Ended, 50, 50);  // The finger lifts after its target has gone.
    deliver();
    EXPECT_EQ(take(), (std::vector<std::string>{"scene 1 ended"}));
}

TEST_F(TouchDispatchTest, ListenersAreWeakAndSubscribeOnlyOnStage)
{
    auto c = make<Box>(100.0f, 100.0f);
    c->setY(200);
    auto rc = make<Recorder>("c", &journal);
    c->setTouchListener(rc.get());
    EXPECT_EQ(c->_touchEventObject(), nullptr);  // Off stage: no subscription yet.
    scene->addNode(c);
    EXPECT_NE(c->_touchEventObject(), nullptr);

    rc = nullptr;  // The listener goes; the node no longer has one and is not called.
    base::ReleasePool::drain();
    EXPECT_EQ(c->touchListener(), nullptr);
    touch(1, Phase::Began, 50, 250);
    deliver();
    touch(1, Phase::Ended, 50, 250);
    deliver();
    EXPECT_TRUE(take().empty());
}

}  // namespace
