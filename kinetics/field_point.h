#ifndef KINETICS_FIELD_POINT_H_
#define KINETICS_FIELD_POINT_H_

#include <string>
#include <vector>

#include "kinetics/records.h"

// The kinetic coefficients of one temperature at one magnetic field, the
// field's full energy-dependent denominator in every band. Sign convention:
// sigma_xy, rho_xy and R_H are positive for holes and negative for electrons.
//
// Each band b contributes sigma_xx = Int sigma_b(e) / (1 + (mu(e) B)^2) and
// sigma_xy = Int sigma_b(e) mu(e) B / (1 + (mu(e) B)^2) (mu = e tau / m_v,
// signed), the field and Hall integrals of the kinetics taken at that B; the
// resistivity tensor is the inverse of the summed conductivity tensor,
//   rho_xx = sigma_xx / D, rho_xy = sigma_xy / D, D = sigma_xx^2 + sigma_xy^2,
// and R_H = rho_xy / B. At B = 0 R_H is its weak-field limit
// (sigma_xy / B) / sigma_xx^2, the Hall coefficient kostamu gives at a small
// field. At strong fields (mu B >> 1 for every carrier) sigma_xy -> e (p - n) / B
// and R_H -> 1 / (e (p - n)) whatever the scattering.
struct FieldPoint {
  double B = 0.0;         // T
  double sigma_xx = 0.0;  // 1/(Ohm m)
  double sigma_xy = 0.0;  // 1/(Ohm m)
  double rho_xx = 0.0;    // Ohm m
  double rho_xy = 0.0;    // Ohm m
  double R_H = 0.0;       // m^3/C, rho_xy / B (at B = 0: the weak-field limit)
};

// The strongest field the kinetics take (T): far beyond every magnet, where
// mu B >> 1 for the slowest carrier and only the densities count.
inline constexpr double kMaxKineticField = 1e5;

// A field list the kinetics take: every value finite in [0, kMaxKineticField].
// false with *why naming the first value that is not.
bool check_field_list(const std::vector<double>& fields, std::string* why);

// The field point of the integrals in r (k: the temperature's constants, sT),
// taken at the field B. false when the tensor is no finite number or
// sigma_xx is not positive (no conduction in the field).
bool field_point(const KinConstants& k, const KinResults& r, double B, FieldPoint& out);

// The coefficients of one temperature at every field of the list: the
// kinetics of the temperature run anew at each B (run at kostamu's settings,
// k: the constants of the temperature, set from its block), the same numbers
// a run at that single field gives. false (out empty) when no band conducts.
// Stops (1) as kostamu does on a value that is no number.
bool field_points(const KinRun& run, const KinConstants& k, const std::vector<double>& fields,
                  std::vector<FieldPoint>& out);

#endif  // KINETICS_FIELD_POINT_H_
