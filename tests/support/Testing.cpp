#include "support/Testing.h"

#include <string>

#include "base/Log.h"
#include "base/Object.h"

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
