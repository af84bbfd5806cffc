#ifndef MOBSPEC_NORMAL_FORM_H_
#define MOBSPEC_NORMAL_FORM_H_

#include <vector>

#include "mobspec/tensor.h"

// The weighted linear problem of a spectrum on a grid, in normal form.
// Unknowns x = (e_0 .. e_{m-1}, h_0 .. h_{m-1}): the electrons' and the holes'
// conductivity per bin. Rows: sigma_xx at every field, then sigma_xy, each
// divided by its standard deviation (or by |sigma(B)| for a sweep without
// them), so that chi^2(x) = |A x - y|^2.
struct NormalForm {
  int n = 0, m = 0, K = 0;
  std::vector<double> A;   // 2K x n, row-major
  std::vector<double> y;   // 2K
  std::vector<double> H0;  // A^T A, n x n
  std::vector<double> g;   // A^T y
  std::vector<double> R;   // L^T L of the second differences of each half, zero beyond the ends
  double scale = 1.0;      // tr(H0) / tr(R)
  double mean_diag = 1.0;  // tr(H0) / n
};

NormalForm normal_form(const TensorSweep& sweep, const std::vector<double>& grid);

double chi2_of(const NormalForm& p, const std::vector<double>& x);
// x^T R x = |L x|^2.
double roughness_of(const NormalForm& p, const std::vector<double>& x);

#endif  // MOBSPEC_NORMAL_FORM_H_
