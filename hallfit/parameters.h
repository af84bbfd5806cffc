#ifndef HALLFIT_PARAMETERS_H_
#define HALLFIT_PARAMETERS_H_

#include <string>
#include <vector>

#include "kinetics/records.h"
#include "solver/sample_params.h"

// The values a fit may vary: the physics values of the sample file and the
// kinetic constants of the scattering settings. Tolerances, start values and
// switches of the solver are no properties of the sample and are not offered.

struct FitParameter {
  std::string name;     // as the README's input table and the settings file name it
  std::string meaning;  // what it is
  std::string unit;     // "" for a pure number
  double lo = 0, hi = 0;  // accepted range of the value
  bool lo_open = false, hi_open = false;
  // Concentrations and other positive scale values are fitted as log10 of the
  // value: a step then means the same relative change at 1e14 and at 1e17.
  bool log_scale = false;
  // Where the value lives: exactly one of the two is set.
  double SampleParams::*sample_field = nullptr;
  double KinSettings::*settings_field = nullptr;
  // The smallest change the files of a run keep (their printf precision):
  // relative to the value when resolution_relative, else absolute.
  double resolution = 0;
  bool resolution_relative = true;
  const char* file_format = "%.6e";  // how the file writes it
};

// Every parameter a fit may vary, sample values first in the file's order.
const std::vector<FitParameter>& fit_parameters();

// The parameter of that name (exact spelling), nullptr when there is none.
const FitParameter* find_fit_parameter(const std::string& name);

// Every name, comma-separated, for a message.
std::string fit_parameter_names();

// The table of --list-parameters: name, meaning, unit, accepted range, scale.
std::string parameter_table_text();

// "[0, 1e21]" style text of the accepted range.
std::string range_text(const FitParameter& p);

// true when v lies in the accepted range of p.
bool in_accepted_range(const FitParameter& p, double v);

// The range a fit searches by default: the accepted range, its open ends
// moved inside, and for a log-scale value a lower end above 0 (a
// concentration of 1e6 cm-3 is absent in every sample of the alloy).
void default_fit_bounds(const FitParameter& p, double& lo, double& hi);

// v as the run files keep it (through the file's printf format and back).
double file_representation(const FitParameter& p, double v);

// The value of p in a sample and its settings, and setting it.
double parameter_value(const FitParameter& p, const SampleParams& s, const KinSettings& k);
void set_parameter_value(const FitParameter& p, double v, SampleParams& s, KinSettings& k);

#endif  // HALLFIT_PARAMETERS_H_
