#pragma once

#include <cstdint>

#include "velbric/assets/Video.h"
#include "velbric/core/NodeGroup.h"

namespace units::shared {

/// Shows `video` as the one video on screen of an activity: every playing video stops, the old
/// pictures of `holder` are disposed, and the video plays from its start into a new texture node
/// of `holder` (hidden until its first frame is ready), keeping its last frame when it ends. It
/// starts silent: the activity turns it up once its stream has run a little, so that the first
/// frames' sound does not crackle. Then the next frame is skipped. The holder belongs to the
/// activity; the video to its scene data.
void showVideo(velbric::core::NodeGroup& holder, velbric::assets::Video& video, std::int32_t loops = 0);

/// Asks the running game, if any, to make the next frame step 0 after a long operation.
void skipNextFrame();

}  // namespace units::shared
