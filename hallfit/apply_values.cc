#include "hallfit/apply_values.h"

void apply_values(const std::vector<const FitParameter*>& params,
                  const std::vector<double>& values, const CompositionLaw& law,
                  RunInputs& in) {
  for (size_t j = 0; j < params.size(); ++j)
    if (params[j]->sample_field == &SampleParams::xc) move_composition(law, values[j], in.sample);
  for (size_t j = 0; j < params.size(); ++j)
    set_parameter_value(*params[j], values[j], in.sample, in.settings);
}
