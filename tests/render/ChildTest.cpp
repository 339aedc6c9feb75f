// The tests' child-process runner: what a child printed, how it ended, and that a
// crash, a hang or a program that cannot start fails the test that ran it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/Child.h"

TEST (Child, collectsBothStreamsAndTheExitCode)
{
    Child::Setup setup;
    setup.environment = { { "GREETING", "hello" } };
    const auto run = runChild ({ "sh", "-c", "echo \"$GREETING\"; echo err >&2; exit 3" }, setup);

    EXPECT_EQ (run.exitCode, 3);
    EXPECT_EQ (run.output, "hello\nerr\n");
}

TEST (Child, aSignalAHangOrAMissingProgramFailsTheTest)
{
    Child::Setup brief;
    brief.deadline = std::chrono::milliseconds (100);

    EXPECT_NONFATAL_FAILURE (EXPECT_EQ (runChild ({ "sh", "-c", "kill -SEGV $$" }).exitCode, -1), "killed by signal 11");
    EXPECT_NONFATAL_FAILURE (EXPECT_EQ (runChild ({ "sleep", "60" }, brief).exitCode, -1), "still running at its deadline");
    EXPECT_NONFATAL_FAILURE (EXPECT_EQ (runChild ({ "zerizazu-no-such-program" }).exitCode, -1), "could not start");
}
