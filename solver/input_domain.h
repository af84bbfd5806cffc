#ifndef SOLVER_INPUT_DOMAIN_H_
#define SOLVER_INPUT_DOMAIN_H_

#include <string>

#include "solver/sample_params.h"

// The physical domain of the sample parameters. A value far outside it does
// not describe a sample of Cd_x Hg_1-x Te: it makes the statistics overflow
// into infinities and not-a-numbers, or sends the searches for the Fermi level
// and the screening length after a solution that does not exist. Such a
// sample is refused when it is read, before any output is opened.

struct DomainBound {
  const char* name;           // the physics name of the value
  double SampleParams::*field;
  double lo, hi;              // accepted range
  bool lo_open;               // the lower bound itself is refused
  const char* meaning;        // what the value is, with its unit
};

// Every bounded value, in the order of the sample file.
const DomainBound* domain_bounds(int* count);

// The bound of one value (nullptr for a value without one).
const DomainBound* domain_bound_of(double SampleParams::*field);

// true when v lies in the range of b; otherwise *why names the value, v and
// the range.
bool value_in_domain(const DomainBound& b, double v, std::string* why);

// true when every value lies in its range; otherwise *why names the first
// value outside, its value and the range.
bool check_sample_domain(const SampleParams& p, std::string* why);

#endif  // SOLVER_INPUT_DOMAIN_H_
