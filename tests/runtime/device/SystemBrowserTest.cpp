/*
 * Checks which addresses may be opened and how an allowed one reaches the program that shows it.
 * The rule is tested alone first, then through a recording browser that launches nothing, then
 * through the desktop browser starting a real script. That script reports back through a file, so
 * the last part runs across two processes and has to wait.
 */
#include "runtime/device/SystemBrowser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "runtime/core/Errors.h"
#include "runtime/device/DesktopSystemBrowser.h"
#include "runtime/device/RecordingSystemBrowser.h"

namespace runtime {
namespace {

namespace fs = std::filesystem;

TEST(SystemBrowserTest, OpensOnlyWebAndMailAddresses) {
    struct Case {
        const char* address;
        bool opened;
    };
    // The scheme is matched whole and without regard to case, at the very start: "httpx:" and a
    // leading space both fail. "--help" matters because a program could take it for an option.
    const Case cases[] = {
        {"http://example.com/", true},
        {"https://example.com/page?a=1&b=2", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"mailto:agent@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<script>", false},
        {"ftp://example.com", false},
        {"httpx://example.com", false},
        {" http://example.com", false},
        {"--help", false},
        {"example.com", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SystemBrowser::opens(c.address), c.opened) << c.address;
}

TEST(SystemBrowserTest, ARefusedAddressNeverReachesTheLaunch) {
    // Constructing the recorder makes it the current browser, and the end of its scope takes it
    // away again.
    RecordingSystemBrowser browser;
    EXPECT_EQ(&SystemBrowser::current(), &browser);
    EXPECT_THROW(browser.open("file:///etc/passwd"), ArgumentError);
    browser.open("https://example.com/");
    EXPECT_EQ(browser.opened(), std::vector<std::string>{"https://example.com/"});
    browser.setFailing(true);
    EXPECT_THROW(browser.open("https://example.com/"), StateError);
    // The failed launch is not recorded, so the count stays at the one address opened before.
    EXPECT_EQ(browser.opened().size(), 1u);
}

TEST(SystemBrowserTest, WithoutAnInstalledBrowserTheLookUpFails) {
    { RecordingSystemBrowser gone; }
    EXPECT_FALSE(SystemBrowser::hasCurrent());
    EXPECT_THROW(SystemBrowser::current(), StateError);
}

// A stand-in for xdg-open that writes how many arguments it got, and the first, to a file.
class ArgumentReporter {
public:
    // The process id keeps test runs at the same time out of each other's folders.
    ArgumentReporter() : folder_(fs::temp_directory_path() / ("system-browser-" + std::to_string(::getpid()))) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        std::ofstream script(program());
        // The script writes under a temporary name and then renames, so a report that exists is
        // already complete.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << (folder_ / "report.tmp").string() << "'\nmv '"
               << (folder_ / "report.tmp").string() << "' '" << report().string() << "'\n";
        // The text must be flushed and the file closed before the launch, since Linux refuses to
        // run a file still open for writing.
        script.close();
        fs::permissions(program(), fs::perms::owner_all);
    }
    ~ArgumentReporter() { fs::remove_all(folder_); }

    fs::path folder() const { return folder_; }
    fs::path program() const { return folder_ / "reporter"; }
    fs::path report() const { return folder_ / "report"; }

    // The lines of the report, once the launched program has written it.
    std::vector<std::string> waitForReport() const {
        // Waits at most 500 times 10 ms, about five seconds. Without a report the result is an
        // empty list, which fails the caller's comparison.
        for (int attempt = 0; attempt < 500 && !fs::exists(report()); ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream file(report());
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }

private:
    fs::path folder_;
};

TEST(DesktopSystemBrowserTest, TheAddressIsOneArgumentThatNoShellReads) {
    ArgumentReporter reporter;
    const fs::path planted = reporter.folder() / "pwned";
    // Packs command substitution, separators, a pipe, a redirect and quotes into one address, so a
    // shell reading it would leave traces.
    const std::string address = "http://x/$(touch " + planted.string() + ");ls `id` | cat > out & \"q\" 'r'";
    DesktopSystemBrowser browser(reporter.program().string());
    EXPECT_EQ(browser.argumentsFor(address), (std::vector<std::string>{reporter.program().string(), address}));
    browser.open(address);
    // Waiting comes before the two file checks, because they prove something only once the program
    // has run.
    EXPECT_EQ(reporter.waitForReport(), (std::vector<std::string>{"1", address}));
    EXPECT_FALSE(fs::exists(planted));
    EXPECT_FALSE(fs::exists("out"));
}

TEST(DesktopSystemBrowserTest, TheDesktopLaunchesXdgOpenAndReportsAMissingProgram) {
    EXPECT_EQ(DesktopSystemBrowser().argumentsFor("https://example.com/"),
              (std::vector<std::string>{"xdg-open", "https://example.com/"}));
    DesktopSystemBrowser missing("no-such-browser-program");
    EXPECT_THROW(missing.open("https://example.com/"), StateError);
    // The address is judged before the launch is tried: the program does not exist here either,
    // yet the error is about the argument.
    EXPECT_THROW(missing.open("javascript:alert(1)"), ArgumentError);
}

}  // namespace
}  // namespace runtime
