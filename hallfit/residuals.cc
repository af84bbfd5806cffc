#include "hallfit/residuals.h"

#include <cmath>

namespace {

int points_in_field(const MeasuredData& d) {
  int n = 0;
  for (const MeasuredPoint& p : d.points) n += p.field.B > 0;
  return n;
}

// sqrt(s^2 + v^2) scaled so that no square overflows, through sqrt alone
// (IEEE exact, unlike the library's hypot on every machine).
double asinh_width(double s, double v) {
  const double big = std::fmax(s, std::fabs(v));
  const double a = s / big, b = v / big;
  return big * std::sqrt(a * a + b * b);
}

bool sweep_residuals(const MeasuredData& d, double s, const std::vector<ComputedPoint>& c,
                     double* r) {
  size_t k = 0;
  for (size_t i = 0; i < d.points.size(); ++i) {
    const SweepPoint& p = d.points[i].field;
    if (!std::isfinite(c[i].sigma_xy)) return false;
    if (p.B > 0) r[k++] = std::asinh(c[i].sigma_xy / s) - std::asinh(p.sigma_xy / s);
  }
  for (size_t i = 0; i < d.points.size(); ++i) {
    if (!(c[i].sigma_xx > 0) || !std::isfinite(c[i].sigma_xx)) return false;
    r[k++] = std::log(c[i].sigma_xx) - std::log(d.points[i].field.sigma_xx);
  }
  return true;
}

}  // namespace

double hall_scale(const MeasuredData& d) {
  double m = 0;
  for (const MeasuredPoint& p : d.points)
    m = std::fmax(m, std::fabs(d.sweep ? p.field.sigma_xy : p.R_H));
  return m > 0 ? kHallFloor * m : 1.0;
}

int residual_count(const MeasuredData& d) {
  if (d.sweep) return points_in_field(d) + static_cast<int>(d.points.size());
  return static_cast<int>(d.points.size()) + d.sigma_count;
}

bool compute_residuals(const MeasuredData& d, double hall_s, const std::vector<ComputedPoint>& c,
                       double* r) {
  if (c.size() != d.points.size()) return false;
  if (d.sweep) return sweep_residuals(d, hall_s, c, r);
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
  if (d.sweep) {
    size_t k = 0;
    for (const MeasuredPoint& p : d.points)
      if (p.field.B > 0) f[k++] = w * asinh_width(hall_s, p.field.sigma_xy) / p.field.dsigma_xy;
    for (const MeasuredPoint& p : d.points) f[k++] = w * p.field.sigma_xx / p.field.dsigma_xx;
    return f;
  }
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
