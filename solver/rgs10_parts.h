#ifndef SOLVER_RGS10_PIECE_H_
#define SOLVER_RGS10_PIECE_H_

#include "kernels/gauss.h"

// One of the 32 terms that RGS10(a, b, f) adds up: the 10-point rule on piece
// `piece` (0..31) with the break points RGS10 makes, so that adding the 32
// values in order from 0.0 gives RGS10's result bit for bit.
//
// What it is for: when every value of f on the pieces is >= 0, every term is
// >= 0 and each rounded partial sum is at least the term just added, so
// RGS10(a, b, f) >= rgs10_piece(a, b, k, f) for every k. Ten values of f can
// then prove a lower bound that the full rule would need 320 for.
template <class F>
double rgs10_piece(double a, double b, int piece, F&& f) {
  // The break points exactly as RGS10 forms them (kernels/gauss_impl.h).
  const double h16 = (b - a) / 16.0;
  const double h32 = (b - a) / 32.0;
  double p[17] = {};
  p[0] = a;
  p[16] = b;
  p[8] = (a + b) / 2.0;
  p[4] = (a + p[8]) / 2.0;
  p[12] = (p[8] + b) / 2.0;
  p[2] = (a + p[4]) / 2.0;
  p[6] = (p[4] + p[8]) / 2.0;
  p[10] = (p[8] + p[12]) / 2.0;
  p[14] = (p[12] + b) / 2.0;
  for (int k = 1; k <= 15; k += 2) p[k] = p[k - 1] + h16;
  const int k = piece / 2;
  const double mid = p[k] + h32;
  return piece % 2 == 0 ? gauss10(p[k], mid, f) : gauss10(mid, p[k + 1], f);
}

#endif  // SOLVER_RGS10_PIECE_H_
