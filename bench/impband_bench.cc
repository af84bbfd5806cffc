// Cost of one occupation of the four single-charged impurity bands, the call
// that every evaluation of the charge balance makes.
#include <benchmark/benchmark.h>

#include <cmath>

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
  // Band, level and tolerance parameters of the example sample (examples/ZONFINP.txt).
  SampleParams& p = s.p;
  p.rel1 = p.reld = p.rele = 1e-6;
  p.rels = 1e-3;
  p.Epcv = 18.52079337;
  p.Pkane = 8.4e-8;
  p.M = -4.758;
  p.LMN = 6.59938;
  p.Lprime = -6.62028;
  p.Del = 1.0382;
  p.ao = 6.464713594e-08;
  p.Tim = 700;
  p.dv20 = -7.319396;
  p.Held = p.Hela = 1;
  p.Helid = p.Helia = 4;
  p.Aprime = -0.645;
  p.gDo10 = 2;
  p.gDd10 = 2;
  p.gDd20 = 1;
  p.gAo10 = 4;
  p.gAd10 = 4;
  p.gAd20 = 6;
  p.gDp1 = 2;
  p.gAp1 = 4;
  p.ab2Ds = p.ab2As = p.ab2D1 = p.ab2A1 = 4;
  p.abeD2 = p.abeA2 = 2.5;
  p.abeD1 = p.abeA1 = 0.5752;
  p.mhh = 0.410151;
  p.eDp10 = -0.05;
  p.eAp10 = 0.03;
  p.ib_spin = 0;
  p.gDEF_gk_limit = p.gDEF_zw_limit = 0.0025;
  p.xc = 0.22;
  p.Ds = 1e16;
  p.As = 2e16;
  p.Dp1 = 1e14;
  p.Ap1 = 1e14;
  p.sDs1 = p.sDp1 = p.sAs1 = p.sAp1 = 0.5;
  // Start-up permittivity, then the band at 77 K with the permittivity of 77 K.
  p.epso300K = 20.0 - 9.4 * p.xc;
  s.band.epso300K = p.epso300K;
  band_at_temperature(p, 77.0, s.band);
  update_permittivity(p, s.band);
  band_at_temperature(p, 77.0, s.band);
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
