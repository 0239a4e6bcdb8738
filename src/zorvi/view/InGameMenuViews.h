// The icon bar of each flavour: icons in the top corners on the phone and tablet, with the audio icons on
// the web; the television's is the base, which places nothing (it gets no icons).
#pragma once

#include "zorvi/view/base/InGameMenuView.h"
#include "zorvi/view/mobile/InGameMenuMobileView.h"
#include "zorvi/view/tablet/InGameMenuTabletView.h"
#include "zorvi/view/web/InGameMenuWebView.h"

namespace zorvi::view::tv {
class InGameMenuTvView final : public base::InGameMenuView {};
}
