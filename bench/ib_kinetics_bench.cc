// Cost of the impurity-band kinetics of kostamu per temperature: the eight
// bands alone, and a whole temperature (conduction electrons, the eight
// impurity bands, heavy and light holes), without and with Gaussian averaging.
//
//   ./build-bench/bench/ib_kinetics_bench
//   MCT_IB_ALLDATA=path/m_ALL.txt ./build-bench/bench/ib_kinetics_bench
//
// The default block is the 20 K test block of a doped sample with
// double-charged centers (tests/kinetics/fixtures/ib_bands_ALL.txt); its Ds
// band and both double-charged donor bands hold mobile electrons, and the
// other five bands get copies of them (acceptor bands mirrored), so that all
// eight conduct. A file named in MCT_IB_ALLDATA is used as it is, block by
// block (argument: block index).
//
//   ImpurityBands/NoAveraging, WholeTemperature/NoAveraging   gk_c at or below gDEF_gk_limit
//   ImpurityBands/Averaging,   WholeTemperature/Averaging     gDEF_gk_limit = 1e-4

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/alldata.h"
#include "kinetics/band_integrals.h"
#include "kinetics/constants.h"
#include "kinetics/ib_pairs.h"
#include "kinetics/records.h"

namespace {

struct IbSample {
  KinRun run;
  std::vector<KinConstants> ks;
};

// Every band gets the Ds band's (or a double-charged donor band's) carriers.
void fill_all_bands(AllDataBlock& b) {
  b.met1 = -b.eta1;
  b.ebAs1 = b.ebAp1 = -b.ebDs1;
  b.ebDp1 = b.ebDs1;
  b.mbAs1 = b.mbDp1 = b.mbAp1 = b.mbDs1;
  b.was1 = b.wdp1 = b.wap1 = b.wds1;
  b.Asmn = b.Dpmn = b.Apmn = b.ds1mn;
  b.Asmp = b.Dpmp = b.Apmp = b.ds1mp;
  b.ebAd2 = -b.ebDd2;
  b.mbAd2 = b.mbDd2;
  b.wAd2 = b.wDd2;
  b.a2mn = b.d2mn;
  b.a2mp = b.d2mp;
  b.ebAd11 = -b.ebDd11;
  b.mbAd11 = b.mbDd11;
  b.wAd11 = b.wDd11;
  b.a1mn = b.d1mn;
  b.a1mp = b.d1mp;
}

IbSample load(double gk_limit) {
  const char* env = std::getenv("MCT_IB_ALLDATA");
  const bool own = env == nullptr || *env == '\0';
  const std::string path =
      own ? std::string(MCT_SOURCE_DIR) + "/tests/kinetics/fixtures/ib_bands_ALL.txt" : env;
  IbSample s;
  FILE* in = std::fopen(path.c_str(), "rb");
  std::string why;
  if (!in || !read_alldata_header(in, s.run.sample.h, &why)) {
    std::fprintf(stderr, "ib_kinetics_bench: cannot read %s\n", path.c_str());
    std::exit(2);
  }
  s.run.num = make_kinetics_context();
  s.run.s.irev251 = 1;
  s.run.tab = mechanism_flags(s.run.s.tab);
  s.run.xmode = make_xsec_mode(s.run.s.phbo, s.run.s.k12B0_);
  set_sample_values(s.run.s, s.run.sample);
  s.run.sample.h.gDEF_gk_limit = gk_limit < 0 ? s.run.sample.h.gDEF_gk_limit : gk_limit;
  KinConstants k;
  set_run_constants(s.run, k);
  AllDataBlock b;
  while (read_alldata_block(in, b)) {
    if (own) fill_all_bands(b);
    set_temperature_constants(s.run, b, k);
    s.ks.push_back(k);
  }
  std::fclose(in);
  return s;
}

const IbSample& sample(bool averaging) {
  static const IbSample plain = load(-1.0);
  static const IbSample avg = load(1e-4);
  return averaging ? avg : plain;
}

void ImpurityBands(benchmark::State& state, bool averaging) {
  const IbSample& s = sample(averaging);
  const KinConstants& k = s.ks.at(state.range(0));
  for (auto _ : state) {
    KinResults res;
    ib_pairs(s.run, k, res);
    benchmark::DoNotOptimize(res.ceDs);
  }
}

void WholeTemperature(benchmark::State& state, bool averaging) {
  const IbSample& s = sample(averaging);
  const KinConstants& k = s.ks.at(state.range(0));
  for (auto _ : state) {
    KinResults res;
    band_integrals_c(s.run, k, res, nullptr);
    ib_pairs(s.run, k, res);
    band_integrals_hh(s.run, k, res);
    band_integrals_lh(s.run, k, res);
    benchmark::DoNotOptimize(res.ceDs);
  }
}

void blocks(benchmark::internal::Benchmark* b) {
  const int n = static_cast<int>(sample(false).ks.size());
  for (int i = 0; i < n; ++i) b->Arg(i);
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(ImpurityBands, NoAveraging, false)->Apply(blocks);
BENCHMARK_CAPTURE(WholeTemperature, NoAveraging, false)->Apply(blocks);
BENCHMARK_CAPTURE(ImpurityBands, Averaging, true)->Apply(blocks);
BENCHMARK_CAPTURE(WholeTemperature, Averaging, true)->Apply(blocks);

}  // namespace
