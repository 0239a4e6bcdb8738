/*
 * Builds the default bracketed text form from the virtual class name.
 */
#include "runtime/core/Object.h"

namespace runtime {

std::string Object::toString() const { return "[object " + className() + "]"; }

}  // namespace runtime
