#include "kinetics/ib_integrals.h"

#include <cmath>
#include <limits>

IbBandDescriptor ib_band_descriptor(int band, const KinRun& run, const KinConstants& k) {
  const AllDataHeader& h = run.sample.h;
  const AllDataBlock& b = k.b;
  const bool spin = h.ib_spin == 1;
  IbBandDescriptor s;
  switch (band) {
    case kIbDs:
      s = {b.eta1, kIbModeSingle, h.gDo10, 0, h.sDs1, b.ds1mn + b.ds1mp,
           b.mbDs1, b.wds1, b.ebDs1, run.s.graphT[0], spin, -1.0};
      break;
    case kIbAs:
      s = {-b.met1, kIbModeSingle, h.gAo10, 1, h.sAs1, b.Asmn + b.Asmp,
           b.mbAs1, b.was1, -b.ebAs1, run.s.graphT[1], spin, 1.0};
      break;
    case kIbDp1:
      s = {b.eta1, kIbModeSingle, h.gDp1, 0, h.sDp1, b.Dpmn + b.Dpmp,
           b.mbDp1, b.wdp1, b.ebDp1, run.s.graphT[2], spin, -1.0};
      break;
    case kIbAp1:
      s = {-b.met1, kIbModeSingle, h.gAp1, 1, h.sAp1, b.Apmn + b.Apmp,
           b.mbAp1, b.wap1, -b.ebAp1, run.s.graphT[3], spin, 1.0};
      break;
    case kIbDd2:
      s = {b.eta1, kIbModeDouble58, h.gDd20, 0, h.sDd2, (b.d2mn + b.d2mp) / 2.0,
           b.mbDd2, b.wDd2, b.ebDd2, run.s.graphT[4], false, -1.0};
      break;
    case kIbDd1:
      s = {b.eta1, kIbModeDouble4, h.gDd10, 0, h.sDd1, b.d1mn + b.d1mp,
           b.mbDd11, b.wDd11, b.ebDd11, run.s.graphT[5], false, -1.0};
      break;
    case kIbAd2:
      s = {-b.met1, kIbModeDouble58, h.gAd20, 1, h.sAd2, (b.a2mn + b.a2mp) / 2.0,
           b.mbAd2, b.wAd2, -b.ebAd2, run.s.graphT[6], false, 1.0};
      break;
    default:
      s = {-b.met1, kIbModeDouble4, h.gAd10, 1, h.sAd1, b.a1mn + b.a1mp,
           b.mbAd11, b.wAd11, -b.ebAd11, run.s.graphT[7], false, 1.0};
      break;
  }
  return s;
}

KinConstants ib_band_constants(int band, const KinRun& run, const KinConstants& k) {
  KinConstants c = k;
  if (run.s.jibc != 0) return c;
  const AllDataBlock& b = k.b;
  switch (band) {
    case kIbDs:
      c.natt = b.pdd11 + b.pdd12 + k.pdp1;
      c.nnDs1 = 0.0;
      break;
    case kIbAs:
      c.nrep = b.nad11 + b.nad12 + k.nap1;
      c.nnAs1 = 0.0;
      break;
    case kIbDp1:
      c.natt = b.pdd11 + b.pdo + b.pdd12;
      c.nnDp1 = 0.0;
      break;
    case kIbAp1:
      c.nrep = b.nad11 + b.nao + b.nad12;
      c.nnAp1 = 0.0;
      break;
    case kIbDd2:
      c.natt = b.pdd12 + b.pdo + k.pdp1;
      c.nnDd2 = 0.0;
      break;
    case kIbDd1:
      c.natt = b.pdd12 + b.pdo + k.pdp1;
      c.nd2 = 0.0;
      break;
    case kIbAd2:
      c.nrep = b.nad12 + b.nao + k.nap1;
      c.nnAd2 = 0.0;
      break;
    default:
      c.nrep = b.nad12 + b.nao + k.nap1;
      c.na2 = 0.0;
      break;
  }
  return c;
}

IbBandResults ib_band_results(const IbBandDescriptor& desc, const IbIntegrals& r, double sT) {
  IbBandResults out;
  if (r.flag != 100) return out;
  // An integral that is no number is no "no conduction": it goes on into
  // the band's results, where the check of the temperature's results stops
  // the run naming it.
  if (std::isnan(r.K140) || std::isnan(r.K141) || std::isnan(r.K251)) {
    out.sigma = out.hall = out.field = std::numeric_limits<double>::quiet_NaN();
    return out;
  }
  if (!(r.K141 > 0.0)) return out;
  // Conductivity of one spin direction; capped where the product would
  // overflow on its way to the table.
  out.sigma = r.K140 * sT > 3.4979302190722845e266 ? 1e285 : sT * 2.858833474e18 * r.K140;
  out.hall = desc.sign251 * r.K251;
  out.field = r.K141;
  if (desc.spin) {
    out.sigma *= 2.0;
    out.hall *= 2.0;
    out.field *= 2.0;
  }
  return out;
}

namespace {

struct IbTauFunction {
  const KinRun& run;
  const KinConstants& k;
  const IbConstants& c;
  IbTauBand band;
  double operator()(double e) const { return tau_ib(e, run, k, c, band); }
};

// The band, its constants and its relaxation time's settings; fills kb's
// Born group.
struct IbSetup {
  IbBand b;
  IbConstants c;
  IbTauBand tb;
};

IbSetup ib_setup(const KinRun& run, KinConstants& kb, const IbBandDescriptor& desc) {
  const double kT = kb.kT;
  const double gk_c = kb.b.gk;
  IbSetup s;
  IbBand& b = s.b;
  b.zw2 = desc.w / (2.0 * kT);
  b.zb = desc.bottom / kT;
  // Carriers below the percolation level of the smeared band do not conduct.
  const double zlow = -(desc.perc + 0.67) * gk_c;
  b.slim_ = b.zw2 - zlow;
  b.mu = desc.etab - b.zb - b.zw2;
  b.gk_c = gk_c;
  b.exps = gk_c > run.sample.h.gDEF_gk_limit;
  b.mode = desc.mode;
  b.g = desc.g;
  b.T = kb.T;
  b.mb = desc.mb;
  const IbConstants c = make_ib_constants(desc.mb, run, kb);
  b.mB_ib = c.mB_ib;
  b.irev251 = run.s.irev251;
  // Ten times the program's quadrature floor of 4 machine epsilons, in the
  // accurate mode as well (it marks the middle of the band, no tolerance).
  b.a_zero = 40.0 * run.num.Proc_eps_;
  b.abserr = run.num.abserr;
  if (run.num.relerr > 0.0) b.relerr = run.num.relerr;
  b.fimbnd = run.s.fimbnd;
  set_ib_born(kb.born, c, desc.ib_corr);
  s.c = c;
  s.tb.zw2 = b.zw2;
  s.tb.yref = desc.etab - b.zb;
  s.tb.ib_corr = desc.ib_corr;
  return s;
}

}  // namespace

IbIntegrals ib_integrals(const KinRun& run, KinConstants& kb, const IbBandDescriptor& desc) {
  const IbSetup s = ib_setup(run, kb, desc);
  const IbBand& b = s.b;
  const IbTauFunction tau{run, kb, s.c, s.tb};

  if (desc.graphT == kb.T) {
    IbPlotRequest plot;
    const AllDataHeader& h = run.sample.h;
    plot.sample = {run.s.drive, h.Sample, h.xc, h.Ds, h.As, h.Dd, h.Ad, h.Dp1, h.Ap1};
    return ib_integrals_of(b, tau, &plot);
  }
  return ib_integrals_of(b, tau, nullptr);
}

void ib_band_spectrum(const KinRun& run, KinConstants& kb, const IbBandDescriptor& desc,
                      const MobilityBins& bins, double cond, std::vector<double>& lower,
                      std::vector<double>& upper, double& outside) {
  lower.assign(bins.count, 0.0);
  upper.assign(bins.count, 0.0);
  outside = 0.0;
  const IbSetup s = ib_setup(run, kb, desc);
  const IbBand& b = s.b;
  const IbTauFunction tau{run, kb, s.c, s.tb};
  // The outer range of the kinetics: the occupation followed 14 kT either
  // side of the band's Fermi level, inside the percolation limits.
  const double lo0 = std::max(-b.slim_, b.mu - 14.0);
  const double hi0 = std::min(b.slim_, b.mu + 14.0);
  if (!(lo0 < hi0) || !(b.zw2 > 0.0)) return;
  const auto occupation = [&](double z) {
    return z < lo0 || z > hi0 ? 0.0 : ib_occupation(b.mode, b.g, z - b.mu);
  };
  // The weight of the local energy a: the occupation, or its Gaussian average
  // over the band positions (as for the free bands, mobility_spectrum.h).
  const double reach = kSpectrumReach * b.gk_c;
  const auto weight = [&](double a) {
    if (!b.exps) return occupation(a);
    const double lo = std::max(lo0, a - reach), hi = std::min(hi0, a + reach);
    if (!(hi > lo)) return 0.0;
    const int panels = static_cast<int>(std::ceil((hi - lo) / kSpectrumInnerWidth));
    double sum = 0.0;
    spectrum_detail::panel_nodes(lo, hi, panels, [&](double z, double w) {
      const double t = (z - a) / b.gk_c;
      sum += w * occupation(z) * std::exp(-t * t);
    });
    return sum * kInvSqrtPi / b.gk_c;
  };
  // Each half in u = sqrt(e), e = zw2 - |a| the energy from the nearer edge,
  // where the transport function grows as e^(3/2).
  for (const double side : {-1.0, 1.0}) {
    std::vector<double>& out = side < 0 ? lower : upper;
    spectrum_detail::panel_nodes(0.0, std::sqrt(b.zw2), kSpectrumPanels, [&](double u, double w) {
      const double e = u * u;
      const double a = side * (b.zw2 - e);
      const double W = weight(a);
      if (!(W > 0.0) || !(e > 0.0)) return;
      const double tt = tau(e);
      const double G140 =
          e * 3.371137792e-61 * b.T / b.mb * (std::sqrt(b.mb * e) * 5.3111714806e55 * b.mb) * tt;
      const double v = G140 * W * (2.0 * u * w) * cond;
      if (!std::isfinite(v) || !(v > 0.0)) return;
      const int i = tt >= 1e96 ? -1 : bins.bin(band_mobility_cm2(tt, b.mb));
      if (i < 0)
        outside += v;
      else
        out[i] += v;
    });
  }
}
