#ifndef TESTS_KINETICS_IB_FIXTURE_H_
#define TESTS_KINETICS_IB_FIXTURE_H_

#include <cstdio>
#include <string>

#include "kernels/numeric_context.h"
#include "kinetics/constants.h"
#include "kinetics/records.h"
#include "tests/test_support.h"

// One temperature (20 K) of a solver run on a doped sample with double-charged
// centers and counted spin (ib_spin = 1). Its Ds band and both double-charged
// donor bands hold mobile electrons; the other bands are given copies of them
// here, the acceptor bands mirrored (bottom -eb, Fermi level -met1 = eta1), so
// that all eight bands conduct.
struct IbPairsFixture {
  KinRun run;
  KinConstants k;
  AllDataBlock b;

  IbPairsFixture() {
    FILE* f = std::fopen(source_path("tests/kinetics/fixtures/ib_bands_ALL.txt").c_str(), "rb");
    std::string why;
    ok = f && read_alldata_header(f, run.sample.h, &why) && read_alldata_block(f, b);
    if (f) std::fclose(f);
    run.num = make_kinetics_context();
    run.s.tab = "TOTL";
    run.s.jibc = 0;
    run.s.irev251 = 1;
    run.tab = mechanism_flags(run.s.tab);
    run.xmode = make_xsec_mode(run.s.phbo, run.s.k12B0_);
    set_sample_values(run.s, run.sample);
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
    set_run_constants(run, k);
    set_temperature_constants(run, b, k);
  }
  // Settings changed after construction take effect through this.
  void retab(const char* tab) {
    run.s.tab = tab;
    run.tab = mechanism_flags(tab);
  }
  void reblock() { set_temperature_constants(run, b, k); }
  bool ok = false;
};

#endif  // TESTS_KINETICS_IB_FIXTURE_H_
