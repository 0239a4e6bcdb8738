/*
 * These tests check how DesktopDeviceFacts detects a debugger, first from process status text
 * given as strings and then in a forked child that is really traced. The last test covers a fixed
 * architecture, the version text and the registration as the current device facts.
 */
#include "runtime/device/DesktopDeviceFacts.h"

#include <gtest/gtest.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace runtime {
namespace {

// Only a nonzero TracerPid counts as a tracer; a missing line or an empty text means none.
TEST(DesktopDeviceFactsTest, ATracerInTheProcessStatusMeansADebugger) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"Name:\ttarnhollow\nTracerPid:\t0\nUid:\t0\n", false},
        {"Name:\ttarnhollow\nTracerPid:\t4711\nUid:\t0\n", true},
        {"Name:\ttarnhollow\n", false},
        {"", false},
    };
    for (const auto& [status, traced] : cases) {
        EXPECT_EQ(DesktopDeviceFacts::statusNamesTracer(status), traced) << status;
    }
}

TEST(DesktopDeviceFactsTest, AProcessWithATracerAttachedKnowsIt) {
    DesktopDeviceFacts facts;
    // The parent asks before the fork, so the child inherits an object that has already answered
    // no and must look again. This line also fails when the test itself runs under a debugger.
    EXPECT_FALSE(facts.isDebugger());
    pid_t child = fork();
    if (child == 0) {
        // The parent becomes the child's tracer; the child reports what it sees.
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(2);
        // _exit ends the child at once, without running the exit handlers copied from the test
        // process. Status 1 means traced, 0 not traced and 2 that tracing was refused, which the
        // parent turns into a skip.
        _exit(facts.isDebugger() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "tracing is not allowed here";
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST(DesktopDeviceFactsTest, TheArchitectureCanBeFixedAndTheVersionTextStartsWithThePrefix) {
    DesktopDeviceFacts fixed(std::string(DeviceFacts::ARM));
    EXPECT_EQ(fixed.processorArchitecture(), "ARM");
    EXPECT_EQ(fixed.versionText(), "LNX 1,0,0,0");
    // Constructing the object made it the current one. This is checked before the line below
    // constructs another.
    EXPECT_EQ(&DeviceFacts::current(), &fixed);
#if defined(__x86_64__)
    EXPECT_EQ(DesktopDeviceFacts().processorArchitecture(), "x64");
#endif
}

}  // namespace
}  // namespace runtime
