#ifndef PREP_KEYBOARD_DIALOGS_H_
#define PREP_KEYBOARD_DIALOGS_H_

#include <cstdio>
#include <string>

#include "prep/quorin_record.h"

// The keyboard dialogs of a first run, each filling its part of the record.
// They are asked in this order, with the temperature dialog between the first
// and the second.

// True for the fifteen table keys the solver knows (exact, case-sensitive).
bool is_table_key(const std::string& tab);

// tab, the output file name and the Sample text.
void table_output_sample_dialog(FILE* in, QuorinRecord& r);

// Helid, Helia, Held, Hela when the user wants to change them.
void scale_factor_dialog(FILE* in, QuorinRecord& r);

// eDp10 (strictly negative), eAp10, Dp1, Ap1; then gDp1 = 2 and gAp1 = 4.
void deep_center_dialog(FILE* in, QuorinRecord& r);

// xc and the four concentrations; the tolerances on request.
void composition_accuracy_dialog(FILE* in, QuorinRecord& r);

// Pkane and the eight band-parameter coefficients on request.
void matrix_element_dialog(FILE* in, QuorinRecord& r);

// Start values, pri (0 < pri < 1), fractions, ib_spin and the impurity-band
// limits on request.
void start_approximation_dialog(FILE* in, QuorinRecord& r);

#endif  // PREP_KEYBOARD_DIALOGS_H_
