#ifndef SOLVER_STATE_H_
#define SOLVER_STATE_H_

#include "solver/band.h"
#include "solver/dblband.h"
#include "solver/fluct.h"
#include "solver/impband.h"
#include "solver/levels.h"
#include "solver/occupancy.h"

// Free-carrier densities split at the percolation levels (cm-3).
struct FreeCarriers {
  double nmob = 0, nloc = 0, phhmob = 0, phhloc = 0, plhmob = 0, plhloc = 0;
};

// Everything the solver knows about the current temperature. One instance per
// run, created in main; routines take the parts they read and write.
struct SolverState {
  BandState band;
  Fluct fl;
  ReducedBands rb;
  Levels lev;
  Weights wts;
  Charged ch;
  ImpBands ib;
  DoubleBands db;
  FreeCarriers fc;

  double eta1 = 0, met1 = 0;  // reduced Fermi levels (conduction, valence edge)
  double rdeb = 0;            // screening radius, cm
  double nc = 0, ph = 0;      // free electrons and holes of the last evaluation
  double f_00 = 0, f_e = 0;   // charge balance at the start value / last bisection
  double MaxFnhg_cb = 0, MaxTothol = 0;
  bool quiet = false;  // -q: no iteration lines, only one line per temperature
  bool silent = false;  // runs in memory: not even the line of the temperature
  // Bisect the Fermi level to two machine epsilons, as the literal form of
  // the search does (the yardstick of the tests); see uen_solve.
  bool literal_bisection = false;
};

#endif  // SOLVER_STATE_H_
