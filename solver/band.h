#ifndef SOLVER_BAND_H_
#define SOLVER_BAND_H_

#include "solver/sample_params.h"

// Band quantities of the Kane model at the current temperature.
// Energies in eV, lengths in cm, densities in cm-3.
struct BandState {
  double epso300K = 0;  // static permittivity: lags one temperature (see band.cc)
  double mhh32 = 0;     // mhh^(3/2), set once at start-up

  double T = 0, kt = 0, Eg = 0, epsT = 0, EgDel = 0, bet1 = 0;
  double d = 0;  // inverse electron mass ratio at the band edge
  double meo = 0, beta_c = 0, beta_lh = 0, mlohb = 0, mlohb32 = 0, bl_factor = 0;
  double eApu = 0, deD = 0, eAo = 0;
  double qmet32 = 0, qmhh32 = 0, qmlh32 = 0, qm032 = 0;
  double gamma_k = 0;
  double rb0d = 0, rb0a = 0, rb0ao = 0, rb0dp1 = 0, rb0ap1 = 0;
  double ds_r = 0, dp1_r = 0, as_r = 0, ap1_r = 0;
  // Shares of the shallow donors and acceptors that form the separate
  // impurity bands Ds1 and As1: all of them below the Mott density, fewer
  // above it (solver/mott.h); the others are ionized, their carriers free.
  double bDs = 1, bAs = 1;
};

// Band parameters at temperature T (the permittivity in band.epso300K is the
// one of the previous temperature, or the 300 K value at the first).
void band_at_temperature(const SampleParams& p, double T, BandState& band);

// Static permittivity for the current band.T: 20 - (20 - e1(T))*xc.
void update_permittivity(const SampleParams& p, BandState& band);

#endif  // SOLVER_BAND_H_
