// A name tag for the contact sheets: white text on a coloured plate.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/Sprite.h"

namespace contactsheet {

std::shared_ptr<runtime::Sprite> makeLabel(const std::string& text, std::uint32_t plateColor, double size = 13);

}  // namespace contactsheet
