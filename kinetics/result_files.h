#ifndef KINETICS_RESULT_FILES_H_
#define KINETICS_RESULT_FILES_H_

#include <string>

#include "common/text.h"
#include "kinetics/records.h"

// Rows and tables of the kinetic results: the results-file row, the
// mobility-integral table Muhxxxx1_2.txt and the summary rzulplot0.txt.

void write_results_row(OutFile& out, double T, const KinResults& r);
void write_mobility_header(OutFile& out, const KinRun& run);
void write_mobility_row(OutFile& out, double T, const KinResults& r);

// After the Hall combination: the weighted mobile electron density, the
// effective drift mobility of an n-type sample and the resistivity at B = 0.
// A sample that does not conduct at all gets the sentinel resistivity of a
// value that cannot be formed instead of an infinity.
void set_drift_values(const KinConstants& k, KinResults& r);

// What rzulplot0.txt keeps of the current temperature.
KinStoreRow make_store_row(const KinConstants& k, const KinResults& r);

// The whole of rzulplot0.txt: header, legend and the two tables, one row per
// stored temperature. With sign factor -1 a negative Hall coefficient, Hall
// mobility, R_H*sigm0 and electron drift mobility are written positive; the
// ratio mH/md is formed from the written values. A ratio without a
// denominator shows the sentinel.
void write_rzulplot_tables(OutFile& out, const KinRun& run, const KinStore& store);

// rzulplot0.txt written through a temporary file renamed into place, so that
// a failed run never leaves half a table under the name.
enum class WholeFile { ok, cannot_create, not_written };
WholeFile write_rzulplot_file(const std::string& path, const KinRun& run, const KinStore& store);

// Flushes a growing results file; when its text did not reach the disk the
// program says which file and ends with 1 (every earlier row stays).
void flush_or_exit(OutFile& out, char drive);

#endif  // KINETICS_RESULT_FILES_H_
