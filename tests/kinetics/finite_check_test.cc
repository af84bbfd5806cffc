// A temperature whose kinetic result is no number stops kostamu with a message
// naming the quantity and the temperature; the rows before it stay.

#include "kinetics/finite_check.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace {

TEST(FiniteCheck, NamesTheFirstValueThatIsNoNumber) {
  KinResults r;
  double v = 1.0;
  EXPECT_EQ(first_non_finite(r, &v), nullptr);
  struct Case {
    double KinResults::*field;
    double value;
    const char* name;
  };
  const Case cases[] = {{&KinResults::cec, std::nan(""), "cec"},
                        {&KinResults::mha12, -HUGE_VAL, "mha12"},
                        {&KinResults::ntot_mobl, std::nan(""), "ntot_mobl"},
                        {&KinResults::ro0, HUGE_VAL, "ro0"}};
  for (const Case& c : cases) {
    KinResults bad;
    bad.*c.field = c.value;
    const char* name = first_non_finite(bad, &v);
    ASSERT_NE(name, nullptr) << c.name;
    EXPECT_STREQ(name, c.name);
  }
  // The caps of the tables are numbers, not failures.
  r.sigmB = 1e300;
  r.cec = 5e284;
  EXPECT_EQ(first_non_finite(r, nullptr), nullptr);
}

// Replaces the n-th (0-based) blank-separated token of a text.
std::string replace_token(const std::string& text, int n, const std::string& with) {
  size_t i = 0;
  for (int k = 0;; ++k) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    size_t j = i;
    while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
    if (k == n) return text.substr(0, i) + with + text.substr(j);
    i = j;
  }
}

// A value of the all-data file that is no number never reaches the kinetic
// integrals: the file is refused before any output is written, naming the
// block and the value.
TEST(FiniteCheck, KostamuRefusesAnInputValueThatIsNoNumberBeforeWriting) {
  TempDir dir;
  // The second block's mobile Ds electrons (value 37) are no number.
  const std::string all = read_file(source_path("tests/taucalc/fixtures/example_ALL.txt"));
  write_file(dir.file("m_ALL.txt"), replace_token(all, 79 + 155 + 36, "nan"));
  const std::string answers =
      "n\nm\nk\n0\nn\nn\n244.6\n198.5\n0.01\n1e-6\nB+PH\n0.0001\n1\n1\ntotl\n1\n1\nn\nn\nn\n\n";
  const RunResult r = run_program("kostamu", {"c", "n"}, answers, dir.path);
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find("temperature block 2 of the file is damaged: value 37 of 155 (ds1mp) is "
                       "not a finite number: nan"),
            std::string::npos)
      << r.out;
  EXPECT_FALSE(path_exists(dir.file("k.txt")));
  EXPECT_FALSE(path_exists(dir.file("rzulplot0.txt")));
}

}  // namespace
