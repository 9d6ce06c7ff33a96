#include "text/quoted_text.h"

#include <gtest/gtest.h>
#include "support/utf8.h"

namespace vardel {
namespace {

using testing::utf8;

TEST(QuotedText, EscapesControlsAndInvalidGbk) {
  struct Case {
    Text text;
    std::string quoted;
  } cases[] = {
      {"a\\b\"c", R"("a\\b\"c")"},   {"\r\n\t\x01\x7F", R"("\r\n\t\x01\x7F")"}, {"力敏", "\"" + utf8(u8"力敏") + "\""},
      {"\xB0", R"("\xB0")"},         // a lone lead byte at the end
      {"\x81\x20x", R"("\x81 x")"},  // a lead byte without a trail byte
      {"\x80\xFF", R"("\x80\xFF")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quoted);
    EXPECT_EQ(quoteText(c.text), c.quoted);
  }
}

}  // namespace
}  // namespace vardel
