#include "kinetics/polar.h"

#include <cmath>

#include "kernels/quadrature.h"
#include "kinetics/rl_overlap.h"

namespace {

// The 10-point Gauss-Legendre rule on [a, b] with nodes and weights to double
// precision (the suite's gauss10 keeps the ten digits of its first form).
template <class F>
double gauss_legendre10(double a, double b, F&& f) {
  static constexpr double kX[5] = {0.14887433898163121, 0.43339539412924719, 0.67940956829902441,
                                   0.86506336668898451, 0.97390652851717172};
  static constexpr double kW[5] = {0.29552422471475287, 0.26926671930999636, 0.21908636251598204,
                                   0.14945134915058059, 0.066671344308688138};
  const double c = 0.5 * (a + b), h = 0.5 * (b - a);
  double sum = 0.0;
  for (int i = 0; i < 5; ++i) sum += kW[i] * (f(c - h * kX[i]) + f(c + h * kX[i]));
  return sum * h;
}

}  // namespace

double polar_overlap_log(double r, double delta, double g0, double g1, double g2) {
  const double um = (r - 1.0) * (r - 1.0), up = (r + 1.0) * (r + 1.0);
  const double tm = um + delta, tp = up + delta, span = 4.0 * r;
  const double v = span / tm;
  if (v <= 0.5) {
    // u + delta changes by less than half over the range: the closed form
    // below would cancel in its powers of delta, while the integrand is as
    // smooth as a rational function whose pole lies five half-widths away,
    // which ten Gauss-Legendre points integrate to rounding.
    auto f = [&](double u) {
      const double t = u + delta;
      return u * (g0 + (g1 + g2 * u) * u) / (t * t);
    };
    return 0.5 * gauss_legendre10(um, up, f);
  }
  // The moments Int u^n/(u + delta)^2 du, n = 1, 2, 3, in t = u + delta.
  const double L = std::log1p(v);
  const double q = span / (tp * tm);  // 1/tm - 1/tp
  const double J0 = L - delta * q;
  const double J1 = span - 2.0 * delta * L + delta * delta * q;
  const double J2 = 0.5 * span * (tp + tm) - 3.0 * delta * span + 3.0 * delta * delta * L -
                    delta * delta * delta * q;
  return 0.5 * (g0 * J0 + g1 * J1 + g2 * J2);
}

double polar_damping(double theta, double thpol) {
  return theta < thpol ? std::sqrt(theta / thpol) : 1.0;
}

namespace {

// The electron's s-like and p-like shares at reduced energy x.
struct KaneShares {
  double a2, c2;
};
KaneShares kane_shares(double x, double bet1) {
  const double c2 = x / (bet1 + 2.0 * x);
  return {1.0 - c2, c2};
}

// (1/2) Int u G/(u + delta)^2 du of one transition x -> x1, times the density
// of final states f(x1); gam is gamma(x).
double transition(double x, double x1, double gam, double delta, const KinConstants& k) {
  const double beta = k.b.beta_c;
  const double gam1 = x1 * (1.0 + beta * x1);
  const double r = std::sqrt(gam1 / gam);
  const KaneShares s0 = kane_shares(x, k.b.bet1), s1 = kane_shares(x1, k.b.bet1);
  const double aa = std::sqrt(s0.a2 * s1.a2), cc = std::sqrt(s0.c2 * s1.c2);
  // cos = A - B u between k and k'; G = (aa + cc cos)^2 + K (1 - cos^2).
  const double A = (1.0 + r * r) / (2.0 * r), B = 1.0 / (2.0 * r);
  const double K = 0.25 * k.kane_c * s0.c2 * s1.c2;
  const double p0 = aa + cc * A, p1 = cc * B;
  const double g0 = p0 * p0 + K * (1.0 - A * A);
  const double g1 = -2.0 * p0 * p1 + 2.0 * K * A * B;
  const double g2 = p1 * p1 - K * B * B;
  return polar_overlap_log(r, delta, g0, g1, g2) * (1.0 + 2.0 * beta * x1);
}

double kane_mode(double x, double y, double p, double gam, double delta, double th, double e,
                 double pref, const KinConstants& k) {
  // Absorption, weighted by the vacancy ratio (1 - f(x + th))/(1 - f(x)).
  const double B = (p + 1.0) * e / (p + e);
  double rate = B * transition(x, x + th, gam, delta, k);
  // Emission once the electron can give up a phonon: N + 1 = e N, and the
  // vacancy ratio (1 - f(x - th))/(1 - f(x)).
  if (x > th) {
    const double q = capped_exp(y - th);
    const double S = (1.0 / e + q) / (q + 1.0);
    rate += S * e * transition(x, x - th, gam, delta, k);
  }
  return std::sqrt(th / gam) * rate * pref * polar_damping(th, k.thpol);
}

}  // namespace

double tau_pol_kane(double x, double y, double d, const KinConstants& k) {
  const double gam = x * (1.0 + k.b.beta_c * x);
  const double delta = 4.0 / d;
  const double p = capped_exp(-y);
  return kane_mode(x, y, p, gam, delta, k.thc, k.ethc, k.poce, k) +
         kane_mode(x, y, p, gam, delta, k.thm, k.ethm, k.pome, k);
}

double electron_dn_deta(const AllDataBlock& b) {
  const double beta = b.beta_c, eta = b.eta1;
  // dn/deta = Nc' Int sqrt(gamma) f (-df/dz) dz, Nc' = K T^(3/2) meo^(3/2)
  // (K = 4 pi (2 m0 k/h^2)^(3/2) in cm-3 K^-3/2, as the solver's qmet32).
  auto g = [&](double z) {
    const double w = z - eta;
    if (std::fabs(w) > 590.0) return 0.0;
    const double gam = z * (1.0 + beta * z);
    return std::sqrt(gam) * (1.0 + 2.0 * beta * z) / (2.0 * (1.0 + std::cosh(w)));
  };
  const double top = (eta > 0.0 ? eta : 0.0) + 40.0;
  double sum = 0.0;
  if (eta > 0.0) {
    sum = Quanc8(g, 0.0, eta, 1e-10, 0.0) + Quanc8(g, eta, top, 1e-10, 0.0);
  } else {
    sum = Quanc8(g, 0.0, 1.0, 1e-10, 0.0) + Quanc8(g, 1.0, top, 1e-10, 0.0);
  }
  const double T = b.T, m = b.meo;
  return 5.44935560038e15 * T * std::sqrt(T) * m * std::sqrt(m) * sum;
}
