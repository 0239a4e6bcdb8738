// The dialogue box of each flavour: all four are the base.
#pragma once

#include "zorvi/view/base/DialogView.h"

namespace zorvi::view::web {
class DialogWebView final : public base::DialogView {};
}
namespace zorvi::view::tablet {
class DialogTabletView final : public base::DialogView {};
}
namespace zorvi::view::mobile {
class DialogMobileView final : public base::DialogView {};
}
namespace zorvi::view::tv {
class DialogTvView final : public base::DialogView {};
}
