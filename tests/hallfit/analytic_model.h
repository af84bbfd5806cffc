#ifndef TESTS_HALLFIT_ANALYTIC_MODEL_H_
#define TESTS_HALLFIT_ANALYTIC_MODEL_H_

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "hallfit/fit_engine.h"

// A two-carrier semiconductor in closed form, for the fit engine's tests:
// fully ionized acceptors Na and donors Nd, an intrinsic density
// ni = 3e17 (T/300)^1.5 exp(-Eg/2kT) with Eg = 0.15 eV, neutrality
// n - p = Nd - Na, mobilities mu = mu0 (T/77)^-1.5 / (1 + (Na + Nd)/1e16)
// with mu0 = 1e5 (electrons) and 1e3 cm^2/(V s) (holes), and the classical
// two-band Hall coefficient R_H = (p mu_p^2 - n mu_n^2) / (q (n mu_n + p mu_p)^2).
// A p-type sample changes the sign of R_H where the intrinsic electrons take over.
// A third, optional parameter Ndeep adds donors whose level lies 1 eV deep: they
// never ionize, so no data can see them. The lattice mobility of the electrons
// mu0 and an alloy scattering of theirs, 1/mu_alloy = alloy (T/77)^0.5 / 1e5
// (none at alloy = 0), are constants of the material, shared by the samples of
// a joint fit; their different temperature dependences tell them apart.
struct TwoCarrier {
  static constexpr double q = 1.602176634e-19;
  static constexpr double kB = 8.617333262e-5;  // eV/K
  static ComputedPoint at(double T, double Na, double Nd, double Ndeep, double mu0 = 1e5,
                          double alloy = 0) {
    const double kT = kB * T;
    const double ni = 3e17 * std::pow(T / 300, 1.5) * std::exp(-0.15 / (2 * kT));
    const double net = Nd + Ndeep * std::exp(-1.0 / kT) - Na;
    // The larger density from the root without cancellation, the other from n p = ni^2.
    const double root = std::sqrt(net * net / 4 + ni * ni);
    const double n = net >= 0 ? net / 2 + root : ni * ni / (-net / 2 + root);
    const double p = ni * ni / n;
    const double scatter = 1 + (Na + Nd) / 1e16;
    double mun = mu0 * std::pow(T / 77, -1.5) / scatter;
    if (alloy > 0) mun = 1 / (1 / mun + alloy * std::sqrt(T / 77) / 1e5);
    const double mup = 1e3 * std::pow(T / 77, -1.5) / scatter;
    const double s = q * (n * mun + p * mup);
    ComputedPoint c;
    c.sigma = s;
    c.R_H = q * (p * mup * mup - n * mun * mun) / (s * s);
    return c;
  }
};

// Temperatures from 300 K down, n of them, evenly spaced in 1/T down to 50 K.
inline std::vector<double> temperatures(int n) {
  std::vector<double> t;
  for (int i = 0; i < n; ++i) t.push_back(1.0 / (1.0 / 300 + i * (1.0 / 50 - 1.0 / 300) / (n - 1)));
  return t;
}

// Standard Gaussian numbers from a fixed seed: a portable 64-bit linear
// congruential generator and Box-Muller, the same sequence on every machine.
struct GaussianNoise {
  uint64_t x;
  double uniform() {
    x = x * 6364136223846793005ULL + 1442695040888963407ULL;
    return ((x >> 11) + 0.5) / 9007199254740992.0;
  }
  double operator()() {
    const double u1 = uniform(), u2 = uniform();
    return std::sqrt(-2 * std::log(u1)) * std::cos(6.283185307179586 * u2);
  }
};

// Exact or noisy measured data of the model (noise: relative, Gaussian, from a
// fixed seed through a portable generator and Box-Muller).
inline MeasuredData synthetic(const std::vector<double>& T, double Na, double Nd,
                              double noise = 0, uint64_t seed = 1, double mu0 = 1e5,
                              double alloy = 0) {
  GaussianNoise gauss{seed};
  MeasuredData d;
  for (size_t i = 0; i < T.size(); ++i) {
    const ComputedPoint c = TwoCarrier::at(T[i], Na, Nd, 0, mu0, alloy);
    MeasuredPoint p;
    p.T = T[i];
    p.R_H = c.R_H * (1 + noise * gauss());
    p.sigma = c.sigma * (1 + noise * gauss());
    p.has_sigma = true;
    p.line = static_cast<int>(i) + 1;
    d.points.push_back(p);
  }
  d.sigma_count = static_cast<int>(T.size());
  return d;
}

// The model over the varied names among "Na", "Nd", "Ndeep" (others fixed at base values).
inline FitModel two_carrier_model(const MeasuredData& d, const std::vector<std::string>& names,
                                  double Na0, double Nd0) {
  FitModel m;
  m.evaluate = [d, names, Na0, Nd0](const std::vector<double>& v, int, std::vector<ComputedPoint>& out,
                                    std::string*) {
    double Na = Na0, Nd = Nd0, Ndeep = 1e14;
    for (size_t j = 0; j < names.size(); ++j) {
      if (names[j] == "Na") Na = v[j];
      if (names[j] == "Nd") Nd = v[j];
      if (names[j] == "Ndeep") Ndeep = v[j];
    }
    out.clear();
    for (const MeasuredPoint& p : d.points) out.push_back(TwoCarrier::at(p.T, Na, Nd, Ndeep));
    return true;
  };
  return m;
}

inline FitSetup log_setup(const MeasuredData& d, const std::vector<std::string>& names,
                          const std::vector<double>& start) {
  FitSetup s;
  s.names = names;
  s.start = start;
  for (size_t j = 0; j < names.size(); ++j) {
    s.log_scale.push_back(true);
    s.lo.push_back(1e10);
    s.hi.push_back(1e20);
    s.resolution.push_back(5e-7);
    s.resolution_relative.push_back(true);
  }
  s.data = d;
  s.threads = 1;
  return s;
}

#endif  // TESTS_HALLFIT_ANALYTIC_MODEL_H_
