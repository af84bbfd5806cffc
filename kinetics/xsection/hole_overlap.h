#ifndef KINETICS_XSECTION_HOLE_OVERLAP_H_
#define KINETICS_XSECTION_HOLE_OVERLAP_H_

// Screened overlap factors of hole-like (p-like) carriers: within one band
// (intraband) and between the heavy- and light-hole bands (interband).
//
// Intraband. A carrier of wave vector k scattered through the angle theta
// transfers q^2 = 2k^2 y with y = 1 - cos(theta) in [0, 2]. With the screening
// parameter L = 4k^2/q_s^2 a screened potential carries q^2/(q^2 + q_s^2)
// = y/(y + R), R = 2/L. The overlap of the Bloch parts of the two states is a
// quadratic in cos(theta); written in y it is G(y) = 1 + B y + C y^2
// (G(0) = 1: no overlap is lost in forward scattering). Heavy holes, and the
// acceptor-like impurity bands built from them, have G = (1 + 3 cos^2)/4,
// B = -3/2, C = 3/4; a light hole with Kane admixtures gives B = -(2M + Nk),
// C = M (M, Nk the admixture products of the light-hole state).
//
// Momentum relaxation weighs each angle with y. The two factors are
//
//   charged centers (Coulomb, |V|^2 ~ 1/(q^2 + q_s^2)^2, measured in the unit
//   1/(2k^2)^2):
//     F_cc(L) = Int_0^2 y G(y)/(y + R)^2 dy,
//   acoustic phonons (deformation potential screened by the carriers,
//   |M|^2 ~ (q^2/(q^2 + q_s^2))^2):
//     F_ac(L) = Int_0^2 y^3 G(y)/(y + R)^2 dy.
//
// Since 0 <= G <= 1, 0 <= F_cc <= ln(1 + L) - L/(1 + L) (the Brooks-Herring
// factor of an s-like band) and 0 <= F_ac <= Int_0^2 y G dy (its unscreened
// value, 1 for heavy holes, 2 for an s-like band).
//
// Interband. A hole of wave vector k scattered elastically into the other
// band lands at k' with (k'/k)^2 = K (the mass ratio of the other band to its
// own for parabolic bands at equal energy). Through the angle theta, with
// y = 1 - cos(theta) again,
//   q^2 = k^2 + k'^2 - 2 k k' cos(theta) = 2 k k' (P - 1 + y),
//   P = (1 + K)/(2 sqrt(K)) >= 1 (P - 1 is the smallest transfer, at theta = 0),
// and the screening factor is q^2/(q^2 + q_s^2) = (y + P - 1)/(y + c) with
//   c = P - 1 + a,  a = q_s^2/(2 k k') = 2/(L sqrt(K)).
// A heavy- and a light-hole state overlap as (3/4) sin^2(theta)
// = (3/4) y (2 - y): together with the intraband (1 + 3 cos^2)/4 it adds up
// to 1, the overlap of an s-like band. (A light hole with Kane admixtures
// carries its heavy-hole-like share instead of 3/4; the caller applies that
// weight.) With the momentum weight y, as within the band:
//
//   charged centers, in the same unit 1/(2k^2)^2 as F_cc, where
//   (q^2 + q_s^2)/(2k^2) = sqrt(K) (y + c):
//     F_cc'(K, L) = (1/K) Int_0^2 y^2 (2 - y)/(y + c)^2 dy,
//   acoustic phonons:
//     F_ac'(K, L) = Int_0^2 y^2 (2 - y) (y + P - 1)^2/(y + c)^2 dy.
//
// Both integrands are positive and vanish as y^2 in forward and as (2 - y)
// in backward scattering; under strong screening (L -> 0, c ~ a large) both
// factors vanish as L^2 (F_cc' -> L^2/3 for any K). For
// K = 1 (P = 1, c = R) (3/4) F' + F(heavy hole) is the s-like factor. The
// density of states of the final band is the caller's: its ratio to the
// initial band's, K^(3/2) for parabolic bands, multiplies both.
//
// Every factor is an integral Int_0^2 y^p N(y)/(y + R)^2 dy of a polynomial
// N. Its closed form, binomial moments of 1/(y + R)^2, is a sum of terms
// R^k (2 + R)^j and R^(n-1) ln(1 + 2/R) of alternating sign: for R <= 1 the
// term without R dominates and the sum keeps its digits; for larger R the
// terms grow as R^4 while the factor falls as 1/R^2, so there the integral is
// taken by Gauss-Legendre on [0, 1] and [1, 2], where the integrand is a
// polynomial over (y + R)^2 with its pole at least one unit away. No
// antiderivative is evaluated at the ends of the transfer range, and nothing
// is switched off: each factor is a smooth function of L for every L > 0.
struct HoleOverlapShape {
  double B = 0.0;  // coefficient of y in G(y)
  double C = 0.0;  // coefficient of y^2 in G(y)
};

// The heavy-hole (and acceptor-like) overlap (1 + 3 cos^2)/4.
constexpr HoleOverlapShape kHeavyHoleOverlap{-1.5, 0.75};

// A light-hole overlap from its admixture products.
inline HoleOverlapShape light_hole_overlap(double M, double Nk) {
  return HoleOverlapShape{-(2.0 * M + Nk), M};
}

double charged_overlap(double L, HoleOverlapShape g);
double acoustic_overlap(double L, HoleOverlapShape g);

// The interband factors F_cc' and F_ac' for the squared wave-vector ratio K
// of the final to the initial state and the screening parameter L of the
// initial state (both positive).
double interband_charged_overlap(double K, double L);
double interband_acoustic_overlap(double K, double L);

// Polar-optical (Froehlich) factors. A hole of wave vector k_i absorbs or
// emits an LO phonon and lands at k_f = m k_i, in its own band or in the other
// one (m from the two dispersions at the initial and final energies). With
// c = cos(theta), y = 1 - c, the transfer is
//   q^2 = k_i^2 (1 + m^2 - 2 m c) = k_i^2 u,   u = 2m (y + e),  e = (m - 1)^2/(2m),
// and the screened Froehlich element |M|^2 ~ (1/q^2) (q^2/(q^2 + q_s^2))^2 =
// u/(u + delta)^2 / k_i^2, delta = q_s^2/k_i^2 = 4/L_i, where
//   u + delta = 2m (y + rho),   rho = e + delta/(2m)
// (rho is the distance of the pole from forward scattering, y = 0). The
// golden rule with the final density of states m_f^(3/2) sqrt(gamma_f)
// gamma_f' then gives a rate
//   W = A m_f gamma_f' / sqrt(m_i gamma_i) F
// (A the coupling and phonon occupation; for a parabolic band within itself
// m_f gamma_f'/sqrt(m_i gamma_i) = sqrt(m/x)), with the factor
//   F = m Int_{-1}^{1} G w u/(u + delta)^2 dc
//     = (1/2) Int_0^2 G(y) w(y) (y + e)/(y + rho)^2 dy,
// G the overlap of the Bloch parts and w the momentum weight.
//
// The momentum weight is y = 1 - cos(theta), as in the elastic factors above,
// within the band and between the bands. (The weight 1 - (k_f/k_i) cos(theta)
// of the textbook inelastic momentum rate of a parabolic band is negative in
// forward absorption, k_f > k_i; with a p-like overlap, which suppresses the
// large angles, it makes the whole rate negative: about -0.17 for a light
// hole with a strong conduction-band admixture at k_f = 2 k_i under weak
// screening. Between two bands of different velocity it has no meaning.)
// Within the band G is the band's overlap; between the bands it is
// sin^2 = y (2 - y) (the caller applies the heavy-hole-like share of the
// light hole, 3/4 at the band edge):
//   F_po(m, delta, G)  = (1/2) Int_0^2 y G(y) (y + e)/(y + rho)^2 dy,
//   F_po'(m, delta)    = (1/2) Int_0^2 y^2 (2 - y) (y + e)/(y + rho)^2 dy.
// For G = 1 and no screening F_po = 1 - e ln|(m + 1)/(m - 1)|, the
// Froehlich logarithm ln|(m + 1)/(m - 1)| = 2 asinh(sqrt(E/hbar omega)) of the
// out-scattering rate of a parabolic band (absorption, m^2 = 1 + hbar omega/E)
// less its forward part; at m = 1 (elastic) F_po = 1, the unscreened
// Int_0^2 y/y dy/2. Both factors are non-negative and fall with screening.
// Both are integrals of the form above with R = rho, evaluated the same way
// (closed form for rho <= 1, where e <= 1 and m lies in [0.27, 3.7], the
// quadrature beyond). m = 0 (a hole emitted at rest) gives 0, the limit.
double polar_intraband_overlap(double m, double delta, HoleOverlapShape g);
double polar_interband_overlap(double m, double delta);

#endif  // KINETICS_XSECTION_HOLE_OVERLAP_H_
