#pragma once

#include <memory>

#include "render/TextureUploader.h"

namespace render::detail {

/// Notes the last draw sent to the painter's drawer (`Painter::drawer`): the drawer runs what it
/// is sent in order, so that one being done means all before it are.
void sentToDrawer(TextureUploader& drawer, std::shared_ptr<TextureUploader::Task> task);
/// Waits until the drawer has drawn all that was sent to it: called before deleting a texture or
/// a buffer that it may be drawing from. Costs nothing when it is idle.
void finishDrawer() noexcept;

}  // namespace render::detail
