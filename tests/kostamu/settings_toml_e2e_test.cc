// The TOML settings files of kostamu, taucalc and xsecfit driven as a user
// drives them: a dialog run keeps its answers with --write-settings, a
// --settings run in a fresh directory repeats it to the same bytes without a
// question, and a file with an unknown key or a value outside its range is
// refused with the key's name before any output is opened.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/version.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

std::string example_alldata() {
  return read_file(source_path("tests/taucalc/fixtures/example_ALL.txt"));
}

// Every file of a directory but the settings file, by name.
std::map<std::string, std::string> files_of(const std::string& dir, const std::string& skip) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name != skip) files[name] = read_file(e.path().string());
  }
  return files;
}

struct Road {
  const char* program;
  std::vector<std::string> args;  // of the dialog run, --write-settings added
  std::string answers;
};

// Answers away from every default, with values the legacy settings file
// would round (B 0.0005, k12B0_ 0.00125), graph temperatures and both kostamu
// plot switches, so that each key must travel exactly.
const Road kRoads[] = {
    {"kostamu", {"c", "n"},
     "n\nm\nr\n0\nn\ny\n4.5 3.25 3.75 2.5 1.25 20 18 24 21\n240\n190\n0.0005\n3e-7\nborn\n"
     "0.00125\n0.3 0.7\nacou\n1.5\n0\ny\n77 0 0 0 0 0 0 0\ny\ny\n\n"},
    {"taucalc", {},
     "c\nm\ntau\n1\ny\n1\n0\n1\ny\n4 3 3.5 3.5 2.5 21 19 25 22\n240.5\n190.25\n3e-7\nborn\n"
     "0.0025\npolr\n1\n\n"},
    {"xsecfit", {}, "c\nm\nxs\n1\nn\ny\n4 3 3.5 3.5 2.5 21 19 25 22\n1e-6\nb+ph\n0.0001\nneut\n77\n\n"},
};

const char kPressKey[] = "Press any key";

}  // namespace

TEST(SettingsTomlE2E, DialogAnswersKeptAndRepeatedToTheSameBytes) {
  for (const Road& road : kRoads) {
    TempDir dialog_dir, repeat_dir;
    write_file(dialog_dir.file("m_ALL.txt"), example_alldata());
    write_file(repeat_dir.file("m_ALL.txt"), example_alldata());
    const std::string toml = dialog_dir.file("run.toml");
    std::vector<std::string> args = road.args;
    args.insert(args.end(), {"--write-settings", toml});
    const RunResult first = run_program(road.program, args, road.answers, dialog_dir.path);
    ASSERT_EQ(first.exit_code, 0) << road.program << first.out;
    EXPECT_NE(first.out.find(kPressKey), std::string::npos) << "a dialog run keeps its wait";
    ASSERT_TRUE(path_exists(toml)) << road.program;

    const RunResult again = run_program(road.program, {"--settings", toml}, "", repeat_dir.path);
    ASSERT_EQ(again.exit_code, 0) << road.program << again.out;
    EXPECT_EQ(again.out.find("(Y/N)"), std::string::npos) << road.program << ": no question";
    EXPECT_EQ(again.out.find(kPressKey), std::string::npos) << road.program << ": no wait";
    const auto written = files_of(dialog_dir.path, "run.toml");
    const auto repeated = files_of(repeat_dir.path, "");
    EXPECT_GE(written.size(), 2u) << road.program;
    ASSERT_EQ(written.size(), repeated.size()) << road.program;
    for (const auto& [name, bytes] : written) {
      const auto it = repeated.find(name);
      ASSERT_NE(it, repeated.end()) << road.program << ": " << name;
      EXPECT_TRUE(it->second == bytes) << road.program << ": " << name << " differs";
    }
  }
}

TEST(SettingsTomlE2E, UnknownKeysAndValuesOutOfRangeAreNamedBeforeAnyOutput) {
  const std::string kostamu = "drive = \"C\"\ninput = \"m\"\noutput = \"r\"\n";
  const std::string taucalc = kostamu;
  const std::string xsecfit = kostamu + "T = 77.0\n";
  struct Case {
    const char* program;
    std::string toml;
    const char* named;
  };
  const Case kCases[] = {
      {"kostamu", kostamu + "B = 1e300\n", "B = 1e+300 lies outside [0, 100] T"},
      {"kostamu", kostamu + "tetdc = 0\n", "tetdc = 0 lies outside (0, 2000] K"},
      {"kostamu", kostamu + "tetdm = 1e300\n", "tetdm = 1e+300 lies outside"},
      {"kostamu", kostamu + "thpol = -1\n", "thpol = -1 lies outside [0, 100]"},
      {"kostamu", kostamu + "scrpol = 1.5\n", "scrpol = 1.5 lies outside [0, 1]"},
      {"kostamu", kostamu + "k12B0_ = 0.0\n", "k12B0_ = 0 lies outside (0, 0.01)"},
      {"kostamu", kostamu + "fimbnd = 2.5\n", "fimbnd = 2.5 lies outside [0, 2]"},
      {"kostamu", kostamu + "coefNeutral = -0.5\n", "coefNeutral = -0.5 lies outside [0, 1]"},
      {"kostamu", kostamu + "jibc = 2\n", "jibc = 2 is neither 0 nor 1"},
      {"kostamu", kostamu + "B = \"0.01\"\n", "the key B needs a number"},
      {"kostamu", kostamu + "Bfield = 0.01\n", "the key Bfield is unknown"},
      {"kostamu", "drive = \"C\"\ninput = \"m\"\n", "the key output is missing"},
      {"kostamu", kostamu + "B = nan\n", "B = nan lies outside"},
      {"kostamu", kostamu + "tab = \"ALL\"\n", "the key tab = \"ALL\" is no mechanism word"},
      {"kostamu", "drive = \"C\"\ninput = \"a b\"\noutput = \"r\"\n", "\"a b\" is no plain file name"},
      {"kostamu", kostamu + "B = [1, 2]\n", "the key B holds a table, an array"},
      // Every line is blank, a comment or `key = value`: a bare key, one
      // number, true or false, or a text in quotes on the line, of valid UTF-8.
      {"kostamu", kostamu + "B = \n", "line 4: no key = value line"},
      {"kostamu", kostamu + "B.x = 0.1\n", "line 4: no key = value line"},
      {"kostamu", kostamu + "\"B\" = 0.1\n", "line 4: no key = value line"},
      {"kostamu", kostamu + "B = 0.1 0.2\n", "line 4: no key = value line"},
      {"kostamu", kostamu + "B = 0x10\n", "line 4: no key = value line"},
      {"kostamu", kostamu + "tab = \"\"\"TOTL\"\"\"\n", "line 4: no key = value line"},
      {"kostamu", kostamu + "tab = \"TO\\qTL\"\n", "line 4: no key = value line"},
      {"kostamu", kostamu + "tab = \"TO\\uD800\"\n", "line 4: no key = value line"},
      {"kostamu", kostamu + "tab = \"TO\xffTL\"\n", "line 4: no key = value line"},
      {"kostamu", kostamu + "tab = 'TO\x01TL'\n", "line 4: no key = value line"},
      {"kostamu", kostamu + "tab = \"TOTL\n", "line 4: no key = value line"},
      {"kostamu", kostamu + "[tables]\nB = 0.1\n", "line 4: a table header"},
      {"kostamu", kostamu + "# Поле\n", "line 4: a table header, or a letter beyond ASCII"},
      // A '=' inside a quoted key is no value's start, a quote inside a
      // number opens no text: the letter lies outside quotes (where the
      // reader's tables of blanks fail).
      {"kostamu", kostamu + "\"=\".П = 1\n", "line 4: a table header, or a letter beyond ASCII"},
      {"kostamu", kostamu + "T = 7\"П\"\n", "line 4: a table header, or a letter beyond ASCII"},
      {"kostamu", kostamu + "T = 7.\"П\"\n", "line 4: a table header, or a letter beyond ASCII"},
      {"kostamu", kostamu + "T = 7=\"П\"\n", "line 4: a table header, or a letter beyond ASCII"},
      // After a '\' in a """ text the reader asks its tables of blanks too.
      {"kostamu", kostamu + "x = \"\"\"\\П\"\"\"\n", "line 4: a letter beyond ASCII after a '\\'"},
      {"kostamu", kostamu + "x = \"\"\"a\\\n П\"\"\"\n", "line 5: a letter beyond ASCII after a"},
      // The TOML reader stops the program on a broken date, time or array
      // instead of naming it; no setting is one, so a ':', '[', '{' or a '-'
      // that is no sign or exponent's outside quotes and comments is refused
      // first (inside quotes it is the name's fault).
      {"kostamu", kostamu + "B = 1979-05-27T:\n", "line 4: the key B holds a date or a time"},
      {"kostamu", kostamu + "B = 1979-05-27 1\n", "line 4: the key B holds a date or a time"},
      {"kostamu", kostamu + "B = [}\n", "line 4: the key B holds a table, an array"},
      {"kostamu", kostamu + "\n 1:2\n", "line 5: ':' outside quotes"},
      {"kostamu", "drive = \"C\"\ninput = \"m:x\"  # at 10:30\noutput = \"r\"\n",
       "\"m:x\" is no plain file name"},
      {"kostamu", kostamu + "profile = \"older\"\n",
       "the key profile = \"older\" names no profile of constants"},
      {"taucalc", taucalc + "profile = \"older\"\n",
       "the key profile = \"older\" names no profile of constants"},
      {"xsecfit", xsecfit + "profile = \"older\"\n",
       "the key profile = \"older\" names no profile of constants"},
      {"taucalc", taucalc + "band = 4\n", "band = 4 lies outside a whole number in [0, 3]"},
      {"taucalc", taucalc + "tetdc = -1\n", "tetdc = -1 lies outside"},
      {"taucalc", "drive = \"G\"\ninput = \"m\"\noutput = \"r\"\n", "\"G\" is no drive A-F"},
      {"taucalc", "drive = \"C\"\ninput = \"../m\"\noutput = \"r\"\n", "no plain file name"},
      {"taucalc", "drive = \"C\"\ninput = \"m\"\noutput = \"m_ALL\"\n", "the key output"},
      {"xsecfit", xsecfit + "tetdc = 244.6\n", "the key tetdc is unknown"},
      {"xsecfit", kostamu + "T = 76.0\n", "T = 76 K (the key T of the settings file) is no "
                                          "temperature of"},
      {"xsecfit", kostamu, "the key T is missing"},
  };
  for (const Case& c : kCases) {
    TempDir dir;
    write_file(dir.file("m_ALL.txt"), example_alldata());
    write_file(dir.file("s.toml"), c.toml);
    const RunResult r = run_program(c.program, {"--settings", "s.toml"}, "", dir.path);
    EXPECT_EQ(r.exit_code, 1) << c.program << " " << c.toml << r.out;
    EXPECT_NE(r.out.find(c.named), std::string::npos) << c.program << " " << c.toml << r.out;
    EXPECT_EQ(files_of(dir.path, "").size(), 2u) << c.program << " " << c.toml << ": no output";
  }
}

TEST(SettingsTomlE2E, SettingsRunTakesNoOtherArgumentAndAMissingFileIsNamed) {
  TempDir dir;
  write_file(dir.file("m_ALL.txt"), example_alldata());
  const RunResult beside = run_program("kostamu", {"c", "y", "--settings", "s.toml"}, "", dir.path);
  EXPECT_EQ(beside.exit_code, 255) << beside.out;
  const RunResult missing = run_program("taucalc", {"--settings=none.toml"}, "", dir.path);
  EXPECT_EQ(missing.exit_code, 1) << missing.out;
  EXPECT_NE(missing.out.find("none.toml - the settings file cannot be used: the file does not "
                             "exist"),
            std::string::npos)
      << missing.out;
  const RunResult no_name = run_program("xsecfit", {"--settings"}, "", dir.path);
  EXPECT_EQ(no_name.exit_code, 255) << no_name.out;
  EXPECT_EQ(files_of(dir.path, "").size(), 1u);
}

TEST(ProgramsE2E, HelpAndVersionOnEveryProgram) {
  for (const char* program : {"quorin", "zonfer", "tabprint", "kostamu", "taucalc", "xsecfit"}) {
    TempDir dir;
    const RunResult help = run_program(program, {"--help"}, "", dir.path);
    EXPECT_EQ(help.exit_code, 0) << program << help.out;
    EXPECT_EQ(help.out.rfind(std::string(program) + " - ", 0), 0u) << program << help.out;
    EXPECT_NE(help.out.find("Exit codes: 0 "), std::string::npos) << program;
    EXPECT_NE(help.out.find("Usage:"), std::string::npos) << program;
    const RunResult version = run_program(program, {"--version"}, "", dir.path);
    EXPECT_EQ(version.exit_code, 0) << program;
    EXPECT_EQ(version.out, std::string(program) + " " + kSuiteVersion + "\n") << program;
    EXPECT_TRUE(files_of(dir.path, "").empty()) << program;
  }
}

namespace {

// Runs a program on a pseudo-terminal, as from a shell loop on a terminal
// with nobody at the keyboard: its exit code, or 124 when it was still
// waiting after 60 s. The stdin of a terminal never ends, so a "Press any
// key" at the end would hold the run.
int exit_code_on_terminal(const std::string& dir, const std::string& program,
                          const std::string& args) {
  const std::string script = dir + "/on_terminal.py";
  write_file(script,
             "import os, select, sys, time\n"
             "pid, fd = os.forkpty()\n"
             "if pid == 0:\n"
             "    os.execv(sys.argv[1], sys.argv[1:])\n"
             "end = time.time() + 60\n"
             "while time.time() < end:\n"
             "    if select.select([fd], [], [], 0.5)[0]:\n"
             "        try:\n"
             "            if not os.read(fd, 4096): break\n"
             "        except OSError:\n"
             "            break\n"
             "    done, status = os.waitpid(pid, os.WNOHANG)\n"
             "    if done:\n"
             "        sys.exit(os.waitstatus_to_exitcode(status) & 255)\n"
             "else:\n"
             "    os.kill(pid, 9)\n"
             "    os.waitpid(pid, 0)\n"
             "    sys.exit(124)\n"
             "done, status = os.waitpid(pid, 0)\n"
             "sys.exit(os.waitstatus_to_exitcode(status) & 255)\n");
  std::string env;
  for (const char* d : {"A", "B", "C", "D", "E", "F"}) env += std::string("MCT_DRIVE_") + d + "='" + dir + "' ";
  const std::string cmd = "cd '" + dir + "' && " + env + "python3 '" + script + "' '" +
                          std::string(MCT_BIN_DIR) + "/" + program + "' " + args +
                          " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The bundled example's job with its two highest temperatures only, so that
// the solver runs in a moment.
std::string two_temperature_job() {
  std::string job = read_file(source_path("examples/ZULJOB.txt"));
  const std::string six = "6        ---nt_and_temperature_array---\n"
                          "300.0000 250.0000 200.0000 150.0000 100.0000 77.0000 \n";
  const size_t at = job.find(six);
  if (at == std::string::npos) return job;
  return job.replace(at, six.size(), "2        ---nt_and_temperature_array---\n300.0000 250.0000 \n");
}

}  // namespace

TEST(ProgramsE2E, WholeJobOnTheCommandLineEndsWithoutAKeyOnATerminal) {
  TempDir dir;
  write_file(dir.file("ZULJOB.txt"), two_temperature_job());
  EXPECT_EQ(exit_code_on_terminal(dir.path, "quorin", "f c"), 0);
  EXPECT_EQ(exit_code_on_terminal(dir.path, "zonfer", "c m n n 0 0 nom -q"), 0);
  write_file(dir.file("k.toml"), "drive = \"C\"\ninput = \"m\"\noutput = \"r\"\n");
  EXPECT_EQ(exit_code_on_terminal(dir.path, "kostamu", "--settings k.toml"), 0);
  EXPECT_EQ(exit_code_on_terminal(dir.path, "kostamu", "c y -q"), 0);
  write_file(dir.file("t.toml"), "drive = \"C\"\ninput = \"m\"\noutput = \"t\"\nband = 2\n");
  EXPECT_EQ(exit_code_on_terminal(dir.path, "taucalc", "--settings t.toml"), 0);
  write_file(dir.file("x.toml"), "drive = \"C\"\ninput = \"m\"\noutput = \"x\"\nT = 250.0\n");
  EXPECT_EQ(exit_code_on_terminal(dir.path, "xsecfit", "--settings x.toml -q"), 0);
  for (const char* name : {"ZULTEMPR.txt", "m_ALL.txt", "r.txt", "t.txt", "x.txt"})
    EXPECT_TRUE(path_exists(dir.file(name))) << name;
}

TEST(ProgramsE2E, QuietSolverPrintsOneLinePerTemperature) {
  TempDir dir;
  write_file(dir.file("ZULJOB.txt"), two_temperature_job());
  ASSERT_EQ(run_program("quorin", {"f", "c"}, "", dir.path).exit_code, 0);
  const RunResult loud = run_program("zonfer", {"c", "m", "n", "n", "0", "0", "nom"}, "", dir.path);
  const std::string results = read_file(dir.file("m_ALL.txt"));
  const RunResult quiet = run_program("zonfer", {"-q", "c", "m", "n", "n", "0", "0", "nom"}, "", dir.path);
  ASSERT_EQ(quiet.exit_code, 0) << quiet.out;
  EXPECT_EQ(read_file(dir.file("m_ALL.txt")), results) << "quiet changes the console only";
  const int temperatures = count_of(quiet.out, ">> T = ");
  EXPECT_EQ(temperatures, 2);
  // One line per temperature and the end-of-loop line with its blank line.
  EXPECT_EQ(count_of(quiet.out, "\n"), temperatures + 2)
      << quiet.out;
  EXPECT_GT(count_of(loud.out, "\n"), 10 * temperatures);
}
