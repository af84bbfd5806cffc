// What every program does with the names and options it is given, whatever
// the route: no output lands on a file of a run, an option given twice is an
// error, and --help lists the exit codes the README lists.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> files_of(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir))
    files[e.path().filename().string()] = read_file(e.path().string());
  return files;
}

// A drive after a finished run: the sample and job files, the solver's
// m.txt and m_ALL.txt, kostamu's mk.txt named in relspesial.txt.
void make_run_drive(const TempDir& d) {
  for (const char* f : {"ZONFINP.txt", "ZULTEMPR.txt", "ZULJOB.txt", "relspesial.txt"})
    write_file(d.file(f), read_file(source_path(std::string("examples/") + f)));
  write_file(d.file("m_ALL.txt"), read_file(source_path("tests/taucalc/fixtures/example_ALL.txt")));
  write_file(d.file("m.txt"), "the solver's tables\n");
  write_file(d.file("mk.txt"), "the kinetic results\n");
}

const std::string kToml = "drive = \"C\"\ninput = \"m\"\n";

// Every route by which a program is given an output name refuses a file of
// the run, and leaves every file as it was.
TEST(CommandLinesE2E, NoOutputNameReplacesAFileOfTheRun) {
  const std::string job = read_file(source_path("examples/ZULJOB.txt"));
  struct Case {
    const char* program;
    const char* route;
    std::vector<std::string> args;
    std::string stdin_text;
    std::string settings;  // written to s.toml when not empty
    int code;
    const char* said;
  };
  const Case cases[] = {
      {"kostamu", "settings file", {"--settings", "s.toml"}, "", kToml + "output = \"m\"\n", 1,
       "would overwrite a file of this run"},
      {"taucalc", "settings file", {"--settings", "s.toml"}, "", kToml + "output = \"m\"\n", 1,
       "the solver's results file of the run m_ALL.txt"},
      {"xsecfit", "settings file", {"--settings", "s.toml"}, "",
       kToml + "output = \"M\"\nT = 77.0\n", 1, "the solver's results file"},
      {"taucalc", "settings file", {"--settings", "s.toml"}, "", kToml + "output = \"mk\"\n", 1,
       "the kinetic program's results file"},
      {"kostamu", "--write-settings", {"c", "y", "--write-settings", "m_ALL.txt"}, "", "", 255,
       "all-data file"},
      {"kostamu", "--write-settings", {"c", "y", "--write-settings", "relspesial.txt"}, "", "",
       255, "settings of the kinetic program"},
      {"kostamu", "--write-settings", {"c", "n", "--write-settings=ZONFINP.txt"}, "", "", 255,
       "sample file"},
      {"taucalc", "--write-settings", {"--write-settings", "m.txt"}, "", "", 255,
       "the solver's results file"},
      {"xsecfit", "--write-settings", {"--write-settings", "mk.txt"}, "", "", 255,
       "the kinetic program's results file"},
      {"xsecfit", "--write-settings", {"--write-settings", "ZULJOB.txt"}, "", "", 255,
       "job file"},
      {"zonfer", "command line", {"c", "mk", "n", "n", "0", "0", "nom"}, "", "", 255, ""},
      {"kostamu", "dialog", {"c", "n"}, "n\nm\nm\n", "", 1, "would overwrite a file"},
      {"taucalc", "dialog", {}, "c\nm\nm\n", "", 1, ""},
      {"tabprint", "dialog", {}, "C\nm\nnpme\nm\n", "", 1,
       "m.txt cannot be the results file: it is the solver's results file"},
      {"quorin", "job file", {"f", "c"}, "", "", 11, "output_filename"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + ", " + c.route);
    TempDir d;
    make_run_drive(d);
    if (std::string(c.program) == "quorin")
      write_file(d.file("ZULJOB.txt"), edited_text(job, {{"ZONFINP.txt       ---output_filename",
                                                          "m.txt       ---output_filename"}}));
    if (!c.settings.empty()) write_file(d.file("s.toml"), c.settings);
    const auto before = files_of(d.path);
    const RunResult r = run_program(c.program, c.args, c.stdin_text, d.path);
    EXPECT_EQ(r.exit_code, c.code) << r.out;
    EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
    EXPECT_TRUE(files_of(d.path) == before) << "a file of the run was written";
  }
}

// A run without questions whose input is missing says which directory its
// drive is, after the message a dialog gives, which stays as it was.
TEST(CommandLinesE2E, AMissingInputNamesTheDirectoryOfItsDrive) {
  const struct {
    const char* program;
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {"kostamu", {"--settings", "s.toml"}, "m_ALL.txt - file does not exist on drive C:!\n"},
      {"kostamu", {"c", "y"}, "relspesial.txt - file does not exist on drive C:!\n"},
      {"taucalc", {"--settings", "s.toml"}, "m_ALL.txt, which is no readable file"},
  };
  for (const auto& c : cases) {
    TempDir d;
    write_file(d.file("s.toml"), kToml + "output = \"r\"\n");
    const RunResult r = run_program(c.program, c.args, "", d.path);
    EXPECT_EQ(r.exit_code, 1) << c.program << ": " << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.program << ": " << r.out;
    const std::string where = "drive C: is the directory " + fs::canonical(d.path).string() + ")";
    EXPECT_NE(r.out.find(where), std::string::npos) << c.program << ": " << r.out;
  }
}

// A word given twice is an error of the command line, never "the last wins".
TEST(CommandLinesE2E, AnOptionGivenTwiceIsAnError) {
  const struct {
    const char* program;
    std::vector<std::string> args;
    int code;
  } cases[] = {
      {"zonfer", {"-q", "--quiet", "c", "m", "n", "n", "0", "0", "nom"}, 255},
      {"quorin", {"-q", "-q", "f", "c"}, 255},
      {"tabprint", {"--quiet", "-q"}, 255},
      {"kostamu", {"--settings", "a.toml", "--settings=b.toml"}, 255},
      {"kostamu", {"c", "y", "--accurate", "--accurate"}, 255},
      {"taucalc", {"--write-settings", "a.toml", "--write-settings", "b.toml"}, 255},
      {"xsecfit", {"--settings=a.toml", "--settings=a.toml"}, 255},
      {"mctexport", {".", "--out", "a", "-o", "b"}, 2},
      {"mctexport", {".", "-q", "--quiet"}, 2},
  };
  for (const auto& c : cases) {
    TempDir d;
    const RunResult r = run_program(c.program, c.args, "", d.path);
    EXPECT_EQ(r.exit_code, c.code) << c.program << ": " << r.out;
    EXPECT_NE(r.out.find(c.code == 2 ? "received 2" : "given twice"),
              std::string::npos)
        << c.program << ": " << r.out;
    EXPECT_TRUE(files_of(d.path).empty()) << c.program;
  }
}

// The exit codes of the README's table, by program (the shell's numbers).
std::map<std::string, std::set<int>> readme_exit_codes() {
  const std::string readme = read_file(source_path("README.md"));
  const size_t start = readme.find("## Exit codes");
  std::map<std::string, std::set<int>> codes;
  const char* programs[] = {"zonfer", "quorin", "tabprint", "kostamu", "taucalc", "xsecfit"};
  size_t at = readme.find("\n|", start);
  while (at != std::string::npos && at + 1 < readme.size() && readme[at + 1] == '|') {
    const size_t end = readme.find('\n', at + 1);
    const std::string row = readme.substr(at + 1, end - at - 1);
    std::vector<std::string> cells;
    size_t p = 1;
    for (size_t q; (q = row.find('|', p)) != std::string::npos; p = q + 1)
      cells.push_back(row.substr(p, q - p));
    at = end;
    if (cells.size() < 4 || cells[1].find_first_of("0123456789") == std::string::npos) continue;
    const int shell = std::stoi(cells[1]);
    for (const char* prog : programs)
      if (cells[2].find(" all ") != std::string::npos ||
          cells[2].find(std::string("`") + prog + "`") != std::string::npos)
        codes[prog].insert(shell);
  }
  return codes;
}

// The codes --help lists after "Exit codes:", each item's leading numbers
// ("55, 56 temperatures ...", "255 (-1) a bad command line").
std::set<int> help_exit_codes(const std::string& help) {
  std::set<int> codes;
  std::string rest = help.substr(help.find("Exit codes:") + 11);
  rest = rest.substr(0, rest.find("\n\n"));  // the paragraph alone
  size_t p = 0;
  for (;;) {
    while (p < rest.size() && (rest[p] == ' ' || rest[p] == '\n')) ++p;
    while (p < rest.size() && std::isdigit(static_cast<unsigned char>(rest[p]))) {
      size_t used = 0;
      codes.insert(std::stoi(rest.substr(p), &used));
      p += used;
      if (rest.compare(p, 2, ", ") == 0 && p + 2 < rest.size() &&
          std::isdigit(static_cast<unsigned char>(rest[p + 2])))
        p += 2;
    }
    p = rest.find(';', p);
    if (p == std::string::npos) break;
    ++p;
  }
  return codes;
}

TEST(CommandLinesE2E, HelpListsTheExitCodesOfTheReadme) {
  const auto readme = readme_exit_codes();
  ASSERT_EQ(readme.size(), 6u);
  for (const auto& [program, codes] : readme) {
    TempDir d;
    const RunResult r = run_program(program, {"--help"}, "", d.path);
    EXPECT_EQ(r.exit_code, 0) << program;
    ASSERT_NE(r.out.find("Exit codes:"), std::string::npos) << program;
    EXPECT_EQ(help_exit_codes(r.out), codes) << program << ":\n" << r.out;
  }
  TempDir d;
  const RunResult r = run_program("mctexport", {"--help"}, "", d.path);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(help_exit_codes(r.out), (std::set<int>{0, 1, 2})) << r.out;
}

}  // namespace
