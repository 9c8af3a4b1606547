#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Device.h"

namespace platform {

/// The device's photo library, where a child's pictures are kept for the family to see (a story
/// shared from the gallery). The real device installs one that writes PNG files into the desktop's
/// pictures folder; the simulated device keeps the pictures for tests to look at. Every picture
/// added is noted in the journal as a "photo".
class PhotoLibrary {
public:
    virtual ~PhotoLibrary() = default;
    /// Whether pictures can be added now.
    [[nodiscard]] virtual bool canAdd() const = 0;
    /// Adds the picture without waiting for the outcome; returns the name it was kept under.
    virtual std::string add(const Pixels& picture) = 0;
};

/// Whether a photo library is installed and can add pictures.
[[nodiscard]] bool canAddToPhotoLibrary();
/// Notes the picture and adds it to the installed library, if any. Refuses an empty picture or
/// one whose pixels do not match its size with an error.
void addToPhotoLibrary(const Pixels& picture);
/// Installs the device's photo library (none: pictures are only noted).
void setPhotoLibrary(std::unique_ptr<PhotoLibrary> library);
/// The installed library, or none.
[[nodiscard]] PhotoLibrary* photoLibrary();

/// The picture as a PNG file's bytes (8-bit RGBA, straight alpha, as the pixels are given).
[[nodiscard]] std::vector<std::uint8_t> encodePng(const Pixels& picture);

}  // namespace platform
