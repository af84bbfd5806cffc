#include "taucalc/rate_pieces.h"

#include <cmath>

LogSeries log_series(double c) {
  LogSeries s;
  if (c >= 0.01) {
    s.t = std::log(1.0 + c);
    s.r = s.t / c;
  } else {
    s.r = 1.0 - c * (0.5 - c * (0.333333333333 -
                     c * (0.25 - c * (0.2 - c * (0.16666666666666666 -
                     c * (0.14285714285714285 - c * 0.125))))));
    s.t = c * s.r;
  }
  return s;
}

double polar_log(double v) {
  if (v >= 0.046) return std::log(1.0 + v);
  return (1.0 - (0.5 - (0.33333333 - (0.25 - 0.2 * v) * v) * v) * v) * v;
}

double capped_exp(double a) { return std::exp(a > 590.0 ? 590.001 : a); }

double neutral_efficiency(double y, NeutralForm form) {
  if (y < 0.0) return 0.0;
  if (y <= 3.0) return 0.4 * y;
  if (y <= 10.0) return (0.8 * y + 6.0) / 7.0;
  if (y <= 46.0) return (82.0 - y) / 36.0;
  if (y <= 100.0) return (69.18 - 0.33 * y) / 54.0;
  if (y <= 200.0) return (84.0 - 0.17 * y) / 100.0;
  if (y <= 1000.0) return (18.0 - 0.01 * y) * 0.03125;
  if (form == NeutralForm::impurity_band) return y <= 13600.0 ? (97.0 - 0.007 * y) / 360.0 : 0.0;
  if (y <= 10000.0) return (97.0 - 0.007 * y) / 360.0;
  if (y <= 28000.0) return ((10000.0 - y) / 20000.0 + 1.0) * 0.075;
  return 0.0075;
}

double neutral_sum(const double eps[6], const double P[6], double e, NeutralForm form) {
  double sum = 0.0;
  for (int k = 0; k < 6; ++k) sum += P[k] * neutral_efficiency(eps[k] / e, form);
  return sum < 1e-80 ? 0.0 : sum;
}
