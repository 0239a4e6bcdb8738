// A callable entry of a template context: called with the context, its result is the entry's value.
#pragma once

#include <functional>
#include <string>

#include "runtime/core/Object.h"
#include "runtime/core/Value.h"

namespace zorvi::util {

class MustacheFunction : public runtime::Object {
public:
    using Function = std::function<runtime::Value(const runtime::ValueRecord& context)>;

    explicit MustacheFunction(Function function) : function_(std::move(function)) {}
    runtime::Value operator()(const runtime::ValueRecord& context) const { return function_(context); }

    std::string className() const override { return "Function"; }

private:
    Function function_;
};

}  // namespace zorvi::util
