// Points the sponsor's addresses at another base for as long as it lives, as ZV_SPONSOR_BASE does for the
// program.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "game/Sponsor.h"

namespace game::testing {

class ScopedSponsorBase {
public:
    explicit ScopedSponsorBase(const std::string& base) {
        if (const char* before = std::getenv(Sponsor::BASE_ADDRESS_VARIABLE)) before_ = before;
        setenv(Sponsor::BASE_ADDRESS_VARIABLE, base.c_str(), 1);
    }
    ~ScopedSponsorBase() {
        if (before_) {
            setenv(Sponsor::BASE_ADDRESS_VARIABLE, before_->c_str(), 1);
        } else {
            unsetenv(Sponsor::BASE_ADDRESS_VARIABLE);
        }
    }
    ScopedSponsorBase(const ScopedSponsorBase&) = delete;
    ScopedSponsorBase& operator=(const ScopedSponsorBase&) = delete;

private:
    std::optional<std::string> before_;
};

}  // namespace game::testing
