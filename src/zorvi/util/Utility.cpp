/*
 * Gathers small helpers around the runtime: opening links, clearing and muting display objects,
 * saving local data, and reaching platform services. openLink and safeFlush turn failures into
 * trace output, while the create functions throw a ReferenceError when their service is absent.
 */
#include "zorvi/util/Utility.h"

#include <exception>

#include "runtime/core/Errors.h"
#include "runtime/core/Trace.h"
#include "runtime/data/LocalStore.h"
#include "runtime/device/DeviceFacts.h"
#include "runtime/device/SystemBrowser.h"
#include "runtime/display/MovieClip.h"
#include "runtime/web/WebViewService.h"

namespace zorvi::util {

namespace {

// Exactly three characters are compared, so prefix must have three; a shorter version text simply
// does not match.
bool operatingSystemIs(const char* prefix) {
    return runtime::DeviceFacts::current().versionText().compare(0, 3, prefix) == 0;
}

}  // namespace

void Utility::openLink(const std::string& url) {
    try {
        runtime::SystemBrowser::current().open(url);
    } catch (const std::exception&) {
        runtime::Trace::write("Error occurred!");
    }
}

// Later children move down after each removal, so index stays the same: with 5 children and index
// 2, three go and the first two remain.
void Utility::removeChildren(runtime::DisplayObjectContainer& container, int index) {
    while (container.numChildren() > index) container.removeChildAt(index);
}

// Goes down through MovieClip children only; a clip inside another kind of container is not
// reached.
void Utility::stopAllSounds(runtime::MovieClip& clip) {
    clip.setSoundVolume(0);
    for (int index = 0; index < clip.numChildren(); ++index) {
        if (auto child = std::dynamic_pointer_cast<runtime::MovieClip>(clip.getChildAt(index))) stopAllSounds(*child);
    }
}

void Utility::safeFlush(runtime::LocalStore& store) {
    try {
        runtime::Trace::write(store.flush());
    } catch (const std::exception& failure) {
        runtime::Trace::write(std::string("Unable to flush shared object: ") + failure.what());
    }
}

runtime::NativeApplication& Utility::createNativeApplicationClass() {
    if (!runtime::NativeApplication::hasCurrent()) throw runtime::ReferenceError("The runtime offers no native application.");
    return runtime::NativeApplication::current();
}

Utility::SystemIdleModes Utility::createSystemIdleModeClass() {
    // The idle modes are the native application's; without it there is nothing to switch.
    createNativeApplicationClass();
    return {};
}

// StageWebView calls this before it creates its page, so a throw here leaves nothing on the stage.
runtime::WebViewService& Utility::createStageWebViewClass() {
    if (!runtime::WebViewService::hasCurrent()) throw runtime::ReferenceError("The runtime offers no web view.");
    return runtime::WebViewService::current();
}

bool Utility::isAndroid() { return operatingSystemIs("AND"); }

bool Utility::isIOS() { return operatingSystemIs("IOS"); }

bool Utility::isBlackberry() { return operatingSystemIs("QNX"); }

}  // namespace zorvi::util
