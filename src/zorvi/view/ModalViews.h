// The modal box of each flavour: all three are the base. The phone has none of its own: it is given the
// web's, with the phone's buttons.
#pragma once

#include "zorvi/view/base/ModalView.h"

namespace zorvi::view::web {
class ModalWebView final : public base::ModalView {};
}
namespace zorvi::view::tablet {
class ModalTabletView final : public base::ModalView {};
}
namespace zorvi::view::tv {
class ModalTvView final : public base::ModalView {};
}
