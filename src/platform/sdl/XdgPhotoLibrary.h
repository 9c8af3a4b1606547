#pragma once

#include <string>

#include "platform/PhotoLibrary.h"

namespace platform::sdl {

/// The photo library of a Linux desktop: PNG files in `Kidora/` inside the user's pictures folder
/// (XDG_PICTURES_DIR of the user's `user-dirs.dirs`, else `~/Pictures`), each written under a
/// temporary name and renamed, so a picture is there whole or not at all. Installed by the real
/// device.
class XdgPhotoLibrary : public platform::PhotoLibrary {
public:
    [[nodiscard]] bool canAdd() const override;
    std::string add(const Pixels& picture) override;

    /// The folder the pictures go to.
    [[nodiscard]] static std::string folder();
};

}  // namespace platform::sdl
