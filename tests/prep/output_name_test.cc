#include "prep/output_name.h"

#include <gtest/gtest.h>

struct OutputNameCase {
  const char* answer;
  bool ok;
  const char* name;
};

const OutputNameCase kCases[] = {
    {"ZONFINP.txt", true, "ZONFINP.txt"},
    {"E:\\ZONFINP.txt", true, "ZONFINP.txt"},
    {"c:ZONFINP.txt", true, "ZONFINP.txt"},
    {"abcdefghijklmno", true, "abcdefghijklmno"},   // 15 characters fit
    {"abcdefghijklmnop", false, ""},                // 16 do not
    {"E:\\abcdefghijklm", false, ""},               // the whole answer is limited too
    {"E:\\", false, ""},
    {"sub/ZONFINP.txt", false, ""},
    {"..\\ZONFINP.txt", false, ""},
    {".hidden", false, ""},
    {"a:b", true, "b"},
    {"ab:c", false, ""},
    {"1:ZONFINP.txt", false, ""},
    {"ZULJOB.txt", false, ""},      // would replace the job file
    {"c:\\zultempr.TXT", false, ""},  // would replace the temperature file
};

TEST(OutputName, KeepsTheBareNameOfAPlainAnswer) {
  for (const auto& c : kCases) {
    std::string name;
    EXPECT_EQ(bare_output_name(c.answer, name, "."), c.ok) << c.answer;
    if (c.ok) {
      EXPECT_EQ(name, c.name) << c.answer;
    }
  }
}
