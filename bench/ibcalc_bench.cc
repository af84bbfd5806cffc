// Cost of one call of ibcalc, the double-charged impurity bands that every
// evaluation of the charge balance and the final pass of a temperature make.
#include <benchmark/benchmark.h>

#include "bench/bench_sample.h"
#include "kernels/numeric_context.h"
#include "solver/band.h"
#include "solver/dblband.h"
#include "solver/fluct.h"
#include "solver/levels.h"
#include "solver/occupancy.h"

namespace {

// The example sample at 77 K: Cd 0.22, Dd = 1e15 and Ad = 5e15 cm-3, every
// band fraction 0.5, smearing gk = 1.5, the hole Fermi level at the middle of
// the first acceptor band.
struct BenchSample {
  SampleParams p;
  BandState band;
  Levels lev;
  Fluct fl;
  DoubleBands db;
  Charged ch;
  NumericContext num = make_solver_context();
  double eta1 = 0, met1 = 0;
};

void make_sample(BenchSample& s) {
  SampleParams& p = s.p = example_sample();
  p.Dd = 1e15;
  p.Ad = 5e15;
  p.sDd1 = p.sDd2 = p.sAd1 = p.sAd2 = 0.5;
  s.band = example_band(p, 77.0);
  levcalc(s.band, p, 1e-5, s.lev);
  s.fl.gk = 1.5;
  s.fl.gk6p34 = 6.0 * s.fl.gk + 34.0;
  s.met1 = s.lev.e1Ad1 / s.band.kt;
  s.eta1 = s.met1 - s.band.bet1;
}

// warm: every call starts from the previous populations, as the Fermi-level
// search does; cold: from empty records, as the first call of a run does.
void run(benchmark::State& state, int split_flag, bool warm) {
  BenchSample s;
  make_sample(s);
  int passes = 0;
  for (auto _ : state) {
    if (!warm) {
      s.db = DoubleBands{};
      s.ch = Charged{};
    }
    passes = ibcalc(s.band, s.p, s.lev, s.fl, s.num, s.p.rels, s.eta1, s.met1, s.p.rele,
                    split_flag, s.db, s.ch);
    benchmark::DoNotOptimize(s.ch);
  }
  state.counters["passes"] = passes;
  state.counters["zwDd11"] = s.db.zwDd11;
  state.counters["zwAd11"] = s.db.zwAd11;
  state.counters["pdd2"] = s.ch.pdd2;
  state.counters["nad11"] = s.ch.nad11;
}

void BM_Ibcalc(benchmark::State& state) { run(state, 0, true); }
BENCHMARK(BM_Ibcalc)->Unit(benchmark::kMillisecond);

void BM_IbcalcColdStart(benchmark::State& state) { run(state, 0, false); }
BENCHMARK(BM_IbcalcColdStart)->Unit(benchmark::kMillisecond);

void BM_IbcalcFinalPass(benchmark::State& state) { run(state, 1, true); }
BENCHMARK(BM_IbcalcFinalPass)->Unit(benchmark::kMillisecond);

}  // namespace
