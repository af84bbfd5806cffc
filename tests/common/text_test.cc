#include "common/text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/test_support.h"

namespace {

// UTF-8 encoding of a code point below U+10000, written out from the definition.
std::string utf8(unsigned cp) {
  std::string s;
  if (cp < 0x80) {
    s.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
  return s;
}

}  // namespace

TEST(Text, RussianAlphabetMapsToWindows1251) {
  // Windows-1251 puts А..я (U+0410..U+044F) contiguously at 0xC0..0xFF.
  std::string u, w;
  for (unsigned cp = 0x410; cp <= 0x44F; ++cp) {
    u += utf8(cp);
    w.push_back(static_cast<char>(0xC0 + (cp - 0x410)));
  }
  EXPECT_EQ(utf8_to_cp1251(u), w);
  EXPECT_EQ(cp1251_to_utf8(w), u);
}

struct Cp1251Case {
  const char* utf8;
  const char* cp1251;
};
const Cp1251Case kCases[] = {
    {"Ж", "\xC6"},
    {"ё", "\xB8"},
    {"Ё", "\xA8"},
    {"№", "\xB9"},
    {"epso300К=", "epso300\xCA="},
    {"  Укажите букву диска", "  \xD3\xEA\xE0\xE6\xE8\xF2\xE5 \xE1\xF3\xEA\xE2\xF3 \xE4\xE8\xF1\xEA\xE0"},
    {"xc=0.2200;Ds=1.00000e+15\n", "xc=0.2200;Ds=1.00000e+15\n"},
    {"", ""},
};

TEST(Text, KnownBytesBothWays) {
  for (const auto& c : kCases) {
    EXPECT_EQ(utf8_to_cp1251(c.utf8), c.cp1251) << c.utf8;
    EXPECT_EQ(cp1251_to_utf8(c.cp1251), c.utf8) << c.utf8;
  }
}

TEST(Text, UnconvertibleCharactersBecomeQuestionMarks) {
  EXPECT_EQ(utf8_to_cp1251("a" + utf8(0x3B1) + "b"), "a?b");         // Greek alpha
  EXPECT_EQ(utf8_to_cp1251(utf8(0x4E2D) + "Ж"), "?\xC6");            // a CJK character
  EXPECT_EQ(utf8_to_cp1251("x\xD0"), "x?");                           // cut-off sequence
  EXPECT_EQ(utf8_to_cp1251("x\xFF" "y"), "x?y");                      // not UTF-8 at all
  EXPECT_EQ(cp1251_to_utf8("a\x98" "b"), "a?b");                      // hole of the code page
}

TEST(Text, OutPrintfWritesWindows1251) {
  TempDir dir;
  OutFile out;
  ASSERT_TRUE(out_open(out, dir.file("m.txt")));
  EXPECT_EQ(out.path, dir.file("m.txt"));
  out_printf(out, "  epso300К=%-.3f;Tab=%-s\n", 17.932, "ALLL");
  const std::string longtext(3000, 'x');
  out_printf(out, "%s;ё\n", longtext.c_str());
  EXPECT_TRUE(out_close(out));
  EXPECT_EQ(out.f, nullptr);
  EXPECT_EQ(read_file_bytes(dir.file("m.txt")),
            "  epso300\xCA=17.932;Tab=ALLL\n" + longtext + ";\xB8\n");
}

TEST(Text, OutOpenFailsWhereNoFileCanBe) {
  TempDir dir;
  OutFile out;
  EXPECT_FALSE(out_open(out, dir.file("no/such/dir.txt")));
  EXPECT_EQ(out.f, nullptr);
  EXPECT_EQ(read_file_bytes(dir.file("missing.txt")), "");
}

TEST(Text, OutCloseReportsTextThatDidNotReachTheDisk) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  // A short text waits in the stream's buffer: the failure shows only at the close.
  OutFile out;
  ASSERT_TRUE(out_open(out, "/dev/full"));
  out_printf(out, "3 300.000 ");
  EXPECT_FALSE(out_close(out));
  EXPECT_EQ(out.f, nullptr);
  EXPECT_FALSE(out_close(out));  // nothing open, nothing written
}

TEST(Text, StrPrintfHasNoLengthLimit) {
  const std::string s(5000, 'q');
  EXPECT_EQ(str_printf("<%s|%d>", s.c_str(), 42), "<" + s + "|42>");
}

// A token quoted in a message: control bytes shown as '?', a long token cut
// after kQuotedTokenMax characters (a UTF-8 letter counts one and is never
// cut in two), the rest as it stands.
TEST(Text, QuotedTokenTamesControlBytesAndLength) {
  const std::string sixty(kQuotedTokenMax, 'a');
  const std::string cyr = "\xD0\x96";  // one Cyrillic letter in UTF-8
  std::string sixty_cyr;
  for (size_t i = 0; i < kQuotedTokenMax; ++i) sixty_cyr += cyr;
  const struct {
    std::string in, out;
  } cases[] = {
      {"1.5e3", "1.5e3"},
      {"", ""},
      {"a\tb\nc\rd", "a?b?c?d"},
      {std::string("x\0y", 3), "x?y"},
      {"\x1b[2J\x07\x7f", "?[2J??"},
      {sixty, sixty},
      {sixty + "b", sixty + "..."},
      {std::string(1 << 20, 'z'), std::string(kQuotedTokenMax, 'z') + "..."},
      {sixty_cyr, sixty_cyr},
      {sixty_cyr + cyr, sixty_cyr + "..."},
      // A Windows-1251 byte is one character, kept for the console to convert.
      {"\xCC\xC0", "\xCC\xC0"},
      // A UTF-8 sequence cut short counts as single bytes.
      {"\xD0", "\xD0"},
  };
  for (const auto& c : cases) EXPECT_EQ(quoted_token(c.in), c.out) << c.in.substr(0, 80);
}
