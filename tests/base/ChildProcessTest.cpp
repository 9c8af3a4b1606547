/*
 * Runs real shell commands through ChildProcess and checks the collected output, the exit code,
 * the time limit and the reason given when a program cannot start.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "base/ChildProcess.h"

namespace {

using base::ChildProcess;
using namespace std::chrono_literals;

TEST(ChildProcessTest, ReadsAllTheProgramWritesAndItsExitStatus)
{
    // More than one read's worth, so that the reading goes on until the program ends.
    auto r = ChildProcess::run({"sh", "-c", "head -c 200000 /dev/zero | tr '\\0' x; echo; exit 3"}, 10s);
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.output, std::string(200000, 'x') + "\n");

    auto quiet = ChildProcess::run({"sh", "-c", "echo seen; echo unseen >&2"}, 10s, ChildProcess::Errors::Discarded);
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.output, "seen\n");
}

TEST(ChildProcessTest, AProgramPastItsTimeIsKilledAndOneThatCannotStartSaysWhy)
{
    const auto before = std::chrono::steady_clock::now();
    // The exec puts sleep in the shell's place, so the sleeper is the very process that was
    // started and not a child of it that could outlive the kill.
    auto late = ChildProcess::run({"sh", "-c", "echo begun; exec sleep 30"}, 200ms);
    // The bound lies between the 200 ms limit and the 30 s sleep: a slow machine passes, a run
    // that waits for the sleep fails.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 10s);
    EXPECT_TRUE(late.started);
    EXPECT_TRUE(late.timedOut);
    EXPECT_EQ(late.exitCode, -1);
    EXPECT_EQ(late.output, "begun\n");

    auto missing = ChildProcess::run({"kidora-no-such-program"}, 10s);
    EXPECT_FALSE(missing.started);
    EXPECT_EQ(missing.exitCode, -1);
    EXPECT_FALSE(missing.error.empty());

    std::string why;
    EXPECT_FALSE(ChildProcess::startDetached({"kidora-no-such-program"}, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(ChildProcess::startDetached({"true"}));
}

}  // namespace
