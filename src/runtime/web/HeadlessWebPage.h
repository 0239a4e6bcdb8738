// One page of the headless web view: fetched over libcurl (http, https and files), its title read from
// its HTML, nothing drawn. It finishes for any answer, an error status too (the title tells such pages
// apart), and fails on a transport error; one that never answers keeps loading. followLink stands in for
// the page navigating by itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "runtime/time/Scheduler.h"
#include "runtime/web/WebPage.h"

namespace runtime {

class HeadlessWebViewService;

class HeadlessWebPage : public WebPage {
public:
    static constexpr double POLL_INTERVAL_MS = 10;
    // A page that is larger fails to load.
    static constexpr std::size_t MAX_BYTES = 8 * 1024 * 1024;

    HeadlessWebPage(Scheduler& scheduler, HeadlessWebViewService* service);
    ~HeadlessWebPage() override;

    void load(const std::string& address) override;
    void decide(std::uint64_t navigation, bool goOn) override;
    void setViewport(const std::optional<Rectangle>& viewport) override { viewport_ = viewport; }
    void show() override { shown_ = true; }

    // What the platform was asked: the address loading or loaded last, the viewport, whether it shows.
    const std::string& address() const { return address_; }
    bool isLoading() const { return transfer_ != nullptr; }
    const std::optional<Rectangle>& viewport() const { return viewport_; }
    bool isShown() const { return shown_ && viewport_.has_value(); }

    // The page starts going to the address, as after a tap on a link: reported on a later tick, it loads
    // once the move is let go on.
    void followLink(const std::string& address);

private:
    friend class HeadlessWebViewService;
    struct Transfer;
    void start(const std::string& address);
    void poll();
    void finish();

    Scheduler& scheduler_;
    HeadlessWebViewService* service_;
    std::string address_;
    std::optional<Rectangle> viewport_;
    bool shown_ = false;
    std::unique_ptr<Transfer> transfer_;
    TimerId pollTimer_;
    std::map<std::uint64_t, std::string> waitingNavigations_;
    std::uint64_t nextNavigation_ = 1;
    // Reports made on later ticks look here first, so that none comes from a closed page.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace runtime
