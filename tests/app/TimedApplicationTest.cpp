#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/TimedApplication.h"
#include "support/Allocations.h"

namespace {

// An application whose frame does nothing, or allocates once.
class Idle final : public platform::Application {
public:
    explicit Idle(bool allocates) : _allocates(allocates) {}
    void onEvent(const platform::Event&) override {}
    bool onFrame() override
    {
        if (_allocates) {
            _kept.push_back(std::make_unique<int>(1));
        }
        return true;
    }

private:
    bool _allocates;
    std::vector<std::unique_ptr<int>> _kept;
};

}  // namespace

// A frame's figures are the application's work: keeping them, which grows the vectors of samples
// now and then, is not. The frame's own allocations are.
TEST(TimedApplicationTest, AFramesFiguresCountItsWorkAndNotTheirKeeping)
{
    constexpr double kSlowMs = 50;
    for (const bool allocates : {false, true}) {
        SCOPED_TRACE(allocates ? "a frame that allocates" : "an idle frame");
        Idle idle(allocates);
        app::TimedApplication timed(idle);
        {
            const testing_support::SlowAllocations slow(kSlowMs);
            for (int i = 0; i < 3; ++i) {
                (void)timed.onFrame();  // Each grows the vectors.
            }
        }
        const std::vector<double> wall = timed.take();
        const std::vector<double> cpu = timed.takeCpu();
        ASSERT_EQ(wall.size(), 3U);
        ASSERT_EQ(cpu.size(), 3U);
        for (std::size_t i = 0; i < wall.size(); ++i) {
            if (allocates) {
                EXPECT_GE(wall[i], kSlowMs) << "frame " << i;
                EXPECT_GE(cpu[i], kSlowMs) << "frame " << i;
            } else {
                EXPECT_LT(wall[i], kSlowMs) << "frame " << i;
                EXPECT_LT(cpu[i], kSlowMs) << "frame " << i;
            }
        }
    }
}
