#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "base/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// The allocator's heaps as it reports them.
int heapCount()
{
    char* text = nullptr;
    std::size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    malloc_info(0, out);
    std::fclose(out);
    const std::string report(text, size);
    std::free(text);
    int heaps = 0;
    for (std::size_t at = report.find("<heap nr="); at != std::string::npos; at = report.find("<heap nr=", at + 1)) {
        ++heaps;
    }
    return heaps;
}

// Threads that allocate at once, each of which would otherwise have a heap of its own made (or
// take one left by a thread that has ended).
TEST(MemoryTest, ThreadsAllocateFromTheHeapsThereAre)
{
    base::tuneAllocator();
    const int before = heapCount();
    ASSERT_GT(before, 0);
    constexpr int kThreads = 8;
    std::latch allocated(kThreads);
    std::latch counted(1);
    std::vector<void*> blocks(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            blocks[i] = std::malloc(64);
            allocated.count_down();
            counted.wait();
            std::free(blocks[i]);
        });
    }
    allocated.wait();
    const int during = heapCount();
    counted.count_down();
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(during, before);
}
#endif

}  // namespace
