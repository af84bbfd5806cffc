#include "hallfit/residuals.h"

#include <cmath>

double hall_scale(const MeasuredData& d) {
  double m = 0;
  for (const MeasuredPoint& p : d.points) m = std::fmax(m, std::fabs(p.R_H));
  return m > 0 ? kHallFloor * m : 1.0;
}

int residual_count(const MeasuredData& d) {
  return static_cast<int>(d.points.size()) + d.sigma_count;
}

bool compute_residuals(const MeasuredData& d, double hall_s, const std::vector<ComputedPoint>& c,
                       double* r) {
  if (c.size() != d.points.size()) return false;
  const size_t n = d.points.size();
  size_t k = n;
  for (size_t i = 0; i < n; ++i) {
    const MeasuredPoint& p = d.points[i];
    if (!std::isfinite(c[i].R_H)) return false;
    r[i] = std::asinh(c[i].R_H / hall_s) - std::asinh(p.R_H / hall_s);
    if (p.has_sigma) {
      if (!(c[i].sigma > 0) || !std::isfinite(c[i].sigma)) return false;
      r[k++] = std::log(c[i].sigma) - std::log(p.sigma);
    }
  }
  return true;
}

std::vector<double> residual_factors(const MeasuredData& d, double hall_s, double uncertainty,
                                     double weight) {
  std::vector<double> f;
  if (!d.weighted && uncertainty == 0 && weight == 1) return f;
  const double w = std::sqrt(weight);
  const size_t n = d.points.size();
  f.assign(residual_count(d), w / (uncertainty > 0 ? uncertainty : 1));
  if (!d.weighted) return f;
  size_t k = n;
  for (size_t i = 0; i < n; ++i) {
    const MeasuredPoint& p = d.points[i];
    // sqrt(s^2 + R_H^2) scaled so that no square overflows, through sqrt
    // alone (IEEE exact, unlike the library's hypot on every machine).
    const double big = std::fmax(hall_s, std::fabs(p.R_H));
    const double a = hall_s / big, b = p.R_H / big;
    f[i] = w * big * std::sqrt(a * a + b * b) / p.dR_H;
    if (p.has_sigma) f[k++] = w * p.sigma / p.dsigma;
  }
  return f;
}
