#include "mobspec/nnls.h"

#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

// q(x) = 1/2 x^T H x - g^T x.
double q(const std::vector<double>& H, const std::vector<double>& g, int n,
         const std::vector<double>& x) {
  double v = 0;
  for (int i = 0; i < n; ++i) {
    v -= g[i] * x[i];
    for (int j = 0; j < n; ++j) v += 0.5 * x[i] * H[i * n + j] * x[j];
  }
  return v;
}

// The minimiser by enumeration: for every subset the unconstrained minimiser
// over it (Gauss elimination), kept when it is feasible; the lowest q wins.
std::vector<double> brute_force(const std::vector<double>& H, const std::vector<double>& g,
                                int n) {
  std::vector<double> best(n, 0.0);
  double best_q = 0;
  for (int mask = 1; mask < (1 << n); ++mask) {
    std::vector<int> idx;
    for (int i = 0; i < n; ++i)
      if (mask & (1 << i)) idx.push_back(i);
    const int k = static_cast<int>(idx.size());
    std::vector<double> M(k * (k + 1));
    for (int r = 0; r < k; ++r) {
      for (int c = 0; c < k; ++c) M[r * (k + 1) + c] = H[idx[r] * n + idx[c]];
      M[r * (k + 1) + k] = g[idx[r]];
    }
    for (int c = 0; c < k; ++c)
      for (int r = c + 1; r < k; ++r) {
        const double f = M[r * (k + 1) + c] / M[c * (k + 1) + c];
        for (int cc = c; cc <= k; ++cc) M[r * (k + 1) + cc] -= f * M[c * (k + 1) + cc];
      }
    std::vector<double> z(k);
    for (int r = k - 1; r >= 0; --r) {
      double s = M[r * (k + 1) + k];
      for (int c = r + 1; c < k; ++c) s -= M[r * (k + 1) + c] * z[c];
      z[r] = s / M[r * (k + 1) + r];
    }
    std::vector<double> x(n, 0.0);
    bool ok = true;
    for (int r = 0; r < k; ++r) ok = ok && z[r] >= 0, x[idx[r]] = z[r];
    if (ok && q(H, g, n, x) < best_q) best_q = q(H, g, n, x), best = x;
  }
  return best;
}

TEST(Nnls, AgreesWithEnumerationOfActiveSets) {
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    const int n = 7, rows = 9;
    // An ill-conditioned design (columns nearly alike) as the spectra have.
    std::vector<double> A(rows * n), b(rows);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < n; ++c) A[r * n + c] = 1.0 / (1.0 + r * 0.3 * (c + 1)) + 0.01 * u(rng);
      b[r] = u(rng);
    }
    std::vector<double> H(n * n, 0.0), g(n, 0.0);
    for (int r = 0; r < rows; ++r)
      for (int i = 0; i < n; ++i) {
        g[i] += A[r * n + i] * b[r];
        for (int j = 0; j < n; ++j) H[i * n + j] += A[r * n + i] * A[r * n + j];
      }
    const std::vector<double> want = brute_force(H, g, n);
    NnlsWork work;
    std::vector<double> cold, warm(n, 0.5);
    EXPECT_TRUE(nnls(H, g, n, cold, work).converged);
    EXPECT_TRUE(nnls(H, g, n, warm, work).converged);
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(cold[i], want[i], 1e-6 * (1 + std::fabs(want[i]))) << "seed " << seed;
      EXPECT_NEAR(warm[i], want[i], 1e-6 * (1 + std::fabs(want[i]))) << "seed " << seed;
    }
  }
}

}  // namespace
