#pragma once

#include <functional>
#include <string_view>

namespace platform {

/// Where services tell what they did that a person would notice: a sound or video started, an
/// alert shown, a photo saved, a page printed, a link opened. The driver records these as the
/// events of its `log` command; without a recorder nothing happens. Errors need no call here:
/// every caught error already reaches the driver through `base::log`.
namespace journal {

/// `kind` is one of "audio", "video", "alert", "photo", "print", "link"; `id` names the thing
/// (a sound's id, an alert's title, a file name).
void note(std::string_view kind, std::string_view id);

using Recorder = std::function<void(std::string_view kind, std::string_view id)>;
/// Sets the one recorder (none: stop recording).
void setRecorder(Recorder recorder);

}  // namespace journal
}  // namespace platform
