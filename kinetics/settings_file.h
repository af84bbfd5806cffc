#ifndef KINETICS_SETTINGS_FILE_H_
#define KINETICS_SETTINGS_FILE_H_

#include <string>

#include "kinetics/records.h"

// relspesial.txt keeps the scattering settings of the last run in the drive
// root, so that a run in mode Y repeats them without a dialog. Four lines of
// blank-separated values:
//   1  drive, input path, output path, jibc, jdsas, jdpap, jddad
//   2  dpct dpmt dpcth dpmth dedis d0ct d0mt d0cth d0mth          ("%.2f")
//   3  tetdc tetdm B fnfl phbo tab fimbnd irev251 k12B0_
//   4  the eight graph temperatures, the mh-graph flag, the sign factor
// and an optional fifth line with coefNeutral and coefNeutralH ("%.7g"),
// written only when they are not both 1, which a file without it means, and
// an optional sixth line with the field list, "fields" and the fields in T
// (kinetics/field_list.h; the fifth line is then always written). The
// written precision is part of the format: B keeps three decimals, fnfl
// three significant digits. A file keeps the values it holds whatever the
// default constant profile (common/scatter_constants.h) is.

inline constexpr char kSettingsFileName[] = "relspesial.txt";
// The word that opens the field-list line.
inline constexpr char kFieldListWord[] = "fields";

// The impurity bands of the eight graph temperatures, in their order.
inline constexpr const char* kGraphBands[8] = {"Ds",   "As",  "Dp1",  "Ap1",
                                               "Dd58", "Dd4", "Ad58", "Ad4"};

// Every value of s inside its accepted range (common/setting_ranges.h), the
// mh-graph flag 0 or 1 and the sign factor 1 or -1; else false with *why
// naming the value.
bool settings_in_range(const KinSettings& s, std::string* why);

// Longest path texts the file holds: drive, ":\", 16 characters and the suffix.
constexpr int kInputPathLimit = 27;
constexpr int kOutputPathLimit = 23;

// Sets the drive, the two plain names and the paths in the settings-file
// style ("C:\m_ALL.txt", "C:\r.txt"); input_name ends in "_ALL.txt" and
// output_name in ".txt".
void set_file_names(KinSettings& s, char drive, const std::string& input_name,
                    const std::string& output_name);

// The file's text (UTF-8; the file holds it in Windows-1251).
std::string format_settings(const KinSettings& s);

// Writes the settings through a temporary file renamed into place, so that
// the file of the last run stays whole until the new one is complete. A
// settings file without write access is kept as it is (false).
bool write_settings_file(const std::string& path, const KinSettings& s);

// Reads the text of a settings file into s (drive is the drive the file lies
// on: the files it names are taken from there). phbo and tab are upper-cased.
// On failure s is unchanged and *why tells what is wrong: too few values, a
// value that is no number or lies outside its range, a text longer than its
// field, a keyword that is no keyword, or a file name that is not a plain name.
bool parse_settings(const std::string& utf8_text, char drive, KinSettings& s, std::string* why);

// The same for the file at path (Windows-1251); a missing file is a failure.
bool read_settings_file(const std::string& path, char drive, KinSettings& s, std::string* why);

// True for the charged-center modes the dialog accepts; the mechanism words
// are those of is_mechanism_word (common/scatter_dialog.h).
bool is_phbo_word(const std::string& w);

#endif  // KINETICS_SETTINGS_FILE_H_
