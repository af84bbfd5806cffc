#include "kinetics/rl_overlap.h"

#include <cmath>

#include "kernels/gauss.h"

double V3(double a, double b, double c, double d, double e) {
  return ((2.0 - a) * b - 2.0 * c * d) * e - (b * b * (1.5 - a) - (b - c * d) * 3.0 * d);
}

double Psi(double alpha, double beta) {
  const double am = alpha - 1.0;
  const double ap = alpha + 1.0;
  return V3(am / (am + beta), am, std::log(std::fabs(am + beta)), beta, am) -
         V3(ap / (ap + beta), ap, std::log(std::fabs(ap + beta)), beta, am);
}

RlParams make_rl_params(double K, double L) {
  RlParams p;
  p.d = 2.0 * std::sqrt(K);
  p.P = (1.0 + K) / p.d;
  p.a = (4.0 / L) / p.d;
  p.Q1 = 1.0 - ((1.0 - p.P) * p.P + 1.0) * p.P;
  p.Q2 = 3.0 * p.P - 1.0;
  p.Q3 = (2.0 - 3.0 * p.P) * p.P + 1.0;
  return p;
}

double rl_ac(const RlParams& p, double y) {
  const double a = p.a;
  const double A2 = a * a;
  const double b = y / (a + y);
  const double c = std::log(std::fabs(a + y));
  return 5.0 * A2 * A2 * c +
         ((((1.25 - b) * y - (5.0 / 3.0) * a) * y + 2.5 * A2) * y - 5.0 * a * A2) * y -
         (((1.5 - b) * y - 3.0 * a) * y + 3.0 * A2 * c) * p.Q3 -
         ((2.0 - b) * y - 2.0 * a * c) * p.Q1 -
         ((((4.0 / 3.0 - b) * y - 2.0 * a) * y + 4.0 * A2) * y - 4.0 * a * A2 * c) * p.Q2;
}

// The cubic term enters with the sign of the other three, so the integrand
// does not vanish at the upper end of the transfer range as the acoustic one
// does; the fitted hole parameters were obtained with this form.
double rl_cc(const RlParams& p, double y) {
  const double a = p.a;
  const double b = y / (a + y);
  const double c = std::log(std::fabs(a + y));
  return -((a / (a + y) + c) * p.Q3 - p.Q1 / (a + y) + ((2.0 - b) * y - 2.0 * a * c) * p.Q2 +
           (y * y * (1.5 - b) - (y - a * c) * 3.0 * a)) /
         p.d;
}

double rl_ac_interband(double K, double L) {
  if (L < kRlMinL) return 0.0;
  const RlParams p = make_rl_params(K, L);
  if (p.a <= kRlAcClosedFormMaxA) return rl_ac(p, p.P - 1.0) - rl_ac(p, p.P + 1.0);
  // Strong screening of a heavy hole: the antiderivative is a difference of
  // terms of order a^4 ln a that leaves a result of order 1/a^2, so the closed
  // form would return rounding noise. The integrand is smooth on the short
  // transfer range there, and a Gauss rule gives it to full precision.
  const double P = p.P, a = p.a;
  return gauss10(P - 1.0, P + 1.0, [P, a](double y) {
    const double w = y - P + 1.0;
    return y * y * (P + 1.0 - y) * w * w / ((y + a) * (y + a));
  });
}

double rl_cc_interband(double K, double L) {
  if (L < kRlMinL) return 0.0;
  const RlParams p = make_rl_params(K, L);
  return rl_cc(p, p.P - 1.0) - rl_cc(p, p.P + 1.0);
}

double phi_neutral(double a) {
  if (a <= 0.0) return 0.0;
  if (a <= 3.0) return 0.4 * a;
  if (a <= 10.0) return (0.8 * a + 6.0) / 7.0;
  if (a <= 46.0) return (82.0 - a) / 36.0;
  if (a <= 100.0) return (69.18 - 0.33 * a) / 54.0;
  if (a <= 200.0) return (84.0 - 0.17 * a) / 100.0;
  if (a <= 1000.0) return (18.0 - 0.01 * a) * 0.03125;
  if (a <= 1e4) return (97.0 - 0.007 * a) / 360.0;
  if (a <= 2.8e4) return ((1e4 - a) / 2e4 + 1.0) * 0.075;
  return 0.0075;
}

double phi_neutral_hole(double a) {
  if (a <= 1000.0) return phi_neutral(a);
  if (a <= 13600.0) return (97.0 - 0.007 * a) / 360.0;
  return 0.0;
}
