#ifndef MOBSPEC_TENSOR_H_
#define MOBSPEC_TENSOR_H_

#include <vector>

// The conductivity tensor of one temperature over a field sweep, and the Drude
// tensor of discrete carriers.
//
// Units: B in T, conductivities in 1/(Ohm cm), mobilities in cm^2/(V s),
// densities in cm^-3. Sign convention of the whole suite: sigma_xy is positive
// for holes and negative for electrons. A carrier of conductivity s and
// mobility mu (one relaxation time, parabolic band) gives at field B, with
// beta = mu B (mu in m^2/(V s)),
//   sigma_xx = s / (1 + beta^2),   sigma_xy = +-s beta / (1 + beta^2).
// Its Hall mobility then is mu: the spectrum's mobility is the mobility of
// the field denominator, the one a field sweep can see.

// One field of the sweep. The standard deviations are those of the values
// (same units); 0 where none is known.
struct TensorPoint {
  double B = 0.0;  // T, > 0
  double sigma_xx = 0.0, sigma_xy = 0.0;
  double dsigma_xx = 0.0, dsigma_xy = 0.0;
};

// One temperature's sweep, fields in increasing order.
struct TensorSweep {
  double T = 0.0;  // K
  std::vector<TensorPoint> points;
  // Every point carries both standard deviations (> 0): the data weigh
  // themselves, and chi^2 has its absolute meaning.
  bool has_deviations() const;
  double B_max() const;
  double B_min() const;
};

// A discrete carrier: sign -1 electrons, +1 holes.
struct Carrier {
  int sign = 0;
  double sigma = 0.0;  // 1/(Ohm cm), its zero-field conductivity
  double mu = 0.0;     // cm^2/(V s), > 0
};

inline constexpr double kElementaryCharge = 1.602176634e-19;  // C
// mu in cm^2/(V s) times B in T is 1e4 times the dimensionless mu B.
inline constexpr double kMuBPerCm2 = 1e-4;

// The carrier density n = s / (e mu), cm^-3.
inline double carrier_density(const Carrier& c) { return c.sigma / (kElementaryCharge * c.mu); }
// The zero-field conductivity of a density n at mobility mu.
inline double carrier_sigma(double n, double mu) { return n * kElementaryCharge * mu; }

// sigma_xx and sigma_xy of the carriers at field B.
void drude_tensor(const std::vector<Carrier>& carriers, double B, double& sigma_xx,
                  double& sigma_xy);

// The sweep the carriers make at the fields, without noise and without
// standard deviations.
TensorSweep drude_sweep(const std::vector<Carrier>& carriers, const std::vector<double>& fields,
                        double T = 0.0);

// n log-spaced fields from B_lo to B_hi (both included, 0 < B_lo < B_hi, n >= 2).
std::vector<double> log_fields(double B_lo, double B_hi, int n);

// A stated relative noise of the readings: the measured rho_xx and rho_xy each
// with the standard deviation rel |rho| (a voltage read to a fixed relative
// accuracy), carried to sigma_xx and sigma_xy through the first-order
// derivatives of the tensor inverse (D = rho_xx^2 + rho_xy^2):
//   d sigma_xx / d rho_xx = (rho_xy^2 - rho_xx^2) / D^2,  d sigma_xx / d rho_xy = -2 rho_xx rho_xy / D^2,
//   d sigma_xy / d rho_xx = -2 rho_xx rho_xy / D^2,       d sigma_xy / d rho_xy = (rho_xx^2 - rho_xy^2) / D^2.
// The Hall reading's deviation is held at no less than 1e-3 rel rho_xx, the
// floor of a real Hall voltage (offsets, misalignment), so a field where
// rho_xy passes through zero does not weigh without bound.
// Fills dsigma_xx and dsigma_xy of every point.
void set_relative_noise(TensorSweep& sweep, double rel);

// The readings' standard deviations of set_relative_noise at one point:
// drho_xx, drho_xy for the tensor (sigma_xx, sigma_xy).
void reading_deviations(double sigma_xx, double sigma_xy, double rel, double& drho_xx,
                        double& drho_xy);

#endif  // MOBSPEC_TENSOR_H_
