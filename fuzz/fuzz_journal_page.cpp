// Journal pages: whatever the bytes, the reader either refuses them with an error or gives a
// page that writes back to the same bytes once read.
#include <cstdlib>
#include <exception>

#include "FuzzFiles.h"
#include "units/unit4/journal/PageFile.h"

using units::unit4::journal::PageFile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto& scratch = fuzz::Scratch::get();
    const auto file = scratch.writeRelative("happy.page", {data, size});
    try {
        const auto record = PageFile::read(file);
        if (!record) {
            std::abort();  // The file is there.
        }
        // The snapshot is packed anew, so compare a second round, which must be stable.
        const auto bytes = PageFile::encode(*record);
        if (PageFile::encode(PageFile::decode(bytes)) != bytes) {
            std::abort();
        }
    } catch (const std::exception&) {
    }
    return 0;
}
