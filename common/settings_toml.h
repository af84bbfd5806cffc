#ifndef COMMON_SETTINGS_TOML_H_
#define COMMON_SETTINGS_TOML_H_

#include <map>
#include <set>
#include <string>

// The settings files of the kinetic programs: TOML (UTF-8) with one named key
// per setting at the top level, so that a run is described by names rather
// than by the order of a dialog's questions. Every number is checked against
// the table of common/setting_ranges.h; a key the program does not know is
// refused, so that a misspelt key cannot leave a value at its default unseen.

struct SettingsValue {
  enum class Kind { integer, real, boolean, text } kind = Kind::real;
  double x = 0;  // integer and real
  bool b = false;
  std::string s;
};

// Reading: the parsed values, the keys taken so far and the first fault.
struct SettingsReader {
  std::string path;
  std::map<std::string, SettingsValue> values;
  std::set<std::string> taken;
  std::string why;  // empty while every value read is good
};

// Parses TOML text (path only names the file in messages). False when the
// text is no TOML or holds a table or an array (every setting is one value).
bool parse_settings_toml(const std::string& text, const std::string& path, SettingsReader& r);
// The same for a regular file.
bool read_settings_toml(const std::string& path, SettingsReader& r);

// Typed values. An absent key leaves out as it is unless required; a value of
// another type, outside its range or (text) empty is a fault named in r.why.
void settings_real(SettingsReader& r, const char* key, double& out, bool required = false);
void settings_whole(SettingsReader& r, const char* key, int& out, bool required = false);
void settings_flag(SettingsReader& r, const char* key, bool& out, bool required = false);
void settings_text(SettingsReader& r, const char* key, std::string& out, bool required = false);
// A drive letter A-F (either case), returned in upper case.
void settings_drive(SettingsReader& r, const char* key, char& out);
// Records a fault (the first one stays).
void settings_fail(SettingsReader& r, const std::string& why);
// A file name of at most `limit` characters that stays on its drive (no path,
// no blank, no leading dot); otherwise a fault naming the key.
bool settings_plain_name(SettingsReader& r, const char* key, const std::string& name, int limit);
// Every key taken and no fault: true; a key nobody took is a fault.
bool settings_finish(SettingsReader& r);

// Writing: one "key = value" line each, with its unit and meaning as comment.
// Numbers are written with the fewest digits that read back to the same
// double, so a file written by a dialog run repeats that run to the bit.
void settings_put_comment(std::string& out, const char* text);
void settings_put_real(std::string& out, const char* key, double v, const char* note);
void settings_put_whole(std::string& out, const char* key, int v, const char* note);
void settings_put_flag(std::string& out, const char* key, bool v, const char* note);
void settings_put_text(std::string& out, const char* key, const std::string& v, const char* note);

// Why no settings file may be written at path (a path of the user's file
// system), "" when one may: the name rule of every output
// (output_name_refusal in the file's directory: no file of a run, of any
// program), and an existing file is replaced only when it is a TOML file
// itself, so that a results or data file of any name is never turned into
// settings. The programs ask this before their dialog starts.
std::string settings_file_refusal(const std::string& path);
// The same at the start of a run: true, after the message naming the file and
// why, when --write-settings names a file that may not be written (the run
// then ends with -1, a bad command line, before its first question).
bool settings_target_refused(const std::string& write_settings_path);

// Writes text through a temporary file beside path renamed into place; an
// existing path that is no regular file, or one settings_file_refusal
// refuses, is refused. False with *why.
bool write_settings_toml(const std::string& path, const std::string& text, std::string* why);

#endif  // COMMON_SETTINGS_TOML_H_
