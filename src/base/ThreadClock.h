#pragma once

namespace base {

/// The CPU time the calling thread has used so far, in milliseconds: what the frame figures
/// count as a frame's own work, apart from the time it waited.
[[nodiscard]] double threadCpuMs() noexcept;

}  // namespace base
