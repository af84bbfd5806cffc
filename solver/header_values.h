#ifndef SOLVER_HEADER_VALUES_H_
#define SOLVER_HEADER_VALUES_H_

#include "common/alldata.h"
#include "solver/sample_params.h"

// The sample parameters as the all-data header and the results header carry
// them: P is Pkane, erd is the input's second tolerance value, epso300K is
// whatever p holds (the solver puts its 300 K value 20 - 9.4 xc there first),
// nt is the length of the temperature array.
AllDataHeader make_alldata_header(const SampleParams& p, int nt);

#endif  // SOLVER_HEADER_VALUES_H_
