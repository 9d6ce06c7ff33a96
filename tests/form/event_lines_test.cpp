/*
 * Checks that messageLine and openLine each write a single line, with quoted texts and control
 * characters, quotes and backslashes escaped so nothing breaks the line.
 */
#include "form/event_lines.h"

#include <gtest/gtest.h>
#include "support/utf8.h"

namespace vardel {
namespace {

using testing::utf8;

TEST(EventLines, MessageBoxesAndAddressesOnOneLineEach) {
  EXPECT_EQ(messageLine("该程序已经运行", 16, "出错"), utf8(u8R"(message 16 "出错" "该程序已经运行")"));
  // Escapes keep the CRLF, tab, quotes and backslash on one line, and an empty title is still
  // written as "".
  EXPECT_EQ(messageLine("第一行\r\n\t\"引号\" a\\b", 48, ""), utf8(u8R"(message 48 "" "第一行\r\n\t\"引号\" a\\b")"));
  EXPECT_EQ(openLine("http://dl.example.com/新版"), utf8(u8R"(open "http://dl.example.com/新版")"));
}

}  // namespace
}  // namespace vardel
