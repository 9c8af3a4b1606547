/*
 * Keeps two process-wide folder paths in function-local statics, which are built on first use and
 * so can be asked for even during static initialisation; `set` replaces both.
 */
#include "velbric/io/Folders.h"

#include <utility>

namespace velbric::io {
namespace {
std::string& app()
{
    static std::string folder = ".";
    return folder;
}
std::string& store()
{
    static std::string folder = ".";
    return folder;
}
}  // namespace

void Folders::set(std::string applicationFolder, std::string storageFolder)
{
    app() = std::move(applicationFolder);
    store() = std::move(storageFolder);
}

const std::string& Folders::application()
{
    return app();
}

const std::string& Folders::storage()
{
    return store();
}

}  // namespace velbric::io
