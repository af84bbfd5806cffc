#ifndef SOLVER_INPUTFILES_H_
#define SOLVER_INPUTFILES_H_

#include <cstdio>
#include <string>

#include "common/messages.h"
#include "common/text.h"
#include "solver/sample_params.h"

// The solver input: ZONFINP.txt (ten lines of sample parameters) and
// ZULTEMPR.txt (count and temperatures), written by the preparation program
// and read by the solver.

// Inputs of the preparation program from which the band parameters are derived
// (Pkane itself is part of SampleParams).
struct KaneInputs {
  double ya1 = 0, ya2 = 0, yaya1 = 0, yaya2 = 0, cya1 = 0, cya2 = 0, cyl1 = 0, cyl2 = 0;
};

// The usual remote-band coefficients of Cd_x Hg_1-x Te that the preparation
// program offers: M = 1.1 xc - 5, L-M-N = 7 - 1.821 xc, A' = 0.25 xc - 0.7,
// L' = 1.726 xc - 7.
inline KaneInputs usual_kane_inputs() {
  KaneInputs k;
  k.ya1 = 1.1;
  k.ya2 = 5.0;
  k.yaya1 = 7.0;
  k.yaya2 = 1.821;
  k.cya1 = 0.25;
  k.cya2 = 0.7;
  k.cyl1 = 1.726;
  k.cyl2 = 7.0;
  return k;
}

// The values derived right before ZONFINP.txt is written: erdstart, Rdebstart,
// M, A', L', Epcv, LMN, dv20, mhh, epso300K, Del, ao.
void derive_sample_values(const KaneInputs& k, SampleParams& p);

// Writes the ten lines of ZONFINP.txt from p as it is (no derivation).
void write_sample_file(OutFile& out, const SampleParams& p);

// ZULTEMPR.txt layouts: from the keyboard dialog ("%-d " then "%-.3lf " per
// value, one line, no line end) and from a job file ("%-d " then "%-.4f " per
// value, "\n" after every 6th value unless it is the last).
void write_temperatures_keyboard(OutFile& out, const TempArray& t);
void write_temperatures_job(OutFile& out, const TempArray& t);

// Console messages of the two value checks of the reader (exits 7 and 6).
inline constexpr char kBadEDp10Message[] =
    "\n Глубина залегания уровня дополнительного донора 'edp10'\n   должна быть строго "
    "ОТРИЦАТЕЛЬНОЙ!\n   Исправьте входные данные!\n";

enum class InputStatus {
  ok,
  bad_pri,     // pri not strictly between 0 and 1 (exit 7)
  bad_eDp10,   // eDp10 >= 0 (exit 6)
  unreadable,  // missing, short or malformed file, or a count outside 1..200 (exit 1)
};

// Reads a temperature file ("%d" count, then the values with "%lf").
// false with a message in *why when it is missing, short, malformed or the
// count is outside 1..200.
bool read_temperature_file(const std::string& path, TempArray& t, std::string* why);

// Reads ZULTEMPR.txt and then ZONFINP.txt in the solver's order, with the pri
// and eDp10 checks. On unreadable, *why names the file and what is wrong.
InputStatus read_input_files(const std::string& zonfinp_path, const std::string& zultempr_path,
                             SampleParams& p, TempArray& t, std::string* why);

#endif  // SOLVER_INPUTFILES_H_
