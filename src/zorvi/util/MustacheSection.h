// A section callable: given the context, the section's raw content and a function that renders a text in the
// current context, it returns what replaces the section.
#pragma once

#include <functional>
#include <string>

#include "runtime/core/Object.h"
#include "runtime/core/Value.h"

namespace zorvi::util {

class MustacheSection : public runtime::Object {
public:
    using Render = std::function<std::string(const std::string& text)>;
    using Function =
        std::function<std::string(const runtime::ValueRecord& context, const std::string& content, const Render& render)>;

    explicit MustacheSection(Function function) : function_(std::move(function)) {}
    std::string operator()(const runtime::ValueRecord& context, const std::string& content, const Render& render) const {
        return function_(context, content, render);
    }

    std::string className() const override { return "Function"; }

private:
    Function function_;
};

}  // namespace zorvi::util
