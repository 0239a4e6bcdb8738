// The platform's side of one embedded web page: what a backend loads and shows, and what it reports.
//
// A backend reports on the main thread from its own polling, never inside one of its calls. Only
// navigations that the page starts itself (a link, a script, a refresh) are reported as changing the
// address; the backend's own loads are not, and neither are the server's redirects of any load. A
// reported navigation waits for decide(): it goes on, or it is dropped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/display/Rectangle.h"

namespace runtime {

class WebPage {
public:
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void pageLocationChanging(std::uint64_t navigation, const std::string& address) = 0;
        virtual void pageLoaded(const std::string& address, const std::string& title) = 0;
        virtual void pageFailed(const std::string& address, const std::string& reason) = 0;
    };

    WebPage() = default;
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;
    // Closes the page at once; nothing is reported after.
    virtual ~WebPage() = default;

    void setObserver(Observer* observer) { observer_ = observer; }

    // Replaces whatever is loading or shown, and drops the navigations waiting for a decision.
    virtual void load(const std::string& address) = 0;
    virtual void decide(std::uint64_t navigation, bool goOn) = 0;
    // Where the page shows on the display surface, in its pixels; none hides it.
    virtual void setViewport(const std::optional<Rectangle>& viewport) = 0;
    // From now on the page shows whenever it has a viewport.
    virtual void show() = 0;

protected:
    Observer* observer_ = nullptr;
};

}  // namespace runtime
