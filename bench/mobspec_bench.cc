// Cost of one whole mobility-spectrum analysis of a 40-field sweep: the
// regularised spectrum with its strength search, the Beck-Anderson envelope
// on both halves of the grid, the peaks and the multi-carrier fit. The sweep:
// heavy holes 1e16 cm^-3 at 500 cm^2/(V s), light holes 2e14 at 5e3,
// electrons 1e14 at 1e5, 0.01 to 9 T, 0.1 % noise of the readings.

#include <benchmark/benchmark.h>

#include "mobspec/analysis.h"
#include "mobspec/tensor.h"
#include "tests/mobspec/synthetic.h"

namespace {

TensorSweep bench_sweep() {
  const std::vector<Carrier> cs = {{+1, carrier_sigma(1e16, 500), 500},
                                   {+1, carrier_sigma(2e14, 5e3), 5e3},
                                   {-1, carrier_sigma(1e14, 1e5), 1e5}};
  return synthetic::sweep(cs, log_fields(0.01, 9.0, 40), 1e-3, 2026);
}

void BM_MobilitySpectrum40Fields(benchmark::State& state) {
  const TensorSweep s = bench_sweep();
  for (auto _ : state) {
    Analysis a = analyse_sweep(s, {});
    benchmark::DoNotOptimize(a.spectrum.t);
  }
}
BENCHMARK(BM_MobilitySpectrum40Fields)->Unit(benchmark::kMillisecond);

}  // namespace
