#ifndef HALLFIT_ROAD_MODEL_H_
#define HALLFIT_ROAD_MODEL_H_

#include <string>
#include <vector>

#include "hallfit/measured.h"
#include "hallfit/model.h"
#include "kinetics/records.h"
#include "solver/sample_params.h"

// The model of a fit: the in-memory road (solver and kinetics in one call)
// with the accurate kinetic integrals, whose quadrature leaves no noise for
// the finite differences.

// Names of the fitted run's files: m.txt, m_ALL.txt, mk.txt.
inline constexpr char kSolverName[] = "m";
inline constexpr char kKineticsName[] = "mk";

struct RunInputs {
  SampleParams sample;
  KinSettings settings;
  std::vector<double> temperatures;  // K, strictly decreasing
  // A field sweep: the road's field list (T, rising) and, per measured point,
  // the index of its temperature and of its field. Empty: one point per
  // temperature, kostamu's zero-field values.
  std::vector<double> fields;
  std::vector<int> point_T, point_B;
};

// The temperatures (and for a sweep the fields and the points' indices) of
// measured data, which run_hallfit and the joint fit model.
void set_measured_points(const MeasuredData& d, RunInputs& in);

// R_H (cm^3/C) and sigma0 (1/(Ohm cm)) at every temperature, or for a sweep
// the tensor at every measured point (ComputedPoint), the road run on
// `threads` threads (the same numbers on any number): the solver once per
// temperature, the kinetics once per field. false with *why when the road
// stops (the program's code and text) or a temperature has no conduction.
bool road_points(const RunInputs& in, int threads, std::vector<ComputedPoint>& out,
                 std::string* why);

// The complete run directory of the inputs (the road's writers), as zonfer and
// kostamu --accurate leave it; for a sweep with the field table
// <kinetics name>_fields.csv and the field list in relspesial.txt.
bool write_fitted_run(const RunInputs& in, int threads, const std::string& dir, std::string* why);

#endif  // HALLFIT_ROAD_MODEL_H_
