#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/Error.h"
#include "platform/SharedLibrary.h"
#include "support/Testing.h"

namespace {

using platform::SharedLibrary;

std::string failure(void (*attempt)())
{
    try {
        attempt();
    } catch (const base::Error& e) {
        return e.what();
    }
    return "no error";
}

TEST(SharedLibraryTest, GivesTheFunctionsOfALibraryOpenedByItsSoname)
{
    const SharedLibrary c("libc.so.6");
    auto* length = c.function<decltype(std::strlen)>("strlen");
    EXPECT_EQ(length("kidora"), 6U);
    EXPECT_EQ(c.name(), "libc.so.6");
}

TEST(SharedLibraryTest, AMissingLibraryOrFunctionIsAnErrorNamingIt)
{
    EXPECT_EQ(failure([] { const SharedLibrary none("libkidora-none.so.1"); }),
              "SharedLibrary.open(): Cannot load - libkidora-none.so.1: cannot open shared object file: No such file "
              "or directory");
    EXPECT_EQ(failure([] {
                  const SharedLibrary c("libc.so.6");
                  (void)c.function<void()>("kidora_none");
              }),
              "SharedLibrary.function(): Not found - libc.so.6: kidora_none");
}

}  // namespace
