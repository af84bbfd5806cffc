#ifndef MOBSPEC_ENVELOPE_H_
#define MOBSPEC_ENVELOPE_H_

#include <vector>

#include "mobspec/tensor.h"

// The Beck-Anderson envelope (W. A. Beck and J. R. Anderson, J. Appl. Phys.
// 62, 541 (1987)): at each mobility, the largest conductivity a single carrier
// of that mobility can have and leave the rest of the measured tensor to a
// non-negative distribution of carriers. The envelope is an upper bound of
// the spectrum at every mobility; it touches a carrier's conductivity where
// the data leave no doubt, and is broad where they cannot tell mobilities
// apart.
//
// The form used here. With the mobility signed (mu < 0 for electrons) and
// w_k = i / B_k, the data are values of
//   F(w) = integral s(mu) dmu / (mu - w),   F(w_k) = B_k (sigma_xy + i sigma_xx)(B_k),
// a Nevanlinna function of the positive measure s(mu). A measure with these
// values exists if and only if the Pick matrix
//   P_jk = (F(w_j) - conj F(w_k)) / (w_j - conj w_k)
//        = integral s(mu) dmu / ((mu - w_j)(mu - conj w_k))
// is positive semidefinite. A point carrier s0 at mu0 adds s0 v v^* with
// v_j = 1 / (mu0 - w_j); the largest s0 that leaves P - s0 v v^* positive
// semidefinite is
//   s_max(mu0) = 1 / (v^* P^-1 v),
// which is Beck and Anderson's envelope.
//
// P of real data is ill-conditioned (its eigenvalues fall off geometrically)
// and carries the noise of the data. If the measured P differs from the true
// one by at most eps (in norm), the true P lies below P + eps I, and
//   s_max = 1 / (v^* (P + eps I)^-1 v)
// is still an upper bound: the envelope is computed so, with eps the
// largest relative standard deviation of the sweep (or kEnvelopeCutoff,
// the working precision of P, for exact data) times the largest eigenvalue
// of P scaled to unit diagonal. Noisy data give a broader envelope, never a
// lower one than the data allow.

inline constexpr double kEnvelopeCutoff = 1e-12;

// s_max (1/(Ohm cm)) at the mobilities mu (cm^2/(V s), signed: negative for
// electrons). rel_floor: a relative misfit of the data to be allowed beside
// their standard deviations (for data without them, the scatter the spectrum
// leaves: data that are no exact Drude mixture would otherwise bound too
// tightly). Empty when the sweep has no usable field.
std::vector<double> beck_anderson_envelope(const TensorSweep& sweep,
                                           const std::vector<double>& mu,
                                           double rel_floor = 0.0);

#endif  // MOBSPEC_ENVELOPE_H_
