// hallfit driven as a user drives it: a run directory, a measured file, the
// command line; the solver and the kinetic program run beside it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/text.h"
#include "common/version.h"
#include "hallfit/output_dir.h"
#include "hallfit/parameters.h"
#include "hallfit/model.h"
#include "hallfit/road_model.h"
#include "kostamu/settings_file.h"
#include "road/road.h"
#include "tests/test_support.h"
#include "zonfer/inputfiles.h"

namespace {

std::string read_file_head_line() { return std::string(kFitListHead) + "\n"; }

// R_H and sigma0 of the temperatures from rzulplot0.txt (its first table:
// T;1/T;R_H;sigm0;...).
bool read_rzulplot(const std::string& bytes, const std::vector<double>& temperatures,
                   std::vector<ComputedPoint>& out, std::string* why) {
  const std::string text = cp1251_to_utf8(bytes);
  size_t pos = text.find("\nT,K;1/T,1/K;R_H");
  if (pos == std::string::npos) {
    *why = "no R_H table";
    return false;
  }
  pos = text.find('\n', pos + 1) + 1;
  out.clear();
  for (double T : temperatures) {
    double t = 0, inv = 0, rh = 0, sig = 0;
    if (std::sscanf(text.c_str() + pos, "%lf;%lf;%lf;%lf", &t, &inv, &rh, &sig) != 4 || t != T) {
      *why = str_printf("no row of T = %g", T);
      return false;
    }
    out.push_back(ComputedPoint{rh, sig});
    pos = text.find('\n', pos) + 1;
  }
  return true;
}

// The example sample without smearing of the band edges (each model run
// then takes milliseconds).
std::string unsmeared_sample() {
  std::string z = read_file(source_path("examples/ZONFINP.txt"));
  const size_t last = z.rfind('\n', z.size() - 2);
  return z.substr(0, last + 1) + "1e10 1e10 0.000250\n";
}

// The sample with Ds replaced (line 6, second value).
std::string with_ds(std::string z, const char* ds) {
  const size_t at = z.find("5.000000e+15");
  return z.replace(at, 12, ds);
}

struct Fixture {
  TempDir tmp;
  std::string dir, measured;
};

// DIR with the sample at Ds = start, and a measured file computed by the
// suite's own road for the sample at Ds = 5e15 at three temperatures.
void make_run(Fixture& f, const char* start_ds) {
  f.dir = f.tmp.file("run");
  const std::string truth = f.tmp.file("truth");
  mkdir(f.dir.c_str(), 0755);
  mkdir(truth.c_str(), 0755);
  write_file(truth + "/ZONFINP.txt", unsmeared_sample());
  write_file(truth + "/ZULTEMPR.txt", "3 300 150 77\n");
  write_file(truth + "/relspesial.txt", read_file(source_path("examples/relspesial.txt")));
  ASSERT_EQ(run_program("zonfer", {"c", "m", "n", "n", "0", "0", "nom"}, "", truth).exit_code, 0);
  ASSERT_EQ(run_program("kostamu", {"c", "y", "--accurate"}, "", truth).exit_code, 0);
  std::vector<ComputedPoint> c;
  std::string why;
  ASSERT_TRUE(read_rzulplot(read_file(truth + "/rzulplot0.txt"), {300, 150, 77}, c, &why)) << why;
  f.measured = f.tmp.file("measured.txt");
  write_file(f.measured, str_printf("# exact, from the sample with Ds = 5e15\n"
                                    "77;%.7e;%.7e\n150;%.7e;%.7e\n300;%.7e;%.7e\n",
                                    c[2].R_H, c[2].sigma, c[1].R_H, c[1].sigma, c[0].R_H,
                                    c[0].sigma));
  write_file(f.dir + "/ZONFINP.txt", with_ds(unsmeared_sample(), start_ds));
  write_file(f.dir + "/relspesial.txt", read_file(source_path("examples/relspesial.txt")));
}

// The same fit on one thread (into run/fit1) and on two (into the default
// run/fit): the same bytes; the fitted directory repeats the fitted curve.
TEST(HallfitE2E, FitsDsFromAFactorOfThreeAndLeavesARunThatRepeatsItself) {
  Fixture f;
  make_run(f, "1.500000e+16");
  const RunResult r1 = run_program(
      "hallfit", {"run", "measured.txt", "--vary", "Ds", "--threads", "1", "--out", "run/fit1"},
      "", f.tmp.path);
  ASSERT_EQ(r1.exit_code, 0) << r1.out;
  const RunResult r = run_program("hallfit", {"run", "measured.txt", "--vary", "Ds", "--threads", "2"}, "",
                                  f.tmp.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find("iter   1  cost"), std::string::npos) << r.out;
  const std::string fit = f.dir + "/fit";
  EXPECT_EQ(read_file(fit + "/fit.json"), read_file(f.dir + "/fit1/fit.json"));
  EXPECT_EQ(read_file(fit + "/fit.txt"), read_file(f.dir + "/fit1/fit.txt"));
  for (const char* name : {"ZONFINP.txt", "ZULTEMPR.txt", "relspesial.txt", "m.txt", "m_ALL.txt",
                           "mk.txt", "rzulplot0.txt", "fit.txt", "fit.json"})
    EXPECT_TRUE(path_exists(fit + "/" + name)) << name;
  const nlohmann::json j = nlohmann::json::parse(read_file(fit + "/fit.json"));
  const double ds = j["parameters"]["Ds"]["value"];
  EXPECT_NEAR(ds / 5e15, 1, 1e-3);
  EXPECT_EQ(j["converged"], true);
  EXPECT_EQ(j["version"], std::string(kSuiteVersion));
  // The keys of a fit of plain data, as scripts read them.
  std::vector<std::string> keys;
  for (const auto& kv : j.items()) keys.push_back(kv.key());
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "chi2", "chi2_dof", "converged", "correlation", "difference_steps", "dir",
                      "dof", "evaluations", "failed_evaluations", "iterations", "loss",
                      "measured", "misfit", "parameter_order", "parameters", "points", "program",
                      "residuals_definition", "sample", "stop", "stop_reason", "undetermined",
                      "version"}));
  // The fitted sample file holds the fitted value, and zonfer with
  // kostamu --accurate run on the fitted directory give the computed curve of
  // fit.json.
  EXPECT_NE(read_file(fit + "/ZONFINP.txt").find(str_printf("%e", ds)), std::string::npos);
  ASSERT_EQ(run_program("zonfer", {"c", "m", "n", "n", "0", "0", "nom"}, "", fit).exit_code, 0);
  ASSERT_EQ(run_program("kostamu", {"c", "y", "--accurate"}, "", fit).exit_code, 0);
  std::vector<ComputedPoint> c;
  std::string why;
  ASSERT_TRUE(read_rzulplot(read_file(fit + "/rzulplot0.txt"), {300, 150, 77}, c, &why)) << why;
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(c[i].R_H / j["points"][i]["R_H_computed"].get<double>(), 1, 1e-6);
    EXPECT_NEAR(c[i].sigma / j["points"][i]["sigma_computed"].get<double>(), 1, 1e-6);
  }
}

// A measured field sweep through the command line: the model's rho_xx and
// rho_xy of the sample at Ds = 5e15 (the road in memory), read at +B and -B at
// 0.5 and 5 T and at +B alone at 2 T, at 77 K. The fit of Ds from a
// factor of three finds it back; fit.txt says how many of the points were
// symmetrised and fit.json lists every point of the sweep.
TEST(HallfitE2E, AMeasuredFieldSweepIsFittedFromTheCommandLine) {
  TempDir tmp;
  const std::string dir = tmp.file("run");
  mkdir(dir.c_str(), 0755);
  write_file(dir + "/ZONFINP.txt", with_ds(unsmeared_sample(), "1.500000e+16"));
  write_file(dir + "/relspesial.txt", read_file(source_path("examples/relspesial.txt")));
  write_file(tmp.file("truth.txt"), unsmeared_sample());
  RunInputs truth;
  std::string why;
  ASSERT_EQ(read_sample_file(tmp.file("truth.txt"), truth.sample, &why), InputStatus::ok) << why;
  ASSERT_TRUE(read_settings_file(source_path("examples/relspesial.txt"), 'C', truth.settings, &why))
      << why;
  RoadOptions o;
  o.accurate = true;
  o.fields = {0.5, 2, 5};
  const RoadResult road = run_road(truth.sample, {77}, truth.settings, o);
  ASSERT_FALSE(road.stopped) << road.stop.message;
  std::string text = "# columns: T;B;rho_xx;rho_xy\n";
  for (const RoadRow& row : road.rows)
    for (const FieldPoint& p : row.fields) {
      const double xx = p.rho_xx * 100, xy = p.rho_xy * 100;  // Ohm m to Ohm cm
      text += str_printf("%g;%g;%.12e;%.12e\n", row.T, p.B, xx, xy);
      if (p.B != 2) text += str_printf("%g;%g;%.12e;%.12e\n", row.T, -p.B, xx, -xy);
    }
  write_file(tmp.file("sweep.txt"), text);

  const RunResult r =
      run_program("hallfit", {"run", "sweep.txt", "--vary", "Ds", "--threads", "2"}, "", tmp.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string txt = read_file(dir + "/fit/fit.txt");
  EXPECT_NE(txt.find("Points: 3 of a field sweep at 1 temperature(s)"), std::string::npos) << txt;
  EXPECT_NE(txt.find("2 of them symmetrised from readings at +B and -B"), std::string::npos) << txt;
  const nlohmann::json j = nlohmann::json::parse(read_file(dir + "/fit/fit.json"));
  EXPECT_NEAR(j["parameters"]["Ds"]["value"].get<double>() / 5e15, 1, 1e-3);
  EXPECT_EQ(j["sweep"]["symmetrised_points"], 2);
  ASSERT_EQ(j["points"].size(), 3u);
  for (const auto& p : j["points"]) {
    const double B = p["B"];
    EXPECT_EQ(p["symmetrised"], B != 2) << p;
    EXPECT_NEAR(p["sigma_xx_computed"].get<double>() / p["sigma_xx_measured"].get<double>(), 1,
                1e-3)
        << p;
  }
}

TEST(HallfitE2E, IterationLimitEndsWithThreeAndMarkedFiles) {
  Fixture f;
  make_run(f, "1.500000e+16");
  const RunResult r = run_program(
      "hallfit", {"run", "measured.txt", "--vary", "Ds", "--max-iterations", "1"}, "", f.tmp.path);
  EXPECT_EQ(r.exit_code, 3) << r.out;
  EXPECT_NE(read_file(f.dir + "/fit/fit.txt").find("NOT CONVERGED"), std::string::npos);
  EXPECT_NE(read_file(f.dir + "/fit/fit.json").find("\"converged\": false"), std::string::npos);
}

// Data of the model with one conductivity 5 % off, against a stated noise of
// 0.2 %: Ds cannot take up that point without moving the others, its residual
// stays some 25 standard deviations off, and the converged fit says that the
// model does not describe the data, in fit.txt, on the console and with 4.
TEST(HallfitE2E, AFitFarAboveTheStatedNoiseEndsWithFour) {
  Fixture f;
  make_run(f, "5.000000e+15");
  std::string m = read_file(f.measured);
  const size_t at = m.find("\n77;") + 1, eol = m.find('\n', at), last = m.rfind(';', eol);
  const double sigma = std::strtod(m.c_str() + last + 1, nullptr);
  m.replace(last + 1, eol - last - 1, str_printf("%.7e", 1.05 * sigma));
  write_file(f.measured, m);
  const RunResult r = run_program(
      "hallfit", {"run", "measured.txt", "--vary", "Ds", "--uncertainty", "0.002"}, "", f.tmp.path);
  EXPECT_EQ(r.exit_code, 4) << r.out;
  EXPECT_NE(r.out.find("hallfit: the model does not describe the data: chi2 = "),
            std::string::npos)
      << r.out;
  EXPECT_NE(read_file(f.dir + "/fit/fit.txt")
                .find("Result: converged, but the model does not describe the data"),
            std::string::npos);
}

struct BadInput {
  std::vector<std::string> args;
  const char* measured;  // text of measured.txt
  const char* expected;  // part of the message
};

TEST(HallfitE2E, BadInputEndsWithOneAndSaysWhatToDo) {
  const char* good = "300;-200;55\n150;-1600;22\n77;-1900;50\n";
  const std::vector<BadInput> cases = {
      {{"run", "measured.txt", "--vary", "Ds,Nd"}, good,
       "unknown parameter \"Nd\" in --vary; the parameters are: xc, "},
      {{"run", "measured.txt", "--vary", "Ds", "--bounds", "Ds=1e13:1e22"}, good,
       "--bounds Ds=1e+13:1e+22 lies outside the accepted range [0, 1e+21] of Ds"},
      {{"run", "measured.txt", "--vary", "Ds", "--bounds", "Ds=1e13:1.000001e21"}, good,
       "--bounds Ds=1e+13:1.000001e+21 lies outside the accepted range [0, 1e+21] of Ds"},
      {{"run", "measured.txt", "--vary", "Ds", "--bounds", "As=1e13:1e16"}, good,
       "--bounds names As, which is not varied"},
      {{"run", "measured.txt", "--vary", "Ds"}, "300;-200\n150;x\n", "measured.txt, line 2: \"x\" is no number"},
      {{"run", "measured.txt", "--vary", "Ds"}, "300;-200\n1500;-1\n", "line 2: T = 1500 K lies outside [1, 1000] K"},
      {{"run", "measured.txt", "--vary", "Ds"}, "300;-200\n1e-8;-1\n",
       "line 2: T = 1e-08 K lies outside [1, 1000] K, the temperatures the model computes"},
      {{"run", "measured.txt", "--vary", "Ds"}, "300;;-200\n", "line 1: a value is left out"},
      // FITDIR is checked before the first model run: never an input, never
      // a place that is not a directory of its own.
      {{"run", "measured.txt", "--vary", "Ds", "--out", "run"}, good,
       "--out run is or holds run, which the fit reads"},
      {{"run", "measured.txt", "--vary", "Ds", "--out", "run/"}, good, "is or holds run"},
      {{"run", "measured.txt", "--vary", "Ds", "--out", "measured.txt"}, good,
       "is or holds measured.txt"},
      {{"run", "measured.txt", "--vary", "Ds", "--out", "."}, good, "names no directory of its own"},
      {{"run", "measured.txt", "--vary", "Ds", "--out", "nodir/fit"}, good,
       "its directory nodir does not exist"},
      {{"run", "measured.txt", "--vary", "Ds", "--uncertainty", "0.02"},
       "300;-200;55;4;1\n150;-1600;22;30;0.5\n", "gives standard deviations per point already"},
      {{"run", "measured.txt", "--vary", "Ds"}, "300;-200\n300;-1\n", "T = 300 K is given twice"},
      {{"run", "measured.txt", "--vary", "Ds,As,xc"}, "300;-200\n150;-1600\n",
       "holds 2 points for 3 varied parameters"},
      {{"nodir", "measured.txt", "--vary", "Ds"}, good, "nodir/ZONFINP.txt is missing"},
      {{"nosettings", "measured.txt", "--vary", "Ds"}, good, "nosettings/relspesial.txt are missing"},
      {{"run", "missing.txt", "--vary", "Ds"}, good, "cannot read the measured file missing.txt"},
      {{"run", "measured.txt"}, good, "name the parameters to fit with --vary"},
      {{"run", "measured.txt", "--vary", "Ds", "--loss", "square"}, good, "--loss"},
      {{"run", "measured.txt", "--vary", "Ds", "--out", "a", "--out", "b"}, good,
       "--out is given more than once"},
  };
  TempDir tmp;
  mkdir(tmp.file("run").c_str(), 0755);
  mkdir(tmp.file("nosettings").c_str(), 0755);
  write_file(tmp.file("run/ZONFINP.txt"), unsmeared_sample());
  write_file(tmp.file("nosettings/ZONFINP.txt"), unsmeared_sample());
  write_file(tmp.file("run/relspesial.txt"), read_file(source_path("examples/relspesial.txt")));
  for (const BadInput& c : cases) {
    write_file(tmp.file("measured.txt"), c.measured);
    const RunResult r = run_program("hallfit", c.args, "", tmp.path);
    EXPECT_EQ(r.exit_code, 1) << c.expected << "\n" << r.out;
    EXPECT_NE(r.out.find(c.expected), std::string::npos) << r.out;
    EXPECT_FALSE(path_exists(tmp.file("run/fit"))) << c.expected;
  }
}

// SIGINT or SIGTERM during the fit: the partial directory goes, the exit code
// is 128 + signal, and an earlier fit in FITDIR stays as it was.
TEST(HallfitE2E, AnInterruptedFitLeavesNoPartialDirectory) {
  for (const int sig : {SIGINT, SIGTERM}) {
    TempDir tmp;
    const std::string run = tmp.file("run");
    mkdir(run.c_str(), 0755);
    // The smeared example: its model runs are slow enough to be caught in the fit.
    write_file(run + "/ZONFINP.txt", read_file(source_path("examples/ZONFINP.txt")));
    write_file(run + "/relspesial.txt", read_file(source_path("examples/relspesial.txt")));
    write_file(tmp.file("measured.txt"), "300;-200;55\n150;-1600;22\n77;-1900;50\n");
    mkdir((run + "/fit").c_str(), 0755);
    write_file(run + "/fit/.hallfit-files", read_file_head_line() + "fit.txt\n");
    write_file(run + "/fit/fit.txt", "the earlier fit");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (chdir(tmp.path.c_str()) != 0) _exit(99);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      const std::string prog = std::string(MCT_BIN_DIR) + "/hallfit";
      execl(prog.c_str(), prog.c_str(), "run", "measured.txt", "--vary", "Ds", "--threads", "1",
            static_cast<char*>(nullptr));
      _exit(98);
    }
    // Wait for the partial directory, then a little into the fit.
    bool started = false;
    for (int i = 0; i < 3000 && !started; ++i) {
      for (const auto& e : std::filesystem::directory_iterator(run))
        started = started || e.path().filename().string().rfind("fit.part-", 0) == 0;
      if (!started) usleep(10000);
    }
    ASSERT_TRUE(started);
    usleep(300000);
    kill(pid, sig);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << sig;
    EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
    for (const auto& e : std::filesystem::directory_iterator(run))
      EXPECT_EQ(e.path().filename().string().find(".part-"), std::string::npos) << e.path();
    EXPECT_EQ(read_file(run + "/fit/fit.txt"), "the earlier fit");
  }
}

TEST(HallfitE2E, ListHelpAndVersion) {
  TempDir tmp;
  RunResult r = run_program("hallfit", {"--list-parameters"}, "", tmp.path);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, parameter_table_text());
  r = run_program("hallfit", {"--version"}, "", tmp.path);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, std::string("hallfit ") + kSuiteVersion + "\n");
  r = run_program("hallfit", {"--help"}, "", tmp.path);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.out.find("--vary"), std::string::npos);
}

}  // namespace
