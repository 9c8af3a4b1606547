#include "support/Testing.h"

#include <string>

#include "base/Log.h"
#include "base/Object.h"

// Fontconfig keeps its caches of installed fonts for the life of the process, by design; text
// fields load them on first use. The leak checker of sanitized test runs is told so.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

// Test programs keep every shared library that they open loaded until they exit. GL and sound
// drivers unload themselves when their last user goes, and the leak checker would then report
// what they still held as lost in an unknown module; loaded, it is reachable through them.
extern "C" int dlclose(void* /*handle*/)
{
    return 0;
}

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
