#pragma once

namespace testing_support {

/// Heap allocations through `operator new` since the program started. Programs that link the
/// `kidora_allocations` library count them, so that a test or a benchmark can show that a steady
/// frame allocates nothing.
[[nodiscard]] long allocations() noexcept;

/// While one stands, every `operator new` of the calling thread first works `ms` milliseconds of
/// its CPU time: a heap slow to find a block, for a test of what a figure counts.
class SlowAllocations {
public:
    explicit SlowAllocations(double ms) noexcept;
    ~SlowAllocations();
    SlowAllocations(const SlowAllocations&) = delete;
    SlowAllocations& operator=(const SlowAllocations&) = delete;

private:
    double _before;
};

}  // namespace testing_support
