// The inventory of each flavour: a bar along the bottom on the web and tablet, a scrolling column at the
// right on the television, a panel opened from an icon on the phone.
#pragma once

#include "zorvi/view/mobile/InventoryMobileView.h"
#include "zorvi/view/tablet/InventoryTabletView.h"
#include "zorvi/view/tv/InventoryTvView.h"
#include "zorvi/view/web/InventoryWebView.h"
