#ifndef KINETICS_XSECTION_HOLE_OVERLAP_H_
#define KINETICS_XSECTION_HOLE_OVERLAP_H_

// Screened intraband overlap factors of hole-like (p-like) carriers.
//
// A carrier of wave vector k scattered through the angle theta transfers
// q^2 = 2k^2 y with y = 1 - cos(theta) in [0, 2]. With the screening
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
//   charged centers (Coulomb, |V|^2 ~ 1/(q^2 + q_s^2)^2):
//     F_cc(L) = Int_0^2 y G(y)/(y + R)^2 dy,
//   acoustic phonons (deformation potential screened by the carriers,
//   |M|^2 ~ (q^2/(q^2 + q_s^2))^2):
//     F_ac(L) = Int_0^2 y^3 G(y)/(y + R)^2 dy.
//
// Since 0 <= G <= 1, 0 <= F_cc <= ln(1 + L) - L/(1 + L) (the Brooks-Herring
// factor of an s-like band) and 0 <= F_ac <= Int_0^2 y G dy (its unscreened
// value, 1 for heavy holes, 2 for an s-like band).
//
// Their antiderivatives are sums of terms R^k (2 + R)^j and R^(n-1) ln(1 + L)
// of alternating sign: for weak screening (R <= 1) the term without R
// dominates and the closed form keeps its digits; for strong screening the
// terms grow as R^4 while the factor falls as 1/R^2, so there the integral is
// taken by Gauss-Legendre on [0, 1] and [1, 2], where the integrand is a
// polynomial over (y + R)^2 with its pole at least one unit away.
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

#endif  // KINETICS_XSECTION_HOLE_OVERLAP_H_
