#ifndef TESTS_TAUCALC_TAU_FIXTURE_H_
#define TESTS_TAUCALC_TAU_FIXTURE_H_

#include <cmath>

#include "taucalc/rates.h"

// A narrow-gap n-type sample at 77 K written by hand: Cd0.22Hg0.78Te with
// shallow donors and acceptors, some double-charged and deep centers, bound
// neutral levels and a Ds impurity band.
inline AllDataHeader tau_header() {
  AllDataHeader h;
  h.xc = 0.22;
  h.Epcv = 19.0;
  h.mhh = 0.55;
  h.Del = 1.0;
  h.nt = 1;
  return h;
}

inline AllDataBlock tau_block() {
  AllDataBlock b;
  b.T = 77.0;
  b.kt = 8.617333e-5 * 77.0;
  b.bet1 = 0.1 / b.kt;
  b.meo = 0.0075;
  b.mlohb = 0.008;
  b.beta_c = 1.0 / b.bet1;
  b.beta_lh = 1.0 / b.bet1;
  b.EgDel = 0.1;
  b.rdeb = 3e-6;
  b.rDs1 = 2e-6; b.rAs1 = 1e-7; b.rDd12 = 1e-6; b.rAd12 = 8e-8; b.rDp1 = 5e-7; b.rAp1 = 6e-8;
  b.pdo = 1e15; b.pdp1 = 2e13; b.pdd11 = 3e13; b.pdd12 = 1e13; b.pDd2_2 = 5e12;
  b.nao = 4e14; b.nap1 = 1e13; b.nad11 = 2e13; b.nad12 = 7e12; b.nAd2_2 = 3e12;
  b.dsn1 = 1e14; b.Asn1 = 2e14; b.Ddn1 = 1e13; b.Adn1 = 2e13; b.Dp1n = 5e12; b.Ap1n = 6e12;
  b.ds1mp = 1e13; b.ds1mn = 1e12;
  b.phhmob = 1e10; b.phhloc = 1e9;
  b.eta1 = 1.5; b.met1 = -20.0;
  b.e1Ds = -0.0005; b.e1As = 0.012; b.e1Dd2 = -0.003; b.e1Ad2 = 0.03; b.eDp1 = -0.04; b.eAp1 = 0.05;
  b.ebDs1 = -0.001; b.mbDs1 = 0.5; b.wds1 = 0.002;
  return b;
}

struct TauFixture {
  TauSettings s;
  TauSample smp;
  TauCoefficients tc;
  TauFixture() { rebuild(); }
  // Recomputes the coefficients after a change of s, header or block.
  AllDataHeader h = tau_header();
  AllDataBlock b = tau_block();
  void rebuild() {
    set_sample_constants(s, h, smp);
    set_tau_coefficients(smp, b, tc);
  }
};

// Composite Simpson rule with n (even) panels: the independent integral the
// closed forms are checked against.
template <class F>
double simpson(F f, double a, double b, int n = 20000) {
  const double h = (b - a) / n;
  double sum = f(a) + f(b);
  for (int i = 1; i < n; ++i) sum += (i % 2 ? 4.0 : 2.0) * f(a + i * h);
  return sum * h / 3.0;
}

// Int_0^1 of an integrand that peaks near t = a (a screened Coulomb
// factor t/(t + a)^2): the first piece resolves the peak.
template <class F>
double simpson_peaked(F f, double a) {
  const double m = std::fmin(1.0, 50.0 * a);
  return simpson(f, 0.0, m) + (m < 1.0 ? simpson(f, m, 1.0) : 0.0);
}

#endif  // TESTS_TAUCALC_TAU_FIXTURE_H_
