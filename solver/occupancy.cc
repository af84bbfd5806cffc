#include "solver/occupancy.h"

#include <cmath>

namespace {

// Exponents above this are not evaluated: the fraction they sit in is 0.
constexpr double kExpGuard = 590.0;

// Weight of an excited level times its Boltzmann factor. A zero weight (the
// level is merged, or carries no degeneracy) contributes nothing even where
// the factor overflows: deep double-donor levels at low temperature reach
// exponents far beyond 709, and 0*inf would turn the effective degeneracy
// into NaN. A nonzero weight keeps the plain product.
double excited_term(double g2, double exponent) {
  if (g2 == 0.0) return 0.0;
  return g2 * std::exp(exponent);
}

}  // namespace

void weights(const BandState& band, const SampleParams& p, const Levels& lev, Weights& w) {
  const double T = band.T;
  const double kT = band.kt;

  // Ground weights count while the ground level is bound; excited weights,
  // falling linearly with T, while the excited level is bound.
  w.gDs0 = lev.ie1Ds ? p.gDo10 : 0.0;
  double g2 = lev.ie2Ds ? p.ggDs - p.gDs * T : 0.0;
  w.GDs = w.gDs0 + excited_term(g2, -(lev.e2Ds - lev.e1Ds) / kT);

  w.gDd10 = lev.ie1Dd1 ? p.gDd10 : 0.0;
  g2 = lev.ie2Dd1 ? p.ggD11 - p.gD11 * T : 0.0;
  w.GDd1 = w.gDd10 + excited_term(g2, -(lev.e2Dd1 - lev.e1Dd1) / kT);

  // The second charge state counts from the doubly ionized center, hence the
  // two-electron energy 2*e1Dd2 in its exponent.
  w.gDd20 = lev.ie1Dd2 ? p.gDd20 : 0.0;
  g2 = lev.ie2Dde ? p.ggD21 - p.gD21 * T : 0.0;
  w.GDd2 = w.gDd20 + excited_term(g2, -(lev.e2Dde + lev.e1Dde) / kT - 2.0 * lev.e1Dd2 / kT);

  w.gAs0 = lev.ie1As ? p.gAo10 : 0.0;
  g2 = lev.ie2As ? p.ggAs - p.gAs * T : 0.0;
  w.GAs = w.gAs0 + excited_term(g2, -(lev.e1As - lev.e2As) / kT);

  w.gAd10 = lev.ie1Ad1 ? p.gAd10 : 0.0;
  g2 = lev.ie2Ad1 ? p.ggA01 - p.gA01 * T : 0.0;
  w.GAd1 = w.gAd10 + excited_term(g2, -(lev.e1Ad1 - lev.e2Ad1) / kT);

  w.gAd20 = lev.ie1Ad2 ? p.gAd20 : 0.0;
  g2 = lev.ie2Ade ? p.ggA11 - p.gA11 * T : 0.0;
  w.GAd2 = w.gAd20 + excited_term(g2, -(2.0 * lev.e1Ad2 - lev.e2Ade - lev.e1Ade) / kT);

  w.bDs = band.bDs;
  w.bAs = band.bAs;

  w.r1Ds = lev.e1Ds / kT;
  w.r1Dd1 = lev.e1Dd1 / kT;
  w.r2Dd2 = 2.0 * lev.e1Dd2 / kT;
  w.dD = 2.0 * lev.e1Dd2 / kT - lev.e1Dd1 / kT;
  w.r1As = lev.e1As / kT;
  w.r1Ad1 = lev.e1Ad1 / kT;
  w.r2Ad2 = 2.0 * lev.e1Ad2 / kT;
  w.dA = 2.0 * lev.e1Ad2 / kT - lev.e1Ad1 / kT;
  w.rDp1 = lev.eDp1 / kT;
  w.rAp1 = lev.eAp1 / kT;
}

void occupancy(const SampleParams& p, const Weights& w, double eta1, double met1, Charged& ch) {
  const double eta = eta1;
  const double met = met1;

  // Donors: ionized while the Fermi level lies below the level.
  const double Dsb = p.Ds * w.bDs;  // the donors that still bind an electron
  ch.pdo = (p.Ds - Dsb) +
           ((eta - w.r1Ds > kExpGuard) ? 0.0 : Dsb / (w.GDs * std::exp(eta - w.r1Ds) + 1.0));
  ch.pdp1 = (eta - w.rDp1 > kExpGuard) ? 0.0 : p.Dp1 / (p.gDp1 * std::exp(eta - w.rDp1) + 1.0);

  // Double donors: one electron given (first charge state) and both given.
  double pD1 = 0.0;
  if (!(w.r1Dd1 - eta > kExpGuard || eta - w.dD > kExpGuard || w.GDd1 == 0.0)) {
    pD1 = p.Dd * w.GDd1 / (w.GDd2 * std::exp(eta - w.dD) + std::exp(w.r1Dd1 - eta) + w.GDd1);
  }
  if (eta - w.r1Dd1 > kExpGuard || 2.0 * eta - w.r2Dd2 > kExpGuard) {
    ch.pdd2 = 0.0;
  } else {
    ch.pdd2 = 2.0 * p.Dd /
              (w.GDd2 * std::exp(2.0 * eta - w.r2Dd2) + 1.0 + w.GDd1 * std::exp(eta - w.r1Dd1));
  }
  ch.pd = pD1 + ch.pdo + ch.pdd2 + ch.pdp1;
  // The first charge state splits by weight between the Dd1 ground level and
  // its excited level; with the ground level merged neither is counted here.
  if (w.gDd10 != 0.0 && w.GDd1 != 0.0) {
    ch.pdd11 = pD1 * w.gDd10 / w.GDd1;
    ch.pdd12 = pD1 - ch.pdd11;
  } else {
    ch.pdd11 = 0.0;
    ch.pdd12 = 0.0;
  }

  // Acceptors: the mirror image in the hole Fermi level met.
  const double Asb = p.As * w.bAs;
  ch.nao = (p.As - Asb) +
           ((w.r1As - met > kExpGuard) ? 0.0 : Asb / (w.GAs * std::exp(w.r1As - met) + 1.0));
  ch.nap1 = (met - w.rAp1 < -kExpGuard) ? 0.0 : p.Ap1 / (p.gAp1 * std::exp(w.rAp1 - met) + 1.0);

  double nA1 = 0.0;
  if (!(met - w.r1Ad1 > kExpGuard || w.dA - met > kExpGuard || w.GAd1 == 0.0)) {
    nA1 = p.Ad * w.GAd1 / (w.GAd2 * std::exp(w.dA - met) + std::exp(met - w.r1Ad1) + w.GAd1);
  }
  if (w.r1Ad1 - met > kExpGuard || w.r2Ad2 - 2.0 * met > kExpGuard) {
    ch.nad2 = 0.0;
  } else {
    ch.nad2 = 2.0 * p.Ad /
              (w.GAd1 * std::exp(w.r1Ad1 - met) + 1.0 + w.GAd2 * std::exp(w.r2Ad2 - 2.0 * met));
  }
  ch.na = nA1 + ch.nao + ch.nad2 + ch.nap1;
  if (w.gAd10 != 0.0 && w.GAd1 != 0.0) {
    ch.nad11 = nA1 * w.gAd10 / w.GAd1;
    ch.nad12 = nA1 - ch.nad11;
  } else {
    ch.nad11 = 0.0;
    ch.nad12 = 0.0;
  }
}
