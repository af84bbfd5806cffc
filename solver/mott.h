#ifndef SOLVER_MOTT_H_
#define SOLVER_MOTT_H_

// Shallow impurity bands across the Mott transition.
//
// A shallow donor binds its electron in a hydrogen-like orbit of the
// effective Bohr radius a_B* = 0.529 A eps/m (band-edge mass m, static
// permittivity eps; rb0d of the band state, rb0a with the heavy-hole mass for
// acceptors). Once the centers are so dense that these orbits overlap, the
// impurity band is no separate band: its states are states of the free band
// and its carriers free carriers (the metal-insulator transition of doped
// semiconductors). The critical density follows the Mott criterion
// N_M^(1/3) a_B* = 0.26, which Edwards and Sienko (Phys. Rev. B 17, 2575
// (1978)) found to hold within about 20 % over a wide range of doped
// semiconductors. In Cd_x Hg_1-x Te with x near 0.2 (m = 0.006, eps = 17.5)
// a_B* is 1.5e-5 cm and N_M about 5e12 cm-3: the donors of every practical
// n-type sample are far above it, the acceptors (heavy holes, a_B* = 2.3e-7 cm,
// N_M = 1.5e18 cm-3) are below it.
//
// The transition is smooth in a real, disordered sample: part of the centers
// still form a localized band near N_M, and the share falls as the density
// grows. As in the incomplete-ionization model of Altermatt, Schenk and
// Heiser (J. Appl. Phys. 100, 113714 (2006); the share of dopants that
// still form a localized impurity band is b = 1/(1 + (N/N_b)^d), the others
// are ionized and their carriers belong to the band), the share of the
// centers that keep a separate impurity band is
//
//   b(N) = 1 / (1 + (N/N_M)^2),
//
// with N_b at the Mott density and the exponent 2 (Altermatt et al. fit
// N_b close to the Mott density of Si:P and an exponent near 2). b is 1
// far below N_M (the separate band of the model as it was), 1/2 at N_M and
// falls as (N_M/N)^2 above it: at ten times N_M 1 % of the centers remain in
// the band, the others are ionized and their carriers are free band carriers.
// The band is the band of the b N centers that remain: its width, depth and
// mass (band_geometry), its states and its screening are theirs, so that it
// and its kinetic coefficients fade out as the centers merge.

constexpr double kMottCriterion = 0.26;  // N_M^(1/3) a_B*
constexpr double kMottExponent = 2.0;    // d of b = 1/(1 + (N/N_M)^d)

// Mott density (cm-3) for the effective Bohr radius aB (cm).
double mott_density(double aB);

// Share of N centers (cm-3) of Bohr radius aB (cm) that form a separate
// impurity band: b(N) above, or 1 when merge is false (the band kept
// separate at every density, the model as it was) or when N or aB is not
// positive.
double separate_band_share(double N, double aB, bool merge);

#endif  // SOLVER_MOTT_H_
