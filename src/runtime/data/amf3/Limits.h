// What the AMF3 reader takes, and its words for what it refuses.
//
// The writer checks the same limits with the same words, so that nothing is written that cannot be
// read back: a save that breaks one fails when it is made, not when the player continues.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace runtime::amf3 {

// Values inside one another, the outermost counting as 1; deeper trees would exhaust the stack.
inline constexpr std::size_t MAXIMUM_DEPTH = 256;
// Members of one record: a record's insertion looks its keys up one by one, so an unbounded record
// would make reading a crafted file take minutes.
inline constexpr std::size_t MAXIMUM_MEMBERS = 4096;
// Texts read through references may add up to this many times the input, plus BASE_TEXT_BUDGET, so
// that a small input cannot expand into gigabytes of copies.
inline constexpr std::size_t TEXT_BUDGET_FACTOR = 64;
inline constexpr std::size_t BASE_TEXT_BUDGET = std::size_t{1} << 20;

// The bytes of referenced texts that an input of that size may expand to.
std::uint64_t textBudget(std::size_t inputSize);

// The faults, named as the messages say them.
std::string nestingFault();
std::string membersFault();
std::string cyclicReferenceFault(std::uint32_t objectIndex);
std::string textBudgetFault();

// A FormatError: "AMF3 " + fault + " at byte " + offset + ".".
[[noreturn]] void failAt(const std::string& fault, std::size_t offset);

}  // namespace runtime::amf3
