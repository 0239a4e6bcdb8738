// The small set of exception types the system throws: each carries one English sentence.
#pragma once

#include <stdexcept>
#include <string>

namespace runtime {

// Misuse or broken content that fits no narrower kind.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An argument that must not be given as it was (a missing closure, a bad address).
class ArgumentError : public Error {
public:
    using Error::Error;
};

// An index or count outside the bounds of what it addresses.
class RangeError : public Error {
public:
    using Error::Error;
};

// An operation called in a state that does not allow it.
class StateError : public Error {
public:
    using Error::Error;
};

// Bytes or text that do not follow their format; the message names the fault and where.
class FormatError : public Error {
public:
    using Error::Error;
};

// A look-up of something the runtime does not offer.
class ReferenceError : public Error {
public:
    using Error::Error;
};

}  // namespace runtime
