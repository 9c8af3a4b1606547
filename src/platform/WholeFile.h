#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

/// Writes `bytes` so that `path` holds the old file or the whole new one at every moment: into a
/// temporary file of the same folder whose name begins with a dot (`temporaryOf`), synced, then
/// renamed over `path`, and the folder synced. Creates the folder when it is missing. Throws
/// `base::Error` named after `who` when any step fails; the old file stays, and no temporary
/// file is left.
void writeWhole(const std::string& path, std::span<const std::uint8_t> bytes, std::string_view who);
/// The temporary name that `writeWhole` uses for `path`.
[[nodiscard]] std::string temporaryOf(const std::string& path);

}  // namespace platform
