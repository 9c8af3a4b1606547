// Notebook topic pages: whatever the bytes, the reader either refuses them with an error or gives
// a page that writes back to the same bytes once read.
#include <cstdlib>
#include <exception>

#include "FuzzFiles.h"
#include "units/shared/notebook/NotebookPageFile.h"

using units::shared::notebook::NotebookPageFile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto& scratch = fuzz::Scratch::get();
    const auto file = scratch.writeRelative("obj_big.page", {data, size});
    try {
        const auto record = NotebookPageFile::read(file);
        if (!record) {
            std::abort();  // The file is there.
        }
        // The photo is packed anew, so compare a second round, which must be stable.
        const auto bytes = NotebookPageFile::encode(*record);
        if (NotebookPageFile::encode(NotebookPageFile::decode(bytes)) != bytes) {
            std::abort();
        }
    } catch (const std::exception&) {
    }
    return 0;
}
