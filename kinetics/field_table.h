#ifndef KINETICS_FIELD_TABLE_H_
#define KINETICS_FIELD_TABLE_H_

#include <string>
#include <vector>

#include "kinetics/field_point.h"

// The field table of a kostamu run with a field list: <output>_fields.csv
// beside the results file <output>.txt, UTF-8 CSV in the suite's convention
// (a name and its unit per column, "\n" line ends), one row per temperature
// and field, the temperatures in the order of the run and the fields in the
// order of the list. A temperature at which no band conducts has no row.
// sigma_xy, rho_xy and R_H are positive for holes.

inline constexpr char kFieldTableSuffix[] = "_fields.csv";
inline constexpr char kFieldTableHeader[] =
    "T_K,B_T,sigma_xx_S_per_cm,sigma_xy_S_per_cm,rho_xx_Ohm_cm,rho_xy_Ohm_cm,R_H_cm3_per_C\n";

// "mk.txt" -> "mk_fields.csv".
std::string field_table_name(const std::string& output_name);

// The rows of one temperature (values "%.10g": S/cm, Ohm cm, cm^3/C).
std::string field_table_rows(double T, const std::vector<FieldPoint>& points);

#endif  // KINETICS_FIELD_TABLE_H_
