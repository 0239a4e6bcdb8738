// A system browser for headless runs and tests: it keeps the addresses it was given and opens nothing.
#pragma once

#include <string>
#include <vector>

#include "runtime/device/SystemBrowser.h"

namespace runtime {

class RecordingSystemBrowser : public SystemBrowser {
public:
    // The addresses that reached the launch, in order.
    const std::vector<std::string>& opened() const { return opened_; }
    // While failing, every launch fails as a desktop launch that cannot start its program.
    void setFailing(bool failing) { failing_ = failing; }

protected:
    void launch(const std::string& address) override;

private:
    std::vector<std::string> opened_;
    bool failing_ = false;
};

}  // namespace runtime
