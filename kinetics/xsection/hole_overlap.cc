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

// The numerator y^p N(y), N(y) = n[0] + n[1] y + ... + n[4] y^4, of the
// integrals Int_0^2 y^p N(y)/(y + R)^2 dy (p + 4 <= kMaxMoment where n[4] is
// used, p + 3 otherwise).
constexpr int kMaxMoment = 6;
struct ScreenedNumerator {
  int p = 1;
  double n[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
};

double numerator_at(const ScreenedNumerator& N, double y) {
  double yp = 1.0;
  for (int i = 0; i < N.p; ++i) yp *= y;
  return yp * (N.n[0] + (N.n[1] + (N.n[2] + (N.n[3] + N.n[4] * y) * y) * y) * y);
}

// The integral by the rule on [0, 1] and [1, 2].
double by_quadrature(double R, const ScreenedNumerator& N) {
  double sum = 0.0;
  for (int half = 0; half < 2; ++half) {
    const double c = 0.5 + half;  // centre of [0, 1] or [1, 2]
    for (int i = 0; i < 12; ++i) {
      const double y = c + (i < 6 ? -0.5 : 0.5) * kNode[i % 6];
      const double w = y + R;
      sum += kWeight[i % 6] * numerator_at(N, y) / (w * w);
    }
  }
  return 0.5 * sum;
}

// J_n = Int_0^2 y^n/(y + R)^2 dy for n = 0..kMaxMoment, from u = y + R:
// (u - R)^n/u^2 expanded by the binomial theorem, integrated over [R, 2 + R].
void moments(double R, double J[kMaxMoment + 1]) {
  const double U = 2.0 + R;
  const double lg = std::log1p(2.0 / R);  // ln(U/R)
  // U^m - R^m for m = 1..kMaxMoment - 1 (the powers by products: std::pow
  // with an integer exponent costs a general logarithm and exponential each).
  double du[kMaxMoment];
  {
    double um = 1.0, rm = 1.0;
    for (int m = 1; m < kMaxMoment; ++m) {
      um *= U;
      rm *= R;
      du[m] = um - rm;
    }
  }
  J[0] = 2.0 / (R * U);
  for (int n = 1; n <= kMaxMoment; ++n) {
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

// Int_0^2 y^p N(y)/(y + R)^2 dy: the moments J_p .. J_p+3 weighted by N's
// coefficients, or the quadrature under strong screening.
double screened_integral(double R, const ScreenedNumerator& N) {
  if (!(R <= kQuadratureMinR)) return by_quadrature(R, N);
  double J[kMaxMoment + 1];
  moments(R, J);
  double sum = 0.0;
  for (int i = 0; i < 5; ++i)
    if (N.n[i] != 0.0) sum += N.n[i] * J[N.p + i];
  return sum;
}

// The intraband factors: y^p G(y) with p = 1 (charged) or 3 (acoustic).
double intraband(double L, int p, HoleOverlapShape g) {
  ScreenedNumerator N;
  N.p = p;
  N.n[0] = 1.0;
  N.n[1] = g.B;
  N.n[2] = g.C;
  return screened_integral(2.0 / L, N);
}

// P - 1 and c = P - 1 + a of the interband transfer (see the header). P - 1 =
// (1 - sqrt(K))^2/(2 sqrt(K)) without the cancellation of (1 + K)/(2 sqrt(K)) - 1.
struct InterbandTransfer {
  double Pm1 = 0.0, c = 0.0;
};
InterbandTransfer interband_transfer(double K, double L) {
  const double sK = std::sqrt(K);
  InterbandTransfer t;
  t.Pm1 = (1.0 - sK) * (1.0 - sK) / (2.0 * sK);
  t.c = t.Pm1 + 2.0 / (L * sK);
  return t;
}

}  // namespace

double charged_overlap(double L, HoleOverlapShape g) { return intraband(L, 1, g); }

double acoustic_overlap(double L, HoleOverlapShape g) { return intraband(L, 3, g); }

double interband_charged_overlap(double K, double L) {
  // y^2 (2 - y)
  ScreenedNumerator N;
  N.p = 2;
  N.n[0] = 2.0;
  N.n[1] = -1.0;
  return screened_integral(interband_transfer(K, L).c, N) / K;
}

double interband_acoustic_overlap(double K, double L) {
  // y^2 (2 - y) (y + e)^2 with e = P - 1:
  // 2e^2 + (4e - e^2) y + (2 - 2e) y^2 - y^3, times y^2.
  const InterbandTransfer t = interband_transfer(K, L);
  const double e = t.Pm1;
  ScreenedNumerator N;
  N.p = 2;
  N.n[0] = 2.0 * e * e;
  N.n[1] = 4.0 * e - e * e;
  N.n[2] = 2.0 - 2.0 * e;
  N.n[3] = -1.0;
  return screened_integral(t.c, N);
}

double polar_intraband_overlap(double m, double delta, HoleOverlapShape g) {
  if (!(m > 0.0)) return 0.0;
  // y G(y) (y + e) = y (e + (1 + B e) y + (B + C e) y^2 + C y^3)
  const double e = (1.0 - m) * (1.0 - m) / (2.0 * m);
  ScreenedNumerator N;
  N.p = 1;
  N.n[0] = e;
  N.n[1] = 1.0 + g.B * e;
  N.n[2] = g.B + g.C * e;
  N.n[3] = g.C;
  return 0.5 * screened_integral(e + delta / (2.0 * m), N);
}

double polar_interband_overlap(double m, double delta) {
  if (!(m > 0.0)) return 0.0;
  // y^2 (2 - y) (y + e) = y^2 (2e + (2 - e) y - y^2)
  const double e = (1.0 - m) * (1.0 - m) / (2.0 * m);
  ScreenedNumerator N;
  N.p = 2;
  N.n[0] = 2.0 * e;
  N.n[1] = 2.0 - e;
  N.n[2] = -1.0;
  return 0.5 * screened_integral(e + delta / (2.0 * m), N);
}
