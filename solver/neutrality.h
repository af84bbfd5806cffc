#ifndef SOLVER_NEUTRALITY_H_
#define SOLVER_NEUTRALITY_H_

#include "kernels/numeric_context.h"
#include "solver/loop.h"
#include "solver/sample_params.h"
#include "solver/state.h"

// Electroneutrality at one temperature and one screening radius: the reduced
// Fermi level eta1 at which free electrons plus charged acceptor-type centers
// balance free holes plus charged donor-type centers. The balance
// (na - pd) + (nc - ph) is positive when eta1 is too high.

// Potential-fluctuation amplitude from the current charged-center densities:
// sums na and pd, gamma, gk, gnorm, gk6 and gk6p34 = 6*gk + margin.
void fluct_update(const BandState& band, const SampleParams& p, double rdeb, Charged& ch,
                  Fluct& fl, double margin = 34.0);

// One evaluation of the charge balance at st.eta1: met1, the single- and
// double-charged impurity bands (integrals with tolerance itol, double-band
// iteration from tol_start), the fluctuation, and the free carriers nc, ph.
// Returns (na - pd) + (nc - ph).
double charge_balance_at(const SampleParams& p, const NumericContext& num, double itol,
                         double tol_start, SolverState& st);

// Start of a screening step: start values of eta1 (and of rdeb from the
// extrapolation at the first step of the third and later temperatures), the
// levels and impurity-band parameters for st.rdeb, the weights, and the
// balance f_00 at the start value. The first step of the first temperature
// also sets the charged-center densities from the level statistics.
void stldnp(const SampleParams& p, const NumericContext& num, const LoopState& loop,
            SolverState& st);

// Root search from the start value of stldnp: brackets the root by steps of
// pri, then bisects to the tolerances e (Fermi level) and re (balance). Ends
// the program with exit code 12 when the charges vanish, or when the balance
// cannot be bracketed or is not a number. p.re = 0 is replaced by 1e-9.
//
// The bisection also ends once the bracket is narrower than kFermiBracketRel
// of the Fermi level (unless st.literal_bisection asks for the bracket of two
// machine epsilons). Every later step would evaluate the balance at a level
// inside this bracket, and the solution is its middle: the Fermi level moves
// by less than 5e-12 of itself, the carrier densities, exponential in it, by
// less than 5e-12 times |eta1|, far inside the 1e-7 the results keep (the
// tests find every value of a block within 1e-9). Below this width the sign of
// the balance is decided by the rounding and the quadrature tolerances of its
// terms (some 1e15 cm-3 each, balanced to 1 cm-3), not by the physics, and the
// last dozen steps of each solution cost a quarter of the run.
void uen_solve(SampleParams& p, const NumericContext& num, SolverState& st);

// Relative bracket width at which the bisection of the Fermi level ends.
inline constexpr double kFermiBracketRel = 1e-11;

#endif  // SOLVER_NEUTRALITY_H_
