/*
 * Keeps a copy of each picture and names it by its position, from 1.
 */
#include "platform/headless/SimulatedPhotoLibrary.h"

namespace platform::headless {

std::string SimulatedPhotoLibrary::add(const Pixels& picture)
{
    _pictures.push_back(picture);
    return "picture-" + std::to_string(_pictures.size()) + ".png";
}

}  // namespace platform::headless
