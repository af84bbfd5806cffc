#include "mobspec/normal_form.h"

#include <algorithm>
#include <cmath>

NormalForm normal_form(const TensorSweep& sweep, const std::vector<double>& grid) {
  NormalForm p;
  p.m = static_cast<int>(grid.size());
  p.n = 2 * p.m;
  p.K = static_cast<int>(sweep.points.size());
  const int rows = 2 * p.K, n = p.n, m = p.m;
  p.A.assign(static_cast<size_t>(rows) * n, 0.0);
  p.y.assign(rows, 0.0);
  const bool weighted = sweep.has_deviations();
  for (int k = 0; k < p.K; ++k) {
    const TensorPoint& pt = sweep.points[k];
    const double mag = std::hypot(pt.sigma_xx, pt.sigma_xy);
    const double wxx = 1.0 / (weighted ? pt.dsigma_xx : mag);
    const double wxy = 1.0 / (weighted ? pt.dsigma_xy : mag);
    double* rx = &p.A[static_cast<size_t>(k) * n];
    double* ry = &p.A[static_cast<size_t>(p.K + k) * n];
    for (int j = 0; j < m; ++j) {
      const double beta = grid[j] * kMuBPerCm2 * pt.B;
      const double f = 1.0 / (1.0 + beta * beta);
      rx[j] = rx[m + j] = f * wxx;
      ry[j] = -beta * f * wxy;
      ry[m + j] = beta * f * wxy;
    }
    p.y[k] = pt.sigma_xx * wxx;
    p.y[p.K + k] = pt.sigma_xy * wxy;
  }
  p.H0.assign(static_cast<size_t>(n) * n, 0.0);
  p.g.assign(n, 0.0);
  for (int r = 0; r < rows; ++r) {
    const double* a = &p.A[static_cast<size_t>(r) * n];
    for (int i = 0; i < n; ++i) {
      if (a[i] == 0) continue;
      p.g[i] += a[i] * p.y[r];
      double* h = &p.H0[static_cast<size_t>(i) * n];
      for (int j = 0; j < n; ++j) h[j] += a[i] * a[j];
    }
  }
  // L: (x_{j-1} - 2 x_j + x_{j+1}) on each half, x = 0 beyond the ends.
  // L^T L is pentadiagonal within each half.
  p.R.assign(static_cast<size_t>(n) * n, 0.0);
  for (int half = 0; half < 2; ++half)
    for (int row = 0; row < m; ++row) {
      const int cols[3] = {row - 1, row, row + 1};
      const double c[3] = {1.0, -2.0, 1.0};
      for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
          if (cols[a] < 0 || cols[a] >= m || cols[b] < 0 || cols[b] >= m) continue;
          p.R[static_cast<size_t>(half * m + cols[a]) * n + half * m + cols[b]] += c[a] * c[b];
        }
    }
  double trH = 0, trR = 0;
  for (int i = 0; i < n; ++i) trH += p.H0[static_cast<size_t>(i) * n + i],
                              trR += p.R[static_cast<size_t>(i) * n + i];
  p.scale = trH / trR;
  p.mean_diag = trH / n;
  return p;
}

double chi2_of(const NormalForm& p, const std::vector<double>& x) {
  double c = 0;
  for (int r = 0; r < 2 * p.K; ++r) {
    const double* a = &p.A[static_cast<size_t>(r) * p.n];
    double v = -p.y[r];
    for (int j = 0; j < p.n; ++j) v += a[j] * x[j];
    c += v * v;
  }
  return c;
}

double roughness_of(const NormalForm& p, const std::vector<double>& x) {
  double s = 0;
  for (int i = 0; i < p.n; ++i) {
    const double* Ri = &p.R[static_cast<size_t>(i) * p.n];
    double v = 0;
    for (int j = std::max(0, i - 2); j < std::min(p.n, i + 3); ++j) v += Ri[j] * x[j];
    s += x[i] * v;
  }
  return s;
}
