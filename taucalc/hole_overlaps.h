#ifndef TAUCALC_HOLE_OVERLAPS_H_
#define TAUCALC_HOLE_OVERLAPS_H_

// Closed-form overlap integrals of the coupled heavy- and light-hole bands.
//
// A hole scattered from one band into the other at the same energy changes
// its wave number by the ratio sqrt(r) of the band masses. With the transfer
// measured as z = q/(2 sqrt(k k')), z runs from h - 1 to h + 1 where
// h = (r + 1)/(2 sqrt(r)); the screening of the potential enters through
// a = s/(2 sqrt(r)) with s = 4/b and b = (2 k rdeb)^2.
struct InterbandPrimitive {
  double a = 0, d = 0, h = 0, c1 = 0, c2 = 0, c3 = 0, c4 = 0;
};
InterbandPrimitive interband_primitive(double r, double s);

// Antiderivative in z of z^2 (z - h - 1)(z - h + 1)^2/(a + z)^2 (deformation
// potential acoustic phonons).
double interband_P1(const InterbandPrimitive& p, double z);
// The acoustic interband integral, P1(h - 1) - P1(h + 1). Once the screening
// term a exceeds 20 the antiderivative is a difference of terms of order
// a^4 ln(a) that cancel to the last digit, so the same integral is then taken
// by a 10-point Gauss-Legendre rule: over [h - 1, h + 1] the integrand is a
// polynomial divided by a (a + z)^2 that hardly varies, and the rule is exact
// to rounding.
double interband_acoustic(const InterbandPrimitive& p);

// Antiderivative in z of the charged-center integrand of the interband
// overlap, divided by 2 sqrt(r).
double interband_P2(const InterbandPrimitive& p, double z);

// Non-polar optical overlap, the integral over X from X0 - 1 to X0 + 1 of
// X^2 (X - X0 + 1)/(X + p)^2, written through its antiderivative.
double optical_overlap(double X0, double p);

#endif  // TAUCALC_HOLE_OVERLAPS_H_
