// Cost of the band kinetic integrals of kostamu per temperature (conduction
// electrons, heavy and light holes; the impurity bands are not included), on
// the blocks of an all-data file:
//
//   MCT_KIN_ALLDATA=run/example/m_ALL.txt ./build-bench/bench/kinetics_bench
//
// (several files separated by ':'; default run/example/m_ALL.txt of the source
// tree, which scripts/run-example.sh writes).
//
//   NoAveraging/i      the file as it is (gk_c = 0.001 at or below gDEF_gk_limit)
//   AveragingFast/i    gDEF_gk_limit = 1e-4: Gaussian averaging, the program's form
//                      (empty windows skipped, relaxation times remembered)
//   AveragingPlain/i   the same with every scan point walked and every
//                      relaxation time evaluated; the results of the two are
//                      compared and a difference stops the bench
//   tau_calls          relaxation-time evaluations per temperature
//   Accuracy           (MCT_KIN_ACCURACY=1) the integrals with the program's
//                      quadrature floor 4 Proc_eps_ against floor 0, for TOTL
//                      and each mechanism alone, with the time of both forms

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/alldata.h"
#include "kinetics/band_integrals.h"
#include "kinetics/constants.h"
#include "kinetics/records.h"
#include "kinetics/tau.h"

namespace {

struct LoadedSample {
  std::string path;
  KinRun run;
  std::vector<KinConstants> ks;
};

// Settings as a first run of the dialog leaves them, with mechanism tab.
LoadedSample load_sample(const std::string& path, double gk_limit, const std::string& tab) {
  LoadedSample s;
  s.path = path;
  FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) {
    std::fprintf(stderr, "kinetics_bench: cannot read %s\n", path.c_str());
    std::exit(2);
  }
  std::string why;
  if (!read_alldata_header(in, s.run.sample.h, &why)) {
    std::fprintf(stderr, "kinetics_bench: %s: %s\n", path.c_str(), why.c_str());
    std::exit(2);
  }
  s.run.s.tab = tab;
  s.run.s.fnfl = 1e-6;
  s.run.tab = mechanism_flags(tab);
  s.run.xmode = make_xsec_mode(s.run.s.phbo, s.run.s.k12B0_);
  s.run.num = make_kinetics_context();
  set_sample_values(s.run.s, s.run.sample);
  if (gk_limit > 0) s.run.sample.h.gDEF_gk_limit = gk_limit;
  KinConstants k;
  set_run_constants(s.run, k);
  AllDataBlock b;
  while (read_alldata_block(in, b)) {
    set_temperature_constants(s.run, b, k);
    s.ks.push_back(k);
  }
  std::fclose(in);
  return s;
}

struct FreeBands {
  BandSums e, hh, lh;
};

// The three free bands as kostamu forms them (Fast) or in the plain form that
// walks every scan point and evaluates every relaxation time, with the skip
// rules of the mechanisms that do not act on a band.
// calls, when given, counts the relaxation-time evaluations.
template <bool Fast>
FreeBands free_bands(const KinRun& run, const KinConstants& k, double abserr,
                     long* calls = nullptr) {
  FreeBands r;
  long dummy = 0;
  long& n = calls ? *calls : dummy;
  auto te = [&](double a) { ++n; return tau_e(a, run, k, nullptr); };
  auto th = [&](double a) { ++n; return tau_hh(a, run, k, nullptr); };
  auto tl = [&](double a) { ++n; return tau_lh(a, run, k, nullptr); };
  auto integrals = [](const BandSetup& s, auto& tau) {
    return Fast ? band_kinetic_integrals_memo(s, tau) : band_kinetic_integrals<false>(s, tau);
  };
  if (!run.tab.npol) r.e = integrals(electron_band_setup(run, k, abserr), te);
  r.hh = integrals(heavy_hole_band_setup(run, k, abserr), th);
  if (!run.tab.polr) r.lh = integrals(light_hole_band_setup(run, k, abserr), tl);
  return r;
}

bool same_bits(const BandSums& a, const BandSums& b) {
  return a.K140 == b.K140 && a.K141 == b.K141 && a.K251 == b.K251 && a.stopped == b.stopped;
}

std::vector<std::string> sample_paths() {
  const char* env = std::getenv("MCT_KIN_ALLDATA");
  std::string list = env && *env ? env : std::string(MCT_SOURCE_DIR) + "/run/example/m_ALL.txt";
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos <= list.size()) {
    const size_t end = list.find(':', pos);
    const std::string item = list.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    if (!item.empty()) out.push_back(item);
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  return out;
}

const LoadedSample& plain_sample() {
  static const LoadedSample s = load_sample(sample_paths().front(), -1.0, "TOTL");
  return s;
}
const LoadedSample& averaged_sample() {
  static const LoadedSample s = load_sample(sample_paths().front(), 1e-4, "TOTL");
  return s;
}

void BM_NoAveraging(benchmark::State& state) {
  const LoadedSample& s = plain_sample();
  const KinConstants& k = s.ks[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(free_bands<true>(s.run, k, s.run.num.abserr));
  long calls = 0;
  free_bands<true>(s.run, k, s.run.num.abserr, &calls);
  state.counters["tau_calls"] = static_cast<double>(calls);
  state.SetLabel("T=" + std::to_string(k.T));
}

void BM_AveragingFast(benchmark::State& state) {
  const LoadedSample& s = averaged_sample();
  const KinConstants& k = s.ks[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(free_bands<true>(s.run, k, s.run.num.abserr));
  long calls = 0;
  free_bands<true>(s.run, k, s.run.num.abserr, &calls);
  state.counters["tau_calls"] = static_cast<double>(calls);
  state.SetLabel("T=" + std::to_string(k.T));
}

void BM_AveragingPlain(benchmark::State& state) {
  const LoadedSample& s = averaged_sample();
  const KinConstants& k = s.ks[state.range(0)];
  FreeBands plain;
  for (auto _ : state) {
    plain = free_bands<false>(s.run, k, s.run.num.abserr);
    benchmark::DoNotOptimize(plain);
  }
  long calls = 0;
  free_bands<false>(s.run, k, s.run.num.abserr, &calls);
  state.counters["tau_calls"] = static_cast<double>(calls);
  const FreeBands fast = free_bands<true>(s.run, k, s.run.num.abserr);
  if (!same_bits(plain.e, fast.e) || !same_bits(plain.hh, fast.hh) ||
      !same_bits(plain.lh, fast.lh)) {
    std::fprintf(stderr, "kinetics_bench: fast and plain forms differ at T=%g\n", k.T);
    std::exit(3);
  }
  state.SetLabel("T=" + std::to_string(k.T) + " bits equal");
}

// What the free bands make of the integrals: conductivities and the Hall
// mobility of the free carriers alone (m^2/Vs, the sign of the majority).
struct FreeKinetics {
  double cec = 0, chh = 0, chl = 0, mob = 0;
};
FreeKinetics kinetics_of(const FreeBands& f, double sT) {
  FreeKinetics r;
  if (!f.e.stopped) r.cec = band_conductivity(f.e.K140, sT);
  if (!f.hh.stopped) r.chh = band_conductivity(f.hh.K140, sT);
  if (!f.lh.stopped) r.chl = band_conductivity(f.lh.K140, sT);
  const double hall = -f.e.K251 + std::max(f.hh.K251, 0.0) + std::max(f.lh.K251, 0.0);
  const double field = f.e.K141 + f.hh.K141 + f.lh.K141;
  r.mob = field > 1e-60 ? hall * 1.758820088e11 / field : 0.0;
  return r;
}

double cpu_ms() {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec * 1e-6;
}

double rel_diff(double a, double b) {
  if (a == b) return 0.0;
  const double scale = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(a - b) / scale;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_Accuracy(benchmark::State& state) {
  const char* mechanisms[] = {"TOTL", "NEUT", "CHAC", "PIEZ", "ACOU",
                              "DISO", "FLUC", "NPOL", "POLR"};
  for (auto _ : state) {
    std::printf("\nfile; tab; quantity; median rel. diff; worst rel. diff; at T; "
                "CPU floor 4e (ms/T); CPU floor 0 (ms/T)\n");
    for (const std::string& path : sample_paths()) {
      for (int m = 0; m <= 9; ++m) {
        // The nine mechanisms without averaging, then TOTL with averaging
        // (gDEF_gk_limit 1e-4), where the tight comparison would take hours.
        const bool averaged = m == 9;
        const char* tab = averaged ? "TOTL" : mechanisms[m];
        const LoadedSample s = load_sample(path, averaged ? 1e-4 : -1.0, tab);
        std::vector<double> d[4];
        double worst[4] = {0, 0, 0, 0}, worst_T[4] = {0, 0, 0, 0}, worst_tight[4] = {0, 0, 0, 0};
        // The floorless form against a much tighter one: how good floor 0 is.
        KinRun tight = s.run;
        tight.sample.h.rele = 1e-10;
        double t_floor = 0, t_zero = 0;
        for (const KinConstants& k : s.ks) {
          // CPU time, best of three: the machine is shared.
          FreeBands a, b;
          double best_a = 1e30, best_b = 1e30;
          for (int rep = 0; rep < (averaged ? 1 : 3); ++rep) {
            const double c0 = cpu_ms();
            a = free_bands<true>(s.run, k, s.run.num.abserr);
            const double c1 = cpu_ms();
            b = free_bands<true>(s.run, k, 0.0);
            const double c2 = cpu_ms();
            best_a = std::min(best_a, c1 - c0);
            best_b = std::min(best_b, c2 - c1);
          }
          t_floor += best_a;
          t_zero += best_b;
          const FreeKinetics ka = kinetics_of(a, k.sT), kb = kinetics_of(b, k.sT);
          const FreeKinetics kc =
              averaged ? kb : kinetics_of(free_bands<true>(tight, k, 0.0), k.sT);
          const double tdiffs[4] = {rel_diff(kb.cec, kc.cec), rel_diff(kb.chh, kc.chh),
                                    rel_diff(kb.chl, kc.chl), rel_diff(kb.mob, kc.mob)};
          for (int q = 0; q < 4; ++q) worst_tight[q] = std::max(worst_tight[q], tdiffs[q]);
          const double diffs[4] = {rel_diff(ka.cec, kb.cec), rel_diff(ka.chh, kb.chh),
                                   rel_diff(ka.chl, kb.chl), rel_diff(ka.mob, kb.mob)};
          for (int q = 0; q < 4; ++q) {
            d[q].push_back(diffs[q]);
            if (diffs[q] > worst[q]) worst[q] = diffs[q], worst_T[q] = k.T;
          }
        }
        const char* names[] = {"cec", "chh", "chl", "mob_Hall"};
        const double n = static_cast<double>(s.ks.size());
        for (int q = 0; q < 4; ++q)
          std::printf("%s; %s%s; %s; %.2e; %.2e; %g; %.2e; %.2f; %.2f\n", path.c_str(), tab,
                      averaged ? " averaged" : "",
                      names[q], median(d[q]), worst[q], worst_T[q], worst_tight[q], t_floor / n,
                      t_zero / n);
      }
    }
  }
}

struct Registration {
  Registration() {
    const size_t nt = plain_sample().ks.size();
    for (size_t i = 0; i < nt; ++i) {
      const int64_t idx = static_cast<int64_t>(i);
      benchmark::RegisterBenchmark("NoAveraging", BM_NoAveraging)
          ->Arg(idx)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark("AveragingFast", BM_AveragingFast)
          ->Arg(idx)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(2);
      benchmark::RegisterBenchmark("AveragingPlain", BM_AveragingPlain)
          ->Arg(idx)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
    }
    const char* acc = std::getenv("MCT_KIN_ACCURACY");
    if (acc && *acc == '1')
      benchmark::RegisterBenchmark("Accuracy", BM_Accuracy)->Iterations(1)->Unit(benchmark::kSecond);
  }
};
const Registration registration;

}  // namespace
