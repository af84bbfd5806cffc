#ifndef KINETICS_TAU_H_
#define KINETICS_TAU_H_

#include "kinetics/records.h"

// Momentum relaxation times of the free carriers as functions of the reduced
// carrier energy x = E/kT, in the units fixed by the kinetic constants. The
// band integrals call them at every quadrature point: they allocate nothing
// and print nothing.

// The first time, per temperature, that an electron of a weakly screened gas
// (R1_c > 5) is met at k12 < 0.02: the Born-to-phase-shift crossover is then
// outside the fitted range. The band routine prints one line from it after
// its integrals, instead of thousands from inside the integrand.
struct LowTNote {
  bool seen = false;
  double x = 0, R1 = 0, k12 = 0, att = 0, rep = 0, tau = 0;
};

// Conduction-band electrons: sum of the rates of the mechanisms that run.tab
// selects. note may be null.
double tau_e(double x, const KinRun& run, const KinConstants& k, LowTNote* note);

// Polar optical rate of the two LO modes (CdTe-like, HgTe-like) at reduced
// energy x of a parabolic s-like band, with y the energy counted from the
// Fermi level that the phonon occupation factors use, the screening term
// delta = 4/d of the caller and the prefactors of the two modes: the form of
// the impurity bands. The conduction band has its Kane form (kinetics/polar.h).
double tau_pol(double x, double y, double delta, double poce, double pome,
               const KinConstants& k);

// Diagnostic components of one hole-band call (the rates and the overlap
// factors); the kinetic integrals pass null.
struct HoleComponents {
  double tdef = 0, tfl = 0, tion = 0, tnpol = 0, tpol = 0, tneu = 0, tdis = 0;
  double Fac_intra = 0, Fac_inter = 0;  // FacHH/FacHL or FacLL/FacLH
  double Fcc_intra = 0, Fcc_inter = 0;  // FccHH/FccHL or FccLL/FccLH
  double Fnop_intra_p = 0, Fnop_intra_m = 0, Fnop_inter_p = 0, Fnop_inter_m = 0;
  double Fpo_p = 0, Fpo_m = 0;          // intraband polar factors, absorption and emission
};

// Heavy and light holes with their interband (RL) terms. A non-positive Kane
// denominator DNL_ ends the program with its message and exit code 200.
double tau_hh(double x, const KinRun& run, const KinConstants& k, HoleComponents* comp);
double tau_lh(double x, const KinRun& run, const KinConstants& k, HoleComponents* comp);

#endif  // KINETICS_TAU_H_
