#include "support/Testing.h"

#include <dlfcn.h>

#include <string>

#include "base/Log.h"
#include "base/Object.h"

namespace {

// The GL driver keeps some allocations until the process ends and is unloaded before the leak
// checker runs, which leaves them unnamed. Keeping its modules loaded lets tests/support/leaks.supp
// name them.
[[maybe_unused]] const bool gDriverKept = [] {
    for (const char* module :
         {"libEGL.so.1", "libGLESv2.so.2", "libGLdispatch.so.0", "libglapi.so.0", "libEGL_mesa.so.0",
          "libGLX_mesa.so.0", "libsensors.so.5", "libelf.so.1", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
          "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so"}) {
        dlopen(module, RTLD_LAZY | RTLD_NODELETE);
    }
    return true;
}();

}  // namespace

namespace testing_support {

void EngineTest::SetUp()
{
    base::log::resetErrors();
    base::log::setErrorHook([](std::string_view text) { ADD_FAILURE() << "caught error: " << std::string(text); });
}

void EngineTest::TearDown()
{
    base::ReleasePool::drain();
    base::log::setErrorHook(nullptr);
}

}  // namespace testing_support
