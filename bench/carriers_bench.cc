// Cost of one evaluation of the free-carrier integrals in the smeared case,
// the inner loop of the Fermi-level search: x = 0.2, T = 77 K, gk = 1.5,
// eta1 from -10 to +5. "Reference" evaluates every point of every range
// scan; the default form proves positivity cheaply where it can. Both give
// the same bits.

#include <benchmark/benchmark.h>

#include <cmath>

#include "solver/band.h"
#include "solver/carriers.h"

namespace {

struct Setup {
  SampleParams p;
  BandState b;
  NumericContext ctx = make_solver_context();
  Fluct fl;
  Setup() {
    p.xc = 0.2;
    p.Epcv = 18.52079337;
    p.Del = 1.0382;
    p.Aprime = -0.645;
    p.dv20 = -7.319396;
    p.mhh = 0.410151;
    p.rele = 1e-6;
    p.gDEF_gk_limit = 0.0025;
    b.epso300K = 20 - 9.4 * p.xc;
    b.mhh32 = p.mhh * std::sqrt(p.mhh);
    band_at_temperature(p, 77, b);
    fl.gk = 1.5;
    fl.gnorm = std::sqrt(fl.gk) / 1.77245385090552;
  }
};

const Setup& setup() {
  static const Setup s;
  return s;
}

void BM_CarrierIntegrals(benchmark::State& state) {
  const Setup& s = setup();
  const double eta1 = static_cast<double>(state.range(0));
  for (auto _ : state) {
    CarrierIntegrals ci = carrier_integrals(s.b, s.p, s.ctx, eta1, eta1 + s.b.bet1, s.fl);
    benchmark::DoNotOptimize(ci);
  }
}

void BM_CarrierIntegralsReference(benchmark::State& state) {
  const Setup& s = setup();
  const double eta1 = static_cast<double>(state.range(0));
  for (auto _ : state) {
    CarrierIntegrals ci =
        reference::carrier_integrals(s.b, s.p, s.ctx, eta1, eta1 + s.b.bet1, s.fl);
    benchmark::DoNotOptimize(ci);
  }
}

// The electron and hole halves apart.
void BM_ElectronIntegral(benchmark::State& state) {
  const Setup& s = setup();
  const double eta1 = static_cast<double>(state.range(0));
  const IntegrandSettings st = electron_settings(s.b, s.p, s.ctx, s.fl, eta1);
  for (auto _ : state) benchmark::DoNotOptimize(fnhg_integral(st, -8 * s.fl.gk, eta1 + 20));
}

void BM_ElectronIntegralReference(benchmark::State& state) {
  const Setup& s = setup();
  const double eta1 = static_cast<double>(state.range(0));
  const IntegrandSettings st = electron_settings(s.b, s.p, s.ctx, s.fl, eta1);
  for (auto _ : state)
    benchmark::DoNotOptimize(reference::fnhg_integral(st, -8 * s.fl.gk, eta1 + 20));
}

IntegrandSettings hole_settings(const Setup& s, double eta1) {
  IntegrandSettings st = electron_settings(s.b, s.p, s.ctx, s.fl, eta1);
  st.fer = -(eta1 + s.b.bet1);
  st.bnp = s.b.beta_lh;
  st.bnp_gk = s.b.beta_lh * s.fl.gk;
  return st;
}

void BM_HoleIntegral(benchmark::State& state) {
  const Setup& s = setup();
  const IntegrandSettings st = hole_settings(s, static_cast<double>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(fhole_integral(st, -8 * s.fl.gk, st.fer + 20));
}

void BM_HoleIntegralReference(benchmark::State& state) {
  const Setup& s = setup();
  const IntegrandSettings st = hole_settings(s, static_cast<double>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(reference::fhole_integral(st, -8 * s.fl.gk, st.fer + 20));
}

}  // namespace

BENCHMARK(BM_CarrierIntegrals)->Arg(-10)->Arg(-5)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CarrierIntegralsReference)->Arg(-10)->Arg(-5)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElectronIntegral)->Arg(-10)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElectronIntegralReference)->Arg(-10)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoleIntegral)->Arg(-10)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoleIntegralReference)->Arg(-10)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);
