#ifndef HALLFIT_SWEEP_H_
#define HALLFIT_SWEEP_H_

#include <string>
#include <vector>

// A field sweep at one temperature: readings of the resistivity tensor at
// magnetic fields of either sign, made into the conductivity tensor at
// fields B >= 0.
//
// Onsager's relations in an isotropic sample make rho_xx(B) even and
// rho_xy(B) odd in B. A real Hall bar adds an odd part to rho_xx and an even
// part to rho_xy (contact misalignment, thermoelectric voltages): readings at
// +B and -B taken together remove them,
//   rho_xx = (rho_xx(+B) + rho_xx(-B)) / 2,  rho_xy = (rho_xy(+B) - rho_xy(-B)) / 2,
// each with the standard deviation sqrt(d+^2 + d-^2) / 2. Two readings are
// one pair when their |B| agree to kSameFieldTolerance (relative), and the
// pair stands at the mean |B|. A field read at -B alone gives
// rho_xy(|B|) = -rho_xy(-B); one read at +B alone is taken as it is.
//
// The conductivity tensor is the inverse of the resistivity tensor,
//   sigma_xx = rho_xx / (rho_xx^2 + rho_xy^2),  sigma_xy = rho_xy / (rho_xx^2 + rho_xy^2),
// with the sign convention of the whole suite: sigma_xy, rho_xy and R_H are
// positive for holes and negative for electrons. Standard deviations go
// through the first-order derivatives of that inverse (the two readings
// independent), with D = rho_xx^2 + rho_xy^2:
//   d sigma_xx / d rho_xx = (rho_xy^2 - rho_xx^2) / D^2,
//   d sigma_xx / d rho_xy = d sigma_xy / d rho_xx = -2 rho_xx rho_xy / D^2,
//   d sigma_xy / d rho_xy = (rho_xx^2 - rho_xy^2) / D^2.

inline constexpr double kSameFieldTolerance = 1e-6;

// One reading as measured: the field with its sign.
struct FieldReading {
  double B = 0;                     // T, either sign
  double rho_xx = 0, rho_xy = 0;    // Ohm cm
  double drho_xx = 0, drho_xy = 0;  // standard deviations (Ohm cm); 0: none given
  int line = 0;                     // where it came from (a file line), for messages
};

// One field of the sweep after symmetrisation.
struct SweepPoint {
  double B = 0;                         // T, >= 0
  double rho_xx = 0, rho_xy = 0;        // Ohm cm
  double drho_xx = 0, drho_xy = 0;      // Ohm cm, 0 where the readings gave none
  double sigma_xx = 0, sigma_xy = 0;    // 1/(Ohm cm), holes positive
  double dsigma_xx = 0, dsigma_xy = 0;  // 1/(Ohm cm), 0 where the readings gave none
  bool symmetrised = false;             // the mean of a +B and a -B reading
  int line = 0, line_reversed = 0;      // the readings (line_reversed: the -B one of a pair)
};

// sigma_xx, sigma_xy and their standard deviations from p's resistivities.
// false when they are no finite numbers or sigma_xx is not positive (a
// resistivity tensor out of the range of a double).
bool conductivity_tensor(SweepPoint& p);

// The readings of one temperature (any order) as points of increasing B >= 0,
// symmetrised where both signs of a field are present, with the conductivity
// tensor of each. false with *why (naming the lines) when a field is read
// twice with the same sign, rho_xx is not positive, or a tensor cannot be
// inverted.
bool symmetrise_sweep(const std::vector<FieldReading>& readings, std::vector<SweepPoint>& out,
                      std::string* why);

#endif  // HALLFIT_SWEEP_H_
