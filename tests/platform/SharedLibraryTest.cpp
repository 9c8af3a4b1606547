#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/Error.h"
#include "platform/SharedLibrary.h"
#include "platform/Sound.h"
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

struct Table {
    int (*abs)(int) = nullptr;
};
int opens = 0;
Table openC()
{
    ++opens;
    const SharedLibrary c("libc.so.6");
    return {.abs = c.function<int(int)>("abs")};
}
Table openNone()
{
    ++opens;
    const SharedLibrary none("libkidora-none.so.1");
    return {};
}

TEST(SharedLibraryTest, ATableIsOpenedOnceAndItsFailureIsThrownAtEveryCall)
{
    opens = 0;
    EXPECT_EQ(SharedLibrary::opened<&openC>().abs(-3), 3);
    EXPECT_EQ(&SharedLibrary::opened<&openC>(), &SharedLibrary::opened<&openC>());
    EXPECT_EQ(opens, 1);
    for (int call = 0; call < 2; ++call) {
        try {
            (void)SharedLibrary::opened<&openNone, platform::MediaError>();
            ADD_FAILURE() << "no error";
        } catch (const platform::MediaError& e) {
            EXPECT_NE(std::string(e.what()).find("SharedLibrary.open(): Cannot load - libkidora-none.so.1"),
                      std::string::npos)
                << e.what();
        }
    }
    EXPECT_EQ(opens, 2) << "a failed opening is not tried again";
}

}  // namespace
