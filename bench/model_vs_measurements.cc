// The transport of the model against measurements: run on demand, not a
// test. It drives the in-memory road (solver and kinetic coefficients,
// accurate kinetic integrals, all mechanisms) as the fit does and prints
//
//   rosbeck   the Hall mobility over the Rosbeck relation (Rosbeck, Starr,
//             Price, Riley, J. Appl. Phys. 53, 6430 (1982):
//             mu = 9e8 s / T^(2r), s = (0.2/x)^7.5, r = (0.2/x)^0.6) for
//             x = 0.20, 0.22, 0.25, 0.30 at 300, 150 and 77 K, Nd - Na = 1e15,
//             As = Nd/100;
//   samples   every sample of reference-data/electrons-single-temperature.csv
//             at its temperature: the donor density Ds that gives the
//             measured Hall density with As = Ds/100 and with As = 0.3 Ds
//             (the largest compensation a sample is allowed), and the model's
//             Hall mobility there against the measured one;
//   scan42    |R_H|, the Hall density and the band and impurity-band shares
//             at 4.2 K, x = 0.2, As = 1e13, over Ds = 1e14 ... 1e17;
//   mech      the drift mobility of the conduction band with one mechanism
//             at a time (x = 0.2 and 0.3, 300 and 77 K, Nd - Na = 1e15);
//   tscan     the electron Hall and drift mobilities from 150 K down to 20 K
//             in steps of 1 K (x = 0.2 and 0.25, Nd - Na = 1e15): the largest
//             step between neighbours against what a power law T^3 allows;
//   holes     the heavy- and light-hole drift mobilities at 77 K, x = 0.22,
//             Ds = 1e13, As = 1e15, 1e16, 1e17;
//   lhall     the light holes' single-band Hall factor from 300 K to 50 K
//             (x = 0.22, As = 1e17);
//   tcont     the electron, heavy- and light-hole drift mobilities from 150 K
//             to 20 K in steps of 1 K for p-type x = 0.22 (As = 1e15, 1e16,
//             1e17) and undoped x = 0.25, against the T^3 bound, away from a
//             Hall-sign reversal.
// Every part that measures a target of the model ends with one line per
// target, "summary <target> <measured> PASS|FAIL"; when more than one part
// runs, the program ends with the table of those lines (grep ^summary).
//
// Usage: model_vs_measurements [rosbeck] [samples] [scan42] [mech] [tscan]
//        [holes] [lhall] [tcont] [--csv FILE] [--no-smear] [--separate]
//        [--set KEY=VALUE]... [--threads N]
// Without a part name every part runs. The samples are the example input
// (examples/ZONFINP.txt, examples/relspesial.txt) with only shallow donors
// and acceptors, the band parameters derived for each x as quorin derives
// them, B = 0 (the Hall mobility at B -> 0). --no-smear switches the
// band-edge smearing off (as hallfit's example); --separate keeps the shallow
// impurity bands separate above the Mott density (mott_merge 0); --set
// changes a kinetic setting (dedis, thpol, scrpol, tetdc, tetdm, dpct, dpmt,
// fnfl, coefNeutral). The reference file is taken from --csv, else from
// $MCT_REFERENCE_DATA/electrons-single-temperature.csv, else from the source
// tree's data/reference; electrons-single-temperature-more.csv beside it (the
// published samples kept apart from the fitted ones) is measured as well
// when it exists.

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <limits>
#include <string>
#include <vector>

#include "road/road.h"
#include "zonfer/inputfiles.h"

namespace {

struct Options {
  bool smear = true;
  bool separate = false;
  std::vector<std::pair<std::string, double>> sets;  // --set key=value of the kinetic settings
  int threads = 2;
  std::vector<std::string> csv;  // reference files of electron samples
};

// One target of the model: what it asks, the figure measured, whether it is met.
struct Summary {
  std::string target, measured;
  bool pass = false;
};
using Summaries = std::vector<Summary>;

std::string format(const char* f, ...) {
  char buf[256];
  va_list ap;
  va_start(ap, f);
  std::vsnprintf(buf, sizeof buf, f, ap);
  va_end(ap);
  return buf;
}

const char* verdict(bool pass) { return pass ? "PASS" : "FAIL"; }

void print_summary(const Summary& s) {
  std::printf("summary %-62s %-36s %s\n", s.target.c_str(), s.measured.c_str(), verdict(s.pass));
}

// Prints the summary line of a target at the end of its part and keeps it
// for the closing table.
void summarize(Summaries& out, const std::string& target, const std::string& measured,
               bool pass) {
  out.push_back({target, measured, pass});
  print_summary(out.back());
}

struct Base {
  SampleParams sample;
  KinSettings settings;
};

Base base_inputs(const Options& o) {
  Base b;
  Stop stop;
  if (!read_road_sample(std::string(MCT_SOURCE_DIR) + "/examples/ZONFINP.txt", b.sample, &stop) ||
      !read_road_settings(std::string(MCT_SOURCE_DIR) + "/examples/relspesial.txt", b.settings,
                          &stop)) {
    std::fprintf(stderr, "cannot read the example inputs: %s\n", stop.message.c_str());
    std::exit(1);
  }
  SampleParams& p = b.sample;
  p.Dd = p.Ad = p.Dp1 = p.Ap1 = 0.0;
  if (!o.smear) p.gDEF_gk_limit = p.gDEF_zw_limit = 1e10;
  p.mott_merge = o.separate ? 0 : 1;
  b.settings.tab = "TOTL";
  b.settings.B = 0.0;  // the Hall mobility at B -> 0
  for (const auto& [key, v] : o.sets) {
    double* f = nullptr;
    KinSettings& s = b.settings;
    if (key == "dedis") f = &s.dedis;
    else if (key == "thpol") f = &s.thpol;
    else if (key == "scrpol") f = &s.scrpol;
    else if (key == "tetdc") f = &s.tetdc;
    else if (key == "tetdm") f = &s.tetdm;
    else if (key == "dpct") f = &s.dpct;
    else if (key == "dpmt") f = &s.dpmt;
    else if (key == "fnfl") f = &s.fnfl;
    else if (key == "coefNeutral") f = &s.coefNeutral;
    if (!f) {
      std::fprintf(stderr, "no kinetic setting %s\n", key.c_str());
      std::exit(2);
    }
    *f = v;
  }
  return b;
}

SampleParams sample_at(const Base& base, double xc, double Ds, double As) {
  SampleParams p = base.sample;
  p.xc = xc;
  derive_sample_values(usual_kane_inputs(), p);
  p.Ds = Ds;
  p.As = As;
  return p;
}

// The road over the temperatures; nullptr rows when it stops.
RoadResult road(const Base& base, const SampleParams& p, const std::vector<double>& T,
                const Options& o, const KinSettings* settings = nullptr) {
  RoadOptions ro;
  ro.accurate = true;
  ro.threads = o.threads;
  return run_road(p, T, settings ? *settings : base.settings, ro);
}

double rosbeck(double x, double T) {
  const double s = std::pow(0.2 / x, 7.5), r = std::pow(0.2 / x, 0.6);
  return 9e8 * s / std::pow(T, 2.0 * r);
}

// Hall mobility (cm^2/Vs, positive) and Hall density (cm^-3) of a row.
double mu_hall(const RoadRow& r) { return std::fabs(r.kin.mob_Hall) * 1e4; }
double n_hall(const RoadRow& r) { return r.kin.nhall; }
// Drift mobilities of the bands (cm^2/Vs, positive).
double mu_c(const RoadRow& r) { return std::fabs(r.kin.mud_c) * 1e4; }
double mu_hh(const RoadRow& r) { return std::fabs(r.kin.mud_hh) * 1e4; }
double mu_lh(const RoadRow& r) { return std::fabs(r.kin.mud_lh) * 1e4; }

// The p-type template of the hole targets: x = 0.22 with a trace of donors.
SampleParams p_type(const Base& base, double As) { return sample_at(base, 0.22, 1e13, As); }

void print_stop(const char* what, const RoadResult& r) {
  std::printf("  %s: stop %d: %s\n", what, r.stop.code, r.stop.message.c_str());
}

void part_rosbeck(const Base& base, const Options& o, Summaries& out) {
  std::printf("\n== Hall mobility over Rosbeck, Nd - Na = 1e15, As = Nd/100 ==\n");
  std::printf("%6s %6s %12s %12s %12s %8s %10s\n", "x", "T", "mu_H", "mu_drift_c", "Rosbeck",
              "ratio", "n_Hall");
  const double xs[] = {0.20, 0.22, 0.25, 0.30};
  const std::vector<double> T = {300, 250, 200, 150, 100, 77};
  double lo = std::numeric_limits<double>::infinity(), hi = 0;
  int points = 0;
  for (double x : xs) {
    const double Nd = 1e15 / 0.99;
    const RoadResult r = road(base, sample_at(base, x, Nd, Nd / 100), T, o);
    for (const RoadRow& row : r.rows) {
      if (row.T != 300 && row.T != 150 && row.T != 77) continue;
      const double mr = rosbeck(x, row.T), q = mu_hall(row) / mr;
      std::printf("%6.2f %6.0f %12.4g %12.4g %12.4g %8.3f %10.3g\n", x, row.T, mu_hall(row),
                  mu_c(row), mr, q, n_hall(row));
      lo = std::fmin(lo, q);
      hi = std::fmax(hi, q);
      ++points;
    }
    if (r.stopped) print_stop(format("x = %.2f", x).c_str(), r);
  }
  // Twelve points: four compositions at three temperatures; a stop misses some.
  summarize(out, "rosbeck: mu_H/Rosbeck in 0.77-1.3, x .20-.30, 77-300 K",
            format("%.2f-%.2f (%d of 12 points)", lo, hi, points),
            points == 12 && lo >= 0.77 && hi <= 1.3);
}

struct RefSample {
  std::string id;
  double x = 0, T = 0, n = 0, mu = 0;
};

// The fields of one CSV line; quoted fields may hold commas.
std::vector<std::string> csv_fields(const std::string& line) {
  std::vector<std::string> f;
  std::string cur;
  bool q = false;
  for (char c : line) {
    if (c == '"') q = !q;
    else if (c == ',' && !q) {
      f.push_back(cur);
      cur.clear();
    } else cur += c;
  }
  f.push_back(cur);
  return f;
}

// The samples of a reference file; a file that need not exist is skipped.
std::vector<RefSample> read_reference(const std::string& path, bool required) {
  std::ifstream in(path);
  if (!in) {
    if (!required) return {};
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    std::exit(1);
  }
  std::vector<RefSample> out;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    const std::vector<std::string> f = csv_fields(line);
    if (f.size() < 8) continue;
    RefSample s;
    s.id = f[0];
    s.x = std::atof(f[2].c_str());
    s.T = std::atof(f[4].c_str());
    s.n = std::atof(f[5].c_str());
    s.mu = std::atof(f[6].c_str());
    out.push_back(s);
  }
  return out;
}

// The road of one sample at its temperature; T = 4.2 K is reached from 77 K
// down a short ladder, as a measurement run would start.
bool one_point(const Base& base, double x, double T, double Ds, double As, const Options& o,
               RoadRow& out) {
  std::vector<double> Ts = {T};
  if (T < 20) Ts = {77, 40, 20, 10, T};
  const RoadResult r = road(base, sample_at(base, x, Ds, As), Ts, o);
  if (r.stopped || r.rows.size() != Ts.size() || !r.rows.back().conducts) return false;
  out = r.rows.back();
  return true;
}

// Ds (with As = c*Ds) at which the Hall density is n: bisection in log Ds.
bool find_Ds(const Base& base, const RefSample& s, double c, const Options& o, double& Ds,
             RoadRow& row) {
  double lo = std::log(s.n * 0.5), hi = std::log(s.n * 20.0);
  RoadRow rl, rh;
  if (!one_point(base, s.x, s.T, std::exp(lo), c * std::exp(lo), o, rl) ||
      !one_point(base, s.x, s.T, std::exp(hi), c * std::exp(hi), o, rh))
    return false;
  if (!(n_hall(rl) < s.n && n_hall(rh) > s.n)) return false;
  for (int i = 0; i < 40 && hi - lo > 1e-4; ++i) {
    const double mid = 0.5 * (lo + hi);
    RoadRow rm;
    if (!one_point(base, s.x, s.T, std::exp(mid), c * std::exp(mid), o, rm)) return false;
    if (n_hall(rm) < s.n) lo = mid;
    else hi = mid;
    row = rm;
  }
  Ds = std::exp(0.5 * (lo + hi));
  return one_point(base, s.x, s.T, Ds, c * Ds, o, row);
}

// The factor by which the model misses a sample when any compensation
// between the two ends may be chosen: the mobility at the measured density
// falls steadily as compensation grows, so every ratio between the two ends'
// is reached and the best one is the nearest to 1.
double best_factor(double q_low, double q_high) {
  const double lo = std::fmin(q_low, q_high), hi = std::fmax(q_low, q_high);
  if (lo <= 1.0 && hi >= 1.0) return 1.0;
  return lo > 1.0 ? lo : 1.0 / hi;
}

// Reference samples of one temperature class: how many meet the factor, the worst factor.
struct SampleTally {
  int met = 0, total = 0;
  double worst = 1.0;
};

void part_samples(const Base& base, const Options& o, Summaries& out) {
  std::printf("\n== Reference samples: model Hall mobility at the measured Hall density ==\n");
  std::printf("%-14s %6s %5s %9s %9s | %9s %9s %7s | %9s %9s %7s | %6s\n", "sample", "x", "T",
              "n_meas", "mu_meas", "Ds(K=.01)", "mu_model", "ratio", "Ds(K=.3)", "mu_model",
              "ratio", "best");
  SampleTally at77, at4;  // within x1.3 at 77 K, within x2 at liquid helium
  for (size_t f = 0; f < o.csv.size(); ++f) {
    for (const RefSample& s : read_reference(o.csv[f], f == 0)) {
      std::printf("%-14s %6.3f %5.1f %9.3g %9.3g |", s.id.c_str(), s.x, s.T, s.n, s.mu);
      double q[2];
      bool found = true;
      for (int k = 0; k < 2; ++k) {
        const double c = k == 0 ? 0.01 : 0.3;
        double Ds = 0;
        RoadRow row;
        if (find_Ds(base, s, c, o, Ds, row)) {
          q[k] = mu_hall(row) / s.mu;
          std::printf(" %9.3g %9.3g %7.2f |", Ds, mu_hall(row), q[k]);
        } else {
          found = false;
          std::printf(" %9s %9s %7s |", "-", "-", "-");
        }
      }
      const bool cold = s.T < 20;
      SampleTally& t = cold ? at4 : at77;
      const double limit = cold ? 2.0 : 1.3;
      const double b = found ? best_factor(q[0], q[1]) : std::numeric_limits<double>::infinity();
      ++t.total;
      if (b <= limit) ++t.met;
      t.worst = std::fmax(t.worst, b);
      std::printf(" x%5.2f %s\n", b, verdict(b <= limit));
      std::fflush(stdout);
    }
  }
  std::printf("(best: the factor between model and measurement at the compensation within\n"
              " 0.01-0.3 that comes nearest; '-': no Ds gives the measured density)\n");
  summarize(out, "samples 77 K: mu_H within x1.3 at measured n, K <= 0.3",
            format("%d of %d met, worst x%.2f", at77.met, at77.total, at77.worst),
            at77.met == at77.total);
  summarize(out, "samples 4.2 K: mu_H within x2 at measured n, K <= 0.3",
            format("%d of %d met, worst x%.2f", at4.met, at4.total, at4.worst),
            at4.met == at4.total);
}

void part_scan42(const Base& base, const Options& o, Summaries& out) {
  std::printf("\n== 4.2 K, x = 0.2, As = 1e13: Hall coefficient against Ds ==\n");
  std::printf("%9s %11s %10s %10s %10s %10s %10s %10s %10s\n", "Ds", "|R_H|", "n_Hall", "nmob",
              "dsn1", "mu_H", "mud_c", "sig_c", "sig_Ds");
  // |R_H| must fall as Ds grows: the largest rise between neighbours says by
  // how much it does not.
  double last = 0, rise = 1.0;
  int missing = 0;
  for (int i = 0; i <= 24; ++i) {
    const double Ds = std::pow(10.0, 14.0 + i * 0.125);
    RoadRow row;
    if (!one_point(base, 0.2, 4.2, Ds, 1e13, o, row)) {
      std::printf("%9.3g stopped or no conduction\n", Ds);
      ++missing;
      continue;
    }
    const double RH = std::fabs(row.kin.R_H) * 1e6;
    std::printf("%9.3g %11.4g %10.3g %10.3g %10.3g %10.3g %10.3g %10.3g %10.3g\n", Ds, RH,
                n_hall(row), row.block.nmob, row.block.dsn1, mu_hall(row), mu_c(row),
                row.kin.cec / 100, row.kin.ceDs / 100);
    if (last > 0) rise = std::fmax(rise, RH / last);
    last = RH;
    std::fflush(stdout);
  }
  const std::string measured =
      rise > 1.0 ? format("rises by up to x%.3g", rise) : std::string("falls at every step");
  summarize(out, "scan42: |R_H| falling in Ds at 4.2 K, x = 0.2",
            measured + format(", %d of 25 missing", missing),
            rise <= 1.0 && missing == 0);
}

void part_mech(const Base& base, const Options& o) {
  std::printf("\n== Conduction-band drift mobility by mechanism, Nd - Na = 1e15, As = Nd/100 ==\n");
  const char* tabs[] = {"TOTL", "POLR", "CHAC", "DISO", "ACOU", "PIEZ", "NEUT", "FLUC"};
  std::printf("%5s %5s", "x", "T");
  for (const char* t : tabs) std::printf(" %10s", t);
  std::printf("\n");
  for (double x : {0.2, 0.3}) {
    const double Nd = 1e15 / 0.99;
    std::vector<std::vector<double>> mu(2);
    for (const char* t : tabs) {
      KinSettings ks = base.settings;
      ks.tab = t;
      const RoadResult r = road(base, sample_at(base, x, Nd, Nd / 100), {300, 150, 77}, o, &ks);
      for (size_t i = 0; i < r.rows.size(); ++i)
        if (r.rows[i].T == 300 || r.rows[i].T == 77)
          mu[r.rows[i].T == 300 ? 0 : 1].push_back(mu_c(r.rows[i]));
    }
    for (int j = 0; j < 2; ++j) {
      std::printf("%5.2f %5.0f", x, j == 0 ? 300.0 : 77.0);
      for (double v : mu[j]) std::printf(" %10.3g", v);
      std::printf("\n");
    }
  }
}

// 150 K down to 20 K, 1 K apart.
std::vector<double> kelvin_steps() {
  std::vector<double> T;
  for (int t = 150; t >= 20; --t) T.push_back(t);
  return T;
}

// Temperatures midway between neighbours whose Hall coefficients differ in
// sign: there the Hall mobility passes through 0 and infinity and the
// carriers that dominate change, so no power law binds the steps.
std::vector<double> hall_reversals(const std::vector<RoadRow>& rows) {
  std::vector<double> at;
  for (size_t i = 1; i < rows.size(); ++i)
    if (rows[i - 1].conducts && rows[i].conducts && (rows[i - 1].kin.R_H < 0) != (rows[i].kin.R_H < 0))
      at.push_back(0.5 * (rows[i - 1].T + rows[i].T));
  return at;
}

bool near_reversal(double T, const std::vector<double>& reversals) {
  for (double r : reversals)
    if (std::fabs(T - r) <= 4.0) return true;
  return false;
}

// The largest step of a mobility between neighbouring rows over what a power
// law T^3 allows there, 3 ln((T + 1)/T), leaving out pairs within 4 K of a
// Hall-sign reversal. A mobility that is 0 or no number is an infinite step.
struct Step {
  double worst = 0, at = 0, allowed = 0;
};

Step worst_step(const std::vector<RoadRow>& rows, double (*mu)(const RoadRow&),
                const std::vector<double>& reversals) {
  Step s;
  for (size_t i = 1; i < rows.size(); ++i) {
    const double hot = rows[i - 1].T, cold = rows[i].T;
    if (near_reversal(hot, reversals) || near_reversal(cold, reversals)) continue;
    const double a = mu(rows[i - 1]), b = mu(rows[i]);
    const double step = a > 0 && b > 0 && std::isfinite(a) && std::isfinite(b)
                            ? std::fabs(std::log(a / b))
                            : std::numeric_limits<double>::infinity();
    const double bound = 3.0 * std::log(hot / cold);
    if (!(step / bound <= s.worst)) {
      s.worst = step / bound;
      s.at = cold;
      s.allowed = bound;
    }
  }
  return s;
}

struct Mobility {
  const char* name;
  double (*mu)(const RoadRow&);
};

// One sample's continuity: a line per mobility and the summary line of the
// sample (the worst of its mobilities; above 1 breaks the bound).
void continuity(const char* what, const RoadResult& r, const std::vector<Mobility>& mobilities,
                Summaries& out) {
  const std::string target = std::string("continuity 150-20 K, ") + what;
  if (r.stopped) {
    print_stop(what, r);
    summarize(out, target, format("stopped at %zu of 131 T", r.rows.size()), false);
    return;
  }
  const std::vector<double> rev = hall_reversals(r.rows);
  double worst = 0;
  const char* worst_name = "";
  for (const Mobility& m : mobilities) {
    const Step s = worst_step(r.rows, m.mu, rev);
    std::printf("%-28s %-8s %10.3f %8.0f %10.4f %s\n", what, m.name, s.worst, s.at, s.allowed,
                verdict(s.worst <= 1.0));
    if (!(s.worst <= worst)) {
      worst = s.worst;
      worst_name = m.name;
    }
  }
  std::string reversals;
  for (double t : rev) reversals += format(" %.1f", t);
  if (!rev.empty()) std::printf("%-28s Hall-sign reversal at%s K (+-4 K left out)\n", what, reversals.c_str());
  summarize(out, target, format("worst %.3f of the bound (%s)", worst, worst_name), worst <= 1.0);
}

void print_continuity_header() {
  std::printf("%-28s %-8s %10s %8s %10s\n", "sample", "mobility", "worst", "at T", "allowed");
}

void print_continuity_note() {
  std::printf("(worst: the largest |ln(mu(T+1)/mu(T))| over 3 ln((T+1)/T); above 1 breaks the bound)\n");
}

void part_tscan(const Base& base, const Options& o, Summaries& out) {
  std::printf("\n== Electron mobilities from 150 K to 20 K in steps of 1 K, Nd - Na = 1e15 ==\n");
  print_continuity_header();
  const std::vector<Mobility> electrons = {{"Hall", mu_hall}, {"drift_c", mu_c}};
  for (double x : {0.2, 0.25}) {
    const double Nd = 1e15 / 0.99;
    const RoadResult r = road(base, sample_at(base, x, Nd, Nd / 100), kelvin_steps(), o);
    continuity(format("n-type x = %.2f", x).c_str(), r, electrons, out);
  }
  print_continuity_note();
}

void part_tcont(const Base& base, const Options& o, Summaries& out) {
  std::printf("\n== Electron and hole drift mobilities from 150 K to 20 K in steps of 1 K ==\n");
  print_continuity_header();
  const std::vector<Mobility> bands = {{"drift_c", mu_c}, {"drift_hh", mu_hh}, {"drift_lh", mu_lh}};
  for (double As : {1e15, 1e16, 1e17}) {
    const RoadResult r = road(base, p_type(base, As), kelvin_steps(), o);
    continuity(format("p-type x = 0.22 As = %.0e", As).c_str(), r, bands, out);
  }
  const RoadResult r = road(base, sample_at(base, 0.25, 0.0, 0.0), kelvin_steps(), o);
  continuity("undoped x = 0.25", r, bands, out);
  print_continuity_note();
}

// Published heavy-hole mobilities of p-type samples near x = 0.22 at 77 K lie
// between 250 and 800 cm^2/Vs and fall as the acceptors grow: more charged
// centres scatter more.
void part_holes(const Base& base, const Options& o, Summaries& out) {
  std::printf("\n== Hole drift mobilities at 77 K, x = 0.22, Ds = 1e13 ==\n");
  std::printf("%9s %10s %10s %10s %10s %10s %s\n", "As", "phhmob", "plhmob", "mud_hh", "mud_lh",
              "mu_H", "hh in 250-800");
  double lo = std::numeric_limits<double>::infinity(), hi = 0, last = 0;
  bool in_range = true, falling = true;
  for (double As : {1e15, 1e16, 1e17}) {
    const RoadResult r = road(base, p_type(base, As), {77}, o);
    if (r.stopped || r.rows.empty()) {
      print_stop(format("As = %.0e", As).c_str(), r);
      in_range = falling = false;
      continue;
    }
    const RoadRow& row = r.rows.back();
    const double hh = mu_hh(row);
    const bool ok = hh >= 250 && hh <= 800;
    std::printf("%9.0e %10.3g %10.3g %10.4g %10.4g %10.4g %s\n", As, row.block.phhmob,
                row.block.plhmob, hh, mu_lh(row), mu_hall(row), verdict(ok));
    in_range = in_range && ok;
    if (last > 0) falling = falling && hh < last;
    last = hh;
    lo = std::fmin(lo, hh);
    hi = std::fmax(hi, hh);
  }
  std::printf("heavy holes falling with As: %s\n", verdict(falling));
  summarize(out, "holes: hh drift mobility 77 K in 250-800 cm2/Vs",
            format("%.0f-%.0f cm2/Vs", lo, hi), in_range);
  summarize(out, "holes: hh drift mobility 77 K falling with As", falling ? "falling" : "not falling",
            falling);
}

// The light holes' own Hall factor r_H = p e R_H of the band alone: its Hall
// mobility (Hall integral over field integral) over its drift mobility, as
// tests/road/hole_transport_test.cc forms it. For a relaxation time that is a
// smooth function of energy it lies between 1 and 315 pi/512 = 1.93.
double light_hole_hall_factor(const KinResults& k) {
  if (!(k.mhl2 > 0.0) || !(k.mud_lh > 0.0)) return 0.0;
  return k.mhl1 * 1.758820088e11 / k.mhl2 / k.mud_lh;
}

void part_lhall(const Base& base, const Options& o, Summaries& out) {
  std::printf("\n== Light-hole single-band Hall factor, x = 0.22, Ds = 1e13, As = 1e17 ==\n");
  std::printf("%6s %10s %10s %10s %8s %s\n", "T", "plhmob", "mud_lh", "mu_H_lh", "r_H", "in 1-2");
  std::vector<double> T;
  for (int t = 300; t >= 80; t -= 10) T.push_back(t);
  for (double t : {77.0, 70.0, 60.0, 50.0}) T.push_back(t);
  const RoadResult r = road(base, p_type(base, 1e17), T, o);
  double lo = std::numeric_limits<double>::infinity(), hi = 0;
  for (const RoadRow& row : r.rows) {
    const double rH = light_hole_hall_factor(row.kin);
    std::printf("%6.0f %10.3g %10.4g %10.4g %8.3f %s\n", row.T, row.block.plhmob, mu_lh(row),
                rH * mu_lh(row), rH, verdict(rH >= 1.0 && rH <= 2.0));
    lo = std::fmin(lo, rH);
    hi = std::fmax(hi, rH);
  }
  if (r.stopped) print_stop("As = 1e17", r);
  summarize(out, "lhall: light-hole Hall factor in 1-2, 50-300 K",
            format("%.3f-%.3f (%zu of %zu T)", lo, hi, r.rows.size(), T.size()),
            !r.stopped && lo >= 1.0 && hi <= 2.0);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::vector<std::string> parts;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--no-smear") o.smear = false;
    else if (a == "--separate") o.separate = true;
    else if (a == "--set" && i + 1 < argc) {
      const std::string kv = argv[++i];
      const size_t eq = kv.find('=');
      if (eq == std::string::npos) return 2;
      o.sets.emplace_back(kv.substr(0, eq), std::atof(kv.c_str() + eq + 1));
    }
    else if (a == "--csv" && i + 1 < argc) o.csv = {argv[++i]};
    else if (a == "--threads" && i + 1 < argc) o.threads = std::atoi(argv[++i]);
    else parts.push_back(a);
  }
  if (parts.empty())
    parts = {"rosbeck", "samples", "scan42", "mech", "tscan", "holes", "lhall", "tcont"};
  if (o.csv.empty()) {
    const char* dir = std::getenv("MCT_REFERENCE_DATA");
    const std::string d = dir ? std::string(dir) : std::string(MCT_SOURCE_DIR) + "/data/reference";
    o.csv = {d + "/electrons-single-temperature.csv", d + "/electrons-single-temperature-more.csv"};
  }
  const Base base = base_inputs(o);
  Summaries out;
  for (const std::string& p : parts) {
    if (p == "rosbeck") part_rosbeck(base, o, out);
    else if (p == "samples") part_samples(base, o, out);
    else if (p == "scan42") part_scan42(base, o, out);
    else if (p == "mech") part_mech(base, o);
    else if (p == "tscan") part_tscan(base, o, out);
    else if (p == "holes") part_holes(base, o, out);
    else if (p == "lhall") part_lhall(base, o, out);
    else if (p == "tcont") part_tcont(base, o, out);
    else {
      std::fprintf(stderr, "unknown part %s\n", p.c_str());
      return 2;
    }
    std::fflush(stdout);
  }
  if (parts.size() > 1) {
    std::printf("\n== Targets ==\n");
    for (const Summary& s : out) print_summary(s);
  }
  return 0;
}
