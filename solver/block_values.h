#ifndef SOLVER_BLOCK_VALUES_H_
#define SOLVER_BLOCK_VALUES_H_

#include "common/alldata.h"
#include "solver/sample_params.h"
#include "solver/state.h"

// Values of a finished temperature that the solver state does not keep: the
// neutral centers and halves of the second charge states formed at the end of
// the temperature, and the screening lengths.
struct FinishValues {
  double Dsn2 = 0, Asn2 = 0, Ddn2 = 0, Adn2 = 0, pDd2_2 = 0, nAd2_2 = 0;
  double npd_sum = 0;
  double zld = 0, ccld = 0, ccrld = 0, ldi = 0;
};

// The result fields (lines A to I) of a temperature's all-data block from the
// solver state; the band fields are filled when the temperature starts.
void fill_result_lines(const SolverState& st, const SampleParams& p, const FinishValues& fv,
                       AllDataBlock& b);

#endif  // SOLVER_BLOCK_VALUES_H_
