// Feeds arbitrary bytes to the template renderer as a template, twice to one instance (delimiters and
// pragmas that the first sets stay for the second), against a context of every kind of value and two
// partials. It must render or raise one of our Errors (an unknown partial or pragma), never crash or hang.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/core/Errors.h"
#include "runtime/core/Value.h"
#include "zorvi/util/Mustache.h"
#include "zorvi/util/MustacheFunction.h"
#include "zorvi/util/MustacheSection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using runtime::Value;
    using runtime::ValueRecord;
    using zorvi::util::MustacheFunction;
    using zorvi::util::MustacheSection;
    static const ValueRecord view{
        {"item", "the key"},
        {"markup", "Fish & <chips> &amp; \\"},
        {"zero", 0},
        {"no", false},
        {"empty", Value::newList()},
        {"rows", Value::newList({Value::newRecord({{"n", 1}}), Value::newRecord({{"n", "two"}})})},
        {"numbers", Value::newList({1, 2.5})},
        {"person", Value::newRecord({{"first", "Ada"}})},
        {"nothing", Value()},
        {"shout", std::make_shared<MustacheFunction>([](const ValueRecord& context) { return Value(context.get("item").toText() + "!"); })},
        {"bold", std::make_shared<MustacheSection>([](const ValueRecord&, const std::string& content, const MustacheSection::Render& render) {
             return "<b>" + render(content) + "</b>";
         })},
    };
    static const ValueRecord partials{{"door", "{{item}} {{#rows}}{{n}}{{/rows}}"}, {"switch", "{{=<% %>=}}\n<%item%>"}};
    const std::string templateText(reinterpret_cast<const char*>(data), size);
    zorvi::util::Mustache mustache;
    for (int render = 0; render < 2; ++render) {
        try {
            mustache.toHtml(templateText, view, &partials);
        } catch (const runtime::Error&) {
        }
    }
    return 0;
}
