#include "kinetics/constants.h"

#include <cmath>

#include "kinetics/polar.h"

namespace {

double sq(double x) { return x * x; }

// Cube root of a fluctuation product; a product below 1e-4 means no clusters.
double cluster_root(double p) { return p < 1e-4 ? 0.0 : std::exp(std::log(p) * 0.33333333333); }

}  // namespace

double exp_capped(double q) { return std::exp(q <= 590.0 ? q : 590.001); }

void set_sample_values(const KinSettings& s, KinSample& sample) {
  const double xc = sample.h.xc;
  sample.h.epso300K = 20.0 - 9.4 * xc;
  sample.epsin = 15.2 - (13.0 - 4.93 * xc) * xc;
  sample.oo0c = s.tetdc * 1.309193e11;
  sample.oo0m = s.tetdm * 1.309193e11;
}

void set_run_constants(const KinRun& run, KinConstants& k) {
  const KinSettings& s = run.s;
  const AllDataHeader& h = run.sample.h;
  const double xc = h.xc;
  k.dpc = xc * s.dpct + (1.0 - xc) * s.dpmt;
  k.dpch = xc * s.dpcth + (1.0 - xc) * s.dpmth;
  k.d0h = s.d0mth * 0.152546 * (1.0 - xc) + s.d0cth * 0.13854 * xc;
  k.disw = (1.0 - xc) * xc * sq(s.dedis);
  k.dishw = (1.0 - xc) * xc * sq(s.dedish);
  k.tetd = xc * s.tetdc + (1.0 - xc) * s.tetdm;
  k.oo0 = k.tetd * 1.309193e11;
  // Reduced mass of the cation-anion pair of the alloy (Te: 127.6), times Hela.
  const double Mx = 112.4 * xc + 200.6 * (1.0 - xc);
  const double mu = Mx * 127.6 / (Mx + 127.6) * h.Hela;
  k.npo = std::sqrt(mu) * h.Hela * 0.0003783756 * k.oo0;
  k.smhh = std::sqrt(h.mhh);
}

void set_temperature_constants(const KinRun& run, const AllDataBlock& b, KinConstants& k) {
  const KinSettings& s = run.s;
  const KinSample& smp = run.sample;
  const AllDataHeader& h = smp.h;
  const double xc = h.xc;
  const double T = b.T;
  const double meo = b.meo, mhh = h.mhh, mlh = b.mlohb;

  k.b = b;
  k.T = T;
  k.kT = b.kt;

  // The static permittivity of the alloy follows that of CdTe at this temperature.
  k.epsCdTe = 9.81316 + 0.00215 * T - 7.4e-8 * (T * T) + 5.5e-9 * (T * T * T);
  k.epso = 20.0 - (20.0 - k.epsCdTe) * xc;

  k.sme = std::sqrt(meo);
  k.me15 = meo * std::sqrt(meo);
  k.tqe = T * 3.371137792e-61 / meo;
  k.tqhh = T * 3.371137792e-61 / mhh;
  k.tqlh = T * 3.371137792e-61 / mlh;
  k.dose = meo * std::sqrt(meo) * 5.3111714806e55;
  k.doshh = mhh * std::sqrt(mhh) * 5.3111714806e55;
  k.doslh = mlh * std::sqrt(mlh) * 5.3111714806e55;
  k.smlh = std::sqrt(mlh);
  k.sT = std::sqrt(T);
  k.ph = b.phhloc + b.phhmob;
  k.alfa2 = 2.0 * b.beta_c;
  k.eg15 = 1.5 * b.EgDel + 1.0;
  k.eg1 = b.EgDel + 1.0;
  k.blh2 = 2.0 * b.beta_lh;
  k.epso2 = k.epso * k.epso;
  const double u = 1.0 / (k.eg15 * k.eg1);
  k.kane_c = (16.0 * k.eg15 / k.eg1 - 8.0 / k.eg1 + u) * u / 9.0;
  k.zdel = h.Del / b.kt;

  // Depths of the levels in units of kT, positive for a level inside the gap.
  k.zDs1 = -b.e1Ds / b.kt;
  k.zAs1 = b.e1As / b.kt;
  k.zAd2 = b.e1Ad2 / b.kt;
  k.zDd2 = -b.e1Dd2 / b.kt;
  k.zAp1 = b.eAp1 / b.kt;
  k.zDp1 = -b.eDp1 / b.kt;

  // Elastic constants of HgTe and CdTe and the mean longitudinal one of the alloy.
  k.cmt = 2.734 + 5.62833e-4 * T + 7.1e-7 * (T * T) - 1.8333e-10 * (T * T * T);
  k.cct = 2.936 + 1.35333e-4 * T + 1.13e-6 * (T * T) - 1.5333e-9 * (T * T * T);
  k.cx = (1.0 - xc) * k.cmt + xc * k.cct;
  k.qm = 7.142 - 0.0025828 * T;
  k.qc = 6.665 - 0.0012742 * T;
  k.qx = (1.0 - xc) * k.qm + xc * k.qc;
  k.cl = (2.0 * (k.qm / (0.25 * k.qm * k.cmt - 0.75) * (1.0 - xc) +
                 k.qc / (0.25 * k.qc * k.cct - 0.75) * xc) +
          k.qx) /
         3.0;
  k.acoe = sq(k.dpc) * 208357730.0 / k.cl;
  k.acoh = sq(k.dpch) * 208357730.0 / k.cl;
  k.pz = 10826.8 - 4.648 * T;
  k.thx = k.tetd / T;
  k.ethx = exp_capped(k.thx);
  k.pze = sq(k.pz) * k.cx * 747.064 / sq(k.epso);

  // Polar coupling: inverse differences of the inverse permittivities.
  k.uc = 7.13 * k.epsCdTe / (k.epsCdTe - 7.13);
  k.um = 15.2 * 20.0 / (20.0 - 15.2);
  k.ux = smp.epsin * k.epso / (k.epso - smp.epsin);
  k.pox = 397.353 / k.ux;
  k.poc = 397.353 / k.uc;
  k.pom = 397.353 / k.um;
  k.poc2 = std::sqrt(20.1 / s.tetdc) * k.poc;
  k.pom2 = std::sqrt(20.1 / s.tetdm) * k.pom;
  k.thc = s.tetdc / T;
  k.thm = s.tetdm / T;
  k.ethc = exp_capped(k.thc);
  k.ethm = exp_capped(k.thm);
  k.nqc = smp.oo0c / (k.ethc - 1.0) * xc;
  k.nqm = smp.oo0m / (k.ethm - 1.0) * (1.0 - xc);

  // Electrons.
  k.smT = std::sqrt(meo * T);
  k.bscr = meo * T * 9.04711098e11 * sq(b.rdeb);
  k.ve = 550569.47 / std::sqrt(meo / T);
  k.acue = k.smT * meo * T * k.acoe;
  k.afac = sq(meo / (T * k.epso2)) * 5594504160.0;
  k.rfe = k.epso * 1.48169634e-8 / meo;
  k.dise = k.smT * 2.0433e13 * meo * k.disw;
  k.pzee = k.cx * 747.064 * k.smT * sq(k.pz) / k.epso2;
  k.kq = b.beta_c * 80554.8422 * meo / (T * k.epso2);
  k.k12e = 4.96556122e-5 * T * k.epso2 / meo;
  k.R1_c = b.rdeb * 67490212.1 * meo / k.epso;

  // Holes.
  const double T15 = std::pow(T, 1.5);
  k.acuh0 = 2.41484796166 / (k.epso2 * T15);
  k.acuh = T15 * k.acoh;

  // Magnetic field in units of the cyclotron scale of each band.
  k.mBe = sq(s.B / meo) * 3.0934481e22;
  k.mBhh = sq(s.B / mhh) * 3.0934481e22;
  k.mBlh = sq(s.B / mlh) * 3.0934481e22;

  k.bscrhh = mhh * T * 9.04711098e11 * sq(b.rdeb);
  k.bscrlh = mlh * T * 9.04711098e11 * sq(b.rdeb);
  k.vhh = 550569.47 / std::sqrt(mhh / T);
  k.vlh = 550569.47 / std::sqrt(mlh / T);
  k.rfhh = k.epso * 1.48169634e-8 / mhh;
  k.rflh = k.epso * 1.48169634e-8 / mlh;
  k.afachh = sq(mhh / (T * k.epso2)) * 5594504160.0;
  k.afaclh = sq(mlh / (T * k.epso2)) * 5594504160.0;

  // Neutral centers scatter only while their level is bound (inside the gap).
  k.nnDs1 = k.zDs1 > 0.0 ? b.dsn1 * b.rDs1 : 0.0;
  k.nnAs1 = k.zAs1 > 0.0 ? b.Asn1 * b.rAs1 : 0.0;
  k.nnDd2 = k.zDd2 > 0.0 ? b.Ddn1 * b.rDd12 : 0.0;
  k.nnAd2 = k.zAd2 > 0.0 ? b.Adn1 * b.rAd12 : 0.0;
  k.nnDp1 = k.zDp1 > 0.0 ? b.Dp1n * b.rDp1 : 0.0;
  k.nnAp1 = k.zAp1 > 0.0 ? b.Ap1n * b.rAp1 : 0.0;
  k.cneu = 23.15348 / meo;

  // Charged deep centers: all minus the neutral ones, never a negative density.
  k.pdp1 = h.Dp1 - b.Dp1n;
  if (!(k.pdp1 > 0.0)) k.pdp1 = 0.0;
  k.nap1 = h.Ap1 - b.Ap1n;
  if (!(k.nap1 > 0.0)) k.nap1 = 0.0;
  k.natt = b.pdd11 + b.pdo + b.pdd12 + k.pdp1;
  k.nrep = b.nad11 + b.nao + b.nad12 + k.nap1;
  k.nd2 = b.pDd2_2;
  k.na2 = b.nAd2_2;

  // Charged centers inside one screening sphere: clusters that scatter as a whole.
  k.vscr = 4.18879 * (b.rdeb * b.rdeb * b.rdeb);
  k.ncl1 = cluster_root((k.natt + k.nrep) * k.vscr);
  k.ncl2 = cluster_root((k.na2 + k.nd2) * k.vscr);
  k.fcl = s.fnfl / k.vscr;

  k.thpol = s.thpol;
  // The conduction electrons alone screen the LO field: 1/L^2 = K (dn/deta)/(eps T)
  // with the solver's Debye constant K = 4 pi e^2/k (cm K).
  const double qe2 = s.scrpol * 0.0209985234 * electron_dn_deta(b) / (k.epso * T);
  k.bscr_pol = qe2 > 0.0 ? meo * T * 9.04711098e11 / qe2 : 1e300;
  k.poce = std::sqrt(meo / s.tetdc) * k.poc * k.nqc;
  k.pome = std::sqrt(meo / s.tetdm) * k.pom * k.nqm;

  // Born bracket of the conduction band.
  k.born.kq = k.kq;
  k.born.alfa2 = k.alfa2;
  k.born.alfa = b.beta_c;
  k.born.bscr = k.bscr;
  k.born.bet1 = b.bet1;
  k.born.kane_c = k.kane_c;
  k.born.afac = k.afac;
}
