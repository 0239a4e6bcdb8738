/*
 * Registers a service as the installed one for as long as it lives, and builds views around pages
 * from the platform's subclass.
 */
#include "runtime/web/WebViewService.h"

#include "runtime/core/Installed.h"

namespace runtime {

WebViewService::WebViewService(Scheduler& scheduler) : scheduler_(scheduler) { Installed<WebViewService>::install(this); }

WebViewService::~WebViewService() { Installed<WebViewService>::uninstall(this); }

WebViewService& WebViewService::current() { return Installed<WebViewService>::current(); }

bool WebViewService::hasCurrent() { return Installed<WebViewService>::has(); }

// The view has to be shared-owned, since it queues its reports through a weak pointer to itself.
WebViewPtr WebViewService::create() { return std::make_shared<WebView>(scheduler_, makePage()); }

}  // namespace runtime
