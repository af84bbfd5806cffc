#include "common/settings_toml.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <toml++/toml.h>
#include <vector>

#include "common/console.h"
#include "common/drive.h"
#include "common/messages.h"
#include "common/quoted_description.h"
#include "common/reserved_names.h"
#include "common/setting_ranges.h"
#include "common/text.h"
#include "common/toml_scalar.h"
#include "common/words.h"

namespace {

std::string shortest_double(double v) {
  std::string t;
  for (int digits = 15; digits <= 17; ++digits) {
    t = str_printf("%.*g", digits, v);
    if (std::strtod(t.c_str(), nullptr) == v) break;
  }
  // A TOML float needs a point or an exponent; without one it would read as an integer.
  if (t.find_first_of(".eEn") == std::string::npos) t += ".0";
  return t;
}

std::string quoted(const std::string& s) {
  std::string q = "\"";
  for (const char c : s) {
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  return q + "\"";
}

void put_line(std::string& out, const char* key, const std::string& value, const char* note) {
  out += std::string(key) + " = " + value;
  if (note && note[0] != '\0') out += std::string("  # ") + note;
  out += "\n";
}

const SettingsValue* take(SettingsReader& r, const char* key, bool required) {
  r.taken.insert(key);
  const auto it = r.values.find(key);
  if (it == r.values.end()) {
    if (required) settings_fail(r, std::string("the key ") + key + " is missing");
    return nullptr;
  }
  return &it->second;
}

// What each character of a settings text is, as the TOML grammar delimits
// texts and comments: code, a text in quotes (its quotes included: "...",
// '...', and the multi-line """...""" and '''...''') or a comment. The
// checks below look at code only, so that a quote, a '=' or a letter inside
// a text (a quoted key too) cannot make them lose track of what the TOML
// reader will see outside of texts.
enum class Part : char { code, text, comment };

// *bad_escape is set to the line of a letter beyond ASCII after a '\' (and
// blanks or line ends) in a multi-line """ text: the reader asks its tables
// of Unicode blanks about that letter and runs into an unreachable branch.
std::vector<Part> parts_of(const std::string& t, int* bad_escape) {
  const size_t n = t.size();
  std::vector<Part> p(n, Part::code);
  const auto quotes_at = [&](size_t at, char q) {
    size_t k = at;
    while (k < n && t[k] == q) ++k;
    return k - at;
  };
  size_t i = 0;
  size_t equals = std::string::npos;  // of the line's first '=' outside texts
  while (i < n) {
    const char c = t[i];
    if (c == '#') {
      while (i < n && t[i] != '\n') p[i++] = Part::comment;
      continue;
    }
    // A quote opens a text where a key (or a part of a dotted key) or a value
    // begins: after a blank, the key's '.' or the line's first '='. Inside a
    // word (7"7, 7."7", 0x7="7") the reader takes it for a character of that
    // word.
    const bool begins =
        i == 0 || (p[i - 1] == Part::code &&
                   (t[i - 1] == '\n' || t[i - 1] == ' ' || t[i - 1] == '\t' ||
                    (t[i - 1] == '.' && equals == std::string::npos) || i - 1 == equals));
    if ((c != '"' && c != '\'') || !begins) {
      if (c == '=' && equals == std::string::npos) equals = i;
      if (c == '\n') equals = std::string::npos;
      ++i;
      continue;
    }
    const bool basic = c == '"';  // with escapes
    if (quotes_at(i, c) >= 3) {
      // Multi-line: up to a run of three quotes, of which a run of four or
      // five keeps the first ones as part of the text.
      for (int k = 0; k < 3; ++k) p[i++] = Part::text;
      while (i < n) {
        if (basic && t[i] == '\\') {
          size_t j = i + 1;
          while (j < n && std::strchr(" \t\r\n", t[j]) != nullptr && t[j] != '\0') ++j;
          if (j < n && static_cast<unsigned char>(t[j]) >= 0x80 && *bad_escape == 0)
            *bad_escape = 1 + static_cast<int>(std::count(t.begin(), t.begin() + j, '\n'));
          p[i++] = Part::text;
          if (i < n) p[i++] = Part::text;
          continue;
        }
        const size_t run = t[i] == c ? quotes_at(i, c) : 1;
        const size_t end = i + (run >= 3 ? std::min<size_t>(run, 5) : run);
        while (i < end) p[i++] = Part::text;
        if (run >= 3) break;
      }
      continue;
    }
    // One line: up to the closing quote or the line's end.
    p[i++] = Part::text;
    while (i < n && t[i] != '\n') {
      if (basic && t[i] == '\\') {
        p[i++] = Part::text;
        if (i < n && t[i] != '\n') p[i++] = Part::text;
        continue;
      }
      const bool closing = t[i] == c;
      p[i++] = Part::text;
      if (closing) break;
    }
  }
  return p;
}

// A line that opens a table, or letters beyond ASCII outside texts in
// quotes. Letters beyond ASCII belong inside texts (a Cyrillic file name):
// elsewhere the TOML reader's tables of Unicode blanks are not trusted with
// them (a Cyrillic letter where a key belongs runs into an unreachable branch
// of them), and a key, a number or a comment never needs one. The line of the
// first one, or 0.
int line_of_stray_letter(const std::string& text, const std::vector<Part>& parts) {
  int line = 1;
  bool line_start = true;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++line;
      line_start = true;
      continue;
    }
    if (parts[i] == Part::text) {
      line_start = false;
      continue;
    }
    // Every setting is one value at the top level: a table header has no
    // place in the file, and the reader is not trusted with broken ones.
    if (line_start && c == '[') return line;
    if (c == ' ' || c == '\t') continue;
    line_start = false;
    if (c >= 0x80) return line;
  }
  return 0;
}

// Where a value is no single number, word or text: an array or an inline
// table (told by '[' or '{'), a date or a time of day (1979-05-27, 07:32,
// told by a ':', or by a '-' that is neither a sign nor an exponent's). No
// setting is one, and the TOML reader is not trusted with broken ones: it
// stops the program on "[}", "1979-05-27T:" or "1979-05-27 1" instead of
// naming the fault. Outside texts in quotes and comments these characters
// have no other use in a settings file.
struct NonScalar {
  int line = 0;     // of the first one; 0: none
  char c = 0;       // '[', '{', ':' or '-'
  std::string key;  // the key of its line ("" when the line has no '=' before it)
};

NonScalar first_non_scalar(const std::string& text, const std::vector<Part>& parts) {
  NonScalar n;
  int line = 1;
  size_t line_begin = 0, equals = std::string::npos;
  char prev = 0;  // the character before on this line ('"' for a text)
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      line_begin = i + 1;
      equals = std::string::npos;
      prev = 0;
      continue;
    }
    if (parts[i] == Part::comment) continue;
    if (parts[i] == Part::text) {
      prev = '"';
      continue;
    }
    // A '-' of a value is a sign (after the '=' or a blank) or an exponent's.
    const bool stray_minus = c == '-' && equals != std::string::npos && prev != '=' &&
                             prev != ' ' && prev != '\t' && prev != 'e' && prev != 'E';
    prev = c;
    if (c == '=' && equals == std::string::npos) {
      equals = i;
    } else if (c == ':' || c == '[' || c == '{' || stray_minus) {
      n.line = line;
      n.c = c;
      if (equals != std::string::npos) {
        n.key = text.substr(line_begin, equals - line_begin);
        n.key.erase(n.key.find_last_not_of(" \t") + 1);
        n.key.erase(0, n.key.find_first_not_of(" \t"));
      }
      return n;
    }
  }
  return n;
}

// The one shape a settings line may have, checked before the TOML reader sees
// the text: blank, a comment, or `key = value` with an optional comment,
// where the key is bare (letters, digits, '_', '-') and the value a number
// (inf and nan included), true or false, or a text in quotes on one line
// ("..." with TOML's escapes, '...' without) of valid UTF-8. TOML allows far
// more (dotted and quoted keys, texts over several lines, dates, arrays,
// tables), no setting needs any of it, and the reader is not trusted with
// broken forms of it: the checks above name the faults it was seen to stop
// the program on; this one keeps every other form from it. The line of the
// first line of another shape, or 0.
int line_of_other_shape(const std::string& t) {
  int line = 0;
  for (size_t begin = 0; begin <= t.size();) {
    ++line;
    size_t end = t.find('\n', begin);
    const size_t next = end == std::string::npos ? t.size() + 1 : end + 1;
    if (end == std::string::npos) end = t.size();
    if (end > begin && t[end - 1] == '\r') --end;
    size_t i = begin;
    const auto blanks = [&] {
      while (i < end && (t[i] == ' ' || t[i] == '\t')) ++i;
    };
    const auto rest_is_comment = [&] {
      if (i == end) return true;
      if (t[i] != '#') return false;
      for (++i; i < end;) {
        const size_t len = toml_text_char(t, i);
        if (len == 0) return false;
        i += len;
      }
      return true;
    };
    blanks();
    if (i < end && t[i] != '#') {
      const size_t key = i;
      // ASCII by its ranges: a locale's isalnum may take a byte beyond it.
      const auto key_char = [](char k) {
        return (k >= 'a' && k <= 'z') || (k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9') ||
               k == '_' || k == '-';
      };
      while (i < end && key_char(t[i])) ++i;
      if (i == key) return line;
      blanks();
      if (i == end || t[i] != '=') return line;
      ++i;
      blanks();
      if (i == end) return line;
      i = toml_scalar_end(t, i, end);
      if (i == std::string::npos || i > end) return line;
      blanks();
    }
    if (!rest_is_comment()) return line;
    begin = next;
  }
  return 0;
}

}  // namespace

void settings_fail(SettingsReader& r, const std::string& why) {
  if (r.why.empty()) r.why = why;
}

bool settings_plain_name(SettingsReader& r, const char* key, const std::string& name, int limit) {
  if (character_count(name) > limit) {
    settings_fail(r, std::string("the key ") + key + " = \"" + quoted_token(name) + "\" is longer than " +
                         std::to_string(limit) + " characters");
    return false;
  }
  if (!is_plain_name(name) || name.find_first_of(" \t") != std::string::npos) {
    settings_fail(r, std::string("the key ") + key + " = \"" + quoted_token(name) +
                         "\" is no plain file name (no path, no blank, no leading dot)");
    return false;
  }
  return true;
}

bool parse_settings_toml(const std::string& text, const std::string& path, SettingsReader& r) {
  r.path = path;
  int bad_escape = 0;
  const std::vector<Part> parts = parts_of(text, &bad_escape);
  if (const int line = line_of_stray_letter(text, parts)) {
    settings_fail(r, "line " + std::to_string(line) +
                         ": a table header, or a letter beyond ASCII outside quotes (every "
                         "setting is one key = value line; keys, numbers and comments are "
                         "ASCII; texts in quotes may hold any letter)");
    return false;
  }
  if (bad_escape != 0) {
    settings_fail(r, "line " + std::to_string(bad_escape) +
                         ": a letter beyond ASCII after a '\\' in a \"\"\" text (after an "
                         "escape's '\\' or one that ends a line the TOML reader takes ASCII "
                         "only)");
    return false;
  }
  const NonScalar n = first_non_scalar(text, parts);
  if (n.line != 0) {
    const std::string at = "line " + std::to_string(n.line) + ": ";
    if (n.key.empty())
      settings_fail(r, at + "'" + n.c + "' outside quotes, where only key = value lines belong");
    else if (n.c == '[' || n.c == '{')
      settings_fail(r, at + "the key " + quoted_token(n.key) + " holds a table, an array or a date; one value, "
                            "please");
    else
      settings_fail(r, at + "the key " + quoted_token(n.key) + " holds a date or a time of day (a '" + n.c +
                            "' inside the value); one number, true or false, or a text in "
                            "quotes, please");
    return false;
  }
  if (const int line = line_of_other_shape(text)) {
    settings_fail(r, "line " + std::to_string(line) +
                         ": no key = value line (a bare key of letters, digits, '_' or '-'; a "
                         "number, true or false, or a text in quotes on this one line; an "
                         "optional # comment)");
    return false;
  }
  toml::table t;
  try {
    t = toml::parse(text, path);
  } catch (const toml::parse_error& e) {
    std::ostringstream where;
    where << "line " << e.source().begin.line << ": "
          << quoted_description(std::string(e.description()));
    settings_fail(r, "no TOML at " + where.str());
    return false;
  }
  for (const auto& [k, node] : t) {
    const std::string key(k.str());
    SettingsValue v;
    if (const auto* i = node.as_integer()) {
      v.kind = SettingsValue::Kind::integer;
      v.x = static_cast<double>(i->get());
    } else if (const auto* f = node.as_floating_point()) {
      v.kind = SettingsValue::Kind::real;
      v.x = f->get();
    } else if (const auto* b = node.as_boolean()) {
      v.kind = SettingsValue::Kind::boolean;
      v.b = b->get();
    } else if (const auto* s = node.as_string()) {
      v.kind = SettingsValue::Kind::text;
      v.s = s->get();
    } else {
      settings_fail(r, "the key " + quoted_token(key) + " holds a table, an array or a date; one value, please");
      return false;
    }
    r.values[key] = v;
  }
  return true;
}

bool read_settings_toml(const std::string& path, SettingsReader& r) {
  r.path = path;
  if (!regular_file_readable(path)) {
    struct stat st;
    settings_fail(r, stat(path.c_str(), &st) != 0 ? "the file does not exist"
                                                  : "the file is no readable regular file");
    return false;
  }
  return parse_settings_toml(read_file_bytes(path), path, r);
}

void settings_real(SettingsReader& r, const char* key, double& out, bool required) {
  const SettingsValue* v = take(r, key, required);
  if (!v) return;
  if (v->kind != SettingsValue::Kind::real && v->kind != SettingsValue::Kind::integer) {
    settings_fail(r, std::string("the key ") + key + " needs a number");
    return;
  }
  std::string why;
  if (!check_setting(key, v->x, &why) || !std::isfinite(v->x)) {
    settings_fail(r, why.empty() ? std::string("the key ") + key + " is no finite number" : why);
    return;
  }
  out = v->x;
}

void settings_whole(SettingsReader& r, const char* key, int& out, bool required) {
  const SettingsValue* v = take(r, key, required);
  if (!v) return;
  if (v->kind != SettingsValue::Kind::integer) {
    settings_fail(r, std::string("the key ") + key + " needs a whole number");
    return;
  }
  std::string why;
  if (!check_setting(key, v->x, &why) || std::fabs(v->x) > 1e9) {
    settings_fail(r, why.empty() ? std::string("the key ") + key + " is too large" : why);
    return;
  }
  out = static_cast<int>(v->x);
}

void settings_flag(SettingsReader& r, const char* key, bool& out, bool required) {
  const SettingsValue* v = take(r, key, required);
  if (!v) return;
  if (v->kind != SettingsValue::Kind::boolean) {
    settings_fail(r, std::string("the key ") + key + " needs true or false");
    return;
  }
  out = v->b;
}

void settings_text(SettingsReader& r, const char* key, std::string& out, bool required) {
  const SettingsValue* v = take(r, key, required);
  if (!v) return;
  if (v->kind != SettingsValue::Kind::text || v->s.empty()) {
    settings_fail(r, std::string("the key ") + key + " needs a text in quotes");
    return;
  }
  out = v->s;
}

void settings_drive(SettingsReader& r, const char* key, char& out) {
  std::string d;
  settings_text(r, key, d, true);
  if (d.empty()) return;
  const char c = (d.size() == 1 && d[0] >= 'a' && d[0] <= 'z') ? static_cast<char>(d[0] - 32)
                                                              : (d.size() == 1 ? d[0] : 0);
  if (!is_drive_letter(c)) {
    settings_fail(r, std::string("the key ") + key + " = \"" + quoted_token(d) + "\" is no drive A-F");
    return;
  }
  out = c;
}

bool settings_finish(SettingsReader& r) {
  if (!r.why.empty()) return false;
  for (const auto& kv : r.values) {
    if (r.taken.count(kv.first) == 0) {
      settings_fail(r, "the key " + quoted_token(kv.first) + " is unknown to this program");
      return false;
    }
  }
  return true;
}

void settings_put_comment(std::string& out, const char* text) {
  out += std::string("# ") + text + "\n";
}

void settings_put_real(std::string& out, const char* key, double v, const char* note) {
  put_line(out, key, shortest_double(v), note);
}

void settings_put_whole(std::string& out, const char* key, int v, const char* note) {
  put_line(out, key, std::to_string(v), note);
}

void settings_put_flag(std::string& out, const char* key, bool v, const char* note) {
  put_line(out, key, v ? "true" : "false", note);
}

void settings_put_text(std::string& out, const char* key, const std::string& v,
                       const char* note) {
  put_line(out, key, quoted(v), note);
}

std::string settings_file_refusal(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + (slash == 0));
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (base.empty() || base == "." || base == "..") return "it names a directory";
  const std::string why = output_name_refusal(dir, base, SuiteProgram::settings_file);
  if (!why.empty()) return why;
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    SettingsReader r;
    if (!parse_settings_toml(read_file_bytes(path), path, r))
      return "it exists and is no settings file (TOML); only a settings file is replaced";
  }
  return "";
}

bool settings_target_refused(const std::string& write_settings_path) {
  if (write_settings_path.empty()) return false;
  const std::string why = settings_file_refusal(write_settings_path);
  if (why.empty()) return false;
  con_printf(kSettingsTomlNotWrittenFormat, write_settings_path.c_str(), why.c_str());
  return true;
}

bool write_settings_toml(const std::string& path, const std::string& text, std::string* why) {
  const std::string refused = settings_file_refusal(path);
  if (!refused.empty()) {
    if (why) *why = refused;
    return false;
  }
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    if (why) *why = "it exists and is no regular file";
    return false;
  }
  std::string tmpl = path + ".tmp-XXXXXX";
  const int fd = mkstemp(&tmpl[0]);
  if (fd < 0) {
    if (why) *why = std::string("no file can be created beside it: ") + std::strerror(errno);
    return false;
  }
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  FILE* f = fdopen(fd, "w");
  bool ok = f != nullptr;
  if (!f) close(fd);
  if (ok) {
    ok = fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = (fclose(f) == 0) && ok;
  }
  if (ok) ok = rename(tmpl.c_str(), path.c_str()) == 0;
  if (!ok) {
    unlink(tmpl.c_str());
    if (why) *why = "it cannot be written";
  }
  return ok;
}
