#pragma once

namespace platform::ffmpeg {

/// Opens FFmpeg's libraries on a worker, so that the first sound or film does not wait for them
/// (platform/ffmpeg/Api.h). Returns at once; a failure is left for the first use to report.
void preload();

}  // namespace platform::ffmpeg
