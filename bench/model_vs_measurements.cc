// The electron transport of the model against measurements: run on demand,
// not a test. It drives the in-memory road (solver and kinetic coefficients,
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
//             step between neighbours against what a power law T^3 allows.
//
// Usage: model_vs_measurements [rosbeck] [samples] [scan42] [mech] [tscan]
//        [--csv FILE] [--no-smear] [--separate] [--set KEY=VALUE]... [--threads N]
// Without a part name every part runs. The samples are the example input
// (examples/ZONFINP.txt, examples/relspesial.txt) with only shallow donors
// and acceptors, the band parameters derived for each x as quorin derives
// them, B = 0 (the Hall mobility at B -> 0). --no-smear switches the
// band-edge smearing off (as hallfit's example); --separate keeps the shallow
// impurity bands separate above the Mott density (mott_merge 0); --set
// changes a kinetic setting (dedis, thpol, scrpol, tetdc, tetdm, dpct, dpmt,
// fnfl, coefNeutral). The reference file is taken from --csv, else from
// $MCT_REFERENCE_DATA/electrons-single-temperature.csv, else from
// ../shared/reference-data beside the source tree.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "road/road.h"
#include "solver/inputfiles.h"

namespace {

struct Options {
  bool smear = true;
  bool separate = false;
  std::vector<std::pair<std::string, double>> sets;  // --set key=value of the kinetic settings
  int threads = 2;
  std::string csv;
};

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

void part_rosbeck(const Base& base, const Options& o) {
  std::printf("\n== Hall mobility over Rosbeck, Nd - Na = 1e15, As = Nd/100 ==\n");
  std::printf("%6s %6s %12s %12s %12s %8s %10s\n", "x", "T", "mu_H", "mu_drift_c", "Rosbeck",
              "ratio", "n_Hall");
  const double xs[] = {0.20, 0.22, 0.25, 0.30};
  const std::vector<double> T = {300, 250, 200, 150, 100, 77};
  for (double x : xs) {
    const double Nd = 1e15 / 0.99;
    const RoadResult r = road(base, sample_at(base, x, Nd, Nd / 100), T, o);
    for (const RoadRow& row : r.rows) {
      if (row.T != 300 && row.T != 150 && row.T != 77) continue;
      const double mr = rosbeck(x, row.T);
      std::printf("%6.2f %6.0f %12.4g %12.4g %12.4g %8.3f %10.3g\n", x, row.T, mu_hall(row),
                  std::fabs(row.kin.mud_c) * 1e4, mr, mu_hall(row) / mr, n_hall(row));
    }
    if (r.stopped) std::printf("  x = %.2f: stop %d: %s\n", x, r.stop.code, r.stop.message.c_str());
  }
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

std::vector<RefSample> read_reference(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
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

void part_samples(const Base& base, const Options& o) {
  std::printf("\n== Reference samples: model Hall mobility at the measured Hall density ==\n");
  std::printf("%-14s %6s %5s %9s %9s | %9s %9s %7s | %9s %9s %7s\n", "sample", "x", "T", "n_meas",
              "mu_meas", "Ds(K=.01)", "mu_model", "ratio", "Ds(K=.3)", "mu_model", "ratio");
  for (const RefSample& s : read_reference(o.csv)) {
    std::printf("%-14s %6.3f %5.1f %9.3g %9.3g |", s.id.c_str(), s.x, s.T, s.n, s.mu);
    for (double c : {0.01, 0.3}) {
      double Ds = 0;
      RoadRow row;
      if (find_Ds(base, s, c, o, Ds, row))
        std::printf(" %9.3g %9.3g %7.2f |", Ds, mu_hall(row), mu_hall(row) / s.mu);
      else
        std::printf(" %9s %9s %7s |", "-", "-", "-");
    }
    std::printf("\n");
    std::fflush(stdout);
  }
}

void part_scan42(const Base& base, const Options& o) {
  std::printf("\n== 4.2 K, x = 0.2, As = 1e13: Hall coefficient against Ds ==\n");
  std::printf("%9s %11s %10s %10s %10s %10s %10s %10s %10s\n", "Ds", "|R_H|", "n_Hall", "nmob",
              "dsn1", "mu_H", "mud_c", "sig_c", "sig_Ds");
  for (int i = 0; i <= 24; ++i) {
    const double Ds = std::pow(10.0, 14.0 + i * 0.125);
    RoadRow row;
    if (!one_point(base, 0.2, 4.2, Ds, 1e13, o, row)) {
      std::printf("%9.3g stopped or no conduction\n", Ds);
      continue;
    }
    std::printf("%9.3g %11.4g %10.3g %10.3g %10.3g %10.3g %10.3g %10.3g %10.3g\n", Ds,
                std::fabs(row.kin.R_H) * 1e6, n_hall(row), row.block.nmob, row.block.dsn1,
                mu_hall(row), std::fabs(row.kin.mud_c) * 1e4, row.kin.cec / 100,
                row.kin.ceDs / 100);
    std::fflush(stdout);
  }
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
          mu[r.rows[i].T == 300 ? 0 : 1].push_back(std::fabs(r.rows[i].kin.mud_c) * 1e4);
    }
    for (int j = 0; j < 2; ++j) {
      std::printf("%5.2f %5.0f", x, j == 0 ? 300.0 : 77.0);
      for (double v : mu[j]) std::printf(" %10.3g", v);
      std::printf("\n");
    }
  }
}

void part_tscan(const Base& base, const Options& o) {
  std::printf("\n== Electron mobilities from 150 K to 20 K in steps of 1 K, Nd - Na = 1e15 ==\n");
  std::printf("%6s %-10s %10s %8s %10s\n", "x", "mobility", "worst", "at T", "allowed");
  std::vector<double> T;
  for (int t = 150; t >= 20; --t) T.push_back(t);
  for (double x : {0.2, 0.25}) {
    const double Nd = 1e15 / 0.99;
    const RoadResult r = road(base, sample_at(base, x, Nd, Nd / 100), T, o);
    if (r.stopped) {
      std::printf("%6.2f stop %d: %s\n", x, r.stop.code, r.stop.message.c_str());
      continue;
    }
    for (int which = 0; which < 2; ++which) {
      double worst = 0, at = 0, allowed = 0;
      for (size_t i = 1; i < r.rows.size(); ++i) {
        const double a = which ? std::fabs(r.rows[i - 1].kin.mud_c) : mu_hall(r.rows[i - 1]);
        const double b = which ? std::fabs(r.rows[i].kin.mud_c) : mu_hall(r.rows[i]);
        const double step = std::fabs(std::log(a / b));
        // Neighbours T and T + 1 may differ by ((T + 1)/T)^3.
        const double bound = 3.0 * std::log(r.rows[i - 1].T / r.rows[i].T);
        if (step / bound > worst) {
          worst = step / bound;
          at = r.rows[i].T;
          allowed = bound;
        }
      }
      std::printf("%6.2f %-10s %10.3f %8.0f %10.3f\n", x, which ? "drift_c" : "Hall", worst, at,
                  allowed);
    }
  }
  std::printf("(worst: the largest |ln(mu(T+1)/mu(T))| over 3 ln((T+1)/T); above 1 breaks the bound)\n");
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
    else if (a == "--csv" && i + 1 < argc) o.csv = argv[++i];
    else if (a == "--threads" && i + 1 < argc) o.threads = std::atoi(argv[++i]);
    else parts.push_back(a);
  }
  if (parts.empty()) parts = {"rosbeck", "samples", "scan42", "mech", "tscan"};
  if (o.csv.empty()) {
    const char* dir = std::getenv("MCT_REFERENCE_DATA");
    o.csv = (dir ? std::string(dir) : std::string(MCT_SOURCE_DIR) + "/../shared/reference-data") +
            "/electrons-single-temperature.csv";
  }
  const Base base = base_inputs(o);
  for (const std::string& p : parts) {
    if (p == "rosbeck") part_rosbeck(base, o);
    else if (p == "samples") part_samples(base, o);
    else if (p == "scan42") part_scan42(base, o);
    else if (p == "mech") part_mech(base, o);
    else if (p == "tscan") part_tscan(base, o);
    else {
      std::fprintf(stderr, "unknown part %s\n", p.c_str());
      return 2;
    }
    std::fflush(stdout);
  }
  return 0;
}
