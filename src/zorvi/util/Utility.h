// Small helpers of the engine: clamping, links, children, silencing clips, flushing stores, the
// runtime's optional services and the operating-system tests.
#pragma once

#include <string>

#include "runtime/device/NativeApplication.h"

namespace runtime {
class DisplayObjectContainer;
class LocalStore;
class MovieClip;
class WebViewService;
}  // namespace runtime

namespace zorvi::util {

class Utility {
public:
    // The keep-awake values of the application's idle mode.
    struct SystemIdleModes {
        runtime::SystemIdleMode keepAwake = runtime::SystemIdleMode::KeepAwake;
        runtime::SystemIdleMode normal = runtime::SystemIdleMode::Normal;
    };

    // Raised to numberMin when below it, then lowered to numberMax when above it: with crossed bounds
    // numberMax wins.
    template <class Number>
    static Number clamp(Number number, Number numberMin, Number numberMax) {
        Number result = number;
        if (result < numberMin) result = numberMin;
        if (result > numberMax) result = numberMax;
        return result;
    }

    // Opens the address in the system browser. Nothing reaches the caller: a refused address or a
    // failure is traced as "Error occurred!".
    static void openLink(const std::string& url);
    // Removes the children from index on; those before it stay.
    static void removeChildren(runtime::DisplayObjectContainer& container, int index = 0);
    // Sets the sound volume of the clip, and of every clip among its children that are clips, to 0.
    static void stopAllSounds(runtime::MovieClip& clip);
    // Flushes the store and traces what the flush returns; a failure is traced, never thrown.
    static void safeFlush(runtime::LocalStore& store);

    // The runtime's optional services; a runtime::ReferenceError where the runtime lacks one.
    static runtime::NativeApplication& createNativeApplicationClass();
    static SystemIdleModes createSystemIdleModeClass();
    static runtime::WebViewService& createStageWebViewClass();

    // From the first three characters of the device's version text.
    static bool isAndroid();
    static bool isIOS();
    static bool isBlackberry();
};

}  // namespace zorvi::util
