// Output names that belong to another program of the suite are refused, in
// any case; quorin alone may name its sample file ZONFINP.txt.

#include "common/reserved_names.h"

#include <gtest/gtest.h>

#include <string>

#include "common/settings_toml.h"
#include "tests/test_support.h"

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

// The drive of a finished run: the solver's pair m.txt / m_ALL.txt, kostamu's
// results mk.txt named in relspesial.txt, a settings file of the user.
struct RunDrive {
  TempDir d;
  RunDrive() {
    write_file(d.file("m.txt"), "  T,K; nmob,cm-3\n");
    write_file(d.file("m_ALL.txt"), "0.22\n");
    write_file(d.file("relspesial.txt"), "C C:\\m_ALL.txt C:\\mk.txt 0 1 1 1\n");
    write_file(d.file("mk.txt"), "T,K;cec\n");
    write_file(d.file("run.toml"), "drive = \"C\"\n");
    write_file(d.file("notes.txt"), "my notes\n");
  }
};

// One rule for every output name: the solver's results beside its all-data
// file, the kinetic results of relspesial.txt and the fixed files of the
// suite are refused to every program but their own writer.
TEST(ReservedNames, OutputNamesOfARunDrive) {
  RunDrive run;
  const SuiteProgram P[] = {SuiteProgram::quorin,  SuiteProgram::zonfer,   SuiteProgram::kostamu,
                            SuiteProgram::taucalc, SuiteProgram::xsecfit,  SuiteProgram::tabprint,
                            SuiteProgram::settings_file};
  const struct {
    const char* name;
    const char* allowed;  // the writers that may take it: q z k t x p s
  } cases[] = {
      {"m.txt", "z"},          {"M.TXT", "z"},      {"mk.txt", "k"},   {"Mk.txt", "k"},
      {"m_ALL.txt", ""},       {"ZONFINP.txt", "q"}, {"relspesial.txt", ""},
      {"rzulplot0.txt", ""},   {"out.txt", "qzktxps"}, {"m2.txt", "qzktxps"},
      {"m.toml", "qzktxps"},
  };
  const char letters[] = "qzktxps";
  for (const auto& c : cases) {
    for (size_t i = 0; i < sizeof P / sizeof *P; ++i) {
      const bool allowed = std::string(c.allowed).find(letters[i]) != std::string::npos;
      const std::string why = output_name_refusal(run.d.path, c.name, P[i]);
      EXPECT_EQ(why.empty(), allowed) << c.name << " by " << letters[i] << ": " << why;
    }
  }
}

// A settings file written by --write-settings replaces no file of a run and
// no file that is not a settings file itself; the path may lie anywhere.
TEST(ReservedNames, SettingsFileTargets) {
  RunDrive run;
  const struct {
    std::string path;
    const char* fault;  // "" = may be written
  } cases[] = {
      {run.d.file("m_ALL.txt"), "all-data file"},
      {run.d.file("relspesial.txt"), "settings of the kinetic program"},
      {run.d.file("ZONFINP.txt"), "sample file"},
      {run.d.file("m.txt"), "solver's results file"},
      {run.d.file("mk.txt"), "kinetic program's results"},
      {run.d.file("notes.txt"), "no settings file"},
      {run.d.path + "/", "directory"},
      {run.d.file("run.toml"), ""},
      {run.d.file("new.toml"), ""},
      {run.d.file("new.txt"), ""},
  };
  for (const auto& c : cases) {
    const std::string why = settings_file_refusal(c.path);
    if (c.fault[0] == '\0') {
      EXPECT_EQ(why, "") << c.path;
    } else {
      EXPECT_NE(why.find(c.fault), std::string::npos) << c.path << ": " << why;
      std::string not_written;
      EXPECT_FALSE(write_settings_toml(c.path, "a = 1\n", &not_written)) << c.path;
    }
  }
  EXPECT_EQ(read_file(run.d.file("notes.txt")), "my notes\n");
  EXPECT_EQ(read_file(run.d.file("m.txt")), "  T,K; nmob,cm-3\n");
}

}  // namespace
