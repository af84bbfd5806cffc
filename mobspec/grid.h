#ifndef MOBSPEC_GRID_H_
#define MOBSPEC_GRID_H_

#include <string>
#include <vector>

// The mobility grid of a spectrum: bin centres evenly spaced in ln(mu), in
// cm^2/(V s), strictly increasing, the same for electrons and for holes. A
// bin's value is the conductivity carried by the mobilities of that bin (its
// bounds halfway between centres in ln(mu)), so a spectrum is a density in
// ln(mu) times the constant bin width, and its sum is sigma_xx(B = 0).

inline constexpr int kGridPointsPerDecade = 16;

// n points from mu_lo to mu_hi (both included), 0 < mu_lo < mu_hi, n >= 3.
std::vector<double> log_grid(double mu_lo, double mu_hi, int n);

// The grid a sweep from B_min to B_max (T) calls for. A carrier leaves its
// mark on the sweep where mu B ~ 1; the grid reaches two decades below
// 1 / B_max (carriers the sweep sees only as a zero-field conductivity and a
// weak-field Hall slope) and a factor of 3 above 1 / B_min. Beyond 1 / B_min a
// carrier is in the strong-field limit at every field, where it shows only
// s / mu (in sigma_xy) and s / mu^2 (in sigma_xx): a grid reaching further lets
// noise park conductivity there that no field can see, so it stops close.
// kGridPointsPerDecade points a decade.
std::vector<double> default_grid(double B_min, double B_max);

// "MIN:MAX:N" (cm^2/(V s), MIN < MAX, 3 <= N <= 2000). false with *why.
bool parse_grid(const std::string& text, std::vector<double>& grid, std::string* why);

// mu B_max >= 1 (mu in m^2/(V s)): the field turns such carriers through a
// radian at least, and the sweep tells their mobility from their
// conductivity. Below, a carrier is only a conductivity with a weak-field
// Hall slope, and any spread of mobilities with the same two moments fits
// the data as well.
bool visible(double mu, double B_max);

#endif  // MOBSPEC_GRID_H_
