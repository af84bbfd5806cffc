#ifndef KERNELS_NUMERIC_CONTEXT_H_
#define KERNELS_NUMERIC_CONTEXT_H_

// Process-wide numeric settings of one program run, made once in main() and
// handed to every routine that integrates.
struct NumericContext {
  double Proc_eps_ = 0.0;  // machine epsilon found by halving (2^-53 for double)
  double abserr = 0.0;     // absolute error floor of Quanc8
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

#endif  // KERNELS_NUMERIC_CONTEXT_H_
