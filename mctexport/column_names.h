#ifndef MCTEXPORT_COLUMN_NAMES_H_
#define MCTEXPORT_COLUMN_NAMES_H_

#include <string>

// CSV column names: the quantity in ASCII and its unit after it, so that a
// header alone says what a column holds ("nmob_per_cm3", "rdeb_cm",
// "eta1_kT", "T_K"). Units are those of the whole suite: K, eV, cm, cm^-3,
// s, tesla; masses as ratios to the free-electron mass (m0); reduced energies
// in units of kT. A quantity without a unit (a ratio, a factor) keeps its
// name alone.

// The unit suffix of a physics name of the solver's results ("per_cm3",
// "eV", "cm", "m0", "kT", "s", "per_s", "K"); "" for a pure number.
std::string unit_of(const std::string& name);

// The CSV name of a legacy column name of a solver, tabprint, taucalc or
// xsecfit table ("nmob,cm-3" -> "nmob_per_cm3", "F(c=0),eV" -> "F_c_eV",
// "RH,cm^3/Cul" -> "R_H_stat_cm3_per_C", "pDd2/2" -> "pDd2_2_per_cm3").
std::string csv_column_name(const std::string& legacy);

#endif  // MCTEXPORT_COLUMN_NAMES_H_
