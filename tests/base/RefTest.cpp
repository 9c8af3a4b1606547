/*
 * Pins down how long an object lives under Ref, Weak, the release pool and bound callbacks.
 * Dropping the last Ref does not free the object: it stays usable until ReleasePool::drain(), and
 * only then does a Weak to it go dead. The tests therefore drop a reference, look, drain and look
 * again.
 */
#include <gtest/gtest.h>

#include <functional>

#include "base/Bound.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "support/Testing.h"

namespace {

using base::Ref;
using base::Weak;

class Probe : public base::Object {
public:
    explicit Probe(int* disposals = nullptr) : _disposals(disposals) {}
    std::function<void()> onClick;
    Ref<Probe> child;

protected:
    void onDispose() override
    {
        if (_disposals != nullptr) {
            ++*_disposals;
        }
        // Letting the child go here, while the parent is being freed, is what lets one drain free
        // both.
        child = nullptr;
    }

private:
    int* _disposals;
};

class RefTest : public testing_support::EngineTest {};

TEST_F(RefTest, LastReferenceFreesOnlyWhenThePoolDrains)
{
    // Counted from a start value, since other objects may be alive already.
    const auto before = base::Object::liveCount();
    Weak<Probe> weak;
    {
        auto probe = base::make<Probe>();
        probe->child = base::make<Probe>();
        weak = probe;
        EXPECT_EQ(base::Object::liveCount(), before + 2);
    }
    EXPECT_TRUE(weak.alive()) << "freed before the frame ended";
    EXPECT_EQ(base::ReleasePool::drain(), 2U) << "freeing the parent must free its child in the same drain";
    EXPECT_FALSE(weak.alive());
    EXPECT_EQ(base::Object::liveCount(), before);
}

TEST_F(RefTest, AnObjectMayDropItsLastReferenceInsideItsOwnCallback)
{
    auto holder = base::make<Probe>();
    holder->child = base::make<Probe>();
    // A raw pointer adds no reference, so the Ref in `holder` is the last one when the callback
    // clears it.
    Probe* button = holder->child.get();
    int ran = 0;
    button->onClick = [&] {
        holder->child = nullptr;  // The button removes itself...
        ++ran;                    // ...and its callback goes on safely.
        EXPECT_FALSE(button->disposed());
    };
    button->onClick();
    EXPECT_EQ(ran, 1);
    base::ReleasePool::drain();
}

TEST_F(RefTest, ReRetainedBeforeTheDrainSurvives)
{
    Ref<Probe> kept;
    {
        auto probe = base::make<Probe>();
        Probe* raw = probe.get();
        probe = nullptr;
        // The last Ref went one line above, but nothing has drained since, so the raw pointer
        // still leads to a live object and a new Ref can take it back.
        kept = base::ref(raw);
    }
    base::ReleasePool::drain();
    EXPECT_FALSE(kept->disposed());
}

TEST_F(RefTest, DisposeRunsOnce)
{
    int disposals = 0;
    auto probe = base::make<Probe>(&disposals);
    probe->dispose();
    probe->dispose();
    EXPECT_EQ(disposals, 1);
    EXPECT_TRUE(probe->disposed());
}

TEST_F(RefTest, FollowingEmptyPointersThrows)
{
    Ref<Probe> empty;
    EXPECT_THROW((void)empty->child, base::NullReference);
    Weak<Probe> weak;
    {
        // The temporary is the only Ref and ends with this statement; the object itself goes at
        // the drain.
        weak = base::make<Probe>();
    }
    base::ReleasePool::drain();
    EXPECT_THROW((void)weak->child, base::NullReference);
    EXPECT_EQ(weak.lock(), nullptr);
}

TEST_F(RefTest, BoundCallbacksDieWithTheirOwner)
{
    int runs = 0;
    auto owner = base::make<Probe>();
    base::Task task(owner.get(), [&] { ++runs; });
    EXPECT_TRUE(task());
    owner->dispose();
    EXPECT_FALSE(task()) << "a disposed owner's callback must not run";

    base::Task orphan;
    {
        auto gone = base::make<Probe>();
        // Here the owner is freed by the drain, not disposed by hand. `runs` must stay at the 1
        // that the first task left.
        orphan = base::Task(gone.get(), [&] { ++runs; });
    }
    base::ReleasePool::drain();
    EXPECT_FALSE(orphan());
    EXPECT_EQ(runs, 1);
}

TEST_F(RefTest, CheckedIndexNamesTheTable)
{
    std::vector<int> table{1, 2, 3};
    EXPECT_EQ(base::at(table, 2), 3);
    try {
        (void)base::at(table, 3, "MenuData.animations()");
        FAIL();
    } catch (const base::RangeError& e) {
        // Index 3 is the first one past the end of a table of 3.
        EXPECT_STREQ(e.what(), "MenuData.animations(): Index out of range - 3 of 3");
    }
}

TEST_F(RefTest, GuardedCountsCaughtErrors)
{
    base::log::setErrorHook(nullptr);
    const auto before = base::log::errorCount();
    EXPECT_FALSE(base::log::guarded("Game.update()", [] { throw base::Error("Node.addChild()", "Bad child"); }));
    EXPECT_TRUE(base::log::guarded("Game.update()", [] {}));
    EXPECT_EQ(base::log::errorCount(), before + 1);
}

}  // namespace
