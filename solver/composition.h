#ifndef SOLVER_COMPOSITION_H_
#define SOLVER_COMPOSITION_H_

#include <string>

#include "solver/sample_params.h"

// The band parameters of Cd_x Hg_1-x Te that follow the composition x. quorin
// derives them from x right before it writes ZONFINP.txt; a fit that varies x
// derives them the same way at every trial composition, so that the model it
// fits is the sample quorin would write at that x and not a sample at x with
// the band parameters of the starting composition.

// The coefficients of the remote-band parameters, linear in x, that the user
// of quorin may change: M = ya1 x - ya2, L-M-N = yaya1 - yaya2 x,
// A' = cya1 x - cya2, L' = cyl1 x - cyl2. Only quorin and its job file keep
// them; the sample file holds their results.
struct KaneInputs {
  double ya1 = 0, ya2 = 0, yaya1 = 0, yaya2 = 0, cya1 = 0, cya2 = 0, cyl1 = 0, cyl2 = 0;
};

// The usual remote-band coefficients that quorin offers: M = 1.1 xc - 5,
// L-M-N = 7 - 1.821 xc, A' = 0.25 xc - 0.7, L' = 1.726 xc - 7.
inline KaneInputs usual_kane_inputs() {
  KaneInputs k;
  k.ya1 = 1.1;
  k.ya2 = 5.0;
  k.yaya1 = 7.0;
  k.yaya2 = 1.821;
  k.cya1 = 0.25;
  k.cya2 = 0.7;
  k.cyl1 = 1.726;
  k.cyl2 = 7.0;
  return k;
}

// Sets p.xc = xc and every value quorin derives from it: M, LMN, A', L', dv20,
// mhh (the only one on the line of the concentrations), epso300K, Del and ao.
// Nothing else of p changes. This is the one place of these laws.
void set_composition(const KaneInputs& k, double xc, SampleParams& p);

// One value of the sample file that follows the composition.
struct ComposedValue {
  const char* name;             // as the sample-file tables and hallfit name it
  double SampleParams::*field;
};
constexpr int kComposedValueCount = 9;
extern const ComposedValue kComposedValues[kComposedValueCount];

// How the composition-dependent values of one sample move with x when a fit
// varies it. The sample file does not keep quorin's coefficients, so the
// values follow quorin's usual law. Where the starting file is not quorin's
// sample at its own x, it is read the way a physicist made it:
// - most values are quorin's at another composition (the one whose M the file
//   holds): x was typed over as a start value; the values follow x all the same;
// - the values that differ from the law at that composition were typed by
//   hand, fitted earlier or derived with other coefficients: the physicist who
//   set them means them, and nothing says how they would change with x, so
//   they stay as the file gives them; the others follow x.
struct CompositionLaw {
  KaneInputs kane = usual_kane_inputs();
  bool kept[kComposedValueCount] = {};  // by the index of kComposedValues
  double values_xc = 0;  // the composition at which the file's values are quorin's
};

// The law of a starting sample. A value is quorin's at a composition when it
// is what the law gives at a composition that prints as that xc ("%lf", six
// decimals), within the precision the file prints the value with.
CompositionLaw composition_law(const SampleParams& start);

// The sample at composition xc: p.xc = xc, every value that follows the law
// re-derived as quorin does, the kept values untouched. p is the starting
// sample (or a copy of it with other values changed); a fit calls this before
// it sets its other varied values, so that a varied band parameter wins.
void move_composition(const CompositionLaw& law, double xc, SampleParams& p);

// What a fit of xc should tell its user about the law of `start`: the kept
// values with their values, or the composition at which the file's values are
// quorin's when x alone was typed over; empty when the file is quorin's sample
// at its own x.
std::string composition_law_note(const CompositionLaw& law, const SampleParams& start);

#endif  // SOLVER_COMPOSITION_H_
