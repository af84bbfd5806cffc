// What a run may do to the files on its drive: a run bound to fail leaves the
// results of earlier runs as they were, a value outside its physical domain
// is refused before any output is opened, a temperature the model cannot
// follow is named in plain words with the temperatures before it kept, and an
// output that cannot be written is reported, never passed over.

#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "common/alldata.h"
#include "common/text.h"
#include "solver/loop.h"
#include "solver/plot_output.h"
#include "tests/test_support.h"
#include "zonfer/inputfiles.h"

namespace {

const std::vector<std::string> kArgs = {"c", "run", "n", "n", "0", "0", "nom"};

SampleParams example() {
  SampleParams p;
  TempArray t;
  std::string why;
  EXPECT_EQ(read_input_files(source_path("examples/ZONFINP.txt"),
                             source_path("examples/ZULTEMPR.txt"), p, t, &why),
            InputStatus::ok)
      << why;
  return p;
}

void put_sample(const TempDir& dir, const SampleParams& p, const std::string& temperatures) {
  OutFile f;
  ASSERT_TRUE(out_open(f, dir.file("ZONFINP.txt")));
  write_sample_file(f, p);
  ASSERT_TRUE(out_close(f));
  write_file(dir.file("ZULTEMPR.txt"), temperatures);
}

int count(const std::string& text, char c) {
  int n = 0;
  for (char x : text) n += x == c;
  return n;
}

// The complete blocks of an all-data file.
std::vector<AllDataBlock> blocks_of(const std::string& path) {
  std::vector<AllDataBlock> blocks;
  if (FILE* in = std::fopen(path.c_str(), "r")) {
    AllDataHeader h;
    std::string why;
    if (read_alldata_header(in, h, &why))
      for (AllDataBlock b; read_alldata_block(in, b); b = AllDataBlock{}) blocks.push_back(b);
    std::fclose(in);
  }
  return blocks;
}

// A p-type sample of wide gap: more acceptor charge (As + 2 Ad) than donors.
SampleParams wide_gap_p_type() {
  SampleParams p = example();
  p.xc = 0.6;
  derive_sample_values(usual_kane_inputs(), p);
  p.Ds = 1e15, p.As = 2e14, p.Dd = 0, p.Ad = 5e14, p.Dp1 = 1e13, p.Ap1 = 1e13;
  p.eDp10 = -0.05, p.eAp10 = 0.06;
  return p;
}

}  // namespace

// The whole temperature array is judged when it is read: a list that would
// stop the run leaves the results of the run before it byte for byte.
TEST(ZonferGuards, ARunBoundToFailLeavesEarlierResultsWhole) {
  TempDir dir;
  put_sample(dir, example(), "2 300 200");
  ASSERT_EQ(run_program("zonfer", kArgs, "x", dir.path).exit_code, 0);
  const std::string results = read_file(dir.file("run.txt"));
  const std::string alldata = read_file(dir.file("run_ALL.txt"));
  ASSERT_EQ(count(alldata, '\n'), 5 + 2 * 10);

  const struct {
    const char* temperatures;
    int exit_code;
    std::string message;
  } cases[] = {
      {"3 77 100 300", 55, str_printf(kOrderErrorFormat, 100.0)},
      {"2 300 300", 55, str_printf(kOrderErrorFormat, 300.0)},
      {"3 300 200 250", 56, str_printf(kOrderErrorFormat, 250.0)},
      {"2 1 0", 1, "Temperature 2 of 2: T = 0 K lies outside [1, 1000] K"},
      {"2 1 -77", 1, "Temperature 2 of 2: T = -77 K lies outside [1, 1000] K"},
      {"2 1200 300", 1, "Temperature 1 of 2: T = 1200 K lies outside [1, 1000] K"},
      // Far below the coldest temperature the model computes: refused, not run for ever.
      {"2 300 1e-300", 1, "Temperature 2 of 2: T = 1e-300 K lies outside [1, 1000] K"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.temperatures);
    write_file(dir.file("ZULTEMPR.txt"), c.temperatures);
    const RunResult r = run_program("zonfer", kArgs, "x", dir.path);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(">> T ="), std::string::npos) << "nothing computed";
    EXPECT_EQ(read_file(dir.file("run.txt")), results);
    EXPECT_EQ(read_file(dir.file("run_ALL.txt")), alldata);
  }
}

// Values that describe no sample of the alloy are refused when read, with the
// value named, before any output file is opened (some of them sent the
// searches after a solution that does not exist, for ever).
TEST(ZonferGuards, ValuesOutsideThePhysicalDomainAreRefusedBeforeAnyOutput) {
  const struct {
    const char* what;
    double SampleParams::*field;
    double value;
    const char* named;
  } cases[] = {
      {"composition above 1", &SampleParams::xc, 1.5, "xc = 1.5 lies outside [0, 1]"},
      {"negative composition", &SampleParams::xc, -0.1, "xc = -0.1 lies outside"},
      {"negative donors", &SampleParams::Ds, -1.0, "Ds = -1 lies outside [0, 1e+21]"},
      {"donors beyond any crystal", &SampleParams::Ds, 1e30, "Ds = 1e+30 lies outside"},
      {"acceptors beyond any crystal", &SampleParams::Ad, 1e30, "Ad = 1e+30 lies outside"},
      {"scale factor", &SampleParams::Helid, 1e30, "Helid = 1e+30 lies outside"},
      {"screening length", &SampleParams::rdeb, 1e30, "rdeb = 1e+30 lies outside"},
      {"Fermi level start far below", &SampleParams::etah, -1e15, "etah = -1e+15 lies outside"},
      {"Kane energy", &SampleParams::Epcv, 1e30, "Epcv = 1e+30 lies outside"},
      {"band parameter A'", &SampleParams::Aprime, 1e30, "A' = 1e+30 lies outside"},
      {"impurity-band fraction", &SampleParams::sDs1, 1.5, "sDs1 = 1.5 lies outside [0, 1]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    SampleParams p = example();
    p.*(c.field) = c.value;
    put_sample(dir, p, "2 300 77");
    const RunResult r = run_program("zonfer", kArgs, "x", dir.path);
    EXPECT_EQ(r.exit_code, 1) << r.out;
    EXPECT_NE(r.out.find(c.named), std::string::npos) << r.out;
    EXPECT_FALSE(path_exists(dir.file("run.txt")));
    EXPECT_FALSE(path_exists(dir.file("run_ALL.txt")));
  }
}

// x = 0.6 at 1 K: the Fermi level of a p-type sample lies near the acceptor
// levels, about Eg/kT = 8700 below the conduction band edge, far beyond the
// reach of the plain bracketing steps; the search must still find it. The
// level then lies in the lower half of the gap, and the all-data file holds
// finite numbers only.
TEST(ZonferGuards, AWideGapSampleAtOneKelvinFindsItsFermiLevel) {
  TempDir dir;
  put_sample(dir, wide_gap_p_type(), "1 1");
  const RunResult r = run_program("zonfer", kArgs, "x", dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0);
  const std::vector<AllDataBlock> b = blocks_of(dir.file("run_ALL.txt"));
  ASSERT_EQ(b.size(), 1u);
  const double Eg = b[0].Eg, kt = b[0].kt;
  EXPECT_GT(Eg / kt, 8000.0);
  const double F_above_valence = b[0].met1 * kt;  // eV above the valence band edge
  EXPECT_GT(F_above_valence, 0.0);
  EXPECT_LT(F_above_valence, Eg / 2);
  for (int i = 0; i < kAllDataBlockValues; ++i)
    EXPECT_TRUE(std::isfinite(alldata_block_value(b[0], i))) << alldata_block_value_name(i);
}

// x = 0.15 closes its gap below about 75 K (Eg = -0.0279 + 3.745e-4 T eV):
// the Kane model does not hold in the semimetal. The run stops there in plain
// words, with the temperatures above it complete in both files.
TEST(ZonferGuards, AClosedGapIsNamedWithItsTemperature) {
  TempDir dir;
  SampleParams p = example();
  p.xc = 0.15;
  derive_sample_values(usual_kane_inputs(), p);
  put_sample(dir, p, "2 300 50");
  const RunResult r = run_program("zonfer", kArgs, "x", dir.path);
  EXPECT_EQ(r.exit_code, (kNoGapExitCode % 256 + 256) % 256) << r.out;
  const double Eg50 = ((0.832 * 0.15 - 0.81) * 0.15 + 1.93) * 0.15 - 0.302 + 0.7 * 0.000535 * 50;
  EXPECT_NE(r.out.find(str_printf("At T = 50.0000 K the band gap Eg = %.4g eV", Eg50)),
            std::string::npos)
      << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0);
  const std::vector<AllDataBlock> b = blocks_of(dir.file("run_ALL.txt"));
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].T, 300.0);
  EXPECT_EQ(count(read_file(dir.file("run_ALL.txt")), '\n'), 5 + 10);
  EXPECT_NE(read_file(dir.file("run.txt")).find("\n300.0000;"), std::string::npos);
}

// A run that stops before its first temperature is complete has nothing to
// keep: the files of an earlier run under the name stay as they were, and no
// temporary file is left.
TEST(ZonferGuards, AStopBeforeTheFirstTemperatureLeavesEarlierFilesWhole) {
  TempDir dir;
  SampleParams p = example();
  p.xc = 0.15;
  derive_sample_values(usual_kane_inputs(), p);
  put_sample(dir, p, "1 50");
  write_file(dir.file("run.txt"), "earlier table\n");
  write_file(dir.file("run_ALL.txt"), "earlier all-data\n");
  const RunResult r = run_program("zonfer", kArgs, "x", dir.path);
  EXPECT_EQ(r.exit_code, (kNoGapExitCode % 256 + 256) % 256) << r.out;
  EXPECT_EQ(read_file(dir.file("run.txt")), "earlier table\n");
  EXPECT_EQ(read_file(dir.file("run_ALL.txt")), "earlier all-data\n");
  EXPECT_FALSE(path_exists(dir.file("run.txt.tmp")));
  int temporary = 0;
  if (DIR* d = opendir(dir.path.c_str())) {
    while (dirent* e = readdir(d)) temporary += std::strstr(e->d_name, ".tmp") != nullptr;
    closedir(d);
  }
  EXPECT_EQ(temporary, 0);
}

// A quantity that is no number stops the run with its name and temperature.
TEST(ZonferGuards, AQuantityThatIsNoNumberStopsTheRun) {
  AllDataBlock b;
  b.T = 77;
  b.rdeb = 1e-6;
  stop_if_not_finite(b, 0, kAllDataBlockValues);  // all finite: goes on
  b.nmob = NAN;
  Stop s = stopped_by([&] { stop_if_not_finite(b, kAllDataBandValues, kAllDataBlockValues); });
  EXPECT_EQ(s.code, 1);
  EXPECT_NE(s.message.find("At T = 77.0000 K the quantity nmob is not a finite"), std::string::npos)
      << s.message;
  b.nmob = 0;
  b.Eg = INFINITY;
  s = stopped_by([&] { stop_if_not_finite(b, 0, kAllDataBandValues); });
  EXPECT_EQ(s.code, 1);
  EXPECT_NE(s.message.find("the quantity Eg is not a finite number (inf)"), std::string::npos)
      << s.message;
}

// When the all-data file cannot be created, the results file is not left
// behind empty.
TEST(ZonferGuards, NoEmptyResultsFileWhenTheAllDataFileCannotBeCreated) {
  TempDir dir;
  put_sample(dir, example(), "1 300");
  ASSERT_EQ(mkdir(dir.file("run_ALL.txt").c_str(), 0755), 0);
  const RunResult r = run_program("zonfer", kArgs, "x", dir.path);
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find("run_ALL.txt - access denied (drive C:)!"), std::string::npos) << r.out;
  EXPECT_FALSE(path_exists(dir.file("run.txt")));
}

// A plot the user asked for that cannot be written ends the run with 1.
TEST(ZonferGuards, APlotFileThatCannotBeWrittenIsAnError) {
  for (const char* plot : {"Dfnhg_el.txt", "Fnhg_el.txt"}) {
    SCOPED_TRACE(plot);
    TempDir dir;
    put_sample(dir, example(), "2 300 200");
    ASSERT_EQ(mkdir(dir.file(plot).c_str(), 0755), 0);
    const RunResult r =
        run_program("zonfer", {"c", "run", "y", "n", "200", "0", "nom"}, "x", dir.path);
    EXPECT_EQ(r.exit_code, 1) << r.out;
    const char* drive = std::string(plot) == "Dfnhg_el.txt" ? "E" : "C";
    EXPECT_NE(r.out.find(str_printf(kPlotNotWrittenFormat, dir.file(plot).c_str(), drive)),
              std::string::npos)
        << r.out.substr(r.out.size() > 1500 ? r.out.size() - 1500 : 0);
    // The temperature before it is complete.
    EXPECT_EQ(blocks_of(dir.file("run_ALL.txt")).size(), 1u);
  }
}

// Output names that are files of another program are refused on the command
// line (exit -1), whatever their case.
TEST(ZonferGuards, NamesOfOtherProgramsFilesAreRefused) {
  for (const char* name : {"relspesial", "rzulplot0", "m_ALL", "zuljob", "Lbsuvi140_"}) {
    SCOPED_TRACE(name);
    TempDir dir;
    put_sample(dir, example(), "1 300");
    const RunResult r = run_program("zonfer", {"c", name, "n", "n", "0", "0", "nom"}, "x", dir.path);
    EXPECT_EQ(r.exit_code, 255) << r.out;
    EXPECT_FALSE(path_exists(dir.file(std::string(name) + ".txt")));
  }
}
