#include "kinetics/xsection/hole_overlap.h"

#include <cmath>

namespace {

// 12-point Gauss-Legendre rule on [-1, 1], nodes +-kNode[i] with kWeight[i].
constexpr double kNode[6] = {0.98156063424671925069, 0.90411725637047485668,
                             0.76990267419430468704, 0.5873179542866174473,
                             0.36783149899818019375, 0.12523340851146891547};
constexpr double kWeight[6] = {0.047175336386511827195, 0.10693932599531843096,
                               0.16007832854334622633,  0.20316742672306592175,
                               0.23349253653835480876,  0.249147045813402785};

// Strong screening from here on: the quadrature instead of the closed form.
constexpr double kQuadratureMinR = 1.0;

// Int_0^2 y^p G(y)/(y + R)^2 dy by the rule on [0, 1] and [1, 2].
double by_quadrature(double R, int p, HoleOverlapShape g) {
  double sum = 0.0;
  for (int half = 0; half < 2; ++half) {
    const double c = 0.5 + half;  // centre of [0, 1] or [1, 2]
    for (int i = 0; i < 12; ++i) {
      const double y = c + (i < 6 ? -0.5 : 0.5) * kNode[i % 6];
      const double w = y + R;
      const double yp = p == 1 ? y : y * y * y;
      sum += kWeight[i % 6] * yp * (1.0 + (g.B + g.C * y) * y) / (w * w);
    }
  }
  return 0.5 * sum;
}

// J_n = Int_0^2 y^n/(y + R)^2 dy for n = 1..5, from u = y + R:
// (u - R)^n/u^2 expanded by the binomial theorem, integrated over [R, 2 + R].
void moments(double R, double J[6]) {
  const double U = 2.0 + R;
  const double lg = std::log1p(2.0 / R);  // ln(U/R)
  // U^m - R^m for m = 1..4 (the powers by products: std::pow with an integer
  // exponent costs a general logarithm and exponential each).
  double du[5];
  {
    double um = 1.0, rm = 1.0;
    for (int m = 1; m <= 4; ++m) {
      um *= U;
      rm *= R;
      du[m] = um - rm;
    }
  }
  for (int n = 1; n <= 5; ++n) {
    double sum = 0.0, binom = 1.0, Rk = 1.0;  // C(n, k), (-R)^k
    for (int k = 0; k <= n; ++k) {
      const int p = n - k - 2;  // power of u
      double piece;
      if (p == -1) {
        piece = lg;
      } else if (p == -2) {
        piece = 2.0 / (R * U);
      } else {
        piece = du[p + 1] / (p + 1);
      }
      sum += binom * Rk * piece;
      binom = binom * (n - k) / (k + 1);
      Rk *= -R;
    }
    J[n] = sum;
  }
}

// Int_0^2 y^p G(y)/(y + R)^2 dy for p = 1 or 3: the moments J_p, J_p+1, J_p+2
// weighted by G's coefficients, or the quadrature under strong screening.
double overlap_integral(double L, int p, HoleOverlapShape g) {
  const double R = 2.0 / L;
  if (!(R <= kQuadratureMinR)) return by_quadrature(R, p, g);
  double J[6];
  moments(R, J);
  return J[p] + g.B * J[p + 1] + g.C * J[p + 2];
}

}  // namespace

double charged_overlap(double L, HoleOverlapShape g) { return overlap_integral(L, 1, g); }

double acoustic_overlap(double L, HoleOverlapShape g) { return overlap_integral(L, 3, g); }
