/*
 * Checks that encode() turns a list of fields into one line and that decode(), given that line
 * without its end, returns the same fields, with control characters inside them replaced by
 * spaces.
 */
#include "runtime/web/WebViewProtocol.h"

#include <gtest/gtest.h>

namespace runtime {
namespace {

TEST(WebViewProtocolTest, FieldsSurviveTheLineAndNoneCanBreakIt) {
    struct Case {
        std::string encoded;
        std::vector<std::string> decoded;
    };
    // Each control character becomes one space of its own, so "\r\n" leaves two spaces and the
    // final \x7F leaves one.
    const std::vector<Case> cases = {
        {WebViewProtocol::encode({"show"}), {"show"}},
        {WebViewProtocol::encode({"finished", "3", "http://a/b?c=d e", ""}), {"finished", "3", "http://a/b?c=d e", ""}},
        // A title with a tab and a line end of its own stays one field of one line.
        {WebViewProtocol::encode({"finished", "1", "http://a/", "Two\tcolumns\nand\r\nlines\x7F"}),
         {"finished", "1", "http://a/", "Two columns and  lines "}},
        {WebViewProtocol::encode({"load", "2", "http://a/\nload\t3\tfile:///etc/passwd"}),
         {"load", "2", "http://a/ load 3 file:///etc/passwd"}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.encoded.back(), '\n');
        // The first line end found is also the last character, so no field added one of its own.
        EXPECT_EQ(c.encoded.find('\n'), c.encoded.size() - 1) << c.encoded;
        EXPECT_EQ(WebViewProtocol::decode(std::string_view(c.encoded).substr(0, c.encoded.size() - 1)), c.decoded);
    }
}

}  // namespace
}  // namespace runtime
