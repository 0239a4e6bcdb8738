// The scene navigator view of each flavour: the back button bottom left on the phone and television,
// above the inventory bar on the web and tablet.
#pragma once

#include "zorvi/view/mobile/SceneNavigatorMobileView.h"
#include "zorvi/view/tablet/SceneNavigatorTabletView.h"
#include "zorvi/view/tv/SceneNavigatorTvView.h"
#include "zorvi/view/web/SceneNavigatorWebView.h"
