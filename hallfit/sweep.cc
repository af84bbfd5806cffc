#include "hallfit/sweep.h"

#include <algorithm>
#include <cmath>

#include "common/number_text.h"
#include "common/text.h"

namespace {

// sqrt(a^2 + b^2) without overflow on the way, through sqrt alone (IEEE
// exact, the same bits on every machine).
double norm2(double a, double b) {
  const double big = std::fmax(std::fabs(a), std::fabs(b));
  if (big == 0) return 0;
  const double x = a / big, y = b / big;
  return big * std::sqrt(x * x + y * y);
}

bool same_field(double a, double b) {
  return std::fabs(a - b) <= kSameFieldTolerance * std::fmax(a, b);
}

}  // namespace

bool conductivity_tensor(SweepPoint& p) {
  // Scaled by the larger resistivity, so that no square leaves the range.
  const double s = std::fmax(std::fabs(p.rho_xx), std::fabs(p.rho_xy));
  if (!(s > 0) || !std::isfinite(s)) return false;
  const double a = p.rho_xx / s, b = p.rho_xy / s;
  const double d = a * a + b * b;  // D / s^2, in [1, 2]
  p.sigma_xx = a / d / s;
  p.sigma_xy = b / d / s;
  // Derivatives times s^2.
  const double xx_xx = (b * b - a * a) / (d * d), cross = -2 * a * b / (d * d),
               xy_xy = (a * a - b * b) / (d * d);
  p.dsigma_xx = norm2(xx_xx * (p.drho_xx / s), cross * (p.drho_xy / s)) / s;
  p.dsigma_xy = norm2(cross * (p.drho_xx / s), xy_xy * (p.drho_xy / s)) / s;
  return p.sigma_xx > 0 && std::isfinite(p.sigma_xx) && std::isfinite(p.sigma_xy) &&
         std::isfinite(p.dsigma_xx) && std::isfinite(p.dsigma_xy);
}

bool symmetrise_sweep(const std::vector<FieldReading>& readings, std::vector<SweepPoint>& out,
                      std::string* why) {
  std::vector<FieldReading> r = readings;
  // By |B|, +B before -B at the same field.
  std::stable_sort(r.begin(), r.end(), [](const FieldReading& a, const FieldReading& b) {
    const double fa = std::fabs(a.B), fb = std::fabs(b.B);
    if (fa != fb) return fa < fb;
    return !std::signbit(a.B) && std::signbit(b.B);
  });
  std::vector<SweepPoint> pts;
  for (size_t i = 0; i < r.size(); ++i) {
    const FieldReading& a = r[i];
    if (!(a.rho_xx > 0)) {
      if (why)
        *why = str_printf("line %d: rho_xx = %s is not positive", a.line,
                          exact_number_text(a.rho_xx).c_str());
      return false;
    }
    SweepPoint p;
    p.B = std::fabs(a.B);
    p.line = a.line;
    const double sign = std::signbit(a.B) ? -1.0 : 1.0;
    p.rho_xx = a.rho_xx, p.rho_xy = sign * a.rho_xy;
    p.drho_xx = a.drho_xx, p.drho_xy = a.drho_xy;
    // The partner of a field is the next reading when it has the same |B|.
    if (i + 1 < r.size() && same_field(std::fabs(a.B), std::fabs(r[i + 1].B))) {
      const FieldReading& b = r[i + 1];
      if (std::signbit(a.B) == std::signbit(b.B) || a.B == 0) {
        if (why)
          *why = str_printf(
              "lines %d and %d: the field B = %s T is read twice: keep one reading "
              "per field and sign (average repeated readings)",
              std::min(a.line, b.line), std::max(a.line, b.line), exact_number_text(a.B).c_str());
        return false;
      }
      if (!(b.rho_xx > 0)) {
        if (why)
          *why = str_printf("line %d: rho_xx = %s is not positive", b.line,
                            exact_number_text(b.rho_xx).c_str());
        return false;
      }
      p.B = (std::fabs(a.B) + std::fabs(b.B)) / 2;
      p.rho_xx = (a.rho_xx + b.rho_xx) / 2;
      p.rho_xy = (a.rho_xy - b.rho_xy) / 2;
      p.drho_xx = norm2(a.drho_xx, b.drho_xx) / 2;
      p.drho_xy = norm2(a.drho_xy, b.drho_xy) / 2;
      p.symmetrised = true;
      p.line_reversed = b.line;
      ++i;
      if (i + 1 < r.size() && same_field(std::fabs(a.B), std::fabs(r[i + 1].B))) {
        if (why)
          *why = str_printf(
              "lines %d and %d: the field B = %s T is read twice: keep one reading "
              "per field and sign (average repeated readings)",
              std::min(r[i - 1].line, r[i + 1].line), std::max(r[i - 1].line, r[i + 1].line),
              exact_number_text(r[i + 1].B).c_str());
        return false;
      }
    }
    if (!conductivity_tensor(p)) {
      if (why)
        *why = str_printf(
            "line %d: the resistivities at B = %s T (rho_xx = %s, rho_xy = %s Ohm cm) "
            "give no finite conductivity tensor",
            p.line, exact_number_text(p.B).c_str(), exact_number_text(p.rho_xx).c_str(),
            exact_number_text(p.rho_xy).c_str());
      return false;
    }
    pts.push_back(p);
  }
  out = pts;
  return true;
}
