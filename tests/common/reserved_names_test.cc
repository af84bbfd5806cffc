// Output names that belong to another program of the suite are refused, in
// any case; quorin alone may name its sample file ZONFINP.txt.

#include "common/reserved_names.h"

#include <gtest/gtest.h>

namespace {

TEST(ReservedNames, FilesOfOtherProgramsAreRefusedInAnyCase) {
  const struct {
    const char* name;
    SuiteProgram writer;
    bool refused;
  } cases[] = {
      {"ZONFINP.txt", SuiteProgram::tabprint, true},
      {"zonfinp.TXT", SuiteProgram::zonfer, true},
      {"ZONFINP.txt", SuiteProgram::quorin, false},
      {"ZULTEMPR.txt", SuiteProgram::quorin, true},
      {"ZULJOB.txt", SuiteProgram::kostamu, true},
      {"relspesial.txt", SuiteProgram::taucalc, true},
      {"RZULPLOT0.txt", SuiteProgram::xsecfit, true},
      {"Fimpus_iband.txt", SuiteProgram::zonfer, true},
      {"m_ALL.txt", SuiteProgram::quorin, true},
      {"m_all.txt", SuiteProgram::tabprint, true},
      {"_ALL.txt", SuiteProgram::kostamu, true},
      // Names that only look alike are free.
      {"m.txt", SuiteProgram::tabprint, false},
      {"m_ALL.txt.bak", SuiteProgram::tabprint, false},
      {"ZONFINP2.txt", SuiteProgram::tabprint, false},
      {"ALL.txt", SuiteProgram::zonfer, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const char* why = reserved_output_reason(c.name, c.writer);
    EXPECT_EQ(why != nullptr, c.refused);
    if (why) {
      EXPECT_GT(std::string(why).size(), 10u);
    }
  }
  EXPECT_NE(reserved_output_base_reason("ZULTEMPR", SuiteProgram::tabprint), nullptr);
  EXPECT_NE(reserved_output_base_reason("run_ALL", SuiteProgram::zonfer), nullptr);
  EXPECT_EQ(reserved_output_base_reason("run", SuiteProgram::zonfer), nullptr);
}

}  // namespace
