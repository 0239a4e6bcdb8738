// The zoom picture of each flavour: all four are the base.
#pragma once

#include "zorvi/view/base/ItemZoomView.h"

namespace zorvi::view::web {
class ItemZoomWebView final : public base::ItemZoomView {};
}
namespace zorvi::view::tablet {
class ItemZoomTabletView final : public base::ItemZoomView {};
}
namespace zorvi::view::mobile {
class ItemZoomMobileView final : public base::ItemZoomView {};
}
namespace zorvi::view::tv {
class ItemZoomTvView final : public base::ItemZoomView {};
}
