#ifndef HALLFIT_MODEL_H_
#define HALLFIT_MODEL_H_

#include <functional>
#include <string>
#include <vector>

// What the fit asks of a model of the sample: the Hall coefficient and the
// conductivity at every measured temperature for one set of values of the
// varied parameters, or the reason why the model has no answer there (the
// band gap closes, no charge neutrality, no conduction...).

struct ComputedPoint {
  double R_H = 0;    // cm^3/C
  double sigma = 0;  // 1/(Ohm cm), without magnetic field
  // A point of a field sweep: the conductivity tensor at the point's field
  // (1/(Ohm cm), sigma_xy positive for holes); R_H and sigma above are then
  // rho_xy/B (the weak-field limit at B = 0) and 1/rho_xx at that field.
  double sigma_xx = 0, sigma_xy = 0;
};

struct FitModel {
  // values: the varied parameters in their own units, in the order of the fit.
  // threads: how many threads this evaluation may use (at least 1); the
  // values it gives do not depend on it. Several evaluations may run at once
  // on separate threads. Returns false with *why when the model stops at
  // these values.
  std::function<bool(const std::vector<double>& values, int threads,
                     std::vector<ComputedPoint>& out, std::string* why)>
      evaluate;
  // The values as the run files keep them (the printf precision of the sample
  // and settings files), so that the fitted run can be repeated from its
  // files. Identity when empty.
  std::function<std::vector<double>(const std::vector<double>& values)> representable;
};

#endif  // HALLFIT_MODEL_H_
