#ifndef KERNELS_NUMERIC_CONTEXT_H_
#define KERNELS_NUMERIC_CONTEXT_H_

// Process-wide numeric settings of one program run, made once in main() and
// handed to every routine that integrates.
struct NumericContext {
  double Proc_eps_ = 0.0;  // machine epsilon found by halving (2^-53 for double)
  double abserr = 0.0;     // absolute error floor of Quanc8
  // The accurate kinetic integrals: above 0 the relative tolerance of every
  // kinetic integral in place of its own; 0 keeps each integral's own.
  double relerr = 0.0;
};

// Machine epsilon as the programs find it: start at 1 and halve until 1 + x == 1.
inline double find_proc_eps() {
  volatile double x = 1.0;
  for (;;) {
    x *= 0.5;
    volatile double s = 1.0 + x;
    if (!(s > 1.0)) return x;
  }
}

// The solver's context: the integrator floor is six machine epsilons.
inline NumericContext make_solver_context() {
  NumericContext ctx;
  ctx.Proc_eps_ = find_proc_eps();
  ctx.abserr = 6.0 * ctx.Proc_eps_;
  return ctx;
}

// The kinetic program's context: its integrator floor is four machine
// epsilons. The floor is larger than many kinetic integrals, so the integrator
// often accepts an interval at its first level; the printed digits rest on it.
inline NumericContext make_kinetics_context() {
  NumericContext ctx;
  ctx.Proc_eps_ = find_proc_eps();
  ctx.abserr = 4.0 * ctx.Proc_eps_;
  return ctx;
}

// The kinetic program's accurate integrals (kostamu --accurate): no absolute
// floor, and the relative tolerance relerr for every kinetic integral. Without
// the floor an integral is resolved however small it is, so the results are
// smooth in the sample's parameters (no quadrature noise for finite
// differences), at the price of more integrand values.
inline constexpr double kAccurateKineticsRelerr = 1e-9;
inline NumericContext make_accurate_kinetics_context() {
  NumericContext ctx;
  ctx.Proc_eps_ = find_proc_eps();
  ctx.abserr = 0.0;
  ctx.relerr = kAccurateKineticsRelerr;
  return ctx;
}

#endif  // KERNELS_NUMERIC_CONTEXT_H_
