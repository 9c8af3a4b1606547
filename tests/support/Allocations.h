#pragma once

namespace testing_support {

/// Heap allocations through `operator new` since the program started. Programs that link the
/// `kidora_allocations` library count them, so that a test or a benchmark can show that a steady
/// frame allocates nothing.
[[nodiscard]] long allocations() noexcept;

}  // namespace testing_support
