#ifndef HALLFIT_APPLY_VALUES_H_
#define HALLFIT_APPLY_VALUES_H_

#include <vector>

#include "hallfit/parameters.h"
#include "hallfit/road_model.h"
#include "solver/composition.h"

// The one place where the values of a trial point enter a run's inputs:
// every value a fit varies is set here, and whatever the sample derives
// from them is brought in line here too, so that the model of a trial point
// is the sample at those values. A varied xc first moves every value quorin
// derives from the composition (move_composition with the law of the starting
// sample), so that each trial sample is the one quorin writes at that x; a
// band parameter varied beside xc is set after it and wins.
void apply_values(const std::vector<const FitParameter*>& params,
                  const std::vector<double>& values, const CompositionLaw& law,
                  RunInputs& in);

#endif  // HALLFIT_APPLY_VALUES_H_
