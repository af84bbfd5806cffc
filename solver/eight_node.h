#ifndef SOLVER_EIGHT_NODE_H_
#define SOLVER_EIGHT_NODE_H_

#include <cmath>

// The eight-node rule behind every impurity-band density of states: a band of
// reduced width q has the semi-elliptic shape sqrt(q/2 - |x|); the nodes ci and
// weights wi (summing to 2/3) integrate it against a smooth function.
constexpr int kEightNodes = 8;
constexpr double kEightC[kEightNodes] = {0.0318566,  0.12336375, 0.26285159, 0.43253135,
                                         0.61076414, 0.77482097, 0.90378395, 0.98123977};
constexpr double kEightW[kEightNodes] = {0.011249376, 0.041451233, 0.080982346, 0.11690143,
                                         0.13666928,  0.13177558,  0.10024686,  0.04739055};

// Smeared band shape at x = z/gk for q = zw/gk:
// sum of wi*(exp(-(x - hi)^2) + exp(-(x + hi)^2)), hi = (1 - ci)*q/2.
inline double eight_node_gauss(double x, double q) {
  double s = 0.0;
  for (int i = 0; i < kEightNodes; ++i) {
    const double hi = (1.0 - kEightC[i]) * q / 2.0;
    const double u = x - hi, v = x + hi;
    s += kEightW[i] * (std::exp(-u * u) + std::exp(-v * v));
  }
  return s;
}

#endif  // SOLVER_EIGHT_NODE_H_
