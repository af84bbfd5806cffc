#include "kinetics/ib_pairs.h"

// Placeholder until the impurity-band kinetics land: the bands add nothing.
void ib_pairs(const KinRun&, const KinConstants&, KinResults&) {}
