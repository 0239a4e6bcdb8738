// The double-brace template renderer: variables, unescaped variables, comments, partials, delimiter
// changes, the IMPLICIT-ITERATOR pragma, sections and inverted sections.
//
// Delimiters and pragmas that a template sets stay in force for later renders by the same instance. Each
// level of a render (the template, a section's content, a partial) is read in one left-to-right scan,
// in time linear in its length.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Value.h"

namespace zorvi::util {

class Mustache {
public:
    using LineSink = std::function<void(const std::string& line)>;

    // Renders template against the context view. Without a sink the rendered text is returned; with one,
    // every rendered line goes to the sink and the empty text is returned.
    std::string toHtml(const std::string& templateText, const runtime::ValueRecord& view,
                       const runtime::ValueRecord* partials = nullptr, const LineSink& sendFun = nullptr);

private:
    std::string render(const std::string& templateText, const runtime::ValueRecord& context,
                       const runtime::ValueRecord* partials, bool inRecursion);
    std::string renderPragmas(const std::string& templateText);
    std::string renderSections(const std::string& templateText, const runtime::ValueRecord& context,
                               const runtime::ValueRecord* partials);
    std::string renderSection(bool inverted, const std::string& name, const std::string& content,
                              const runtime::ValueRecord& context, const runtime::ValueRecord* partials);
    std::string renderTags(const std::string& templateText, const runtime::ValueRecord& context,
                           const runtime::ValueRecord* partials, bool inRecursion);
    std::string renderTag(char kind, const std::string& name, const runtime::ValueRecord& context,
                          const runtime::ValueRecord* partials);
    std::string renderPartial(const std::string& name, const runtime::ValueRecord& context,
                              const runtime::ValueRecord* partials);
    runtime::Value find(const std::string& name, const runtime::ValueRecord& context) const;
    runtime::ValueRecord extendContext(const runtime::ValueRecord& context, const runtime::Value& value) const;
    void setDelimiters(const std::string& delimiters);
    bool includes(const std::string& needle, const std::string& haystack) const;

    std::string otag_ = "{{";
    std::string ctag_ = "}}";
    std::map<std::string, std::map<std::string, std::string>> pragmas_;
    std::vector<std::string> buffer_;
    LineSink send_;
};

}  // namespace zorvi::util
