// The item slot of each flavour: the phone's also carries the picture that stands in for the inventory
// icon; the others are the base.
#pragma once

#include "zorvi/view/base/ItemView.h"
#include "zorvi/view/mobile/ItemMobileView.h"

namespace zorvi::view::web {
class ItemWebView final : public base::ItemView {};
}
namespace zorvi::view::tablet {
class ItemTabletView final : public base::ItemView {};
}
namespace zorvi::view::tv {
class ItemTvView final : public base::ItemView {};
}
