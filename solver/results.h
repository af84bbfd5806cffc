#ifndef SOLVER_RESULTS_H_
#define SOLVER_RESULTS_H_

#include <string>

#include "common/alldata.h"
#include "common/text.h"

// The results file <name>.txt: a parameter header, then one table chosen by a
// four-letter key, one row per temperature. The solver and the table printer
// write it from the same all-data values.

enum class TableKey {
  none,  // no key matched: the npme header, no rows
  npme, ldio, dbml, abml, neut, edon, eacc, rbdo, rbac, ibdo, ibac, ddbl, adbl, ibdd, ibad
};

// Exact, case-sensitive match of a key word; TableKey::none otherwise.
TableKey table_key(const std::string& word);

// Who writes the file: the solver, or the table printer with its few
// differences (header lines, Fermi levels from the valence band, RH fallback).
enum class TableWriter { solver, tabprint };

// Parameter header (title, echo of the sample parameters); h.epso300K is
// printed as given (callers put 20 - 9.4*xc there).
void write_results_header(OutFile& out, const AllDataHeader& h, const std::string& tab,
                          TableWriter who);

// The header literal of the table (npme's for TableKey::none), UTF-8.
const char* table_header_literal(TableKey key);

// The header literal of the table (npme's for TableKey::none).
void write_table_header(OutFile& out, TableKey key, TableWriter who);

// One row for a finished temperature (nothing for TableKey::none).
void write_table_row(OutFile& out, TableKey key, const AllDataHeader& h, const AllDataBlock& b,
                     TableWriter who);

// Hall coefficient of the mobile carriers of every band, cm^3/C. With no
// mobile carriers (S^2 < 1e-12) the solver writes 1e21, the table printer
// the sign of the numerator times 1e18, and 0 when the numerator is 0 too.
// A band whose mass is 0 (an impurity band that does not form) takes no part.
double hall_coefficient(const AllDataHeader& h, const AllDataBlock& b, TableWriter who);

#endif  // SOLVER_RESULTS_H_
