// The debug trace: soft warnings and diagnostics, written to stderr unless silenced.
//
// Setting the environment variable ZV_TRACE to "quiet" silences it (test binaries are quiet unless it is
// "on"); a Capture collects the lines written while it lives, so that tests can check them.
// Any thread may write (workers report their failures as they happen); a Capture's lines are read once
// the threads that write to it are known to be done.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

class Trace {
public:
    static void write(std::string_view line);
    static void setQuiet(bool quiet);
    static bool quiet();

    // Collects every traced line while it lives; captures nest, the innermost receives the lines.
    class Capture {
    public:
        Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        ~Capture();
        const std::vector<std::string>& lines() const { return lines_; }
        bool contains(std::string_view line) const;

    private:
        friend class Trace;
        std::vector<std::string> lines_;
        Capture* previous_;
    };
};

}  // namespace runtime
