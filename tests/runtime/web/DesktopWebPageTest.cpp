/*
 * Drives a WebView over a DesktopWebPage whose helper process is a small shell script, and checks
 * which of the helper's reports reach the view's listeners. A test writes a script with helper(),
 * passes its path to viewWith(), calls loadURL and turns the scheduler through runUntilHeard. The
 * listeners turn events into strings in heard, which is what the tests compare.
 */
#include "runtime/web/DesktopWebPage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "runtime/time/RealClock.h"
#include "runtime/web/WebView.h"
#include "runtime/web/WebViewErrorEvent.h"

namespace runtime {
namespace {

// The game's side of the helper's protocol, against stand-in helpers written as shell scripts.
class DesktopWebPageTest : public ::testing::Test {
protected:
    // The scheduler is built from the clock, so the clock has to be declared first.
    RealClock clock;
    Scheduler scheduler{clock};
    // The process id keeps test programs that run at the same time out of each other's folder.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("DesktopWebPageTest-" + std::to_string(::getpid()));
    std::vector<std::string> heard;

    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string helper(const std::string& name, const std::string& script) {
        std::filesystem::path path = folder / name;
        // The temporary stream closes at the end of this statement, so the script is complete, and
        // no longer open for writing, before it is run.
        std::ofstream(path) << "#!/bin/sh\n" << script;
        chmod(path.c_str(), 0755);
        return path;
    }
    WebViewPtr viewWith(const std::string& helperPath) {
        auto view = std::make_shared<WebView>(scheduler, std::make_unique<DesktopWebPage>(scheduler, helperPath, 0));
        // The listener holds a raw pointer: a shared one, stored in the view's own listener, would
        // keep the view alive for good.
        view->addEventListener(WebView::COMPLETE, [this, raw = view.get()](Event&) { heard.push_back("complete " + raw->title()); });
        view->on<WebViewErrorEvent>(WebViewErrorEvent::ERROR,
                                    [this](WebViewErrorEvent& event) { heard.push_back("error " + event.text()); });
        return view;
    }
    bool runUntilHeard(std::size_t count) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (heard.size() < count) {
            if (std::chrono::steady_clock::now() > end) return false;
            scheduler.runDue();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
};

TEST_F(DesktopWebPageTest, ReportsAboutAReplacedLoadAreDropped) {
    // Answers the second load only, after a report about the first one crossed it on the way.
    auto view = viewWith(helper("crossing", "read first; read second\n"
                                            "printf 'finished\\t1\\thttp://a/\\tFirst\\n'\n"
                                            "printf 'finished\\t2\\thttp://b/\\tSecond\\n'\n"
                                            "exec cat > /dev/null\n"));
    // The number after "finished" says which load a report is about. The first report names load
    // 1, which the second call has replaced, so only "Second" may be heard. The script's closing
    // cat keeps the helper running, so that no stop is reported.
    view->loadURL("http://a/");
    view->loadURL("http://b/");
    ASSERT_TRUE(runUntilHeard(1));
    EXPECT_EQ(heard, std::vector<std::string>{"complete Second"});
    EXPECT_EQ(view->location(), "http://b/");
}

TEST_F(DesktopWebPageTest, AHelperThatCannotStartOrStopsFailsTheLoadOnce) {
    struct Case {
        std::string helperPath;
        std::string heard;
    };
    const std::vector<Case> cases = {
        {(folder / "absent").string(), "error The web view's helper " + (folder / "absent").string() +
                                           " could not be started: No such file or directory."},
        {helper("quitting", "exit 0\n"), "error The web view's helper stopped."},
    };
    for (const Case& c : cases) {
        heard.clear();
        auto view = viewWith(c.helperPath);
        view->loadURL("http://a/");
        ASSERT_TRUE(runUntilHeard(1)) << c.helperPath;
        // About 100 ms more of turns, in which a second report of the same failure would show up.
        for (int turn = 0; turn < 20; ++turn) {
            scheduler.runDue();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(heard, std::vector<std::string>{c.heard});
    }
}

}  // namespace
}  // namespace runtime
