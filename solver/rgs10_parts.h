#ifndef SOLVER_RGS10_PARTS_H_
#define SOLVER_RGS10_PARTS_H_

#include "kernels/gauss.h"

// Parts of the composite rule RGS10(a, b, f) (kernels/gauss.h): 32 equal
// pieces, a 10-point Gauss-Legendre rule on each, the 32 values added in
// order from 0.0. The forms here make the same break points, nodes and sums,
// so their results equal RGS10's bit for bit.

// The break points come from rgs10_breaks of kernels/gauss.h, as in RGS10.

// One of the 32 terms that RGS10 adds up: the rule on piece `piece` (0..31).
//
// What it is for: when every value of f on the pieces is >= 0, every term is
// >= 0 and each rounded partial sum is at least the term just added, so
// RGS10(a, b, f) >= rgs10_piece(a, b, k, f) for every k. Ten values of f can
// then prove a lower bound that the full rule would need 320 for.
template <class F>
double rgs10_piece(double a, double b, int piece, F&& f) {
  double p[17];
  rgs10_breaks(a, b, p);
  const double h32 = (b - a) / 32.0;
  const int k = piece / 2;
  const double mid = p[k] + h32;
  return piece % 2 == 0 ? gauss10(p[k], mid, f) : gauss10(mid, p[k + 1], f);
}

// RGS10 of two integrands at once: f2(y, v1, v2) sets both values at the node
// y, so work they share (an exponential, say) is done once per node. Each sum
// is formed with the operations of gauss10 and RGS10 in their order.
template <class F2>
void rgs10_pair(double a, double b, F2&& f2, double& sum1, double& sum2) {
  using gauss_detail::kNode;
  using gauss_detail::kWeight;
  double p[17];
  rgs10_breaks(a, b, p);
  const double h32 = (b - a) / 32.0;
  auto rule = [&f2](double lo, double hi, double& r1, double& r2) {
    const double c = lo + hi;
    const double h = hi - lo;
    double s1 = 0.0, s2 = 0.0;
    for (int i = 4; i >= 0; --i) {
      double l1, l2, u1, u2;
      f2((c - h * kNode[i]) / 2.0, l1, l2);
      f2((c + h * kNode[i]) / 2.0, u1, u2);
      s1 += kWeight[i] * (l1 + u1);
      s2 += kWeight[i] * (l2 + u2);
    }
    r1 = s1 * (0.5 * h);
    r2 = s2 * (0.5 * h);
  };
  sum1 = 0.0;
  sum2 = 0.0;
  for (int k = 0; k < 16; ++k) {
    const double mid = p[k] + h32;
    double r1, r2;
    rule(p[k], mid, r1, r2);
    sum1 += r1;
    sum2 += r2;
    rule(mid, p[k + 1], r1, r2);
    sum1 += r1;
    sum2 += r2;
  }
}

#endif  // SOLVER_RGS10_PARTS_H_
