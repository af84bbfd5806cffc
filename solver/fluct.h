#ifndef SOLVER_FLUCT_H_
#define SOLVER_FLUCT_H_

// Potential-fluctuation amplitude that smears the band edges, recomputed from
// the charged-center densities at every evaluation of the charge balance.
struct Fluct {
  double gamma = 0;    // eV
  double gk = 0;       // gamma/kt
  double gnorm = 0;    // sqrt(gk)/sqrt(pi)
  double gk6 = 0;      // 6*gk
  double gk6p34 = 0;   // 6*gk + 34 (6*gk + 32 in the preparatory pass)
  double gamma_c = 0;  // eV*cm
};

// Impurity-band widths and bottoms over kT, and the overlaps with the free
// bands (eV), set before every occupation run.
struct ReducedBands {
  double zw = 0, zw_dp1 = 0, zw_as1 = 0, zw_ap1 = 0;
  double eb_ds1 = 0, eb_dp1 = 0, eb_as1 = 0, eb_ap1 = 0;
  double overlapds1_c = 0, overlapdp1_c = 0, overlapas1_v = 0, overlapap1_v = 0;
};

#endif  // SOLVER_FLUCT_H_
