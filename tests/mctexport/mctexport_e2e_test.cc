// mctexport on a real run directory: the example road (quorin, zonfer,
// kostamu, taucalc, xsecfit) and its export, read back with Python's csv
// module; the legacy files stay byte for byte as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>

#include "common/version.h"
#include "tests/test_support.h"

namespace {

const char* kLegacy[] = {"m.txt", "m_ALL.txt", "mk.txt", "rzulplot0.txt", "m_tau_c.txt",
                         "m_xs77.txt", "relspesial.txt"};

void run_example_road(const TempDir& d) {
  for (const char* f : {"ZULJOB.txt", "ZULTEMPR.txt", "relspesial.txt"})
    write_file(d.file(f), read_file(source_path(std::string("examples/") + f)));
  ASSERT_EQ(run_program("quorin", {"f", "c"}, "", d.path).exit_code, 0);
  ASSERT_EQ(run_program("zonfer", {"c", "m", "n", "n", "0", "0", "nom"}, "", d.path).exit_code, 0);
  ASSERT_EQ(run_program("kostamu", {"c", "y"}, "", d.path).exit_code, 0);
  ASSERT_EQ(run_program("taucalc", {}, "c\nm\nm_tau_c\n0\nn\nn\n244.6\n198.5\n1e-6\nb+ph\n0.0001\ntotl\n0\n",
                        d.path).exit_code, 0);
  ASSERT_EQ(run_program("xsecfit", {}, "c\nm\nm_xs77\n0\nn\nn\n1e-6\nb+ph\n0.0001\ntotl\n77\n",
                        d.path).exit_code, 0);
}

TEST(Mctexport, ExampleRunReadsBackWithPythonCsv) {
  TempDir d;
  run_example_road(d);
  std::map<std::string, std::string> before;
  for (const char* f : kLegacy) before[f] = read_file(d.file(f));

  const RunResult r = run_program("mctexport", {d.path}, "", d.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  // The example's donors (1e15 cm-3, far above the Mott density) have merged
  // into the conduction band: xsecfit writes the conduction-band table alone,
  // which mctexport names after the file.
  for (const char* f : {"m_ALL.csv", "m.csv", "mk.csv", "rzulplot0_hall.csv",
                        "rzulplot0_mobility.csv", "m_tau_c.csv", "m_xs77.csv"})
    EXPECT_TRUE(path_exists(d.file(f))) << f;
  for (const char* f : kLegacy) EXPECT_EQ(read_file(d.file(f)), before[f]) << f;

  const std::string cmd = "python3 '" + source_path("tests/mctexport/read_csv.py") + "' '" +
                          d.path + "' > '" + d.file("py.log") + "' 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << read_file(d.file("py.log"));

  const auto j = nlohmann::json::parse(read_file(d.file("run_parameters.json")));
  EXPECT_EQ(j["suite_version"], kSuiteVersion);
  EXPECT_EQ(j["samples"][0]["Sample"], "MCT_x022");
  EXPECT_DOUBLE_EQ(j["samples"][0]["xc"].get<double>(), 0.22);
  EXPECT_EQ(j["samples"][0]["temperatures_K"].size(), 6u);
  EXPECT_DOUBLE_EQ(j["kinetic_settings"]["B_T"].get<double>(), 0.01);

  // The all-data file of a run cut short gives its complete temperatures and
  // says so; a damaged one is named with its block, and nothing is written.
  const std::string all = before["m_ALL.txt"];
  size_t cut = 0;
  for (int line = 0; line < 5 + 2 * 10 + 3; ++line) cut = all.find('\n', cut) + 1;
  TempDir c;
  write_file(c.file("m_ALL.txt"), all.substr(0, cut));
  RunResult rc = run_program("mctexport", {c.path}, "", c.path);
  EXPECT_EQ(rc.exit_code, 0) << rc.out;
  EXPECT_NE(rc.out.find("m_ALL.txt holds 2 of 6 temperatures"), std::string::npos) << rc.out;
  EXPECT_EQ(count_of(read_file(c.file("m_ALL.csv")), "\n"), 3);
  TempDir b;
  std::string bad = all;
  size_t at = 0;
  for (int line = 0; line < 5 + 10 + 2; ++line) at = bad.find('\n', at) + 1;
  bad.replace(at, bad.find(' ', at) - at, "abc");
  write_file(b.file("m_ALL.txt"), bad);
  rc = run_program("mctexport", {b.path}, "", b.path);
  EXPECT_EQ(rc.exit_code, 1) << rc.out;
  EXPECT_NE(rc.out.find("temperature block 2"), std::string::npos) << rc.out;
  EXPECT_FALSE(path_exists(b.file("run_parameters.json")));
}

// A damaged results file is named and nothing is written: the checks come
// before the first output.
TEST(Mctexport, DamagedFileNamedBeforeAnyOutput) {
  TempDir d;
  std::string rz = read_file(source_path("tests/plots/fixtures/rzulplot0.txt"));
  const size_t row = rz.find("\n250.0000;");
  ASSERT_NE(row, std::string::npos);
  rz.replace(row + 10, rz.find(';', row + 10) - (row + 10), "nan");
  write_file(d.file("rzulplot0.txt"), rz);
  write_file(d.file("m_xs77.txt"), "k12;z=(E/kT);A1Born\n0.1;0.2;0.3\n");
  const RunResult r = run_program("mctexport", {d.path}, "", d.path);
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find("rzulplot0.txt: line"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("value 2 \"nan\" is no finite number"), std::string::npos) << r.out;
  EXPECT_FALSE(path_exists(d.file("m_xs77.csv")));
  EXPECT_FALSE(path_exists(d.file("run_parameters.json")));
}

// The program itself on the inputs that once aborted it or were skipped: a
// Windows-1251 file name is exported (exit 0, the JSON file valid UTF-8), a
// pipe in place of the all-data file is unreadable (exit 1, nothing written).
TEST(Mctexport, HostileNamesAndInputsEndWithTheirCodes) {
  TempDir d;
  write_file(d.file("\xCC_ALL.txt"), read_file(source_path("tests/kinetics/fixtures/ib_bands_ALL.txt")));
  RunResult r = run_program("mctexport", {d.path, "-q"}, "", d.path);
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(nlohmann::json::parse(read_file(d.file("run_parameters.json")))["samples"][0]["file"],
            "\xD0\x9C_ALL.txt");
  TempDir p;
  ASSERT_EQ(mkfifo(p.file("m_ALL.txt").c_str(), 0600), 0);
  r = run_program("mctexport", {p.path}, "", p.path);
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find("m_ALL.txt is unreadable"), std::string::npos) << r.out;
  EXPECT_FALSE(path_exists(p.file("run_parameters.json")));
  r = run_program("mctexport", {d.path, "--out", d.file("none")}, "", d.path);
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find("the output directory " + d.file("none") + " does not exist"),
            std::string::npos)
      << r.out;
}

TEST(Mctexport, CommandLine) {
  TempDir d;
  RunResult r = run_program("mctexport", {"--help"}, "", d.path);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.out.find("Exit codes"), std::string::npos) << r.out;
  r = run_program("mctexport", {"--version"}, "", d.path);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.out.find(kSuiteVersion), std::string::npos) << r.out;
  EXPECT_EQ(run_program("mctexport", {}, "", d.path).exit_code, 2);
  EXPECT_EQ(run_program("mctexport", {d.file("missing")}, "", d.path).exit_code, 1);
  r = run_program("mctexport", {d.path}, "", d.path);  // an empty directory
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.out.find("holds no result file"), std::string::npos) << r.out;
}

}  // namespace
