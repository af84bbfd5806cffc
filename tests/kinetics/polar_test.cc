#include "kinetics/polar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kinetics/tau.h"
#include "tests/kinetics/integrators.h"

namespace {

double rel(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

// The overlap of two Kane states of p-like shares c2, c2p at the angle whose
// cosine is cs: (a a' + c c' cs)^2 + (kc/4) c^2 c'^2 (1 - cs^2).
double overlap(double c2, double c2p, double kc, double cs) {
  const double o = std::sqrt((1 - c2) * (1 - c2p)) + std::sqrt(c2 * c2p) * cs;
  return o * o + 0.25 * kc * c2 * c2p * (1 - cs * cs);
}

// (1/2) Int u G/(u + delta)^2 du over u = q^2/k^2 = 1 + r^2 - 2 r cs, taken
// over the angle: r Int_{-1}^{1} u G(cs)/(u + delta)^2 dcs.
double angular_log(double r, double delta, double c2, double c2p, double kc) {
  return r * integral(
                 [&](double cs) {
                   const double u = 1 + r * r - 2 * r * cs;
                   return u * overlap(c2, c2p, kc, cs) / ((u + delta) * (u + delta));
                 },
                 -1.0, 1.0);
}

// The moments of u G(u)/(u + delta)^2 over u in [(r-1)^2, (r+1)^2], for a
// quadratic G, on both sides of the switch from the closed form to the
// quadrature (u + delta varying by more or less than half over the range).
TEST(PolarOverlapLog, IntegratesTheScreenedQuadraticOverTheMomentumTransfer) {
  const struct {
    double g0, g1, g2;
  } kG[] = {{1, 0, 0}, {0.8, -0.05, 0.002}, {0.3, 0.4, -0.01}};
  for (double r : {0.05, 0.6, 1.3, 3.0, 40.0}) {
    for (double delta : {0.0, 0.01, 1.0, 50.0, 1e4}) {
      for (const auto& g : kG) {
        const double um = (r - 1) * (r - 1), up = (r + 1) * (r + 1);
        const double want =
            0.5 * integral([&](double u) { return u * (g.g0 + g.g1 * u + g.g2 * u * u) /
                                                  ((u + delta) * (u + delta)); },
                           um, up);
        EXPECT_LT(std::fabs(polar_overlap_log(r, delta, g.g0, g.g1, g.g2) - want),
                  1e-10 * std::fabs(want) + 1e-14 * polar_overlap_log(r, delta, 1, 0, 0))
            << r << " " << delta << " " << g.g0;
      }
    }
  }
}

TEST(PolarOverlapLog, AnSLikeBandGivesTheScreenedLogarithm) {
  for (double r : {0.3, 1.7, 12.0}) {
    for (double delta : {0.0, 0.2, 30.0}) {
      const double um = (r - 1) * (r - 1) + delta, up = (r + 1) * (r + 1) + delta;
      const double want = 0.5 * (std::log(up / um) + delta / up - delta / um);
      EXPECT_LT(rel(polar_overlap_log(r, delta, 1, 0, 0), want), 1e-12) << r << " " << delta;
    }
  }
}

// A Kane band: the golden rule with the final-state density f(x'), k'/k from
// the Kane dispersion and the overlap of the two states, absorption and
// emission weighted as in the parabolic form.
double vacancy(double z) { return z >= 0 ? 1 / (1 + std::exp(-z)) : std::exp(z) / (1 + std::exp(z)); }

KinConstants kane_constants() {
  KinConstants k;
  k.b.beta_c = 0.08;
  k.b.bet1 = 12.0;
  k.kane_c = 0.6;
  k.b.eta1 = 2.0;
  k.thc = 3.0;
  k.thm = 1.5;  // below thpol: damped
  k.ethc = std::exp(3.0);
  k.ethm = std::exp(1.5);
  k.poce = 1.1;
  k.pome = 0.8;
  k.thpol = 2.2628;
  return k;
}

double kane_expected(double x, double delta, const KinConstants& k) {
  const double beta = k.b.beta_c, bet1 = k.b.bet1, eta = k.b.eta1;
  auto gamma = [&](double z) { return z * (1 + beta * z); };
  auto share = [&](double z) { return z / (bet1 + 2 * z); };
  double sum = 0;
  for (int mode = 0; mode < 2; ++mode) {
    const double th = mode == 0 ? k.thc : k.thm, pref = mode == 0 ? k.poce : k.pome;
    double r = 0;
    for (int sign : {1, -1}) {
      const double x1 = x + sign * th;
      if (x1 <= 0) continue;
      const double J = angular_log(std::sqrt(gamma(x1) / gamma(x)), delta, share(x), share(x1),
                                   k.kane_c);
      const double weight = sign > 0 ? vacancy(x1 - eta) / vacancy(x - eta)
                                     : std::exp(th) * vacancy(x1 - eta) / vacancy(x - eta);
      r += weight * J * (1 + 2 * beta * x1);
    }
    const double damp = th < k.thpol ? std::sqrt(th / k.thpol) : 1.0;
    sum += std::sqrt(th / gamma(x)) * r * pref * damp;
  }
  return sum;
}

TEST(TauPolKane, GoldenRuleWithKaneKinematicsAndOverlap) {
  const KinConstants k = kane_constants();
  for (double x : {0.4, 2.0, 3.5, 9.0, 60.0}) {
    for (double bscr : {0.05, 3.0}) {
      const double d = x * (1 + k.b.beta_c * x) * bscr;
      const double want = kane_expected(x, 4 / d, k);
      EXPECT_LT(rel(tau_pol_kane(x, x - k.b.eta1, d, k), want), 1e-8) << x << " " << bscr;
    }
  }
}

TEST(TauPolKane, AnSLikeParabolicBandGivesTheParabolicForm) {
  KinConstants k = kane_constants();
  k.b.beta_c = 0;
  k.b.bet1 = 1e30;
  for (double x : {0.4, 3.5, 9.0}) {
    const double d = x * 0.7;
    EXPECT_LT(rel(tau_pol_kane(x, x - 2.0, d, k), tau_pol(x, x - 2.0, 4 / d, 1.1, 0.8, k)), 1e-10)
        << x;
  }
}

// dn/deta of the conduction electrons: n itself for a non-degenerate gas
// (Nc sqrt(pi)/2 e^eta), the density of states at the Fermi level for a
// degenerate one (Sommerfeld: sqrt(eta) (1 - pi^2/(24 eta^2))).
TEST(ElectronDnDeta, NonDegenerateAndDegenerateLimits) {
  AllDataBlock b;
  b.T = 50.0;
  b.meo = 0.01;
  const double Nc = 5.44935560038e15 * std::pow(b.T * b.meo, 1.5);
  b.eta1 = -25.0;
  EXPECT_LT(rel(electron_dn_deta(b), Nc * std::sqrt(M_PI) / 2 * std::exp(-25.0)), 1e-7);
  b.eta1 = 300.0;
  EXPECT_LT(rel(electron_dn_deta(b), Nc * std::sqrt(300.0) * (1 - M_PI * M_PI / (24 * 9e4))),
            1e-7);
  // Kane band, degenerate: sqrt(gamma) f at the Fermi level.
  b.beta_c = 0.01;
  const double g = 300.0 * (1 + 3.0), f = 1 + 6.0;
  EXPECT_LT(rel(electron_dn_deta(b), Nc * std::sqrt(g) * f), 1e-4);
}

}  // namespace
