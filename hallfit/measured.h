#ifndef HALLFIT_MEASURED_H_
#define HALLFIT_MEASURED_H_

#include <string>
#include <vector>

// Measured Hall data, one point per line: "T;R_H" or "T;R_H;sigma" in K,
// cm^3/C and 1/(Ohm cm), the values separated by semicolons or blanks, "#"
// starting a comment, in any temperature order; UTF-8 or Windows-1251 (only
// comments can tell them apart). The plot script reads the same format.

struct MeasuredPoint {
  double T = 0;      // K
  double R_H = 0;    // cm^3/C, with its sign
  double sigma = 0;  // 1/(Ohm cm); 0 when the line gives none
  bool has_sigma = false;
  int line = 0;      // line number in the file, from 1
};

// The points in order of decreasing temperature, as the solver runs them.
struct MeasuredData {
  std::vector<MeasuredPoint> points;
  int sigma_count = 0;  // points that carry a conductivity
};

// Reads the text of a measured file (name is used in messages). false with
// *why telling the fault and what to do: a line that is no "T;R_H[;sigma]"
// (its number), a value that is no finite number, a temperature outside
// (0, 1000] K or given twice, a conductivity that is not positive, a file
// without points.
bool parse_measured(const std::string& bytes, const std::string& name, MeasuredData& out,
                    std::string* why);

// The same for a file on disk; a missing or unreadable file is a failure.
bool read_measured(const std::string& path, MeasuredData& out, std::string* why);

#endif  // HALLFIT_MEASURED_H_
