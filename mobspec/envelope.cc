#include "mobspec/envelope.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include <Eigen/Dense>

std::vector<double> beck_anderson_envelope(const TensorSweep& sweep,
                                           const std::vector<double>& mu, double rel_floor) {
  using cd = std::complex<double>;
  const int K = static_cast<int>(sweep.points.size());
  if (K == 0) return {};
  // Mobilities in m^2/(V s), so that mu B is the field's angle.
  std::vector<cd> w(K), F(K);
  for (int k = 0; k < K; ++k) {
    const TensorPoint& p = sweep.points[k];
    w[k] = cd(0.0, 1.0 / p.B);
    F[k] = p.B * cd(p.sigma_xy, p.sigma_xx);
  }
  Eigen::MatrixXcd P(K, K);
  for (int j = 0; j < K; ++j)
    for (int k = 0; k < K; ++k) P(j, k) = (F[j] - std::conj(F[k])) / (w[j] - std::conj(w[k]));
  // Symmetric scaling D^-1/2 P D^-1/2 puts every field on one footing before
  // the eigenvalues are judged.
  Eigen::VectorXd d(K);
  for (int k = 0; k < K; ++k) d(k) = 1.0 / std::sqrt(std::max(P(k, k).real(), 1e-300));
  Eigen::MatrixXcd S = d.asDiagonal() * P * d.asDiagonal();
  S = 0.5 * (S + S.adjoint()).eval();
  Eigen::SelfAdjointEigenSolver<Eigen::MatrixXcd> eig(S);
  const Eigen::VectorXd lam = eig.eigenvalues();
  const double top = lam.maxCoeff();
  // The noise of P: its diagonal, P_kk = B_k^2 sigma_xx(B_k), and the scaled
  // entries are known to the relative deviation of the tensor; the largest
  // of the sweep sets the floor of what the scaled P resolves.
  double rel_noise = rel_floor;
  for (int k = 0; k < K; ++k) {
    const TensorPoint& p = sweep.points[k];
    const double mag = std::hypot(p.sigma_xx, p.sigma_xy);
    if (mag > 0) rel_noise = std::max(rel_noise, std::hypot(p.dsigma_xx, p.dsigma_xy) / mag);
  }
  const double eps = top * std::max(kEnvelopeCutoff, rel_noise);
  std::vector<double> out(mu.size(), 0.0);
  Eigen::VectorXcd v(K);
  for (size_t i = 0; i < mu.size(); ++i) {
    const double m = mu[i] * kMuBPerCm2;
    for (int k = 0; k < K; ++k) v(k) = d(k) / (m - w[k]);
    double q = 0;
    for (int e = 0; e < K; ++e) {
      if (!(lam(e) + eps > 0)) continue;
      q += std::norm(eig.eigenvectors().col(e).dot(v)) / (lam(e) + eps);
    }
    out[i] = q > 0 ? 1.0 / q : 0.0;
  }
  return out;
}
