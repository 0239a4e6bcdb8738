// The description bar of each flavour: the phone's and the television's are shown only while a line is,
// the television's box fitted to its line; the web and tablet bars are the base, always on screen.
#pragma once

#include "zorvi/view/base/DescriptionView.h"
#include "zorvi/view/mobile/DescriptionMobileView.h"
#include "zorvi/view/tv/DescriptionTvView.h"

namespace zorvi::view::web {
class DescriptionWebView final : public base::DescriptionView {};
}
namespace zorvi::view::tablet {
class DescriptionTabletView final : public base::DescriptionView {};
}
