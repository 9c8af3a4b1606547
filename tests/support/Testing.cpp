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
