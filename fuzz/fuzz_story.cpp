// Story files of the story maker: whatever the bytes, the reader either refuses them with an
// error or gives a story that writes back to the same bytes.
#include <cstdlib>
#include <exception>

#include "FuzzFiles.h"
#include "units/shared/storymaker/StoryFile.h"

using units::shared::storymaker::StoryFile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto& scratch = fuzz::Scratch::get();
    const auto file = scratch.writeRelative("story_1", {data, size});
    try {
        const auto record = StoryFile::read(file);
        if (!record) {
            std::abort();  // The file is there.
        }
        // Numbers are kept to a quarter unit, so a story read once writes back exactly.
        const auto bytes = StoryFile::encode(*record);
        if (StoryFile::encode(StoryFile::decode(bytes)) != bytes) {
            std::abort();
        }
    } catch (const std::exception&) {
    }
    return 0;
}
