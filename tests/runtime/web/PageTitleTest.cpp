/*
 * Feeds small pieces of HTML to PageTitle::fromHtml and compares the title it returns, which is
 * empty when there is none.
 */
#include "runtime/web/PageTitle.h"

#include <gtest/gtest.h>

namespace runtime {
namespace {

TEST(PageTitleTest, ReadsTheFirstTitleAsABrowserShowsIt) {
    struct Case {
        const char* html;
        const char* title;
    };
    // Runs of white space shrink to one space and vanish at the ends. Numeric references are
    // decoded, so &#65; is A, while &eacute; and the empty &#; stay as written. An unclosed title
    // runs to the end.
    const Case cases[] = {
        {"<html><head><title>404 Not Found</title></head></html>", "404 Not Found"},
        {"<TITLE>Walkthrough</TITLE>", "Walkthrough"},
        {"<title lang=\"en\">\n   Escape  from\tthe\n lair </title>", "Escape from the lair"},
        {"<title>Fish &amp; chips &lt;3 &#65;&#x42; &eacute; &#;</title>", "Fish & chips <3 AB &eacute; &#;"},
        {"<title>&#x1F600;</title>", "\xF0\x9F\x98\x80"},
        {"<title>first</title><title>second</title>", "first"},
        {"<titles>no</titles><title>yes</title>", "yes"},
        {"<title></title>", ""},
        {"<title>   </title>", ""},
        {"<p>no title here</p>", ""},
        {"not here", ""},
        {"<title>never closed", "never closed"},
        {"<title", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PageTitle::fromHtml(c.html), c.title) << c.html;
}

}  // namespace
}  // namespace runtime
