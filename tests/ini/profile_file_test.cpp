/*
 * Tests ProfileFile, an INI-style file held as bytes: it is parsed once, read by section and key,
 * and written by changing only the lines that must change. Also tested are the helpers that load
 * it from disk, save it atomically and read or write one string under a lock file. Two case tables
 * pin reads and writes to Windows behaviour, or Wine's where marked. Each write case also checks
 * that pieces() joins to bytes() and that a reparse of the saved bytes reads the same values.
 * Other tests cover UTF-16 files that stay UTF-16, a keyed name hash that spreads crafted names,
 * the rules for writable section names, and disk failures reported through a failure text.
 */
#include "ini/profile_file.h"
#include "ini/profile_syntax.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include "support/temp_dir.h"

namespace vardel {
namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

// Builds a UTF-16 little-endian file: the FF FE mark, then each code unit low byte first, so u"k"
// becomes FF FE 6B 00. A character above U+FFFF is already two surrogate units in a u"" literal,
// so it becomes four bytes.
std::string utf16File(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

// What a save writes piece by piece; must equal bytes().
std::string joinedPieces(const ProfileFile& file) {
  std::string joined;
  for (std::string_view piece : file.pieces()) joined += piece;
  return joined;
}

// What would go to disk.
std::string fileBytes(const ProfileFile& file) {
  if (!file.isUtf16()) return file.bytes();
  return file.utf16Bytes().value_or("(unsavable)");
}

// row names the case table row, so a failed check's trace points at it.
struct ReadCase {
  const char* row;
  std::string file;
  std::string section;
  std::string key;
  std::optional<std::string> expected;  // nullopt: section or key not found
};

// Rows of the Windows case table; "wine" marks rows where only Wine was observed and this
// reader keeps that behaviour, "choice" the rows where Windows is unknown.
const ReadCase kReadCases[] = {
    {"1 blanks before header", " \t[S]\r\nk=v\r\n", "S", "k", "v"},
    {"2 blanks inside brackets", "[ S\t]\r\nk=v\r\n", "S", "k", "v"},
    {"3 text after ]", "[S] ; note\r\nk=v\r\n", "S", "k", "v"},
    {"4 key on header line", "[S]k=v\r\n", "S", "k", std::nullopt},
    {"5 first ] closes", "[a]b]\r\nk=v\r\n", "a", "k", "v"},
    {"5 not the last ]", "[a]b]\r\nk=v\r\n", "a]b", "k", std::nullopt},
    {"6 header without ]", "[S   \r\nk=v\r\n", "S", "k", "v"},
    {"7 no leading [", "S]\r\nk=v\r\n", "S", "k", std::nullopt},
    {"8 blanks around = and value", "[S]\r\n \tk \t=\t v x \t\r\n", "S", "k", "v x"},
    {"9 wine: value after first =", "[S]\r\nk=a=b\r\n", "S", "k", "a=b"},
    {"10 wine: line without =", "[S]\r\nk\r\nj=1\r\n", "S", "k", std::nullopt},
    {"10 key after it", "[S]\r\nk\r\nj=1\r\n", "S", "j", "1"},
    {"11 wine: empty value is present", "[S]\r\ne=\r\n", "S", "e", ""},
    {"12 quotes removed", "[S]\r\nd=\"x y\"\r\n", "S", "d", "x y"},
    {"13 blanks inside quotes kept", "[S]\r\ni= \" x \" \r\n", "S", "i", " x "},
    {"14 mismatched quotes", "[S]\r\nm=\"x'\r\nq=\"'x'\"\r\n", "S", "m", "\"x'"},
    {"14 outer pair only", "[S]\r\nm=\"x'\r\nq=\"'x'\"\r\n", "S", "q", "'x'"},
    {"15 comment by full name", "[S]\r\n;k=v\r\n", "S", ";k", std::nullopt},
    {"15 comment by bare name", "[S]\r\n;k=v\r\n", "S", "k", std::nullopt},
    {"16 indented comment", "[S]\r\n  ;j=w\r\n#h=x\r\nk=v ;c\r\n", "S", "j", std::nullopt},
    {"16 # is no comment", "[S]\r\n  ;j=w\r\n#h=x\r\nk=v ;c\r\n", "S", "#h", "x"},
    {"16 ; inside value", "[S]\r\n  ;j=w\r\n#h=x\r\nk=v ;c\r\n", "S", "k", "v ;c"},
    {"17 blank lines", "\r\n[S]\r\n\r\n \t\r\nk=v\r\n\r\n", "S", "k", "v"},
    {"18 LF line ends", "[S]\nk=v\n", "S", "k", "v"},
    {"19 CR line ends", "[S]\rk=v\r", "S", "k", "v"},
    {"20 last line unterminated", "[S]\r\nk=v", "S", "k", "v"},
    {"21 lines before first header", "k=v\r\n[S]\r\n", "", "k", std::nullopt},
    {"22 [] is the empty name", "[]\r\nk=v\r\n", "", "k", "v"},
    {"23 UTF-8 mark hides line 1", "\xEF\xBB\xBF[S]\r\nk=v\r\n[T]\r\nj=w\r\n", "S", "k", std::nullopt},
    {"23 later lines work", "\xEF\xBB\xBF[S]\r\nk=v\r\n[T]\r\nj=w\r\n", "T", "j", "w"},
    {"24 UTF-16 file", utf16File(u"[S]\r\nk=中文\r\n"), "S", "k", "\xD6\xD0\xCE\xC4"},
    {"25 case of Latin letters", "[Sec]\r\nKey=v\r\n", "sEC", "kEY", "v"},
    {"26 requested names lose spaces", "[S]\r\nk=v\r\n", " S ", " k ", "v"},
    {"27 but keep TAB", "[S]\r\nk=v\r\n", "S\t", "k", std::nullopt},
    {"28 choice: full-width letters keep case", "[\xA3\xC1]\r\nk=v\r\n", "\xA3\xE1", "k", std::nullopt},
    {"29 wine: trail byte is no letter", "[\xB0\x41]\r\nk=v\r\n", "\xB0\x61", "k", std::nullopt},
    {"29 exact name", "[\xB0\x41]\r\nk=v\r\n", "\xB0\x41", "k", "v"},
    {"30 first of duplicate sections", "[S]\r\na=1\r\n[S]\r\nb=2\r\n", "S", "a", "1"},
    {"30 later duplicate unreachable", "[S]\r\na=1\r\n[S]\r\nb=2\r\n", "S", "b", std::nullopt},
    {"31 first of duplicate keys", "[S]\r\nk=1\r\nk=2\r\n", "S", "k", "1"},
    {"32 empty file", "", "S", "k", std::nullopt},
    {"63 wine: trail byte ] in header", "[\xB0\x5D\xB0\x5D] x\r\nk=v\r\n", "\xB0\x5D\xB0\x5D", "k", "v"},
    {"63 lead byte alone differs", "[\xB0\x5D\xB0\x5D] x\r\nk=v\r\n", "\xB0", "k", std::nullopt},
    {"64 wine: trail bytes \\ and [", "[\xB0\x5C\xB0\x5B]\r\nk=v\r\n", "\xB0\x5C\xB0\x5B", "k", "v"},
    {"65 wine: trail bytes in value", "[S]\r\nk=\xB0\x5D\xB0\x5C\r\n", "S", "k", "\xB0\x5D\xB0\x5C"},
    {"66 wine: Chinese key", "[S]\r\n\xD6\xD0\xCE\xC4=1\r\n", "S", "中文", "1"},
    {"mixed case beside Chinese", "[英雄名称:ABC]\r\n强壮=12\r\n", "英雄名称:abc", "强壮", "12"},
    {"mixed case key", "[HeRo]\r\nLiFe=9\r\n", "hero", "LIFE", "9"},
    {"value read up to a NUL byte", "[S]\r\nk=a\0b\r\n"s, "S", "k", "a"},
    {"requested name ends at NUL", "[S]\r\nk=v\r\n", "S\0junk"s, "k\0junk"s, "v"},
};

// Each case is read on a fresh parse, then again on a second parse after an unrelated lookup. Both
// must agree, whichever search path serves the read.
TEST(ProfileFileRead, WindowsCaseTable) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(ProfileFile::parse(c.file).read(c.section, c.key), c.expected);
    // The first lookup searches the sections in file order, later ones a hash table.
    const ProfileFile indexed = ProfileFile::parse(c.file);
    // The result is discarded; the call only moves later lookups to the indexed path.
    indexed.read("decoy", "k");
    EXPECT_EQ(indexed.read(c.section, c.key), c.expected);
  }
}

struct Write {
  std::string section;
  std::string key;
  std::string value;
};

struct ReadBack {
  std::string section;
  std::string key;
  std::optional<std::string> expected;
};

// after is the whole file expected once all writes are done, in its saved encoding. reads are
// checked on the written object and on a reparse of those bytes.
struct WriteCase {
  const char* row;
  std::optional<std::string> before;  // nullopt: no file yet
  std::vector<Write> writes;
  std::string after;
  std::vector<ReadBack> reads;
};

// clang-format off
const WriteCase kWriteCases[] = {
    {"36 new file", std::nullopt, {{"S", "k", "v"}}, "[S]\r\nk=v\r\n", {}},
    {"37 new section appended", "[S]\r\nk=v\r\n", {{"T", "j", "w"}},
     "[S]\r\nk=v\r\n[T]\r\nj=w\r\n", {}},
    {"38 line break added first", "[S]\r\na=1", {{"T", "b", "2"}},
     "[S]\r\na=1\r\n[T]\r\nb=2\r\n", {}},
    {"39 bytes before first header kept", "Data \0 x"s, {{"S", "k", "v"}},
     "Data \0 x\r\n[S]\r\nk=v\r\n"s, {}},
    {"40 new keys in call order", "[S]\r\nb=x\r\na=x\r\n",
     {{"S", "z", ""}, {"S", "b", ""}, {"S", "y", ""}}, "[S]\r\nb=\r\na=x\r\nz=\r\ny=\r\n", {}},
    {"41 new key before closing comment", "[S]\r\n;c1\r\nb=x\r\n;c2\r\n", {{"S", "z", "1"}},
     "[S]\r\n;c1\r\nb=x\r\nz=1\r\n;c2\r\n", {}},
    {"42 spelling of the file kept", "[Sec]\r\nKey=old", {{"SEC", "KEY", "new"}},
     "[Sec]\r\nKey=new\r\n", {}},
    {"43 only the key's line changes", ";top\r\n[S]\r\n\r\n x = 1 \r\nk=v\r\n\r\n[T]\r\n",
     {{"S", "k", "v2"}}, ";top\r\n[S]\r\n\r\n x = 1 \r\nk=v2\r\n\r\n[T]\r\n", {}},
    {"45 value verbatim", std::nullopt, {{"S", "k", "  v  "}}, "[S]\r\nk=  v  \r\n",
     {{"S", "k", "v"}}},
    {"46 line break in value", std::nullopt, {{"S", "k", "a\r\nb=c"}}, "[S]\r\nk=a\r\nb=c\r\n",
     {{"S", "k", "a"}, {"S", "b", "c"}}},
    {"47 names lose spaces", std::nullopt, {{" S ", " k ", "v"}}, "[S]\r\nk=v\r\n", {}},
    {"48 section found ignoring case", "[Sec]\r\na=1\r\n", {{" SEC ", "b", "2"}},
     "[Sec]\r\na=1\r\nb=2\r\n", {}},
    {"49 key written as comment", std::nullopt, {{"S", ";c", "v"}}, "[S]\r\n;c=v\r\n",
     {{"S", ";c", std::nullopt}}},
    {"50 section name with ]", std::nullopt, {{"a]b", "k", "v"}}, "[a]b]\r\nk=v\r\n",
     {{"a]b", "k", std::nullopt}, {"a", "k", "v"}}},
    {"51 empty value", std::nullopt, {{"S", "k", ""}}, "[S]\r\nk=\r\n", {{"S", "k", ""}}},
    {"57 first duplicate section written", "[S]\r\na=1\r\n[S]\r\nb=2\r\n", {{"S", "b", "3"}},
     "[S]\r\na=1\r\nb=3\r\n[S]\r\nb=2\r\n", {{"S", "b", "3"}}},
    {"58 first duplicate key written", "[S]\r\nk=1\r\nk=2\r\n", {{"S", "k", "3"}},
     "[S]\r\nk=3\r\nk=2\r\n", {{"S", "k", "3"}}},
    {"59 choice: LF file, new line CR LF", "[S]\nk=v\n", {{"S", "j", "w"}},
     "[S]\nk=v\nj=w\r\n", {{"S", "k", "v"}, {"S", "j", "w"}}},
    {"LF file, replaced line", "[S]\nk=v\nj=1\n", {{"S", "k", "x"}}, "[S]\nk=x\r\nj=1\n",
     {{"S", "j", "1"}}},
    {"60 UTF-16 mark alone", "\xFF\xFE", {{"S", "k", "v"}}, utf16File(u"\r\n[S]\r\nk=v\r\n"),
     {{"S", "k", "v"}}},
    {"61 UTF-8 mark alone", "\xEF\xBB\xBF", {{"S", "k", "v"}}, "\xEF\xBB\xBF\r\n[S]\r\nk=v\r\n",
     {}},
    {"62 trail byte ] in new section", std::nullopt, {{"\xB0\x5D", "k", "v"}},
     "[\xB0\x5D]\r\nk=v\r\n", {{"\xB0\x5D", "k", "v"}, {"\xB0", "k", std::nullopt}}},
    {"header alone at the end", "[S]", {{"S", "k", "v"}}, "[S]\r\nk=v\r\n", {}},
    {"new key before blank lines", "[S]\r\nk=v\r\n\r\n[T]\r\n", {{"S", "j", "w"}},
     "[S]\r\nk=v\r\nj=w\r\n\r\n[T]\r\n", {}},
    {"new key after a header with text", "[S] x\r\n;c\r\n", {{"S", "k", "v"}},
     "[S] x\r\nk=v\r\n;c\r\n", {}},
    {"blanks around = dropped on the replaced line", "[S]\r\n \tKey \t= old \r\n",
     {{"S", "key", "new"}}, "[S]\r\nKey=new\r\n", {}},
    {"second write to a new section", std::nullopt, {{"Hero", "a", "1"}, {"HERO", "b", "2"}},
     "[Hero]\r\na=1\r\nb=2\r\n", {{"hero", "b", "2"}}},
    {"44 wine: same value leaves the line alone", "[S]\r\n k = v \r\n", {{"S", "K", "v"}},
     "[S]\r\n k = v \r\n", {}},
    {"values end at NUL", std::nullopt, {{"S", "k", "v\0junk"s}}, "[S]\r\nk=v\r\n", {}},
};
// clang-format on

TEST(ProfileFileWrite, WindowsCaseTable) {
  for (const WriteCase& c : kWriteCases) {
    SCOPED_TRACE(c.row);
    // A missing file starts as a default ProfileFile, so the writes build it from nothing.
    ProfileFile file = c.before ? ProfileFile::parse(*c.before) : ProfileFile();
    for (const Write& w : c.writes) file.write(w.section, w.key, w.value);
    // pieces() and bytes() are two views of the same content and must agree after any writes.
    EXPECT_EQ(joinedPieces(file), file.bytes());
    EXPECT_EQ(fileBytes(file), c.after);
    // Reparsing what would go to disk shows the saved bytes read back as the object does. For
    // example, in row 46 a value holding CR LF adds a separate key b.
    const ProfileFile reread = ProfileFile::parse(fileBytes(file));
    for (const ReadBack& r : c.reads) {
      SCOPED_TRACE(r.section + " / " + r.key);
      EXPECT_EQ(file.read(r.section, r.key), r.expected);
      EXPECT_EQ(reread.read(r.section, r.key), r.expected);
    }
  }
}

// Everything but the lines written survives byte for byte: comments, blank lines, spacing,
// LF-only lines, bytes that are not valid GBK and a NUL before the first header.
TEST(ProfileFileWrite, KeepsEveryOtherByte) {
  // Mixes CR LF and LF lines, bytes invalid as GBK, a NUL before the first header, and a last line
  // with no break. The writes replace in B, append in A and C, and add D at the end.
  const std::string before =
      "pre\0amble\r\n;top\n"
      "[A]\r\n  x = 1  \r\n; note\r\n\r\nk=a\xFF"
      "b\r\nj=\xB0\r\nz=\x80\r\n\n"
      "[B]\nk=old\n\n"
      "[C]\r\ny=2"s;
  ProfileFile file = ProfileFile::parse(before);
  file.write("B", "k", "new");
  file.write("A", "q", "1");
  file.write("C", "w", "3");
  file.write("D", "k", "v");
  // New keys go after a section's last key line and before its blank lines, ended by CR LF even
  // among LF lines. C's unterminated y=2 first gets a line break, and B's replaced line also takes
  // CR LF.
  EXPECT_EQ(file.bytes(),
            "pre\0amble\r\n;top\n"
            "[A]\r\n  x = 1  \r\n; note\r\n\r\nk=a\xFF"
            "b\r\nj=\xB0\r\nz=\x80\r\nq=1\r\n\n"
            "[B]\nk=new\r\n\n"
            "[C]\r\ny=2\r\nw=3\r\n"
            "[D]\r\nk=v\r\n"s);
  // The literal is split because \xFF followed by b would be read as one longer hex escape.
  EXPECT_EQ(file.read("A", "k"),
            "a\xFF"
            "b");
  EXPECT_EQ(file.read("A", "j"), "\xB0");
  EXPECT_EQ(file.read("A", "z"), "\x80");
}

// A value with a line break can add a header; later reads and writes must see the new layout.
TEST(ProfileFileWrite, ValueThatStartsASection) {
  ProfileFile file = ProfileFile::parse("[S]\r\nk=1\r\n[U]\r\nu=1\r\n");
  file.write("S", "k", "a\r\n[T]\r\nb=c");
  EXPECT_EQ(file.bytes(), "[S]\r\nk=a\r\n[T]\r\nb=c\r\n[U]\r\nu=1\r\n");
  EXPECT_EQ(file.read("T", "b"), "c");
  EXPECT_EQ(file.read("U", "u"), "1");
  file.write("U", "v", "2");
  file.write("[V", "w", "3");  // a key line that reads as a header
  file.write("S", "[W]x", "4");
  // The key [W]x sits on the line right after k in S. The new section [V is written as [[V], since
  // its header wraps the name in one more pair of brackets.
  EXPECT_EQ(file.bytes(), "[S]\r\nk=a\r\n[W]x=4\r\n[T]\r\nb=c\r\n[U]\r\nu=1\r\nv=2\r\n[[V]\r\nw=3\r\n");
  EXPECT_EQ(file.read("U", "v"), "2");
  EXPECT_EQ(file.read("[V", "w"), "3");
  // That line has the shape of a key on a header line, which row 4 of the read table reads as no
  // key, so W gives no x. T after it is still reached.
  EXPECT_EQ(file.read("W", "x"), std::nullopt);
  EXPECT_EQ(file.read("T", "b"), "c");
}

// A hero saved into the middle of a large file: its 55 keys in call order, nothing else moved.
TEST(ProfileFileWrite, ManyKeysIntoOneOfManySections) {
  std::string before;
  for (int i = 0; i < 2000; ++i) {
    before += "[英雄名称:h" + std::to_string(i) + "]\r\nk=" + std::to_string(i) + "\r\n";
  }
  std::vector<std::string> keys;
  keys.reserve(55);
  // Keys alternate Latin and Chinese prefixes with falling numbers, key54, 强壮53, key52 and so on,
  // so the expected order is only the call order.
  for (int i = 0; i < 55; ++i) keys.push_back((i % 2 ? "强壮" : "key") + std::to_string(54 - i));

  ProfileFile file = ProfileFile::parse(before);
  std::string added;
  for (const std::string& key : keys) {
    // H1000 matches the file's h1000 ignoring Latin case. The header keeps the file's spelling,
    // and all 55 lines go in after its k line.
    file.write("英雄名称:H1000", key, "1");
    added += key + "=1\r\n";
  }
  std::string expected = before;
  const std::string anchor = "[英雄名称:h1000]\r\nk=1000\r\n";
  // The expected file is the original with the 55 new lines inserted right after h1000's k line.
  expected.insert(expected.find(anchor) + anchor.size(), added);
  EXPECT_EQ(joinedPieces(file), expected);
  EXPECT_EQ(file.bytes(), expected);

  // And into a new section at the end, written again with other values in place.
  for (const std::string& key : keys) file.write("英雄名称:new", key, "0");
  for (const std::string& key : keys) file.write("英雄名称:NEW", key, "1");
  file.write("英雄名称:h5", "k", "x");
  expected += "[英雄名称:new]\r\n" + added;
  // find("k=5\r\n") matches h5's line only, since h50 to h59 hold k=50 and up.
  expected.replace(expected.find("k=5\r\n"), 3, "k=x");
  EXPECT_EQ(joinedPieces(file), expected);
  EXPECT_EQ(file.bytes(), expected);
  // Key K finds the file's lowercase k.
  EXPECT_EQ(file.read("英雄名称:h1999", "K"), "1999");
  EXPECT_EQ(file.read("英雄名称:h0", "k"), "0");
}

TEST(ProfileFileWrite, Utf16FileStaysUtf16) {
  ProfileFile file = ProfileFile::parse(utf16File(u";注释\r\n[S]\r\nk=v\r\n"));
  ASSERT_TRUE(file.isUtf16());
  // Written values go back into the UTF-16 encoding along with the rest of the file, including the
  // comment line and the new section.
  file.write("S", "k", "中文");
  file.write("英雄", "键", "值");
  EXPECT_EQ(fileBytes(file), utf16File(u";注释\r\n[S]\r\nk=中文\r\n[英雄]\r\n键=值\r\n"));

  // A character GBK cannot hold reads as '?', and a save would lose it: refused.
  ProfileFile lossy = ProfileFile::parse(utf16File(u"[S]\r\nk=x\U0001F600\r\n"));
  EXPECT_EQ(lossy.read("S", "k"), "x?");
  EXPECT_EQ(lossy.utf16Bytes(), std::nullopt);
}

TEST(ProfileFile, SectionNamesAsAReaderMatchesThem) {
  ProfileFile file = ProfileFile::parse(
      "k=before any header\r\n[a]b]\r\n  [ S\t] x\r\nk=v\r\n[\xB0\x5D]\r\n[]\r\n[open   \r\n[s]\r\n");
  // Listed in file order as a reader would match them. The first ] closes, blanks and TAB inside
  // brackets are trimmed, and a header without ] still counts. The lines before any header give no
  // name, and s is listed apart from S.
  const std::vector<std::string_view> expected{"a", "S", "\xB0\x5D", "", "open", "s"};
  EXPECT_EQ(file.sectionNames(), expected);
  file.write("new", "k", "v");
  // A new section is added at the end of the list.
  EXPECT_EQ(file.sectionNames().back(), "new");
}

// Reads of one section go through an index of its keys: it follows writes and copies.
TEST(ProfileFile, ReadsFollowWritesAndCopies) {
  std::optional<ProfileFile> copy;
  {
    ProfileFile file = ProfileFile::parse("[S]\r\nk=1\r\nK=2\r\n[T]\r\nj=3\r\n");
    EXPECT_EQ(file.read("S", "k"), "1");
    file.write("S", "k", "new");
    file.write("S", "added", "4");
    // Lowercase s and uppercase K find the first k, just replaced; K=2 is a later duplicate
    // ignoring case and stays shadowed.
    EXPECT_EQ(file.read("s", "K"), "new");
    EXPECT_EQ(file.read("S", "added"), "4");
    EXPECT_EQ(file.read("T", "j"), "3");
    // The original is destroyed before the copy is read, so the copy's reads must work from its
    // own state.
    copy = file;
  }
  EXPECT_EQ(copy->read("T", "j"), "3");
  EXPECT_EQ(copy->read("S", "k"), "new");
}

// Names built of blocks that an unkeyed multiply-and-shift hash cannot tell apart (a flipped
// top bit in one word, undone by the next) must not share one hash: a file of them would make
// every lookup walk them all. With the hash keyed, they spread like any names.
TEST(ProfileFile, NamesMadeToCollideSpreadOverTheTable) {
  std::set<std::uint64_t> hashes;
  constexpr int kBlocks = 11;
  // 2^11 = 2048 names, each made of eleven 16-byte blocks chosen by the bits of i, so every name
  // differs; all 2048 hashes must differ too.
  for (int i = 0; i < (1 << kBlocks); ++i) {
    std::string name = "英雄名称:0000000";
    for (int block = 0; block < kBlocks; ++block) {
      std::string words = "0000000000000000";
      if ((i >> block) & 1) {
        words[7] = '\xB0';
        words[15] = '\xB0';
        words[12] = '1';
      }
      name += words;
    }
    hashes.insert(profile::nameHash(name));
  }
  EXPECT_EQ(hashes.size(), std::size_t{1} << kBlocks);

  // Looked up one after the other, each is found, the first of equal names only.
  std::string bytes;
  // 3000 lowercase sections plus a later S7. Reads use uppercase and walk backward, so every
  // lookup folds case and S7 gives s7's 7, not the shadowed value.
  for (int i = 0; i < 3000; ++i) bytes += "[s" + std::to_string(i) + "]\r\nk=" + std::to_string(i) + "\r\n";
  bytes += "[S7]\r\nk=shadowed\r\n";
  const ProfileFile file = ProfileFile::parse(bytes);
  for (int i = 2999; i >= 0; --i) ASSERT_EQ(file.read("S" + std::to_string(i), "k"), std::to_string(i));
  // One past the last section, so the lookup must miss.
  EXPECT_EQ(file.read("s3000", "k"), std::nullopt);
}

TEST(ProfileFile, WritableSectionNames) {
  const struct {
    std::string name;
    bool writable;
  } cases[] = {
      {"英雄名称:小明", true},
      {"", true},
      {" spaced ", true},
      {"英雄名称:\xB0\x5D", true},  // 癩: its trail byte is no ']'
      {"a]b", false},
      {"x]", false},
      {"英雄名称:\xB0", false},  // a lone lead byte would swallow the closing ']'
      {"a\r\nb", false},
      {"a\t", false},
      {std::string("a\0b", 3), false},  // would be cut to "a", another name
  };
  // A writable name must also round-trip through write and read; refused names are only checked by
  // isWritableSectionName.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isWritableSectionName(c.name), c.writable);
    if (!c.writable) continue;
    ProfileFile file;
    file.write(c.name, "k", "v");
    EXPECT_EQ(file.read(c.name, "k"), "v");
  }
}

// Files on disk, in a fresh folder per test.
class ProfileStorage : public ::testing::Test {
 protected:
  // Each test's file is vardel.sch in its own temporary folder, which starts empty, so entries()
  // shows every file a call leaves behind.
  void SetUp() override { path_ = (folder_ / "vardel.sch").string(); }

  static std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void put(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
  }
  std::set<std::string> entries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.insert(entry.path().filename());
    return names;
  }

  testing::TempDir temp_;
  fs::path folder_ = temp_.path();
  std::string path_;
};

TEST_F(ProfileStorage, SaveThenLoad) {
  std::optional<ProfileFile> file = loadProfileFile(path_);
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->read("S", "k"), std::nullopt);
  file->write("英雄名称:小明", "强壮", "12");
  ASSERT_TRUE(saveProfileFileAtomically(path_, *file));
  EXPECT_EQ(contentOf(path_), "[英雄名称:小明]\r\n强壮=12\r\n");
  EXPECT_EQ(entries(), std::set<std::string>{"vardel.sch"});

  chmod(path_.c_str(), 0640);
  EXPECT_TRUE(writeProfileString(path_, "英雄名称:小明", "强壮", "13"));
  EXPECT_EQ(readProfileString(path_, "英雄名称:小明", "强壮"), "13");
  EXPECT_EQ(readProfileString(path_, "英雄名称:小红", "强壮"), "");
  // Value-initialized so the struct is zeroed before stat fills it.
  struct stat status {};
  ASSERT_EQ(stat(path_.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
  EXPECT_EQ(entries(), (std::set<std::string>{".vardel.lock", "vardel.sch"}));
}

// The loader looks for header lines block by block as it reads; put a '[' on the first byte
// of a block, and blanks before another '[' across the next block boundary.
TEST_F(ProfileStorage, HeadersAcrossReadBlocks) {
  constexpr std::size_t kBlock = 65536;
  // One, plus 65533, plus two bytes of CR LF makes exactly 65536, so [S] starts the second block.
  std::string content = ";" + std::string(kBlock - 3, 'x') + "\r\n";
  content += "[S]\r\nk=1\r\n";
  // The content is 65546 bytes before this comment, and 65521 y's bring it to exactly 131072 after
  // the two trailing blanks. The next two blanks and [T] start the third block, so the blanks
  // before [T] are split across the boundary.
  content += ";" + std::string(2 * kBlock - content.size() - 5, 'y') + "\r\n  ";
  content += "  [T]\r\nj=2\r\n[s]\r\nk=3\r\n";
  ASSERT_EQ(content[kBlock], '[');
  ASSERT_EQ(content.substr(2 * kBlock - 2, 5), "    [");
  put(path_, content);
  std::optional<ProfileFile> file = loadProfileFile(path_);
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->read("S", "k"), "1");
  EXPECT_EQ(file->read("T", "j"), "2");
  // t finds T ignoring case, and only j=2 changes in the whole file.
  file->write("t", "j", "4");
  std::string expected = content;
  expected.replace(expected.find("j=2"), 3, "j=4");
  EXPECT_EQ(file->bytes(), expected);
}

TEST_F(ProfileStorage, Utf16FileSavedAsUtf16) {
  put(path_, utf16File(u"[S]\r\nk=v\r\n"));
  EXPECT_TRUE(writeProfileString(path_, "S", "j", "中文"));
  EXPECT_EQ(contentOf(path_), utf16File(u"[S]\r\nk=v\r\nj=中文\r\n"));

  // The file holds a character GBK cannot hold, so the write is refused and the file stays byte
  // for byte as it was; only the lock file is left beside it.
  const std::string lossy = utf16File(u"[S]\r\nk=\U0001F600\r\n");
  put(path_, lossy);
  EXPECT_FALSE(writeProfileString(path_, "S", "j", "1"));
  EXPECT_EQ(contentOf(path_), lossy);
  EXPECT_EQ(entries(), (std::set<std::string>{".vardel.lock", "vardel.sch"}));
}

// A file in a folder that does not exist loads as empty. Saving fails because the temporary file
// cannot be created there. Nothing, not even a lock file, appears in the test folder.
TEST_F(ProfileStorage, MissingFolder) {
  const std::string path = (folder_ / "gone" / "vardel.sch").string();
  std::optional<ProfileFile> file = loadProfileFile(path);
  ASSERT_TRUE(file.has_value());  // reads as a missing file
  file->write("S", "k", "v");
  EXPECT_EQ(
      saveProfileFileAtomically(path, *file).failure,
      "save " + path + ": create a temporary file in " + (folder_ / "gone").string() + ": No such file or directory");
  EXPECT_FALSE(writeProfileString(path, "S", "k", "v"));
  EXPECT_EQ(readProfileString(path, "S", "k"), "");
  EXPECT_TRUE(entries().empty());
}

// A directory at the file's path makes the load fail with its reason, reads return empty and every
// write fail. The directory and its content are left alone, and no lock file is created.
TEST_F(ProfileStorage, DirectoryInTheWay) {
  fs::create_directory(path_);
  put(fs::path(path_) / "inside", "kept");
  std::string failure;
  EXPECT_FALSE(loadProfileFile(path_, &failure).has_value());
  EXPECT_EQ(failure, "read " + path_ + ": not a regular file");
  EXPECT_EQ(readProfileString(path_, "S", "k"), "");
  EXPECT_FALSE(writeProfileString(path_, "S", "k", "v"));
  ProfileFile file;
  file.write("S", "k", "v");
  EXPECT_FALSE(saveProfileFileAtomically(path_, file));
  EXPECT_TRUE(fs::is_directory(path_));
  EXPECT_EQ(contentOf(fs::path(path_) / "inside"), "kept");
  EXPECT_EQ(entries(), std::set<std::string>{"vardel.sch"});
}

// What the temporary file held when the save tried to rename it.
std::string seenByRename;

// Passed to saveProfileFileAtomically as its rename. It records the source file's content, sets
// errno to EIO and reports failure, so the save fails at its last step.
int failingRename(const char* from, const char*) {
  std::ifstream in(from, std::ios::binary);
  seenByRename.assign(std::istreambuf_iterator<char>(in), {});
  errno = EIO;
  return -1;
}

TEST_F(ProfileStorage, FailedReplaceKeepsOldFile) {
  put(path_, "[S]\r\nk=old\r\n");
  std::optional<ProfileFile> file = loadProfileFile(path_);
  ASSERT_TRUE(file.has_value());
  file->write("S", "k", "new");
  seenByRename.clear();
  const FileResult saved = saveProfileFileAtomically(path_, *file, &failingRename);
  EXPECT_FALSE(saved.ok);
  // rfind starting at position 0 can match only at the start, so this checks a prefix. The
  // temporary name begins with .vardel- and sits in the same folder.
  EXPECT_EQ(saved.failure.rfind("save " + path_ + ": rename " + folder_.string() + "/.vardel-", 0), 0u)
      << saved.failure;
  EXPECT_TRUE(saved.failure.ends_with(".tmp: Input/output error")) << saved.failure;
  // The temporary file already held the whole new content. The old file is unchanged, and the
  // temporary file is gone afterwards.
  EXPECT_EQ(seenByRename, "[S]\r\nk=new\r\n");  // the new file was complete before the replace
  EXPECT_EQ(contentOf(path_), "[S]\r\nk=old\r\n");
  EXPECT_EQ(entries(), std::set<std::string>{"vardel.sch"});
}

}  // namespace
}  // namespace vardel
