// The measured Hall data that hallfit fits: any bytes. An accepted file gives
// finite points in (0, 1000] K, strictly decreasing, with a positive
// conductivity wherever a line gave one, and standard deviations on every
// value of every point or on none (positive and finite); a refused file says
// why. A field sweep gives the symmetrised conductivity tensor of every
// field, each temperature's fields in rising order.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "hallfit/measured.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  MeasuredData m;
  std::string why;
  if (!parse_measured(bytes, "measured.txt", m, &why)) {
    if (why.empty()) std::abort();
    return 0;
  }
  if (m.points.empty()) std::abort();
  if (m.sweep) {
    // A sweep: fields B >= 0 rising within each temperature, the temperatures
    // falling, a finite tensor with sigma_xx > 0 and standard deviations on
    // every point of a weighted file.
    int temperatures = 0;
    for (size_t i = 0; i < m.points.size(); ++i) {
      const MeasuredPoint& p = m.points[i];
      const SweepPoint& f = p.field;
      if (!p.has_field || !(p.T > 0.0 && p.T <= 1000.0)) std::abort();
      if (!(f.B >= 0.0 && f.B <= 100.0) || !(f.rho_xx > 0.0) || !(f.sigma_xx > 0.0)) std::abort();
      if (!std::isfinite(f.sigma_xx) || !std::isfinite(f.sigma_xy) || !std::isfinite(f.rho_xy) ||
          !std::isfinite(f.dsigma_xx) || !std::isfinite(f.dsigma_xy))
        std::abort();
      if (!m.weighted && (f.dsigma_xx != 0.0 || f.dsigma_xy != 0.0)) std::abort();
      if (m.weighted && !(f.dsigma_xx > 0.0 && (f.B == 0.0 || f.dsigma_xy > 0.0))) std::abort();
      if (i == 0 || p.T < m.points[i - 1].T) {
        ++temperatures;
      } else if (!(p.T == m.points[i - 1].T && f.B > m.points[i - 1].field.B)) {
        std::abort();
      }
    }
    if (temperatures != m.temperature_count || temperatures > 200) std::abort();
    return 0;
  }
  int with_sigma = 0;
  for (size_t i = 0; i < m.points.size(); ++i) {
    const MeasuredPoint& p = m.points[i];
    if (!(p.T > 0.0 && p.T <= 1000.0) || !std::isfinite(p.R_H)) std::abort();
    if (i > 0 && !(p.T < m.points[i - 1].T)) std::abort();
    if (p.has_sigma) {
      if (!(p.sigma > 0.0) || !std::isfinite(p.sigma)) std::abort();
      ++with_sigma;
    }
    if (m.weighted) {
      if (!(p.dR_H > 0.0) || !std::isfinite(p.dR_H)) std::abort();
      if (p.has_sigma && (!(p.dsigma > 0.0) || !std::isfinite(p.dsigma))) std::abort();
      if (!p.has_sigma && p.dsigma != 0.0) std::abort();
    } else if (p.dR_H != 0.0 || p.dsigma != 0.0) {
      std::abort();
    }
  }
  if (with_sigma != m.sigma_count) std::abort();
  return 0;
}
