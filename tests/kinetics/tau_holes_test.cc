#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "kernels/quadrature.h"
#include "kinetics/records.h"
#include "kinetics/rl_overlap.h"
#include "kinetics/tau.h"
#include "kinetics/tau_messages.h"
#include "tests/kinetics/integrators.h"
#include "tests/test_support.h"

namespace {

struct Holes {
  KinRun run;
  KinConstants k;
};

// A valence band with heavy holes of mass 0.5 and light holes of 0.02, the
// phonon at 2 kT, a non-degenerate hole gas (its Fermi level -met1 lies 30 kT
// above the valence-band edge, in the gap) and round constants.
Holes holes(const char* tab) {
  Holes h;
  h.run.tab = mechanism_flags(tab);
  h.run.s.coefNeutralH = 1.2;
  h.run.sample.h.mhh = 0.5;
  h.run.sample.h.Epcv = 20.0;
  KinConstants& k = h.k;
  k.b.mlohb = 0.02;
  k.b.beta_lh = 0.1;
  k.b.bet1 = 5.0;
  k.b.met1 = 30.0;
  k.zdel = 100.0;
  k.kT = 0.01;
  k.T = 100.0;
  k.thx = 2.0;
  k.ethx = std::exp(2.0);
  k.d0h = 1.2;
  k.oo0 = 3.0;
  k.cl = 1.5;
  k.bscrhh = 2.0;
  k.bscrlh = 0.7;
  k.acuh = 1.3;
  k.acuh0 = 0.9;
  k.nd2 = 0.1;
  k.na2 = 0.2;
  k.natt = 0.8;
  k.nrep = 0.6;
  k.vhh = 1.1;
  k.vlh = 2.1;
  k.fcl = 0.4;
  k.afachh = 0.7;
  k.afaclh = 0.3;
  k.rfhh = 0.5;
  k.rflh = 0.9;
  k.ncl1 = 0.2;
  k.ncl2 = 0.05;
  k.tetd = 200.0;
  k.pox = 0.6;
  k.disw = 0.03;
  k.dishw = 0.002;
  k.zDs1 = 30.0;
  k.nnDs1 = 0.5;
  k.zAs1 = 4.0;
  k.nnAs1 = 0.25;
  return h;
}

// Vacancy 1 - f of a hole state z above the level, without overflow.
double vacancy(double z) {
  return z >= 0 ? 1.0 / (1.0 + std::exp(-z)) : std::exp(z) / (1.0 + std::exp(z));
}

TEST(TauHoles, BelowTheSmallestEnergyIsAlmostZero) {
  const Holes h = holes("TOTL");
  for (double x : {-1.0, 0.0, 7.9999e-9}) {
    HoleComponents c;
    c.tdef = 5.0;
    EXPECT_EQ(tau_hh(x, h.run, h.k, &c), 1e-40) << x;
    EXPECT_EQ(c.tdef, 0.0);
    EXPECT_EQ(tau_lh(x, h.run, h.k, nullptr), 1e-40) << x;
  }
}

// Clusters alone scatter nothing, since their factor is the charged one.
// (Alloy disorder and, for light holes, polar phonons once stood alone for an
// immobile band, 1e150; both bands now have both rates, tested below.)
TEST(TauHoles, ClustersAloneScatterNothing) {
  struct Case { const char* tab; bool heavy; double tau; };
  const Case kCases[] = {{"FLUC", true, 1e100}, {"FLUC", false, 1e100}};
  for (const Case& c : kCases) {
    const Holes h = holes(c.tab);
    for (double x : {0.5, 7.0}) {
      HoleComponents comp;
      const double tau = c.heavy ? tau_hh(x, h.run, h.k, &comp) : tau_lh(x, h.run, h.k, &comp);
      EXPECT_EQ(tau, c.tau) << c.tab << " " << c.heavy << " " << x;
      EXPECT_EQ(comp.tfl, 0.0);
    }
  }
}

// Heavy holes are p-like: inside the band a charged center scatters them with
// the overlap (1 + 3 cos^2)/4, so the Brooks-Herring factor becomes
// int t (1 - 3t + 3t^2)/(t + 1/L)^2 dt, L = x bscrhh; it is raised to 1.
TEST(TauHoles, HeavyHoleChargedFactorIsTheScreenedOverlap) {
  const Holes h = holes("CHAC");
  for (double x : {20.0, 200.0, 3000.0}) {
    const double L = x * 2.0;
    const double want =
        integral([&](double t) { return t * (1 - 3 * t + 3 * t * t) / ((t + 1 / L) * (t + 1 / L)); }, 0, 1);
    ASSERT_GT(want, 1.0);
    HoleComponents c;
    tau_hh(x, h.run, h.k, &c);
    EXPECT_NEAR(c.Fcc_intra, want, 1e-11 * want) << x;
  }
  // Under strong screening too, where the closed form cancelled and a floor
  // of 1 hid it: L = 0.5 and 0.02 (the integral goes as L^2/4 there).
  for (double x : {0.25, 0.01}) {
    const double L = x * 2.0;
    const double want =
        integral([&](double t) { return t * (1 - 3 * t + 3 * t * t) / ((t + 1 / L) * (t + 1 / L)); }, 0, 1);
    HoleComponents c;
    tau_hh(x, h.run, h.k, &c);
    EXPECT_NEAR(c.Fcc_intra, want, 1e-10 * want) << x;
  }
}

// The heavy-hole acoustic factor: the screened deformation potential
// (xi/(xi + 1/L))^2, xi = q^2/(2k)^2, with the overlap (1 + 3 cos^2)/4 =
// 1 - 3 xi + 3 xi^2, weighted by xi for momentum relaxation:
// 4 Int_0^1 xi^3 (1 - 3 xi + 3 xi^2)/(xi + 1/L)^2 dxi, between 0 and 1.
TEST(TauHoles, HeavyHoleAcousticFactor) {
  const Holes h = holes("ACOU");
  for (double x : {0.01, 1.0, 20.0, 3000.0}) {
    const double L = x * 2.0;
    const double want = 4.0 * integral(
        [&](double t) { return t * t * t * (1 - 3 * t + 3 * t * t) / ((t + 1 / L) * (t + 1 / L)); }, 0, 1);
    HoleComponents c;
    tau_hh(x, h.run, h.k, &c);
    EXPECT_NEAR(c.Fac_intra, want, 1e-10 * want) << x;
    EXPECT_LT(c.Fac_intra, 1.0) << x;
  }
}

// The interband factors of both bands: the weight aQ = 2 (Del/kT - x)^2/DNL
// of the heavy-hole-like share of the light-hole state, times a quarter of
// the angular integral of sin^2 (the heavy-light overlap) with the momentum
// weight 1 - cos, over the transfer q^2 = k^2 + k'^2 - 2 k k' cos from a
// hole of k = 1 to k'^2 = K of the other band, screened by q_s^2 = 4/L:
// charged centers 4/(q^2 + q_s^2)^2, acoustic phonons (q^2/(q^2 + q_s^2))^2.
// Nothing is switched off under strong screening (L = 0.0298 and 0.0105
// below, where the factors used to be 0).
TEST(TauHoles, InterbandFactorsAreTheirAngularIntegrals) {
  const Holes h = holes("TOTL");
  const double s = 100.0;
  for (bool heavy : {true, false}) {
    for (double x : {0.0149, 0.0425, 1.0, 6.0}) {
      const double gl = x * (1 + 0.1 * x), Ia = 2.0 * s / 3.0 - x;
      const double DNL =
          20.0 * 0.02 / 0.01 * gl * (Ia / (x + 5.0)) * (Ia / (x + 5.0)) + 2.0 / 9.0 * s * s + Ia * Ia;
      const double aQ = 2.0 * (s - x) * (s - x) / DNL;
      const double K = heavy ? 0.02 / 0.5 : 0.5 / 0.02, L = heavy ? x * 2.0 : gl * 0.7;
      auto angular = [&](bool charged) {
        return integral(
            [&](double mu) {
              const double q2 = 1.0 + K - 2.0 * std::sqrt(K) * mu, w = q2 + 4.0 / L;
              return (1.0 - mu) * (1.0 - mu * mu) * (charged ? 4.0 / (w * w) : q2 * q2 / (w * w));
            },
            -1.0, 1.0);
      };
      HoleComponents c;
      if (heavy) {
        tau_hh(x, h.run, h.k, &c);
      } else {
        tau_lh(x, h.run, h.k, &c);
      }
      const double ac = aQ * 0.25 * angular(false), cc = aQ * 0.25 * angular(true);
      EXPECT_NEAR(c.Fac_inter, ac, 1e-9 * ac) << heavy << " " << x;
      EXPECT_NEAR(c.Fcc_inter, cc, 1e-9 * cc) << heavy << " " << x;
    }
  }
}

// A light hole with a vanishing spin-orbit term and a huge Kane energy is
// almost wholly conduction-band (s-like): its intraband factors become the
// electron's screened forms, deformation potential 4 int t (Lt/(1 + Lt))^2 and
// Brooks-Herring ln(1 + L) - L/(1 + L).
TEST(TauHoles, LightHoleOfPureSCharacter) {
  Holes h = holes("TOTL");
  h.k.zdel = 0.0;
  h.run.sample.h.Epcv = 1e20;
  for (double x : {0.3, 2.0, 25.0}) {
    const double L = x * (1 + 0.1 * x) * 0.7;
    const double ac =
        4.0 * integral([&](double t) { return t * (L * t / (1 + L * t)) * (L * t / (1 + L * t)); }, 0, 1);
    HoleComponents c;
    tau_lh(x, h.run, h.k, &c);
    EXPECT_NEAR(c.Fac_intra, ac, 1e-9 * ac + 1e-14 / L) << x;
    EXPECT_NEAR(c.Fcc_intra, std::log1p(L) - L / (1 + L), 1e-10) << x;
  }
}

// Polar optical scattering of heavy holes: absorption and emission logarithms
// (1/2) int u/(u + delta)^2 du over the squared transfer (k' -+ k)^2/k^2,
// weighted by the vacancy ratios of the hole gas, whose Fermi level is -met1
// (the level of the band integrals): a hole of energy x lies x + met1 above
// it. Deep in the hole sea (met1 = -30) the ratios are near e^theta and
// e^-theta, in a non-degenerate gas (met1 = 60) they are 1.
TEST(TauHoles, HeavyHolePolarRateWithVacancyRatios) {
  for (double met1 : {-30.0, 3.0, 60.0}) {
    Holes h = holes("POLR");
    h.k.b.met1 = met1;
    const double x = 3.0, th = 2.0, delta = 4.0 / (x * 2.0);
    const double m = std::sqrt(1 + th / x), o = std::sqrt(1 - th / x);
    auto screened = [&](double r) {
      return 0.5 * integral([&](double u) { return u / ((u + delta) * (u + delta)); }, (r - 1) * (r - 1),
                            (r + 1) * (r + 1));
    };
    const double bs = screened(m), Ce = screened(o);
    const double z = x + met1;
    const double t = vacancy(z + th) / vacancy(z), r = vacancy(z - th) / vacancy(z);
    const double A = std::sqrt(th / 200.0) * 0.6 * 3.0 / (std::exp(th) - 1) * 0.5 / 1.15;
    // Into the light-hole band (mass 0.02, gamma = z (1 + 0.1 z)): the
    // golden rule over the angle with the light hole's heavy-like share aQ/4
    // and the overlap sin^2, momentum weight 1 - cos.
    const double gl = x * (1 + 0.1 * x), Ia = 200.0 / 3.0 - x;
    const double DNL =
        20.0 * 0.02 / 0.01 * gl * (Ia / (x + 5.0)) * (Ia / (x + 5.0)) + 2.0 / 9.0 * 1e4 + Ia * Ia;
    const double aQ = 2.0 * (100.0 - x) * (100.0 - x) / DNL;
    auto into_light = [&](double z) {
      const double gf = z * (1 + 0.1 * z), m = std::sqrt(0.02 * gf / (0.5 * x));
      return 0.02 * (1 + 0.2 * z) / std::sqrt(0.5 * x) * aQ * 0.25 * m *
             integral([&](double mu) {
               const double q2 = 1 + m * m - 2 * m * mu, w = q2 + delta;
               return (1 - mu) * (1 - mu * mu) * q2 / (w * w);
             }, -1.0, 1.0);
    };
    const double want = A * std::sqrt(0.5 / x) * (r * std::exp(th) * Ce + t * bs) +
                        A * (t * into_light(x + th) + r * std::exp(th) * into_light(x - th));
    HoleComponents c;
    const double tau = tau_hh(x, h.run, h.k, &c);
    EXPECT_NEAR(c.Fpo_p, bs, 1e-12) << met1;
    EXPECT_NEAR(c.Fpo_m, Ce, 1e-12) << met1;
    EXPECT_NEAR(1.0 / tau, want, 1e-11 * want) << met1;
  }
}

// A light hole of pure s character (no spin-orbit term, a huge Kane energy:
// overlap 1, no heavy-hole-like share) in a non-degenerate gas without
// screening: the polar rate is the Froehlich rate of a non-parabolic band,
// A m gamma'(z)/sqrt(m gamma(x)) F per final energy z = x +- theta, with the
// momentum-weighted factor F = (1/2) Int_0^2 y/(y + e) dy
// = 1 - e ln|(k' + k)/(k' - k)|, e = (k' - k)^2/(2 k k').
TEST(TauHoles, LightHoleOfPureSCharacterHasTheFroehlichRate) {
  Holes h = holes("POLR");
  h.k.zdel = 0.0;
  h.run.sample.h.Epcv = 1e20;
  h.k.bscrlh = 1e14;
  const double th = 2.0, A = std::sqrt(th / 200.0) * 0.6 * 3.0 / std::expm1(th) * 0.5 / 1.15;
  for (double x : {0.3, 1.9, 2.1, 8.0}) {
    const double gi = x * (1 + 0.1 * x);
    auto channel = [&](double z) {
      if (z <= 0) return 0.0;
      const double gf = z * (1 + 0.1 * z), m = std::sqrt(gf / gi);
      const double e = (m - 1) * (m - 1) / (2 * m);
      return 0.02 * (1 + 0.2 * z) / std::sqrt(0.02 * gi) *
             (1 - e * std::log(std::fabs((m + 1) / (m - 1))));
    };
    const double want = A * (channel(x + th) + std::exp(th) * channel(x - th));
    HoleComponents c;
    EXPECT_NEAR(1.0 / tau_lh(x, h.run, h.k, &c), want, 1e-6 * want) << x;
    EXPECT_EQ(c.Fpo_m == 0.0, x < th) << x;
  }
}

// Alloy disorder, a potential of one cell: the golden rule gives the rate
// (2 pi/hbar) Omega x(1-x) dedish^2 N(E) of an s-like band, Omega = a^3/4
// (a = 6.46 A), N(E) = (2m)^(3/2) sqrt(E)/(2 pi^2 hbar^3) for both spins,
// times the momentum-weighted angular average (1/2) Int_0^2 G(y) y dy of the
// overlap: heavy-hole (1 + 3 cos^2)/4 within the band, (aQ/4) sin^2 into
// the light band with the light hole's sqrt(gamma) gamma'. The light hole of
// pure s character scatters as an s-like band. The lattice constant is the
// alloy's to within 1 %, hence the tolerance.
TEST(TauHoles, AlloyDisorderIsTheShortRangeRateOfTheValenceBand) {
  const double hbar = 1.054571817e-34, m0 = 9.1093837015e-31, kB = 1.380649e-23,
               eV = 1.602176634e-19, a = 6.46e-10, pi = M_PI;
  auto s_like = [&](double m, double E_over_kT) {
    const double N = std::pow(2 * m * m0, 1.5) * std::sqrt(E_over_kT * kB * 100.0) /
                     (2 * pi * pi * hbar * hbar * hbar);
    return 2 * pi / hbar * a * a * a / 4 * 0.002 * eV * eV * N;
  };
  auto average = [](auto G) {
    return 0.5 * integral([&](double y) { return G(y) * y; }, 0.0, 2.0);
  };
  const double heavy_avg = average([](double y) { const double c = 1 - y; return (1 + 3 * c * c) / 4; });
  const double sin2_avg = average([](double y) { return y * (2 - y); });
  const Holes h = holes("DISO");
  for (double x : {0.2, 3.0}) {
    const double gl = x * (1 + 0.1 * x), fl = 1 + 0.2 * x, Ia = 200.0 / 3.0 - x;
    const double DNL =
        20.0 * 0.02 / 0.01 * gl * (Ia / (x + 5.0)) * (Ia / (x + 5.0)) + 2.0 / 9.0 * 1e4 + Ia * Ia;
    const double aQ = 2.0 * (100.0 - x) * (100.0 - x) / DNL;
    const double want = s_like(0.5, x) * heavy_avg +
                        s_like(0.02, gl) * fl * aQ * 0.25 * sin2_avg;
    EXPECT_NEAR(1.0 / tau_hh(x, h.run, h.k, nullptr), want, 0.01 * want) << x;
  }
  Holes s = holes("DISO");
  s.k.zdel = 0.0;
  s.run.sample.h.Epcv = 1e20;
  for (double x : {0.2, 3.0}) {
    const double gl = x * (1 + 0.1 * x), fl = 1 + 0.2 * x;
    const double want = s_like(0.02, gl) * fl;
    EXPECT_NEAR(1.0 / tau_lh(x, s.run, s.k, nullptr), want, 0.01 * want) << x;
  }
}

// Emission opens at x = thx: below it the emission overlaps vanish, at it the
// emitted hole has no wave vector and they are still 0, above it they grow
// from 0, so the relaxation time passes the threshold without a jump.
TEST(TauHoles, EmissionOpensAtThePhononEnergy) {
  const Holes h = holes("TOTL");
  const double th = 2.0;
  for (bool heavy : {true, false}) {
    auto tau = [&](double x, HoleComponents* c) {
      return heavy ? tau_hh(x, h.run, h.k, c) : tau_lh(x, h.run, h.k, c);
    };
    HoleComponents below, at, above, far;
    const double t_below = tau(th * (1 - 1e-10), &below);
    const double t_at = tau(th, &at);
    const double t_above = tau(th * (1 + 1e-10), &above);
    tau(1.5 * th, &far);
    for (const HoleComponents* c : {&below, &at}) {
      EXPECT_EQ(c->Fnop_intra_m, 0.0) << heavy;
      EXPECT_EQ(c->Fnop_inter_m, 0.0) << heavy;
      EXPECT_EQ(c->Fpo_m, 0.0) << heavy;
    }
    EXPECT_GT(above.Fnop_intra_m, 0.0) << heavy;
    EXPECT_GT(above.Fnop_inter_m, 0.0) << heavy;
    EXPECT_GT(far.Fnop_intra_m, 0.0) << heavy;
    EXPECT_GT(far.Fnop_inter_m, 0.0) << heavy;
    if (heavy) {
      EXPECT_GT(above.Fpo_m, 0.0);
      EXPECT_GT(far.Fpo_m, 0.0);
    }
    ASSERT_TRUE(std::isfinite(t_at)) << heavy;
    EXPECT_NEAR(t_below, t_at, 1e-6 * t_at) << heavy;
    EXPECT_NEAR(t_above, t_at, 1e-3 * t_at) << heavy;
    EXPECT_LT(t_above, t_at) << heavy;
  }
}

// Neutral centers of holes: the factor ends at z/x = 13600 (0.005 there).
TEST(TauHoles, NeutralCentersEndAt13600) {
  Holes h = holes("NEUT");
  const double x = 0.5;
  h.k.zDs1 = 6800.0;   // 13600: factor 0.005
  h.k.zAs1 = 7000.0;   // 14000: none
  h.k.zDd2 = 1.5;      // 3: factor 1.2
  h.k.nnDd2 = 2.0;
  const double S = 0.005 * 0.5 + 1.2 * 2.0;
  EXPECT_NEAR(1.0 / tau_hh(x, h.run, h.k, nullptr), 23.153483 / 0.5 * S * 1.2, 1e-12);
  EXPECT_NEAR(1.0 / tau_lh(x, h.run, h.k, nullptr), 23.153483 / 0.02 * S * 1.2, 1e-10);
  h.k.zDs1 = h.k.zDd2 = -1.0;
  EXPECT_EQ(tau_hh(x, h.run, h.k, nullptr), 1e100);
  h.k.zDs1 = 1.0;  // a sum below 1e-80 is no rate
  h.k.nnDs1 = 1e-90;
  EXPECT_EQ(tau_hh(x, h.run, h.k, nullptr), 1e100);
  EXPECT_EQ(tau_lh(x, h.run, h.k, nullptr), 1e100);
}

// Nonpolar optical phonons: four transitions (within the band and into the
// other band, by absorption and by emission), each the overlap
// Psi(alpha, beta) = int X^2 (X - alpha + 1)/(X + beta)^2 over [alpha - 1, alpha + 1]
// times the density of final states and the vacancy ratio. Final states in
// the light-hole band count sqrt(gamma) gamma', in the heavy band sqrt(E).
TEST(TauHoles, NonpolarOpticalRateOfBothBands) {
  auto psi = [](double alpha, double beta) {
    return integral([&](double X) { return X * X * (X - alpha + 1) / ((X + beta) * (X + beta)); },
                    alpha - 1, alpha + 1);
  };
  auto lh = [](double z) { return std::sqrt(z * (1 + 0.1 * z)) * (1 + 0.2 * z); };
  Holes h = holes("NPOL");
  h.k.b.met1 = -3.0;  // the hole Fermi level at x = 3
  const double x = 3.0, th = 2.0, E0 = std::exp(th), z = x + h.k.b.met1;
  const double t = vacancy(z + th) / vacancy(z), r = vacancy(z - th) / vacancy(z);
  const double S = th / x, m = std::sqrt(1 + S), o = std::sqrt(1 - S);
  const double lo = 10.0 * 1.44 * 3.0 / 1.5 * 0.0007957424346 / (E0 - 1);
  for (bool heavy : {true, false}) {
    const double K = heavy ? 0.04 : 25.0, d = 2 * std::sqrt(K);
    const double L = heavy ? x * 2.0 : x * (1 + 0.1 * x) * 0.7, delta = 4 / L;
    const double intra = psi((S + 2) / (2 * m), delta / (2 * m)) * t * (heavy ? std::sqrt(x + th) : lh(x + th)) +
                         psi((2 - S) / (2 * o), delta / (2 * o)) * E0 * r * (heavy ? std::sqrt(x - th) : lh(x - th));
    const double inter = psi((S * K + K + 1) / (m * d), delta / (m * d)) * t * (heavy ? lh(x + th) : std::sqrt(x + th)) +
                         psi((K + 1 - S * K) / (o * d), delta / (o * d)) * E0 * r * (heavy ? lh(x - th) : std::sqrt(x - th));
    const double own = heavy ? 0.5 : 0.02;
    const double want = (K * std::sqrt(K) * inter + intra) * lo * own * std::sqrt(own);
    const double tau = heavy ? tau_hh(x, h.run, h.k, nullptr) : tau_lh(x, h.run, h.k, nullptr);
    EXPECT_NEAR(1.0 / tau, want, 1e-9 * want) << heavy;
  }
}

// With every mechanism each rate is the one it has alone, and the rates add;
// the clusters (which need the charged factor) come only with all.
TEST(TauHoles, TotalRateIsTheSumOfItsParts) {
  const char* kSingle[] = {"ACOU", "CHAC", "NPOL", "POLR", "NEUT", "DISO"};
  for (bool heavy : {true, false}) {
    for (double x : {0.7, 5.0}) {
      const Holes all = holes("TOTL");
      HoleComponents t;
      const double tau_all = heavy ? tau_hh(x, all.run, all.k, &t) : tau_lh(x, all.run, all.k, &t);
      const double parts[] = {t.tdef, t.tion, t.tnpol, t.tpol, t.tneu, t.tdis};
      for (int i = 0; i < 6; ++i) {
        const Holes one = holes(kSingle[i]);
        const double tau_one = heavy ? tau_hh(x, one.run, one.k, nullptr) : tau_lh(x, one.run, one.k, nullptr);
        EXPECT_NEAR(1.0 / tau_one, parts[i], 1e-14 * parts[i]) << kSingle[i] << heavy << x;
        EXPECT_GT(parts[i], 0.0) << kSingle[i] << heavy << x;
      }
      EXPECT_GT(t.tfl, 0.0);
      const double sum = t.tdef + t.tfl + t.tion + t.tnpol + t.tpol + t.tneu + t.tdis;
      EXPECT_NEAR(1.0 / tau_all, sum, 1e-14 * sum) << heavy << x;
    }
  }
}

// A Kane denominator that is not positive ends the program with its message
// and exit code 200 (here Epcv < 0 at x = 1).
TEST(TauHolesDeathTest, NonPositiveKaneDenominatorStops) {
  Holes h = holes("TOTL");
  h.run.sample.h.Epcv = -1e6;
  const double Ia = 200.0 / 3.0 - 1.0;
  const double DNL = -1e6 * 0.02 / 0.01 * 1.1 * (Ia / 6.0) * (Ia / 6.0) + 2.0 / 9.0 * 1e4 + Ia * Ia;
  ASSERT_LT(DNL, 0.0);
  struct Case { bool heavy; const char* format; };
  for (const Case c : {Case{true, kDnlHeavyFormat}, Case{false, kDnlLightFormat}}) {
    const Stop s = stopped_by([&] {
      if (c.heavy) tau_hh(1.0, h.run, h.k, nullptr);
      else tau_lh(1.0, h.run, h.k, nullptr);
    });
    EXPECT_EQ(s.code, kDnlExitCode);
    EXPECT_TRUE(s.key_wait) << c.heavy;
    char want[512];
    std::snprintf(want, sizeof want, c.format, DNL, 100.0, -1e6);
    EXPECT_EQ(s.message, std::string(want)) << c.heavy;
  }
}

}  // namespace
