#ifndef KERNELS_GAUSS_IMPL_H_
#define KERNELS_GAUSS_IMPL_H_

// Bodies of gauss10 and RGS10; included by kernels/gauss.h only.

namespace gauss_detail {

// Nodes and weights of the 10-point Gauss-Legendre rule on [-1, 1], to ten
// significant digits: the rule integrates polynomials of degree up to 19 to
// that accuracy. Index 0 is the pair nearest the centre.
constexpr double kNode[5] = {0.148874339, 0.4333953941, 0.6794095683, 0.8650633667, 0.9739065285};
constexpr double kWeight[5] = {0.2955242247, 0.2692667193, 0.2190863625, 0.1494513491,
                               0.0666713443};

}  // namespace gauss_detail

template <class F>
double gauss10(double a, double b, F&& f) {
  using namespace gauss_detail;
  const double c = a + b;
  const double h = b - a;
  double sum = 0.0;
  for (int i = 4; i >= 0; --i) {
    const double lower = f((c - h * kNode[i]) / 2.0);
    const double upper = f((c + h * kNode[i]) / 2.0);
    sum += kWeight[i] * (lower + upper);
  }
  return sum * (0.5 * h);
}

// The break points p[0..16] of RGS10's 16 double pieces over [a, b], formed by
// repeated halving (so those at a + (b - a)/2^k are exact midpoints of the
// ends) and by adding (b - a)/16 to the eighth points. Each double piece
// [p[k], p[k+1]] is split at p[k] + (b - a)/32.
inline void rgs10_breaks(double a, double b, double p[17]) {
  const double h16 = (b - a) / 16.0;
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
}

// The integrands handed to RGS10 have kinks and steep edges that one rule
// over the whole range would smear; 32 equal pieces resolve them at a fixed
// cost of 320 values.
template <class F>
double RGS10(double a, double b, F&& f) {
  const double h32 = (b - a) / 32.0;
  double p[17] = {};
  rgs10_breaks(a, b, p);
  double sum = 0.0;
  for (int k = 0; k < 16; ++k) {
    const double mid = p[k] + h32;
    sum += gauss10(p[k], mid, f);
    sum += gauss10(mid, p[k + 1], f);
  }
  return sum;
}

#endif  // KERNELS_GAUSS_IMPL_H_
