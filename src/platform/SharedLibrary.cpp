#include "platform/SharedLibrary.h"

#include <dlfcn.h>

#include "base/Error.h"
#include "platform/WorkerPool.h"

namespace platform {

SharedLibrary::SharedLibrary(std::string name) : _name(std::move(name))
{
    // Local: the library's symbols resolve only through `function()`, never in place of ours.
    _handle = ::dlopen(_name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (_handle == nullptr) {
        const char* reason = ::dlerror();
        throw base::Error("SharedLibrary.open()", "Cannot load", reason != nullptr ? reason : _name);
    }
}

void* SharedLibrary::address(const char* symbol) const
{
    void* address = ::dlsym(_handle, symbol);
    if (address == nullptr) {
        throw base::Error("SharedLibrary.function()", "Not found", _name + ": " + symbol);
    }
    return address;
}

void SharedLibrary::onWorker(std::function<void()> open)
{
    (void)WorkerPool::shared().run([open = std::move(open)] {
        try {
            open();
        } catch (const base::Error&) {
            // Reported again by the first use, which asks for the same table.
        }
    });
}

}  // namespace platform
