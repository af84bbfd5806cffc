#ifndef KOSTAMU_RESULTS_HEADER_H_
#define KOSTAMU_RESULTS_HEADER_H_

#include "common/text.h"
#include "kinetics/records.h"

// The header of kostamu's results file: the sample parameters of the
// all-data file (with the derived epso300K), the scattering settings, the
// line of the chosen mechanism and the column line of the rows. Its formats
// are its own (eDp10 with two significant digits, "epso300K" with a Latin
// K), so it is not the solver's header. The file is flushed afterwards.
void write_kinetics_header(OutFile& out, const KinRun& run);

// The header line of a mechanism keyword ("" for a word that is no keyword).
const char* tab_header_line(const std::string& tab);

#endif  // KOSTAMU_RESULTS_HEADER_H_
