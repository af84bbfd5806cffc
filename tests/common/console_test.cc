#include "common/console.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

// In the plain C locale and in UTF-8 locales the texts reach the console as written.
TEST(Console, PassesUtf8ThroughInCAndUtf8Locales) {
  const std::string longtext(2000, 'z');
  for (const char* loc : {"C", "C.UTF-8"}) {
    if (setlocale(LC_CTYPE, loc) == nullptr) continue;
    testing::internal::CaptureStdout();
    con_printf("%s - file does not exist on drive %s:!\n", "./ZONFINP.txt", "C");
    con_printf("\n  Укажите букву диска %s\n", longtext.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "./ZONFINP.txt - file does not exist on drive C:!\n"
              "\n  Укажите букву диска " + longtext + "\n")
        << loc;
  }
  setlocale(LC_CTYPE, "C");
}
