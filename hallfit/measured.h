#ifndef HALLFIT_MEASURED_H_
#define HALLFIT_MEASURED_H_

#include <string>
#include <vector>

#include "hallfit/sweep.h"

// Measured Hall data, one point per line: "T;R_H", "T;R_H;sigma" or
// "T;R_H;sigma;dR_H;dsigma" in K, cm^3/C and 1/(Ohm cm), dR_H and dsigma the
// absolute standard deviations of R_H and sigma (same units); the values
// separated by semicolons or blanks, "#" starting a comment, in any
// temperature order; UTF-8 or Windows-1251 (only comments can tell them
// apart). The plot script reads the same format.
//
// A file may name its columns in a comment line before its first point,
// "# columns: T;R_H;sigma;dR_H;dsigma" (names separated by semicolons, commas
// or blanks, in any order): every point then has exactly these columns. T and
// R_H are required; a file that gives one standard deviation gives one for
// every value it gives (dR_H, and dsigma where sigma is a column), so the
// sets are T;R_H, T;R_H;sigma, T;R_H;dR_H and T;R_H;sigma;dR_H;dsigma.
//
// A field sweep names the field B among its columns, in one of two sets:
//   "# columns: T;B;rho_xx;rho_xy"   K, T, Ohm cm (drho_xx;drho_xy: standard deviations)
//   "# columns: T;B;R_H;sigma"       K, T, cm^3/C, 1/(Ohm cm) (dR_H;dsigma)
// where sigma is the measured 1/rho_xx at that field and R_H = rho_xy/B. B
// may take either sign, |B| <= 100 T; each temperature holds any number of
// fields, each field and sign once. Readings at +B and -B are symmetrised
// (hallfit/sweep.h) and every point carries the conductivity tensor.
//
// What the reader refuses as ambiguous: four values on a line without a
// header (no form has four), a file whose lines mix points with and without
// standard deviations, a second header or one after the first point.

struct MeasuredPoint {
  double T = 0;      // K
  double R_H = 0;    // cm^3/C, with its sign
  double sigma = 0;  // 1/(Ohm cm); 0 when the line gives none
  bool has_sigma = false;
  // Standard deviations (absolute, units of R_H and sigma): given on every
  // point of a weighted file (dsigma where the point has sigma), else 0.
  double dR_H = 0, dsigma = 0;
  int line = 0;      // line number in the file, from 1
  // A point of a field sweep: the field (B >= 0), the symmetrised tensors and
  // their standard deviations. R_H and sigma above then hold rho_xy/B (0 at
  // B = 0) and 1/rho_xx, dR_H and dsigma theirs.
  bool has_field = false;
  SweepPoint field;
};

// The points in order of decreasing temperature, as the solver runs them
// (a sweep's points of one temperature in order of increasing field).
struct MeasuredData {
  std::vector<MeasuredPoint> points;
  int sigma_count = 0;     // points that carry a conductivity
  bool weighted = false;   // every value carries its standard deviation
  bool sweep = false;      // a field sweep: every point has_field
  int temperature_count = 0;  // distinct temperatures of a sweep
  int symmetrised_count = 0;  // points of a sweep made of a +B and a -B reading
};

// Reads the text of a measured file (name is used in messages). false with
// *why telling the fault and what to do: a line that is none of the forms
// (its number), a value that is no finite number, a temperature outside
// (0, 1000] K or given twice (a field given twice at one temperature), a
// conductivity, resistivity rho_xx or standard deviation that is not
// positive, a broken or misplaced columns line, one of the ambiguities above,
// a file without points, more than 200 temperatures.
bool parse_measured(const std::string& bytes, const std::string& name, MeasuredData& out,
                    std::string* why);

// The same for a file on disk; a missing or unreadable file is a failure.
bool read_measured(const std::string& path, MeasuredData& out, std::string* why);

#endif  // HALLFIT_MEASURED_H_
