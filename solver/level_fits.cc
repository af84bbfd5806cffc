#include "solver/level_fits.h"

#include <cmath>

namespace levfit {

void S1(double lambda, double E0s, double a, double& E1, double& r1, int& flag) {
  if (lambda < 5e-4) {
    // Screening far weaker than the orbit: the hydrogen-like level itself.
    E1 = E0s;
    r1 = a;
  } else if (lambda <= 0.2) {
    E1 = E0s * (8.0 / ((lambda + 2.0) * (lambda + 2.0)) - 1.0);
    const double g = ((1.281 * lambda - 1.548) * lambda + 2.4398) * lambda;
    r1 = a * std::log((2.0 + g) / (2.0 - g)) / g;
  } else if (lambda <= 0.55556) {
    const double g = ((0.43357 * lambda - 1.0313) * lambda + 2.3546) * lambda + 0.0023;
    const double x = g / (lambda + 2.0);
    const double p = 1.0 - x * x;
    E1 = E0s * (g * g / 4.0 - 2.0 * (4.0 / (g * g) - 1.0) * std::log(p) - 1.0);
    r1 = a * std::log((2.0 + g) / (2.0 - g)) / g;
  } else if (lambda < 2.15994) {
    E1 = E0s * ((((0.11293 * lambda - 0.8174) * lambda + 2.1833) * lambda - 2.56) * lambda +
                1.1224636);
    const double y = lambda / 2.16;
    r1 = a * std::exp(0.1442 * lambda) / std::sqrt(1.0 - y * y);
  } else {
    // The screened well no longer holds a bound state: the level has merged
    // with the band and its electron spreads over a radius far beyond a.
    E1 = 0.0;
    flag = kMerged;
    r1 = 1000.0 * a;
  }
}

double excited_q(double lambda) {
  return (((11.867 - 14.664 * lambda) * lambda - 4.8604) * lambda + 2.4132) * lambda + 5.981e-4;
}

bool excited_unbound(double lambda) {
  // q reaches 1/2 at lambda = 0.31026996, a hair below the fitted merging
  // point 0.31027; from there on the radius formula takes the logarithm of
  // zero or of a negative number, so that sliver counts as merged as well
  // (its energy, proportional to 1/4 - q^2, is already below 1e-9 E0 there).
  return lambda >= 0.31027 || !(excited_q(lambda) < 0.5);
}

double excited_log(double q) {
  return std::log(2.0 * (q - 0.5) * (q - 1.0) / (2.0 * q * std::sqrt(1.25 - q * q) + 1.0));
}

double excited_series(double o) {
  return 0.25 - 0.5 * (1.0 - (2.0 - (4.0 - 3.0 / o) / o) / (o * o));
}

double B(double q, double o) {
  const double h = 4.0 * (1.0 - q) * std::log(o - q) - (q - 1.0) * (q - 1.0) * std::log(o - 2.0 * q) -
                   2.0 * (3.0 - q * q) * std::log(o) + 4.0 * (q + 1.0) * std::log(o + q) -
                   (q + 1.0) * (q + 1.0) * std::log(o + 2.0 * q);
  const double q2 = q * q;
  return h * (0.25 - q2) / (q2 * q2) + (q2 - 0.25);
}

void S2(double lambda, double s, double E0, double a, double k, double& E2, double& r2,
        int& flag) {
  if (lambda < 2.5e-4) {
    E2 = s * E0 / 4.0;
    r2 = k * a;
    return;
  }
  if (excited_unbound(lambda)) {
    r2 = 1000.0 * k * a;
    E2 = 0.0;
    flag = kMerged;
    return;
  }
  flag = kBound;
  const double q = excited_q(lambda);
  r2 = -k * a * excited_log(q) / (5.236068 * q);
  const double o = lambda + 1.0;
  if (lambda < 0.07) {
    E2 = s * E0 * excited_series(o);
  } else {
    E2 = s * E0 * B(q, o);
    if (!(s * E2 > 0.0)) {
      E2 = 0.0;
      flag = kMerged;
    }
  }
}

double W(double t, double lambda) {
  const double u = t / (2.0 * t + lambda);
  const double u2 = u * u;
  const double lt = lambda + t;
  return (t * t / 2.0) * (0.5 - u * (1.0 + 2.0 * u + 3.0 * u2) / (lambda + 2.0 * t) +
                          3.0 * u2 * u2 / lt + t * (u2 * u - 3.0) / (lt * lt));
}

void H(double lambda, double s, double E0, double a, double& E, double& r, int& flag) {
  if (lambda < 0.002) {
    E = s * 2.85 * E0;
    r = a / 1.6881943;
    return;
  }
  if (lambda <= 0.12) {
    const double t =
        (((36.461 * lambda - 6.947) * lambda - 0.12083) * lambda - 0.035174) * lambda + 3.375;
    E = -s * E0 * W(t, lambda);
    r = 0.995146 * a / (t - 1.695);
    return;
  }
  double t;
  if (lambda < 1.893) {
    t = ((((0.462 - 0.1287 * lambda) * lambda - 0.5677) * lambda - 0.094204) * lambda - 0.1524) *
            lambda +
        3.3863;
    E = -s * E0 * W(t, lambda);
  } else {
    // Beyond the fitted range the binding decays like 1/lambda from its value
    // at the end of the range.
    t = 1.7133802783643521;
    E = s * E0 * 1.4678359891439523 * 0.00024566038891132846 * 1.893 / lambda;
  }
  if (s * E > 0.0) {
    r = 0.995146 * a / (t - 1.695);
  } else {
    E = 0.0;
    flag = kMerged;
    r = 1000.0 * a;
  }
}

}  // namespace levfit
