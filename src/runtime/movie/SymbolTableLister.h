// Lists the classes that a movie file exports: given its bytes, it sends "parseComplete" (a
// SymbolTableEvent with the names in table order) before parse returns. A movie without symbols gives an
// empty list; a broken one is a FormatError.
#pragma once

#include <string>

#include "runtime/core/ByteArray.h"
#include "runtime/core/EventDispatcher.h"
#include "runtime/movie/SymbolTableEvent.h"

namespace runtime {

class SymbolTableLister : public EventDispatcher {
public:
    static inline const std::string PARSE_COMPLETE = SymbolTableEvent::PARSE_COMPLETE;

    void parse(const ByteArray& bytes);

    std::string className() const override { return "SymbolTableLister"; }
};

}  // namespace runtime
