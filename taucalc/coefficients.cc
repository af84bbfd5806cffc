#include <cmath>

#include "taucalc/rate_pieces.h"
#include "taucalc/rates.h"

void set_sample_constants(const TauSettings& s, const AllDataHeader& h, TauSample& out) {
  const double xc = h.xc;
  out.xc = xc;
  out.Epcv = h.Epcv;
  out.mhh = h.mhh;
  out.Del = h.Del;
  out.tetdc = s.tetdc;
  out.tetdm = s.tetdm;
  out.fnfl = s.fnfl;
  out.epsin = 15.2 - (13.0 - 4.93 * xc) * xc;
  // kT/hbar of one kelvin: a Debye temperature in K times it is the LO frequency.
  out.w_c = s.tetdc * 1.309193e11;
  out.w_m = s.tetdm * 1.309193e11;
  // Deformation potentials and the disorder constant interpolate linearly in
  // the composition; the disorder scattering strength goes as x*(1-x).
  out.Dc = xc * s.dpct + (1.0 - xc) * s.dpmt;
  out.Dh = xc * s.dpcth + (1.0 - xc) * s.dpmth;
  out.Dop = s.d0cth * 0.13854 * xc + s.d0mth * 0.152546 * (1.0 - xc);
  out.theta = xc * s.tetdc + (1.0 - xc) * s.tetdm;
  out.w0 = out.theta * 1.309193e11;
  out.U2 = s.dedis * s.dedis * (1.0 - xc) * xc;
  out.U2h = s.dedish * s.dedish * (1.0 - xc) * xc;
}

namespace {

// Cube root of the number of charges in the screening sphere; fewer than
// 1e-4 charges make no fluctuation.
double cluster_root(double v) { return v < 1e-4 ? 0.0 : std::exp(std::log(v) * 0.33333333333); }

}  // namespace

void set_tau_coefficients(const TauSample& smp, const AllDataBlock& blk, TauCoefficients& out) {
  out.smp = smp;
  out.blk = blk;
  AllDataBlock& b = out.blk;
  const double T = b.T, xc = smp.xc;

  out.epso_CdTe = ((5.5e-9 * T - 7.4e-8) * T + 0.00215) * T + 9.81316;
  out.epso = kEpsoHgTe - (kEpsoHgTe - out.epso_CdTe) * xc;

  // Admixture of valence-band states to the conduction band in the Kane model.
  {
    const double a = 1.5 * b.EgDel + 1.0, bb = b.EgDel + 1.0, c = 1.0 / (a * bb);
    out.cvb = (16.0 * a / bb - 8.0 / bb + c) * c / 9.0;
  }
  out.beta2 = 2.0 * b.beta_c;
  out.D = smp.Del / b.kt;

  // Donor energies are negative below the band edge: the sign makes every
  // bound level positive.
  out.eps[0] = -b.e1Ds / b.kt;
  out.eps[1] = b.e1As / b.kt;
  out.eps[2] = -b.e1Dd2 / b.kt;
  out.eps[3] = b.e1Ad2 / b.kt;
  out.eps[4] = -b.eDp1 / b.kt;
  out.eps[5] = b.eAp1 / b.kt;

  // Elastic constants of HgTe and CdTe (1e11 dyn/cm2) and the mean
  // longitudinal constant of the alloy that the acoustic rates divide by.
  const double sHg = ((7.1e-7 - 1.8333e-10 * T) * T + 5.62833e-4) * T + 2.734;
  const double sCd = ((1.13e-6 - 1.5333e-9 * T) * T + 1.35333e-4) * T + 2.936;
  const double cHg = 7.142 - 0.0025828 * T, cCd = 6.665 - 0.0012742 * T;
  out.cav = ((1.0 - xc) * cHg + xc * cCd +
             2.0 * (xc * cCd / (0.25 * cCd * sCd - 0.75) +
                    (1.0 - xc) * cHg / (0.25 * cHg * sHg - 0.75))) / 3.0;
  out.Cac_e = smp.Dc * smp.Dc * 208353910.0 / out.cav;
  out.Cac_h = smp.Dh * smp.Dh * 208357730.0 / out.cav;
  {
    const double p = 10826.8 - 4.648 * T;
    out.Cpz = ((1.0 - xc) * sHg + xc * sCd) * 747.064 * p * p / (out.epso * out.epso);
  }

  // LO phonons: occupation of the mean mode and of the two modes of the alloy.
  out.thT = smp.theta / T;
  out.E0 = capped_exp(out.thT);
  out.tcT = smp.tetdc / T;
  out.tmT = smp.tetdm / T;
  out.Ec = capped_exp(out.tcT);
  out.Em = capped_exp(out.tmT);
  // Froehlich coupling 1/eps_inf - 1/eps_static of each lattice.
  out.Fc = 397.353 / (kEpsinCdTe * out.epso_CdTe / (out.epso_CdTe - kEpsinCdTe));
  out.Fm = 397.353 / (kEpsoHgTe * kEpsinHgTe / (kEpsoHgTe - kEpsinHgTe));
  out.Fx = 397.353 / (smp.epsin * out.epso / (out.epso - smp.epsin));
  out.Fx_c = std::sqrt(20.1 / smp.tetdc) * out.Fx;
  out.Fx_m = std::sqrt(20.1 / smp.tetdm) * out.Fx;
  out.Nc = smp.w_c / (out.Ec - 1.0) * xc;
  out.Nm = smp.w_m / (out.Em - 1.0) * (1.0 - xc);

  out.V = 4.18879 * (b.rdeb * b.rdeb * b.rdeb);
  out.Nfl = smp.fnfl / out.V;

  // A deep level that the solver leaves with a negative charge density holds
  // no charged centers.
  if (b.pdp1 <= 0.0) b.pdp1 = 0.0;
  if (b.nap1 <= 0.0) b.nap1 = 0.0;
  out.Np = b.pdd11 + b.pdo + b.pdd12 + b.pdp1;
  out.Nn = b.nad11 + b.nao + b.nad12 + b.nap1;
  out.Nh = b.phhmob + b.phhloc;
  out.q1 = cluster_root((out.Np + out.Nn) * out.V);
  out.q2 = cluster_root((b.pDd2_2 + b.nAd2_2) * out.V);

  // Neutral centers scatter only while their level is bound.
  const double prod[6] = {b.rDs1 * b.dsn1, b.rAs1 * b.Asn1, b.rDd12 * b.Ddn1,
                          b.rAd12 * b.Adn1, b.rDp1 * b.Dp1n, b.rAp1 * b.Ap1n};
  for (int k = 0; k < 6; ++k) out.Pneu[k] = out.eps[k] <= 0.0 ? 0.0 : prod[k];

  const double T15 = std::pow(T, 1.5);
  out.Ch1 = 2.41484796166 / (out.epso * out.epso * T15);
  out.Ch2 = out.Cac_h * T15;
}
