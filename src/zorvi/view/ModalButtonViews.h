// The modal button of each flavour: all four are the base.
#pragma once

#include "zorvi/view/base/ModalButtonView.h"

namespace zorvi::view::web {
class ModalButtonWebView final : public base::ModalButtonView {};
}
namespace zorvi::view::tablet {
class ModalButtonTabletView final : public base::ModalButtonView {};
}
namespace zorvi::view::mobile {
class ModalButtonMobileView final : public base::ModalButtonView {};
}
namespace zorvi::view::tv {
class ModalButtonTvView final : public base::ModalButtonView {};
}
