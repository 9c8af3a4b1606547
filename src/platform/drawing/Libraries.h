#pragma once

namespace platform::drawing {

/// Opens the drawing and text libraries on a worker, so that the first text does not wait for
/// them (platform/drawing/Api.h). Returns at once; a failure is left for the first use to report.
void preload();

}  // namespace platform::drawing
