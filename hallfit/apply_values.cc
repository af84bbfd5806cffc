#include "hallfit/apply_values.h"

void apply_values(const std::vector<const FitParameter*>& params,
                  const std::vector<double>& values, RunInputs& in) {
  for (size_t j = 0; j < params.size(); ++j)
    set_parameter_value(*params[j], values[j], in.sample, in.settings);
}
