// Cost of one occupation of the four single-charged impurity bands, the call
// that every evaluation of the charge balance makes.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/bench_sample.h"
#include "kernels/numeric_context.h"
#include "solver/band.h"
#include "solver/fluct.h"
#include "solver/impband.h"
#include "solver/levels.h"
#include "solver/occupancy.h"

namespace {

// The example sample at 77 K with denser centers: Cd 0.22, Ds = 1e16,
// As = 2e16, Dp1 = Ap1 = 1e14 cm-3, every band fraction 0.5, smearing gk = 1.5,
// the hole Fermi level at the acceptor band bottom.
struct BenchSample {
  SampleParams p;
  BandState band;
  Levels lev;
  ImpBands ib;
  ReducedBands rb;
  Fluct fl;
  Charged ch;
  NumericContext num = make_solver_context();
  double eta1 = 0, met1 = 0;
};

void make_sample(BenchSample& s) {
  SampleParams& p = s.p = example_sample();
  p.ib_spin = 0;
  p.Ds = 1e16;
  p.As = 2e16;
  p.Dp1 = 1e14;
  p.Ap1 = 1e14;
  p.sDs1 = p.sDp1 = p.sAs1 = p.sAp1 = 0.5;
  s.band = example_band(p, 77.0);
  levcalc(s.band, p, 1e-5, s.lev);
  band_parameters(s.band, p, s.lev, s.ib);
  const double kt = s.band.kt;
  s.rb.zw = s.ib.Ds1.w / kt;
  s.rb.zw_dp1 = s.ib.Dp1.w / kt;
  s.rb.zw_as1 = s.ib.As1.w / kt;
  s.rb.zw_ap1 = s.ib.Ap1.w / kt;
  s.rb.eb_ds1 = s.ib.Ds1.eb / kt;
  s.rb.eb_dp1 = s.ib.Dp1.eb / kt;
  s.rb.eb_as1 = s.ib.As1.eb / kt;
  s.rb.eb_ap1 = s.ib.Ap1.eb / kt;
  s.rb.overlapds1_c = std::fmax(0.0, s.ib.Ds1.eb + s.ib.Ds1.w);
  s.rb.overlapdp1_c = std::fmax(0.0, s.ib.Dp1.eb + s.ib.Dp1.w);
  s.rb.overlapas1_v = std::fmax(0.0, s.ib.As1.w - s.ib.As1.eb);
  s.rb.overlapap1_v = std::fmax(0.0, s.ib.Ap1.w - s.ib.Ap1.eb);
  s.fl.gk = 1.5;
  s.met1 = s.rb.eb_as1;
  s.eta1 = s.met1 - s.band.bet1;
}

void BM_BandOccupation(benchmark::State& state) {
  BenchSample s;
  make_sample(s);
  for (auto _ : state) {
    band_occupation(s.band, s.p, s.fl, s.rb, s.num, s.eta1, s.met1, s.p.rele, s.ib, s.ch);
    benchmark::DoNotOptimize(s.ch);
  }
  state.counters["zw_Ds1"] = s.rb.zw;
  state.counters["zw_As1"] = s.rb.zw_as1;
  state.counters["pdo"] = s.ch.pdo;
  state.counters["nao"] = s.ch.nao;
}
BENCHMARK(BM_BandOccupation)->Unit(benchmark::kMillisecond);

void BM_BandOccupationFinalPass(benchmark::State& state) {
  BenchSample s;
  make_sample(s);
  for (auto _ : state) {
    band_occupation_plot(s.band, s.p, s.fl, s.rb, s.num, s.eta1, s.met1, s.p.rele, 0.0, 'C',
                         s.ib, s.ch);
    benchmark::DoNotOptimize(s.ch);
  }
}
BENCHMARK(BM_BandOccupationFinalPass)->Unit(benchmark::kMillisecond);

}  // namespace
