#include "kinetics/ib_pairs.h"

#include "kinetics/ib_integrals.h"

namespace {

struct IbResultSlots {
  double* sigma;  // conductivity without field
  double* hall;   // Hall integral
  double* field;  // field integral
};

IbResultSlots slots(int band, KinResults& res) {
  switch (band) {
    case kIbDs: return {&res.ceDs, &res.mhds1, &res.mhds2};
    case kIbAs: return {&res.chAs, &res.mhas1, &res.mhas2};
    case kIbDp1: return {&res.ceDp, &res.mhdp1, &res.mhdp2};
    case kIbAp1: return {&res.chAp, &res.mhap1, &res.mhap2};
    case kIbDd2: return {&res.ceD2, &res.mhd21, &res.mhd22};
    case kIbDd1: return {&res.ceD1, &res.mhd11, &res.mhd12};
    case kIbAd2: return {&res.chA2, &res.mha21, &res.mha22};
    default: return {&res.chA1, &res.mha11, &res.mha12};
  }
}

void one_band(int band, const KinRun& run, const KinConstants& k, KinResults& res) {
  const IbBandDescriptor desc = ib_band_descriptor(band, run, k);
  if (!(desc.mobile > 1e-4)) return;
  // The band works on its own copy: the caller's scattering sets stay whole
  // for the hole bands that follow.
  KinConstants kb = ib_band_constants(band, run, k);
  const IbBandResults v = ib_band_results(desc, ib_integrals(run, kb, desc), k.sT);
  const IbResultSlots s = slots(band, res);
  *s.sigma = v.sigma;
  *s.hall = v.hall;
  *s.field = v.field;
}

// One pair of bands behind one gate. Fluctuation and nonpolar-phonon
// scattering do not act on impurity-band carriers: with either alone the
// bands give nothing.
void ib_pair(int first, int gate, const KinRun& run, const KinConstants& k, KinResults& res) {
  for (int band : {first, first + 1}) {
    const IbResultSlots s = slots(band, res);
    *s.sigma = *s.hall = *s.field = 0.0;
  }
  if ((run.tab.fluc && !run.tab.totl) || run.tab.npol || gate == 0) return;
  one_band(first, run, k, res);
  one_band(first + 1, run, k, res);
}

// The shallow bands Ds/As, the deep bands Dp1/Ap1, the double-charged donor
// bands Dd2/Dd1 and acceptor bands Ad2/Ad1.
void ib_pair_s(const KinRun& run, const KinConstants& k, KinResults& res) {
  ib_pair(kIbDs, run.s.jdsas, run, k, res);
}
void ib_pair_p(const KinRun& run, const KinConstants& k, KinResults& res) {
  ib_pair(kIbDp1, run.s.jdpap, run, k, res);
}
void ib_pair_dd(const KinRun& run, const KinConstants& k, KinResults& res) {
  ib_pair(kIbDd2, run.s.jddad, run, k, res);
}
void ib_pair_ad(const KinRun& run, const KinConstants& k, KinResults& res) {
  ib_pair(kIbAd2, run.s.jddad, run, k, res);
}

}  // namespace

void ib_pairs(const KinRun& run, const KinConstants& k, KinResults& res) {
  ib_pair_s(run, k, res);
  ib_pair_p(run, k, res);
  ib_pair_dd(run, k, res);
  ib_pair_ad(run, k, res);
}
