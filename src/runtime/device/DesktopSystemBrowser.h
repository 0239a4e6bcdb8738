// The system browser of a desktop: launches a program (xdg-open) with the address as its one argument.
//
// The program is started directly, never through a shell, so nothing in the address is interpreted.
// The launch does not wait: a thread of its own reaps the finished program.
#pragma once

#include <string>
#include <vector>

#include "runtime/device/SystemBrowser.h"

namespace runtime {

class DesktopSystemBrowser : public SystemBrowser {
public:
    static constexpr const char* DEFAULT_PROGRAM = "xdg-open";

    // The program is looked up on the PATH unless it names a path.
    explicit DesktopSystemBrowser(std::string program = DEFAULT_PROGRAM);

    // The argument vector of a launch: the program, then the address.
    std::vector<std::string> argumentsFor(const std::string& address) const { return {program_, address}; }

protected:
    void launch(const std::string& address) override;

private:
    std::string program_;
};

}  // namespace runtime
