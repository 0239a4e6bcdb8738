// Interstitial adverts of the house: full-screen pictures from the game's own art with a close button,
// behind the operations an advert network offers. No network is reached.
//
// The service is initialised with its unit, loads one interstitial at a time (ready LOAD_TIME_MS later,
// on a later tick) and shows it over everything on the stage until its close button is tapped, or, for
// a remote control, Enter is pressed; while it shows, no key reaches the game beneath. It announces "screenPresented" and "screenDismissed" on later ticks. Nothing it is asked to do throws:
// a call that cannot be served is written to the trace and does nothing. Installed by the hosts.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/ads/InterstitialScreen.h"
#include "runtime/core/EventDispatcher.h"
#include "runtime/time/Scheduler.h"

namespace runtime {

class Stage;

class AdvertService : public EventDispatcher {
public:
    static constexpr const char* SERVICE_NAME = "advert service";
    static constexpr const char* SCREEN_PRESENTED = "screenPresented";
    static constexpr const char* SCREEN_DISMISSED = "screenDismissed";
    static constexpr double LOAD_TIME_MS = 500;
    using PictureFactory = std::function<DisplayObjectPtr()>;

    // Installs itself as the run's advert service.
    AdvertService(Stage& stage, Scheduler& scheduler);
    AdvertService(const AdvertService&) = delete;
    AdvertService& operator=(const AdvertService&) = delete;
    // Takes a shown interstitial off the stage, without an announcement.
    ~AdvertService() override;

    static AdvertService& current();
    static bool hasCurrent();

    // House adverts need nothing from the device.
    bool isSupported() const { return true; }
    void initialise(const std::string& unitId);
    void loadInterstitial(const std::string& unitId);
    bool isInterstitialReady() const { return ready_ != nullptr; }
    void showPendingInterstitial();
    bool isShowing() const { return shown_ != nullptr; }
    const std::shared_ptr<InterstitialScreen>& shownScreen() const { return shown_; }

    // The game's art: called for the picture of each interstitial as it loads.
    void setPictureFactory(PictureFactory factory) { pictureFactory_ = std::move(factory); }

    std::string className() const override { return "AdvertService"; }

private:
    void loaded();
    void dismiss();
    void announceLater(const char* type);

    // Ahead of every listener the game adds later: keys close a shown interstitial and go no further.
    void onKey(Event& event);

    Stage& stage_;
    Scheduler& scheduler_;
    ListenerHandle keyDownListener_;
    ListenerHandle keyUpListener_;
    PictureFactory pictureFactory_;
    std::string unitId_;
    TimerId loading_;
    DisplayObjectPtr ready_;
    std::shared_ptr<InterstitialScreen> shown_;
    // Announcements on later ticks look here first, so that none comes from a service that is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace runtime
