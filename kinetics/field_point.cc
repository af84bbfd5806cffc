#include "kinetics/field_point.h"

#include <cmath>

#include "common/stop.h"
#include "common/text.h"
#include "kinetics/constants.h"
#include "kinetics/finite_check.h"
#include "kinetics/hall.h"
#include "kinetics/per_temperature.h"

bool check_field_list(const std::vector<double>& fields, std::string* why) {
  for (size_t i = 0; i < fields.size(); ++i)
    if (!(fields[i] >= 0.0 && fields[i] <= kMaxKineticField)) {
      if (why)
        *why = str_printf("the field %g T (number %zu of the list) lies outside [0, %g] T",
                          fields[i], i + 1, kMaxKineticField);
      return false;
    }
  return true;
}

bool field_point(const KinConstants& k, const KinResults& r, double B, FieldPoint& out) {
  const double I = k.sT * kHallUnit;
  const double sxx = I * field_integral_sum(r);
  const double sxy_per_B = I * (hall_integral_sum(r) * kEOverM0);
  const double sxy = B * sxy_per_B;
  out.B = B;
  out.sigma_xx = sxx;
  out.sigma_xy = sxy;
  if (!(sxx > 0.0) || !std::isfinite(sxx) || !std::isfinite(sxy)) return false;
  // Inverted with both conductivities scaled by the larger, so that no square
  // leaves the range of a double.
  const double s = std::fmax(sxx, std::fabs(sxy));
  const double a = sxx / s, b = sxy / s, d = a * a + b * b;
  out.rho_xx = a / d / s;
  out.rho_xy = b / d / s;
  out.R_H = B > 0.0 ? out.rho_xy / B : sxy_per_B / sxx / sxx;
  return std::isfinite(out.rho_xx) && std::isfinite(out.rho_xy) && std::isfinite(out.R_H);
}

bool field_points(const KinRun& run, const KinConstants& k, const std::vector<double>& fields,
                  std::vector<FieldPoint>& out) {
  out.clear();
  KinRun at_field = run;
  std::vector<FieldPoint> points;
  for (double B : fields) {
    // The field enters the constants of the temperature (the cyclotron
    // scales) and the impurity bands' relaxation: both are set anew.
    at_field.s.B = B;
    KinConstants kb = k;
    set_temperature_constants(at_field, k.b, kb);
    KinResults res;
    if (!kinetics_at_temperature(at_field, kb, res, false)) return false;
    FieldPoint p;
    if (!field_point(kb, res, B, p))
      stop_printf(1, kKinNotFiniteFormat, kb.T, "sigma_xx(B)", p.sigma_xx);
    points.push_back(p);
  }
  out = points;
  return true;
}
