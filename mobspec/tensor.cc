#include "mobspec/tensor.h"

#include <algorithm>
#include <cmath>

bool TensorSweep::has_deviations() const {
  if (points.empty()) return false;
  for (const TensorPoint& p : points)
    if (!(p.dsigma_xx > 0 && p.dsigma_xy > 0)) return false;
  return true;
}

double TensorSweep::B_max() const {
  double b = 0;
  for (const TensorPoint& p : points) b = std::max(b, p.B);
  return b;
}

double TensorSweep::B_min() const {
  double b = points.empty() ? 0 : points.front().B;
  for (const TensorPoint& p : points) b = std::min(b, p.B);
  return b;
}

void drude_tensor(const std::vector<Carrier>& carriers, double B, double& sigma_xx,
                  double& sigma_xy) {
  sigma_xx = 0, sigma_xy = 0;
  for (const Carrier& c : carriers) {
    const double beta = c.mu * kMuBPerCm2 * B;
    const double f = 1.0 / (1.0 + beta * beta);
    sigma_xx += c.sigma * f;
    sigma_xy += c.sign * c.sigma * beta * f;
  }
}

TensorSweep drude_sweep(const std::vector<Carrier>& carriers, const std::vector<double>& fields,
                        double T) {
  TensorSweep s;
  s.T = T;
  for (double B : fields) {
    TensorPoint p;
    p.B = B;
    drude_tensor(carriers, B, p.sigma_xx, p.sigma_xy);
    s.points.push_back(p);
  }
  return s;
}

std::vector<double> log_fields(double B_lo, double B_hi, int n) {
  std::vector<double> b(n);
  for (int i = 0; i < n; ++i)
    b[i] = B_lo * std::pow(B_hi / B_lo, static_cast<double>(i) / (n - 1));
  b.back() = B_hi;
  return b;
}

void reading_deviations(double sigma_xx, double sigma_xy, double rel, double& drho_xx,
                        double& drho_xy) {
  const double S = sigma_xx * sigma_xx + sigma_xy * sigma_xy;
  const double rho_xx = sigma_xx / S, rho_xy = sigma_xy / S;
  drho_xx = rel * std::fabs(rho_xx);
  drho_xy = rel * std::max(std::fabs(rho_xy), 1e-3 * std::fabs(rho_xx));
}

void set_relative_noise(TensorSweep& sweep, double rel) {
  for (TensorPoint& p : sweep.points) {
    double drho_xx, drho_xy;
    reading_deviations(p.sigma_xx, p.sigma_xy, rel, drho_xx, drho_xy);
    const double S = p.sigma_xx * p.sigma_xx + p.sigma_xy * p.sigma_xy;
    const double rho_xx = p.sigma_xx / S, rho_xy = p.sigma_xy / S;
    const double D = rho_xx * rho_xx + rho_xy * rho_xy, D2 = D * D;
    const double a = (rho_xy * rho_xy - rho_xx * rho_xx) / D2;  // d sxx/d rxx = -d sxy/d rxy
    const double c = -2.0 * rho_xx * rho_xy / D2;               // d sxx/d rxy = d sxy/d rxx
    p.dsigma_xx = std::hypot(a * drho_xx, c * drho_xy);
    p.dsigma_xy = std::hypot(c * drho_xx, a * drho_xy);
  }
}
