/*
 * Builds the fault texts and the text budget from the shared constants, so that reader and writer
 * agree, and turns a fault with its offset into the exception.
 */
#include "runtime/data/amf3/Limits.h"

#include "runtime/core/Errors.h"

namespace runtime::amf3 {

std::uint64_t textBudget(std::size_t inputSize) {
    // Multiplied in 64 bits so that a 32-bit size_t cannot wrap; 1000 bytes allow 1048576 + 64000
    // = 1112576.
    return BASE_TEXT_BUDGET + std::uint64_t{TEXT_BUDGET_FACTOR} * inputSize;
}

std::string nestingFault() { return "nesting deeper than " + std::to_string(MAXIMUM_DEPTH); }

std::string membersFault() { return "record of more than " + std::to_string(MAXIMUM_MEMBERS) + " members"; }

std::string cyclicReferenceFault(std::uint32_t objectIndex) {
    return "cyclic reference to object " + std::to_string(objectIndex);
}

std::string textBudgetFault() {
    return "texts repeated beyond " + std::to_string(TEXT_BUDGET_FACTOR) + " times the input";
}

void failAt(const std::string& fault, std::size_t offset) {
    throw FormatError("AMF3 " + fault + " at byte " + std::to_string(offset) + ".");
}

}  // namespace runtime::amf3
