#include "mobspec/nnls.h"

#include <algorithm>
#include <cmath>

namespace {

// Cholesky factor of H over the free set into L (k x k, lower, row-major
// with stride k) and the solution of H_FF z_F = g_F. false when the
// restricted matrix is not positive definite to working precision.
bool solve_free(const std::vector<double>& H, const std::vector<double>& g, int n,
                NnlsWork& w) {
  const int k = static_cast<int>(w.free_set.size());
  double* L = w.chol.data();
  for (int i = 0; i < k; ++i) {
    const int fi = w.free_set[i];
    for (int j = 0; j <= i; ++j) {
      const int fj = w.free_set[j];
      double s = H[static_cast<size_t>(fi) * n + fj];
      for (int m = 0; m < j; ++m) s -= L[i * k + m] * L[j * k + m];
      if (i == j) {
        if (!(s > 0)) return false;
        L[i * k + i] = std::sqrt(s);
      } else {
        L[i * k + j] = s / L[j * k + j];
      }
    }
  }
  double* y = w.rhs.data();
  for (int i = 0; i < k; ++i) {
    double s = g[w.free_set[i]];
    for (int m = 0; m < i; ++m) s -= L[i * k + m] * y[m];
    y[i] = s / L[i * k + i];
  }
  for (int i = k - 1; i >= 0; --i) {
    double s = y[i];
    for (int m = i + 1; m < k; ++m) s -= L[m * k + i] * y[m];
    y[i] = s / L[i * k + i];
  }
  std::fill(w.z.begin(), w.z.begin() + n, 0.0);
  for (int i = 0; i < k; ++i) w.z[w.free_set[i]] = y[i];
  return true;
}

void rebuild_free_set(NnlsWork& w, int n) {
  w.free_set.clear();
  for (int i = 0; i < n; ++i)
    if (w.is_free[i]) w.free_set.push_back(i);
}

}  // namespace

NnlsResult nnls(const std::vector<double>& H, const std::vector<double>& g, int n,
                std::vector<double>& x, NnlsWork& w) {
  NnlsResult r;
  if (x.size() != static_cast<size_t>(n)) x.assign(n, 0.0);
  if (w.chol.size() < static_cast<size_t>(n) * n) w.chol.resize(static_cast<size_t>(n) * n);
  w.rhs.resize(n), w.z.resize(n), w.w.resize(n), w.is_free.assign(n, 0);
  w.free_set.reserve(n);
  for (int i = 0; i < n; ++i) {
    if (!(x[i] > 0)) x[i] = 0;
    w.is_free[i] = x[i] > 0;
  }
  rebuild_free_set(w, n);
  // The scale of the gradient below which it counts as zero.
  double gscale = 0;
  for (int i = 0; i < n; ++i) gscale = std::max(gscale, std::fabs(g[i]));
  const double tol = 1e-12 * (gscale > 0 ? gscale : 1.0);
  const int max_steps = 3 * n + 30;
  bool need_entry = w.free_set.empty();
  int added = -1;     // the variable the last entry step freed
  int rejected = -1;  // a variable freed and bound again at once: not taken next
  while (r.iterations < max_steps) {
    ++r.iterations;
    if (need_entry) {
      // w = g - H x: the descent direction of q.
      int best = -1;
      double best_w = tol;
      for (int i = 0; i < n; ++i) {
        if (w.is_free[i] || i == rejected) continue;
        double s = g[i];
        const double* Hi = &H[static_cast<size_t>(i) * n];
        for (int j : w.free_set) s -= Hi[j] * x[j];
        if (s > best_w) best_w = s, best = i;
      }
      if (best < 0) {
        r.converged = true;
        return r;
      }
      w.is_free[best] = 1;
      added = best;
      rebuild_free_set(w, n);
    }
    // Inner loop: stay feasible on the way to the free set's minimiser.
    bool first = true;
    for (;;) {
      if (!solve_free(H, g, n, w)) {
        // H is numerically singular on this free set: the variable just
        // freed adds nothing the others do not carry; bind it again.
        if (added < 0 || !w.is_free[added]) {
          std::fill(x.begin(), x.end(), 0.0);
          std::fill(w.is_free.begin(), w.is_free.end(), 0);
        } else {
          w.is_free[added] = 0, x[added] = 0;
          rejected = added;
        }
        rebuild_free_set(w, n);
        break;
      }
      double alpha = 1.0;
      int hit = -1;
      for (int i : w.free_set)
        if (w.z[i] <= 0) {
          const double a = x[i] / (x[i] - w.z[i]);
          if (a < alpha) alpha = a, hit = i;
        }
      if (hit < 0) {
        for (int i = 0; i < n; ++i) x[i] = w.z[i];
        rejected = -1;
        break;
      }
      if (first && hit == added && !(alpha > 0)) rejected = added;
      first = false;
      for (int i : w.free_set) x[i] += alpha * (w.z[i] - x[i]);
      x[hit] = 0;
      for (int i : w.free_set)
        if (x[i] <= 0) x[i] = 0, w.is_free[i] = 0;
      rebuild_free_set(w, n);
      if (++r.iterations >= max_steps) return r;
    }
    need_entry = true;
  }
  return r;
}
