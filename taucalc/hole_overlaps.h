#ifndef TAUCALC_HOLE_OVERLAPS_H_
#define TAUCALC_HOLE_OVERLAPS_H_

// Closed-form overlap integral of non-polar optical scattering of holes (the
// screened acoustic and charged-center factors, within a band and between the
// hole bands, are kostamu's: kinetics/xsection/hole_overlap.h).

// Non-polar optical overlap, the integral over X from X0 - 1 to X0 + 1 of
// X^2 (X - X0 + 1)/(X + p)^2, written through its antiderivative.
double optical_overlap(double X0, double p);

#endif  // TAUCALC_HOLE_OVERLAPS_H_
