#ifndef MCTEXPORT_FIT_POINTS_H_
#define MCTEXPORT_FIT_POINTS_H_

#include <string>
#include <vector>

#include "mctexport/csv_table.h"

// The points of a fit directory written by hallfit: fit.json holds, for every
// measured temperature, the measured and the computed Hall coefficient and
// conductivity and the residuals of the fit. They become one CSV table per
// sample: fit_points.csv for a one-sample fit, fit_points_<sample>.csv for
// each sample of a joint fit. Units: K, cm^3/C, S/cm (= 1/(Ohm cm)); the
// residuals are as fit.json defines them. A value the fit has not (sigma of a
// point measured without it) is an empty field.
//
// False with *why when the text is no JSON, no fit of hallfit, or a point
// holds a value that is no number. source names the file in messages.
bool fit_point_tables(const std::string& json_text, const std::string& source,
                      std::vector<CsvTable>& tables, std::string* why);

#endif  // MCTEXPORT_FIT_POINTS_H_
