/*
 * Loads real shared libraries by name and checks the functions they give, the text of the errors,
 * and tables of functions that are filled once for the whole program. A table belongs to the
 * function that opens it, so each opener below has its own, and a counter tells how often the
 * openers really ran. The last test runs in a child process, where a detached thread keeps using a
 * table while the program exits.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "base/Error.h"
#include "platform/SharedLibrary.h"
#include "platform/Sound.h"
#include "support/Testing.h"

namespace {

using platform::SharedLibrary;

// Takes a plain function pointer, so the lambdas passed here cannot capture anything. An exception
// of another type passes through and fails the test.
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
    // decltype gives the type of the function itself, and the call returns a pointer to it.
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
// The pointer is called through the table after c is destroyed, so it must remain valid without
// this handle.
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
    // The second round finds the failure already known and must throw it again without running the
    // opener.
    for (int call = 0; call < 2; ++call) {
        try {
            (void)SharedLibrary::opened<&openNone, platform::MediaError>();
            ADD_FAILURE() << "no error";
        } catch (const platform::MediaError& e) {
            // The type named as second argument is what gets thrown, and it still carries the text
            // of the loading error.
            EXPECT_NE(std::string(e.what()).find("SharedLibrary.open(): Cannot load - libkidora-none.so.1"),
                      std::string::npos)
                << e.what();
        }
    }
    // One run of openC and one of openNone, although each table was asked for more than once.
    EXPECT_EQ(opens, 2) << "a failed opening is not tried again";
}

// An opener of its own, so that its table is first made inside the child process, after the exit
// handler was registered; handlers and destructors run in the reverse order.
Table openForTheEnd()
{
    const SharedLibrary c("libc.so.6");
    return {.abs = c.function<int(int)>("abs")};
}

/// One call, as a decoder makes one for each frame: not folded into the loop that calls it.
int askAtTheEnd()
{
    return SharedLibrary::opened<&openForTheEnd>().abs(-1);
}

TEST(SharedLibraryTest, ATableStillServesAThreadWhileTheProgramEnds)
{
    // A thread that decodes goes on asking for its table while the program ends; the pause runs
    // after the destructors of the statics made after it, the table's among them.
    EXPECT_EXIT(
        {
            std::atexit([] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); });
            (void)SharedLibrary::opened<&openForTheEnd>();
            std::thread([] {
                // Being volatile, the pointer is read again for each call, so the compiler cannot
                // assume its target and pull the table's lookup out of the loop.
                int (*volatile ask)() = askAtTheEnd;
                for (;;) {
                    // The absolute value of -1 is 1. Another answer aborts the child and a crash
                    // ends it by a signal, and neither gives the exit code 0 expected below.
                    if (ask() != 1) {
                        std::abort();
                    }
                }
            }).detach();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
