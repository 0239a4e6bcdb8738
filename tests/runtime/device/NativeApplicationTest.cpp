/*
 * These tests drive NativeApplication through its notifications, its idle mode and its lifetime.
 * Constructing an application installs it as the current one and destroying it removes it again,
 * so each test builds its own on the stack.
 */
#include "runtime/device/NativeApplication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/Errors.h"

namespace runtime {
namespace {

TEST(NativeApplicationTest, ActivateAndDeactivateAreAnnouncedOncePerChange) {
    NativeApplication application;
    std::vector<std::string> heard;
    for (const char* type : {NativeApplication::ACTIVATE, NativeApplication::DEACTIVATE}) {
        application.addEventListener(type, [&heard](Event& event) { heard.push_back(event.type()); });
    }
    // The first call is announced, so a new application starts out inactive. Five calls give three
    // events, because a call that leaves the state as it was stays silent.
    application.notifyActivated();
    application.notifyActivated();  // focus and foreground both report the same change
    application.notifyDeactivated();
    application.notifyDeactivated();
    application.notifyActivated();
    EXPECT_EQ(heard, (std::vector<std::string>{"activate", "deactivate", "activate"}));
    EXPECT_TRUE(application.isActive());
}

TEST(NativeApplicationTest, TheIdleModeSwitchesTheScreenSaver) {
    std::vector<bool> keepAwake;
    NativeApplication application([&](bool awake) { keepAwake.push_back(awake); });
    EXPECT_EQ(&NativeApplication::current(), &application);
    application.setSystemIdleMode(SystemIdleMode::KeepAwake);
    application.setSystemIdleMode(SystemIdleMode::Normal);
    // Exactly two entries also show that constructing the application did not call the callback.
    EXPECT_EQ(keepAwake, (std::vector<bool>{true, false}));
    EXPECT_EQ(application.systemIdleMode(), SystemIdleMode::Normal);
    EXPECT_NO_THROW(application.reclaimMemory());
}

TEST(NativeApplicationTest, WithoutAnInstalledApplicationTheLookUpFails) {
    { NativeApplication gone; }
    // The application above lived only inside its braces, so its destructor has already run here.
    // Callers that may run without an application can ask hasCurrent first, since current throws.
    EXPECT_FALSE(NativeApplication::hasCurrent());
    EXPECT_THROW(NativeApplication::current(), StateError);
}

}  // namespace
}  // namespace runtime
