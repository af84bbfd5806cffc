// Cost of one evaluation of the free-carrier integrals in the smeared case,
// the inner loop of the Fermi-level search: x = 0.2, T = 77 K, gk = 1.5,
// eta1 from -10 to +5. "Reference" evaluates every point of every range
// scan; the default form proves positivity cheaply where it can. Both give
// the same bits.

#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/bench_sample.h"
#include "solver/band.h"
#include "solver/carriers.h"

namespace {

struct Setup {
  SampleParams p;
  BandState b;
  NumericContext ctx = make_solver_context();
  Fluct fl;
  Setup() {
    // The example's band parameters at x = 0.2, 77 K.
    p = example_sample();
    p.xc = 0.2;
    b = example_band(p, 77);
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
