#ifndef MOBSPEC_NNLS_H_
#define MOBSPEC_NNLS_H_

#include <vector>

// Non-negative least squares in its normal form: the x >= 0 that minimises
//   q(x) = 1/2 x^T H x - g^T x,
// H symmetric positive definite (n x n, row-major). For a least-squares
// problem min |A x - b|^2 + |L x|^2 this is H = A^T A + L^T L, g = A^T b.
//
// The active-set method of Lawson and Hanson (Solving Least Squares Problems,
// 1974, ch. 23): the free set grows by the variable whose gradient points
// most into the feasible side; the unconstrained minimiser over the free set
// (a Cholesky solve of H restricted to it) is taken where it is positive,
// else the step back to the boundary frees the variables it reaches. Every
// step lowers q, so the method ends in finitely many steps at the unique
// minimiser (the Karush-Kuhn-Tucker point: gradient zero on the free set,
// pointing outward on the bound set).
//
// A warm start (x already >= 0 from a nearby problem, as in a scan over the
// smoothing strength) begins from the free set of x and usually needs a few
// steps only.

struct NnlsWork {
  std::vector<double> chol, rhs, z, w;
  std::vector<int> free_set;
  std::vector<char> is_free;
};

struct NnlsResult {
  int iterations = 0;
  bool converged = false;  // false: the step limit (3 n + 30) was reached
};

// x on entry: the start (>= 0; size n, or empty for zero). On return the
// minimiser. work is scratch memory kept between calls (no allocation once
// it has the size).
NnlsResult nnls(const std::vector<double>& H, const std::vector<double>& g, int n,
                std::vector<double>& x, NnlsWork& work);

#endif  // MOBSPEC_NNLS_H_
