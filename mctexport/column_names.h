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

// The CSV name of a value of an all-data block. One case convention for every
// CSV file: a quantity is spelt as the solver's printed tables spell it, where
// the impurity centres are capital D (donor) and A (acceptor) and the thermal
// energy is kT ("pdo" -> "pDo_per_cm3", "ds1lp" -> "Dslp_per_cm3", "was1" ->
// "wAs1_eV", "kt" -> "kT_eV"); the block's permittivity is "eps_static". The
// legacy name stays recoverable: run_parameters.json maps every CSV name of a
// table to the name its source file uses.
std::string alldata_csv_name(const std::string& legacy);

#endif  // MCTEXPORT_COLUMN_NAMES_H_
