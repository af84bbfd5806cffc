// The solver run from start to end on small samples: the temperature loop and
// its order check, the all-data file read back as the other programs read it,
// every table of the results file against the all-data values, and the
// statistics of free carriers against closed forms.
//
// The samples are unsmeared (gDEF_gk_limit far above any fluctuation
// amplitude), so a run of a few temperatures takes a fraction of a second.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "common/alldata.h"
#include "common/messages.h"
#include "common/text.h"
#include "solver/loop.h"
#include "solver/results.h"
#include "tests/test_support.h"
#include "zonfer/inputfiles.h"
#include "zonfer/startup.h"

namespace {

const std::vector<std::string> kArgs = {"c", "run", "n", "n", "0", "0", "nom"};

// The example sample with smearing switched off.
SampleParams unsmeared_example() {
  SampleParams p;
  TempArray t;
  std::string why;
  const InputStatus s = read_input_files(source_path("examples/ZONFINP.txt"),
                                         source_path("examples/ZULTEMPR.txt"), p, t, &why);
  EXPECT_EQ(s, InputStatus::ok) << why;
  p.gDEF_gk_limit = 1e6;
  return p;
}

// A new composition with the band parameters the preparation program derives
// from it (its usual remote-band coefficients).
void set_composition(SampleParams& p, double xc) {
  const KaneInputs k = usual_kane_inputs();
  p.xc = xc;
  derive_sample_values(k, p);
}

void put_sample(const TempDir& dir, const SampleParams& p, const std::vector<double>& temps) {
  OutFile f;
  ASSERT_TRUE(out_open(f, dir.file("ZONFINP.txt")));
  write_sample_file(f, p);
  out_close(f);
  TempArray t;
  t.nt = static_cast<int>(temps.size());
  for (int i = 0; i < t.nt; ++i) t.T[i] = temps[i];
  ASSERT_TRUE(out_open(f, dir.file("ZULTEMPR.txt")));
  write_temperatures_keyboard(f, t);
  out_close(f);
}

struct SolverRun {
  RunResult r;
  int alldata_lines = 0;
  bool header_ok = false;
  AllDataHeader h;
  std::vector<AllDataBlock> blocks;
  std::string alldata;                     // raw bytes
  std::string results_raw;                 // raw bytes (Windows-1251)
  std::string results;                     // UTF-8
  std::vector<std::vector<double>> rows;   // table rows, numbers of each ';' field
};

SolverRun run_solver(const SampleParams& p, const std::vector<double>& temps,
                     const std::vector<std::string>& args = kArgs,
                     const std::string& stdin_text = "x") {
  SolverRun run;
  TempDir dir;
  put_sample(dir, p, temps);
  run.r = run_program("zonfer", args, stdin_text, dir.path);

  run.alldata = read_file(dir.file("run_ALL.txt"));
  for (char c : run.alldata) run.alldata_lines += c == '\n';
  if (FILE* in = std::fopen(dir.file("run_ALL.txt").c_str(), "r")) {
    std::string why;
    run.header_ok = read_alldata_header(in, run.h, &why);
    for (AllDataBlock b; read_alldata_block(in, b); b = AllDataBlock{}) run.blocks.push_back(b);
    std::fclose(in);
  }

  run.results_raw = read_file(dir.file("run.txt"));
  run.results = cp1251_to_utf8(run.results_raw);
  std::istringstream s(run.results);
  for (std::string line; std::getline(s, line);) {
    if (line.empty() || line[0] < '0' || line[0] > '9') continue;  // rows start with T
    std::vector<double> row;
    std::istringstream ls(line);
    for (std::string field; std::getline(ls, field, ';');)
      row.push_back(std::strtod(field.c_str(), nullptr));
    run.rows.push_back(row);
  }
  return run;
}

bool close_rel(double a, double b, double rel) {
  return std::fabs(a - b) <= rel * std::max(std::fabs(a), std::fabs(b)) + 1e-300;
}

// ---- Hall coefficient of the mobile carriers, from the all-data values ----
//
// Each band contributes its mobile density n with the weight w = mhh/m (its
// mobility relative to heavy holes at equal scattering time; light holes
// sqrt(mhh/mlh)): S = sum n w, Q = sum(+-) n w^2, RH = Q/(e S^2) with
// 1/e = 6.24e18 C^-1. A band without mass has not formed and carries nothing.
struct HallSums {
  double S = 0, Q = 0, Q_abs = 0;
};

void add_term(HallSums& hs, double n, double w, int sign) {
  if (n == 0.0 || !std::isfinite(w)) return;
  hs.S += n * w;
  hs.Q += sign * n * w * w;
  hs.Q_abs += std::fabs(n * w * w);
}

HallSums hall_sums(double mhh, const AllDataBlock& b) {
  HallSums hs;
  auto w = [mhh](double m) { return m == 0.0 ? INFINITY : mhh / m; };
  add_term(hs, b.Apmp - b.Apmn, w(b.mbAp1), +1);
  add_term(hs, b.phhmob, 1.0, +1);
  add_term(hs, b.Asmp - b.Asmn, w(b.mbAs1), +1);
  add_term(hs, b.a1mp - b.a1mn, w(b.mbAd11), +1);
  add_term(hs, 0.5 * (b.a2mp - b.a2mn), w(b.mbAd2), +1);
  add_term(hs, b.plhmob, std::sqrt(mhh / b.mlohb), +1);
  add_term(hs, b.Dpmp - b.Dpmn, w(b.mbDp1), -1);
  add_term(hs, b.nmob, w(b.meo), -1);
  add_term(hs, b.ds1mp - b.ds1mn, w(b.mbDs1), -1);
  add_term(hs, b.d1mp - b.d1mn, w(b.mbDd11), -1);
  add_term(hs, 0.5 * (b.d2mp - b.d2mn), w(b.mbDd2), -1);
  return hs;
}

// ---- Tables: the all-data quantity behind every column ----

enum class Derived { none, Fc, Fv, RH };  // kt*eta1, kt*met1, Hall coefficient

struct Column {
  double AllDataBlock::*field;
  Derived derived;
  Column(double AllDataBlock::*f) : field(f), derived(Derived::none) {}  // NOLINT: table syntax
  Column(Derived d) : field(nullptr), derived(d) {}                     // NOLINT: table syntax
};

using B = AllDataBlock;
const Derived Fc = Derived::Fc, Fv = Derived::Fv, RH = Derived::RH;

struct TableCase {
  const char* key;
  std::vector<Column> columns;
};

const TableCase kTables[] = {
    {"npme", {&B::T, &B::nmob, &B::nloc, &B::phhmob, &B::phhloc, &B::plhmob, &B::plhloc, &B::gamma,
              &B::rdeb, RH, &B::eta1, &B::Eg, &B::meo}},
    {"ldio", {&B::T, &B::zld, &B::pdp1, &B::nap1, &B::pdo, &B::pdd11, &B::pdd12, &B::pDd2_2,
              &B::nao, &B::nad11, &B::nad12, &B::nAd2_2}},
    {"dbml", {&B::T, &B::dsn1, &B::ds1lp, &B::ds1mp, &B::ds1mn, &B::Dsln, &B::pdp1, &B::Dp1n,
              &B::Dplp, &B::Dpmp, &B::Dpmn, &B::Dpln}},
    {"abml", {&B::T, &B::Asn1, &B::Aslp, &B::Asmp, &B::Asmn, &B::Asln, &B::nap1, &B::Ap1n,
              &B::Aplp, &B::Apmp, &B::Apmn, &B::Apln}},
    {"neut", {&B::T, &B::dsn1, &B::Dsn2, &B::Ddn1, &B::Ddn2, &B::Asn1, &B::Asn2, &B::Adn1,
              &B::Adn2, &B::Dp1n, &B::Ap1n, &B::bet1}},
    {"edon", {&B::T, &B::deD, &B::e1Ds, &B::e2Ds, &B::e1Dd1, &B::e2Dd1, &B::e1Dd2, &B::e2Dde,
              &B::e1Dde, &B::eDp1, &B::rdeb, Fc, &B::Eg}},
    {"eacc", {&B::T, &B::eAo, &B::eApu, &B::e1As, &B::e2As, &B::e1Ad1, &B::e2Ad1, &B::e1Ad2,
              &B::e2Ade, &B::e1Ade, &B::eAp1, Fv, &B::Eg}},
    {"rbdo", {&B::T, &B::rb0d, &B::rDs1, &B::rDs2, &B::rDd11, &B::rDd21, &B::rDd12, &B::rDd2e,
              &B::rDd1e, &B::rDp1, &B::rdeb, Fc, &B::Eg}},
    {"rbac", {&B::T, &B::rb0a, &B::rAs1, &B::rAs2, &B::rAd11, &B::rAd21, &B::rAd12, &B::rAd2e,
              &B::rAd1e, &B::rAp1, &B::rdeb, Fv, &B::Eg}},
    {"ibdo", {&B::T, &B::ebDs1, &B::mbDs1, &B::wds1, &B::ebDs2, &B::mbDs2, &B::wDs2, &B::ebDp1,
              &B::mbDp1, &B::wdp1, &B::rdeb, Fc, &B::meo}},
    {"ibac", {&B::T, &B::ebAs1, &B::mbAs1, &B::was1, &B::ebAs2, &B::mbAs2, &B::wAs2, &B::ebAp1,
              &B::mbAp1, &B::wap1, &B::rdeb, Fv, &B::Eg}},
    {"ddbl", {&B::T, &B::pdd11, &B::d1lp, &B::d1mp, &B::d1mn, &B::d1ln, &B::Ddn1, &B::d2lp,
              &B::d2mp, &B::d2mn, &B::d2ln, &B::eta1}},
    {"adbl", {&B::T, &B::nad11, &B::a1lp, &B::a1mp, &B::a1mn, &B::a1ln, &B::Adn1, &B::a2lp,
              &B::a2mp, &B::a2mn, &B::a2ln, &B::met1}},
    {"ibdd", {&B::T, &B::ebDd11, &B::mbDd11, &B::wDd11, &B::ebDd2, &B::mbDd2, &B::wDd2, &B::rdeb,
              Fc}},
    {"ibad", {&B::T, &B::ebAd11, &B::mbAd11, &B::wAd11, &B::ebAd2, &B::mbAd2, &B::wAd2, &B::rdeb,
              Fv}},
};

}  // namespace

// The array is computed in its order. An array that does not fall strictly is
// refused when it is read: the order error names the offending temperature,
// and nothing is computed or written.
TEST(ZonferLoop, TemperatureArraysAndTheOrderCheck) {
  const struct {
    std::vector<double> temps;
    int exit_code;
    const char* offending;  // T of the order error, or nullptr
  } cases[] = {
      {{300}, 0, nullptr},
      {{300, 200, 150}, 0, nullptr},
      {{300, 300}, 55, "300.0000"},
      {{300, 200, 250}, 56, "250.0000"},
  };
  const SampleParams p = unsmeared_example();
  for (const auto& c : cases) {
    const size_t nt = c.temps.size();
    const SolverRun run = run_solver(p, c.temps);
    SCOPED_TRACE(testing::Message() << nt << " temperatures, last " << c.temps.back());
    EXPECT_EQ(run.r.exit_code, c.exit_code) << run.r.out;
    const bool ended = run.r.out.find(kEndOfLoopText) != std::string::npos;
    const std::string order_text =
        str_printf(kOrderErrorFormat, c.offending ? std::atof(c.offending) : 0.0);
    const size_t order_error = run.r.out.find(order_text);
    if (c.offending) {
      EXPECT_FALSE(ended);
      EXPECT_NE(order_error, std::string::npos) << run.r.out;
      EXPECT_EQ(run.r.out.find(">> T ="), std::string::npos) << "nothing computed";
      EXPECT_EQ(run.alldata, "");
      EXPECT_EQ(run.results_raw, "");
      continue;
    }
    // Every temperature leaves a complete block (band line + nine result
    // lines) and a table row.
    EXPECT_EQ(run.alldata_lines, static_cast<int>(5 + 10 * nt));
    ASSERT_TRUE(run.header_ok);
    EXPECT_EQ(run.h.nt, static_cast<int>(nt));
    ASSERT_EQ(run.blocks.size(), nt);
    ASSERT_EQ(run.rows.size(), nt);
    for (size_t i = 0; i < nt; ++i) {
      EXPECT_EQ(run.blocks[i].T, c.temps[i]);
      EXPECT_EQ(run.rows[i][0], c.temps[i]);
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(run.r.out.find(str_printf(kOrderErrorFormat, run.blocks.back().T).substr(0, 20)),
              std::string::npos);
  }
}

// ---- Start values of a temperature, read from the console ----

// The number after the first `key` at or after `from` in `s` (NaN when absent).
double number_after(const std::string& s, const std::string& key, size_t from = 0,
                    size_t* at = nullptr) {
  const size_t k = s.find(key, from);
  if (k == std::string::npos) return NAN;
  if (at) *at = k;
  return std::strtod(s.c_str() + k + key.size(), nullptr);
}

struct TemperatureTrace {
  double start_eta1 = NAN, start_rdeb = NAN;  // first step of the temperature
  double final_eta1 = NAN, final_ld = NAN;    // last step
  double final_eld = NAN, final_erd = NAN;
};

// Console of a run cut at the temperature lines: the start values shown after
// the first preparation of each temperature, the Fermi level of its last
// solution and the screening length of its last step.
std::vector<TemperatureTrace> temperature_traces(const std::string& out) {
  std::vector<TemperatureTrace> traces;
  const std::string mark = ">> T = ";
  for (size_t at = out.find(mark); at != std::string::npos;) {
    const size_t next = out.find(mark, at + 1);
    const std::string seg = out.substr(at, next == std::string::npos ? std::string::npos : next - at);
    TemperatureTrace t;
    size_t k = 0;
    t.start_eta1 = number_after(seg, "stldnp: eta1=", 0, &k);
    t.start_rdeb = number_after(seg, " rdeb=", k);
    const size_t solved = seg.rfind(")rdeb=");
    if (solved != std::string::npos) t.final_eta1 = number_after(seg, " eta1=", solved);
    const size_t last = seg.rfind(")ld=");
    if (last != std::string::npos) {
      t.final_ld = number_after(seg, ")ld=", last);
      t.final_eld = number_after(seg, ")eld=", last);
      t.final_erd = number_after(seg, ")erd=", last);
    }
    traces.push_back(t);
    at = next;
  }
  return traces;
}

// Each temperature starts from the previous solutions: the first from the
// input (etah and rdeb), the second from the first one's Fermi level lowered by
// 0.3 % of its magnitude and from the first one's radius; every later one from
// the straight line through the two temperatures before it, in both the Fermi
// level and the radius.
TEST(ZonferLoop, StartValuesFollowTheTwoTemperaturesBefore) {
  const SampleParams p = unsmeared_example();
  const std::vector<double> temps = {300, 200, 150, 100};
  const SolverRun run = run_solver(p, temps);
  ASSERT_EQ(run.r.exit_code, 0) << run.r.out;
  const std::vector<TemperatureTrace> tr = temperature_traces(run.r.out);
  ASSERT_EQ(tr.size(), temps.size());
  for (const TemperatureTrace& t : tr) {
    // Converged within the tolerance: the final radius is the last length.
    ASSERT_LE(t.final_eld, t.final_erd);
  }
  // The console shows 7 significant digits.
  auto near = [](double a, double b) { return std::fabs(a - b) <= 2e-6 * std::fabs(b) + 1e-12; };
  EXPECT_EQ(tr[0].start_eta1, p.etah);
  EXPECT_TRUE(near(tr[0].start_rdeb, p.rdeb)) << tr[0].start_rdeb;

  const double lowered = tr[0].final_eta1 - 0.003 * std::fabs(tr[0].final_eta1);
  EXPECT_TRUE(near(tr[1].start_eta1, lowered)) << tr[1].start_eta1;
  EXPECT_TRUE(near(tr[1].start_rdeb, tr[0].final_ld)) << tr[1].start_rdeb;

  for (size_t i = 2; i < temps.size(); ++i) {
    SCOPED_TRACE(temps[i]);
    // The line through (T[i-2], y[i-2]) and (T[i-1], y[i-1]) at T[i].
    const double s = (temps[i] - temps[i - 1]) / (temps[i - 2] - temps[i - 1]);
    const double eta = tr[i - 1].final_eta1 + s * (tr[i - 2].final_eta1 - tr[i - 1].final_eta1);
    const double rdeb = tr[i - 1].final_ld + s * (tr[i - 2].final_ld - tr[i - 1].final_ld);
    ASSERT_GT(rdeb, 0.0);
    const double scale = std::fabs(tr[i - 2].final_eta1) + std::fabs(tr[i - 1].final_eta1);
    EXPECT_NEAR(tr[i].start_eta1, eta, 4e-6 * scale);
    const double rscale = tr[i - 2].final_ld + tr[i - 1].final_ld;
    EXPECT_NEAR(tr[i].start_rdeb, rdeb, 4e-6 * rscale);
  }
}

// The second of two temperatures a millikelvin apart starts from the first
// one's solution moved by 0.3 % and must find the same state again.
TEST(ZonferLoop, RepeatedTemperatureFindsTheSameSolution) {
  const SolverRun run = run_solver(unsmeared_example(), {300, 299.999});
  ASSERT_EQ(run.blocks.size(), 2u);
  const AllDataBlock& a = run.blocks[0];
  const AllDataBlock& b = run.blocks[1];
  // rdeb agrees to the screening tolerance erd = 0.002, the rest follows it.
  EXPECT_TRUE(close_rel(a.rdeb, b.rdeb, 4e-3)) << a.rdeb << " " << b.rdeb;
  EXPECT_TRUE(close_rel(a.eta1, b.eta1, 2e-3)) << a.eta1 << " " << b.eta1;
  EXPECT_TRUE(close_rel(a.nmob, b.nmob, 2e-3)) << a.nmob << " " << b.nmob;
  EXPECT_TRUE(close_rel(a.phhmob, b.phhmob, 2e-3)) << a.phhmob << " " << b.phhmob;
  EXPECT_TRUE(close_rel(a.pdo, b.pdo, 2e-3)) << a.pdo << " " << b.pdo;
}

// Each table shows, column by column, the all-data values of the same names
// ("%-.4e" there, "%.4g" here: equal to the rounding of the shorter one).
TEST(ZonferTables, EveryKeyShowsTheAllDataValues) {
  SampleParams p = unsmeared_example();
  for (const TableCase& c : kTables) {
    SCOPED_TRACE(c.key);
    p.tab = c.key;
    const SolverRun run = run_solver(p, {150, 77});
    ASSERT_EQ(run.r.exit_code, 0) << run.r.out;
    EXPECT_NE(run.results.find(table_header_literal(table_key(c.key))), std::string::npos);
    ASSERT_EQ(run.blocks.size(), 2u);
    ASSERT_EQ(run.rows.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      const AllDataBlock& b = run.blocks[i];
      const std::vector<double>& row = run.rows[i];
      ASSERT_EQ(row.size(), c.columns.size());
      for (size_t k = 0; k < row.size(); ++k) {
        const Column& col = c.columns[k];
        SCOPED_TRACE(testing::Message() << "T=" << b.T << " column " << k);
        switch (col.derived) {
          case Derived::none:
            EXPECT_TRUE(close_rel(row[k], b.*col.field, 1e-3)) << row[k] << " " << b.*col.field;
            break;
          case Derived::Fc:
            EXPECT_TRUE(close_rel(row[k], b.kt * b.eta1, 1e-3)) << row[k];
            break;
          case Derived::Fv:
            EXPECT_TRUE(close_rel(row[k], b.kt * b.met1, 1e-3)) << row[k];
            break;
          case Derived::RH: {
            // Terms of Q of both signs may cancel: the rounding of the
            // densities bounds the error by the sum of their magnitudes.
            const HallSums hs = hall_sums(run.h.mhh, b);
            ASSERT_GT(hs.S, 0.0);
            const double expected = 6.24e18 * hs.Q / (hs.S * hs.S);
            EXPECT_NEAR(row[k], expected, 2e-3 * 6.24e18 * hs.Q_abs / (hs.S * hs.S));
            break;
          }
        }
      }
    }
  }
}

// Without impurity bands only the free carriers carry the Hall current:
// RH = (p_hh + w_lh^2 p_lh - w_e^2 n)/(e (p_hh + w_lh p_lh + w_e n)^2) with
// w_e = mhh/meo and w_lh = sqrt(mhh/mlh). A p-type sample changes the sign of
// RH on cooling, when the light electrons give way to the holes.
TEST(ZonferTables, HallCoefficientOfFreeCarriers) {
  SampleParams p = unsmeared_example();
  // Only shallow centers, and their levels kept as levels (no band forms
  // below an impossible width limit).
  p.Ds = 1e14;
  p.As = 2e15;
  p.Dd = p.Ad = p.Dp1 = p.Ap1 = 0.0;
  p.gDEF_zw_limit = 1e6;
  p.tab = "npme";
  const SolverRun run = run_solver(p, {300, 150, 77});
  ASSERT_EQ(run.r.exit_code, 0) << run.r.out;
  ASSERT_EQ(run.blocks.size(), 3u);
  ASSERT_EQ(run.rows.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const AllDataBlock& b = run.blocks[i];
    SCOPED_TRACE(b.T);
    for (double band : {b.ds1mp, b.ds1mn, b.Dpmp, b.Dpmn, b.d1mp, b.d1mn, b.d2mp, b.d2mn, b.Asmp,
                        b.Asmn, b.Apmp, b.Apmn, b.a1mp, b.a1mn, b.a2mp, b.a2mn})
      EXPECT_EQ(band, 0.0);
    const double mhh = run.h.mhh;
    const double w_e = mhh / b.meo;
    const double w_lh = std::sqrt(mhh / b.mlohb);
    const double S = w_e * b.nmob + b.phhmob + w_lh * b.plhmob;
    const double Q = b.phhmob + w_lh * w_lh * b.plhmob - w_e * w_e * b.nmob;
    const double Q_abs = b.phhmob + w_lh * w_lh * b.plhmob + w_e * w_e * b.nmob;
    EXPECT_NEAR(run.rows[i][9], 6.24e18 * Q / (S * S), 2e-3 * 6.24e18 * Q_abs / (S * S));
  }
  EXPECT_LT(run.rows[0][9], 0.0);  // 300 K: intrinsic, electrons rule
  EXPECT_GT(run.rows[2][9], 0.0);  // 77 K: holes of the acceptors
}

// The balance tolerance re enters the root search only as |f|*re > re, i.e.
// |f| > 1 cm-3, for any positive re; re = 0 would switch the test off and is
// replaced by 1e-9, so the run gives exactly the results of the usual re.
TEST(ZonferRootSearch, ZeroBalanceToleranceRunsLikeAnyOther) {
  SampleParams p = unsmeared_example();
  const SolverRun usual = run_solver(p, {300, 150});
  p.re = 0.0;
  const SolverRun zero = run_solver(p, {300, 150});
  ASSERT_EQ(zero.r.exit_code, 0) << zero.r.out;
  EXPECT_NE(zero.r.out.find(kEndOfLoopText), std::string::npos);
  ASSERT_EQ(zero.blocks.size(), 2u);
  auto after_header = [](const std::string& s) {
    size_t at = 0;
    for (int i = 0; i < 5 && at != std::string::npos; ++i) at = s.find('\n', at) + 1;
    return s.substr(at);
  };
  EXPECT_EQ(after_header(zero.alldata), after_header(usual.alldata));
}

// ---- Intrinsic statistics ----
//
// Effective density of states of a parabolic band of mass ratio m,
// Nc = 2 (2 pi m m0 k T / h^2)^(3/2), from the SI values of m0, k and h;
// 2.509e19 cm-3 for m = 1 at 300 K.
double band_states(double m, double T) {
  const double pi = 3.141592653589793;
  const double m0 = 9.1093837015e-31, k = 1.380649e-23, h = 6.62607015e-34;
  return 2.0 * std::pow(2.0 * pi * m * m0 * k * T / (h * h), 1.5) * 1e-6;
}

// The Kane band E(1 + E/Eg') = p^2/2m holds more states than the parabolic one
// of the same edge mass. With beta = kT/Eg' the Boltzmann integral
// int sqrt(z(1 + beta z)) (1 + 2 beta z) e^-z dz, substituted 1 + 2 beta z = cosh t,
// becomes e^a K2(a) / (2 sqrt(beta)), a = 1/(2 beta); over its parabolic value
// Gamma(3/2) = sqrt(pi)/2 that is the factor below, 1 + 15 beta/4 + ... for a
// small beta.
double kane_factor(double beta) {
  const double a = 0.5 / beta;
  return std::exp(a) * std::cyl_bessel_k(2.0, a) / std::sqrt(3.141592653589793 * beta);
}

// A wide-gap sample with practically no centers is intrinsic: electrons and
// holes are equal, and in the non-degenerate limit each follows its band's
// Boltzmann density, n = Nc F(beta_c) e^eta1, p = (Nhh + Nlh F(beta_lh)) e^-met1,
// so that n p = Nc F(beta_c) (Nhh + Nlh F(beta_lh)) e^(-Eg/kT).
TEST(ZonferPhysics, UndopedSampleIsIntrinsic) {
  const struct {
    double xc;
    std::vector<double> temps;
  } cases[] = {
      {0.4, {300, 250}},  // Eg = 0.426 and 0.420 eV
      {0.5, {300}},       // Eg = 0.5645 eV at every T (the T term vanishes at x = 0.5)
  };
  for (const auto& c : cases) {
    SampleParams p = unsmeared_example();
    set_composition(p, c.xc);
    p.Ds = p.As = 1e3;
    p.Dd = p.Ad = p.Dp1 = p.Ap1 = 0.0;
    p.gDEF_zw_limit = 1e6;
    const SolverRun run = run_solver(p, c.temps);
    ASSERT_EQ(run.r.exit_code, 0) << run.r.out;
    ASSERT_EQ(run.blocks.size(), c.temps.size());
    for (const AllDataBlock& b : run.blocks) {
      SCOPED_TRACE(testing::Message() << "xc=" << c.xc << " T=" << b.T);
      const double n = b.nmob + b.nloc;
      const double pp = b.phhmob + b.phhloc + b.plhmob + b.plhloc;
      EXPECT_GT(n, 1e11);  // far above the 1e3 cm-3 of centers
      EXPECT_TRUE(close_rel(n, pp, 1e-3)) << n << " " << pp;
      // Non-degenerate on both sides: the Fermi level lies deep in the gap.
      EXPECT_LT(b.eta1, -5.0);
      EXPECT_GT(b.met1, 8.0);

      const double Fc = kane_factor(b.beta_c), Flh = kane_factor(b.beta_lh);
      const double Nc = band_states(b.meo, b.T) * Fc;
      const double Nv = band_states(run.h.mhh, b.T) + band_states(b.mlohb, b.T) * Flh;
      // Rounding of the printed Fermi levels (up to 5e-3 in the exponent once
      // met1 > 10) and of the densities, the Fermi-Dirac correction
      // (e^eta1 < 2e-3) and the cut of the integrals stay inside 1 %; the
      // product needs no Fermi level and is held to 0.5 %.
      EXPECT_TRUE(close_rel(n, Nc * std::exp(b.eta1), 1e-2)) << n << " " << Nc * std::exp(b.eta1);
      EXPECT_TRUE(close_rel(pp, Nv * std::exp(-b.met1), 1e-2))
          << pp << " " << Nv * std::exp(-b.met1);
      const double ni2 = Nc * Nv * std::exp(-b.Eg / b.kt);
      EXPECT_TRUE(close_rel(n * pp, ni2, 5e-3)) << n * pp << " " << ni2;
      // The non-parabolic factor matters: without it n p would be short by
      // more than the tolerance.
      EXPECT_GT(Fc, 1.1);
    }
  }
}

// Without any centers the sample holds its intrinsic carriers alone, however
// few: x = 0.3 keeps n = p = n_i down to 20 K, where n_i is some 1e-13 cm-3
// and both Fermi levels lie more than 60 kT from their band edges. The
// densities are the Boltzmann tails of the bands (the first temperature keeps
// the Fermi-Dirac correction below 1e-3), and their product needs no Fermi
// level: n p = Nc Nv e^(-Eg/kT). Far below its absolute floor the integrator
// takes its first estimates, some 1e-3 off, and the electron, heavy-hole and
// light-hole integrals of the final pass are three separate ones: 5e-3 for
// n against p, 1e-2 for the product.
TEST(ZonferPhysics, UndopedWideGapSampleKeepsItsIntrinsicCarriersDownTo20K) {
  SampleParams p = unsmeared_example();
  set_composition(p, 0.3);
  p.Ds = p.As = p.Dd = p.Ad = p.Dp1 = p.Ap1 = 0.0;
  p.gDEF_zw_limit = 1e6;
  const std::vector<double> temps = {200, 150, 80, 60, 40, 20};
  const SolverRun run = run_solver(p, temps);
  ASSERT_EQ(run.r.exit_code, 0) << run.r.out;
  ASSERT_EQ(run.blocks.size(), temps.size());
  for (const AllDataBlock& b : run.blocks) {
    SCOPED_TRACE(testing::Message() << "T=" << b.T);
    const double n = b.nmob + b.nloc;
    const double pp = b.phhmob + b.phhloc + b.plhmob;
    EXPECT_GT(n, 0.0);
    EXPECT_TRUE(close_rel(n, pp, 5e-3)) << n << " " << pp;
    const double Nc = band_states(b.meo, b.T) * kane_factor(b.beta_c);
    const double Nv = band_states(run.h.mhh, b.T) + band_states(b.mlohb, b.T) * kane_factor(b.beta_lh);
    const double ni2 = Nc * Nv * std::exp(-b.Eg / b.kt);
    EXPECT_TRUE(close_rel(n * pp, ni2, 1e-2)) << n * pp << " " << ni2;
  }
  EXPECT_LT(run.blocks.back().nmob, 1e-10);  // far below any cut of the scale
}

// Started without arguments, the solver takes drive, name and the two plot
// answers from the dialog and computes exactly what the command line computes;
// neither run waits for a key at its end.
TEST(ZonferDialog, DialogRunMatchesTheCommandLineRunAndEndsWithoutKeyWait) {
  const SampleParams p = unsmeared_example();
  const SolverRun cmdline = run_solver(p, {300, 150});
  const SolverRun dialog = run_solver(p, {300, 150}, {}, "c\nrun\nn\nn\n");
  ASSERT_EQ(dialog.r.exit_code, 0) << dialog.r.out;
  EXPECT_NE(dialog.r.out.find(kEndOfLoopText), std::string::npos);
  EXPECT_EQ(dialog.r.out.find(kPressAnyKeyText), std::string::npos);
  EXPECT_EQ(cmdline.r.out.find(kPressAnyKeyText), std::string::npos);
  ASSERT_EQ(dialog.blocks.size(), 2u);
  EXPECT_EQ(dialog.alldata, cmdline.alldata);
  EXPECT_EQ(dialog.results_raw, cmdline.results_raw);
}
