// hallfit --samples driven as a user drives it: a samples file, run
// directories and measured files; the solver and the kinetic program run
// beside it on the fitted directories.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/text.h"
#include "tests/hallfit/road_fixture.h"

namespace {

// Two n-type samples sharing dedis, each fitting its own Ds, three
// temperatures each, exact data of the example settings (dedis = 2.75 eV).
const char kSamples[] =
    "[shared]\n"
    "dedis = { start = 2.4 }\n"
    "[[sample]]\n"
    "name = \"a\"\n"
    "dir = \"a\"\n"
    "measured = \"a.txt\"\n"
    "vary = [\"Ds\"]\n"
    "[[sample]]\n"
    "name = \"b\"\n"
    "dir = \"runs/b\"\n"
    "measured = \"b.txt\"\n"
    "vary = [\"Ds\"]\n";

struct Fixture {
  TempDir tmp;
  Fixture() {
    GaussianNoise none{1};
    const RunInputs a = example_sample("ZONFINP_true.txt", 5e15, 1e15, {300, 150, 77});
    const RunInputs b = example_sample("ZONFINP_true.txt", 2e15, 5e14, {250, 120, 77});
    write_file(tmp.file("a.txt"), measured_text(a, 0, none));
    write_file(tmp.file("b.txt"), measured_text(b, 0, none));
    SampleParams sa = a.sample, sb = b.sample;
    sa.Ds *= 2, sb.Ds *= 2;
    write_run_dir(tmp.file("a"), sa);
    mkdir(tmp.file("runs").c_str(), 0755);
    write_run_dir(tmp.file("runs/b"), sb);
    write_file(tmp.file("samples.toml"), kSamples);
  }
};

// R_H and sigma0 of the temperatures from rzulplot0.txt (its first table).
std::vector<ComputedPoint> rzulplot_points(const std::string& path, size_t n) {
  const std::string text = cp1251_to_utf8(read_file(path));
  size_t pos = text.find("\nT,K;1/T,1/K;R_H");
  std::vector<ComputedPoint> out;
  if (pos == std::string::npos) return out;
  pos = text.find('\n', pos + 1) + 1;
  for (size_t i = 0; i < n; ++i) {
    double t = 0, inv = 0, rh = 0, sig = 0;
    if (std::sscanf(text.c_str() + pos, "%lf;%lf;%lf;%lf", &t, &inv, &rh, &sig) != 4) break;
    out.push_back(ComputedPoint{rh, sig});
    pos = text.find('\n', pos) + 1;
  }
  return out;
}

// The fit on one thread and on two: the same bytes; FITDIR holds one
// complete run per sample and the joint reports.
TEST(JointE2E, FitsTwoSamplesSharingDedisAndLeavesARunPerSample) {
  Fixture f;
  const RunResult r1 = run_program(
      "hallfit", {"--samples", "samples.toml", "--threads", "1", "--out", "fit1"}, "", f.tmp.path);
  ASSERT_EQ(r1.exit_code, 0) << r1.out;
  const RunResult r2 =
      run_program("hallfit", {"--samples", "samples.toml", "--threads", "2"}, "", f.tmp.path);
  ASSERT_EQ(r2.exit_code, 0) << r2.out;
  EXPECT_NE(r2.out.find("iter   1  cost"), std::string::npos) << r2.out;
  const std::string fit = f.tmp.file("samples_fit");
  for (const char* name : {"fit.txt", "fit.json", "residuals.txt", "a/fit.json", "b/fit.txt",
                           "b/fit.json", "a/measured.txt", "b/rzulplot0.txt"})
    EXPECT_EQ(read_file(fit + "/" + name), read_file(f.tmp.file("fit1/") + name)) << name;
  for (const char* s : {"a", "b"})
    for (const char* name : {"ZONFINP.txt", "ZULTEMPR.txt", "relspesial.txt", "m.txt",
                             "m_ALL.txt", "mk.txt", "rzulplot0.txt", "fit.txt", "fit.json",
                             "measured.txt"})
      EXPECT_TRUE(path_exists(fit + "/" + s + "/" + name)) << s << "/" << name;

  const nlohmann::json j = nlohmann::json::parse(read_file(fit + "/fit.json"));
  EXPECT_EQ(j["converged"], true);
  EXPECT_NEAR(j["shared"]["dedis"]["value"].get<double>() / 2.75, 1, 2e-3);
  EXPECT_EQ(j["runs_per_jacobian"], 2 * 2 * (1 + 1));
  ASSERT_EQ(j["samples"].size(), 2u);
  EXPECT_EQ(j["samples"][1]["dir"], "runs/b");
  EXPECT_NEAR(j["samples"][0]["parameters"]["Ds"]["value"].get<double>() / 5e15, 1, 1e-3);
  EXPECT_NEAR(j["samples"][1]["parameters"]["Ds"]["value"].get<double>() / 2e15, 1, 1e-3);
  EXPECT_EQ(j["samples"][0]["correlation_with_shared"]["Ds"].count("dedis"), 1u);
  EXPECT_EQ(j["correlation"]["names"][0], "Ds[a]");

  // Each sample's directory is its one-sample view, and zonfer with kostamu
  // --accurate run there repeat the curve of its fit.json.
  const nlohmann::json b = nlohmann::json::parse(read_file(fit + "/b/fit.json"));
  EXPECT_EQ(b["joint"]["name"], "b");
  EXPECT_EQ(b["parameter_order"], nlohmann::json::array({"Ds", "dedis"}));
  EXPECT_EQ(b["parameters"]["dedis"]["value"], j["shared"]["dedis"]["value"]);
  ASSERT_EQ(run_program("zonfer", {"c", "m", "n", "n", "0", "0", "nom"}, "", fit + "/b").exit_code,
            0);
  ASSERT_EQ(run_program("kostamu", {"c", "y", "--accurate"}, "", fit + "/b").exit_code, 0);
  const std::vector<ComputedPoint> c = rzulplot_points(fit + "/b/rzulplot0.txt", 3);
  ASSERT_EQ(c.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(c[i].R_H / b["points"][i]["R_H_computed"].get<double>(), 1, 1e-6);
    EXPECT_NEAR(c[i].sigma / b["points"][i]["sigma_computed"].get<double>(), 1, 1e-6);
  }
  // The overview table: one block per sample.
  const std::string res = read_file(fit + "/residuals.txt");
  EXPECT_NE(res.find("# sample a\n"), std::string::npos);
  EXPECT_NE(res.find("\n\n\n# sample b\n"), std::string::npos);
}

struct BadInput {
  std::vector<std::string> args;  // after hallfit
  std::string samples;            // text of samples.toml
  const char* expected;           // part of the message
};

std::string with(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  return text.replace(at, from.size(), to);
}

// Every fault of the inputs ends with 1 and a message naming the samples
// file, the sample and the key, before anything is written.
TEST(JointE2E, BadInputEndsWithOneAndNamesTheSampleAndTheKey) {
  const std::vector<std::string> S = {"--samples", "samples.toml"};
  const std::string k = kSamples;
  const char* kSix = "vary = [\"Ds\", \"As\", \"Dd\", \"Ad\", \"Dp1\", \"Ap1\"]";
  const std::vector<BadInput> cases = {
      {S, with(k, "dir = \"a\"", "dir = \"nodir\""),
       "samples.toml: sample \"a\", key dir: the starting sample nodir/ZONFINP.txt is missing"},
      {S, with(k, "measured = \"b.txt\"", "measured = \"c.txt\""),
       "samples.toml: sample \"b\", key measured: cannot read the measured file c.txt"},
      {S, with(k, "measured = \"b.txt\"", "measured = \"a/relspesial.txt\""),
       "sample \"b\", key measured: a/relspesial.txt, line 1:"},
      {S, with(k, "vary = [\"Ds\"]", "vary = [\"Dx\"]"),
       "samples.toml, line 7: sample \"a\", key vary: unknown parameter \"Dx\""},
      {S, with(k, "vary = [\"Ds\"]", "vary = [\"dedis\"]"),
       "sample \"a\", key vary: dedis is shared (in [shared])"},
      {S, with(k, "name = \"b\"", "name = \"A\""), "sample \"A\" is named twice (samples 1 and 2)"},
      {S, with(k, "dedis = { start = 2.4 }", "d0ct = { start = 21.0 }"),
       "samples.toml: shared.d0ct: no sample's model reads d0ct"},
      {S, with(with(k, "vary = [\"Ds\"]", kSix), "vary = [\"Ds\"]", kSix),
       "samples.toml: the samples give 12 measured values (R_H and sigma) for 13 varied values"},
      {S, with(k, "vary = [\"Ds\"]", "vary = [\"Ds\"]\nbounds = { Ds = [2e16, 1e17] }"),
       "sample \"a\", key vary: the start value Ds = 1e+16 of its ZONFINP.txt lies outside the "
       "search range [2e+16, 1e+17]"},
      {S, with(k, "vary = [\"Ds\"]", "vary = [\"Ds\"]\nuncertainty = 0.02"),
       "sample \"b\", key uncertainty: its measured values carry no standard deviation while "
       "those of sample \"a\" do"},
      {{"--samples", "samples.toml", "a", "a.txt"}, k,
       "--samples takes the run directories, measured files, varied values, bounds and "
       "uncertainties from its file"},
      {{"--samples", "none.toml"}, k, "cannot read the samples file none.toml"},
      // FITDIR is never where an input lies, nor a directory without a name.
      {{"--samples", "samples.toml", "--out", "runs"}, k,
       "--out runs is or holds runs/b, which the fit reads"},
      {{"--samples", "samples.toml", "--out", "samples.toml"}, k,
       "--out samples.toml is or holds samples.toml, which the fit reads"},
      {{"--samples", "samples.toml", "--out", "."}, k, "--out \".\" names no directory of its own"},
  };
  Fixture f;
  for (const BadInput& c : cases) {
    write_file(f.tmp.file("samples.toml"), c.samples);
    const RunResult r = run_program("hallfit", c.args, "", f.tmp.path);
    EXPECT_EQ(r.exit_code, 1) << c.expected << "\n" << r.out;
    EXPECT_NE(r.out.find(c.expected), std::string::npos) << r.out;
    EXPECT_FALSE(path_exists(f.tmp.file("samples_fit"))) << c.expected;
  }
}

}  // namespace
