#include "common/toml_scalar.h"

#include <cstring>

namespace {

size_t utf8_length(const std::string& t, size_t i) {
  const unsigned char c = static_cast<unsigned char>(t[i]);
  size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > t.size()) return 0;
  for (size_t k = 1; k < len; ++k)
    if ((static_cast<unsigned char>(t[i + k]) & 0xC0) != 0x80) return 0;
  // No overlong forms, no surrogates, nothing beyond U+10FFFF.
  const unsigned char d = static_cast<unsigned char>(len > 1 ? t[i + 1] : 0);
  if (len == 2 && c < 0xC2) return 0;
  if (len == 3 && ((c == 0xE0 && d < 0xA0) || (c == 0xED && d >= 0xA0))) return 0;
  if (len == 4 && ((c == 0xF0 && d < 0x90) || c > 0xF4 || (c == 0xF4 && d >= 0x90))) return 0;
  return len;
}

bool hex_digits(const std::string& t, size_t i, size_t n, unsigned long* value) {
  if (i + n > t.size()) return false;
  *value = 0;
  for (size_t k = 0; k < n; ++k) {
    const char h = t[i + k];
    const int v = h >= '0' && h <= '9'   ? h - '0'
                  : h >= 'a' && h <= 'f' ? h - 'a' + 10
                  : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                         : -1;
    if (v < 0) return false;
    *value = *value * 16 + static_cast<unsigned long>(v);
  }
  return true;
}

}  // namespace

bool toml_bare_key_char(char k) {
  return (k >= 'a' && k <= 'z') || (k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9') || k == '_' ||
         k == '-';
}

// A character TOML allows in a comment or a text: a tab, printable ASCII or a
// whole UTF-8 letter. Its length, 0 when it is none.
size_t toml_text_char(const std::string& t, size_t i) {
  const unsigned char c = static_cast<unsigned char>(t[i]);
  if (c == '\t' || (c >= 0x20 && c < 0x7F)) return 1;
  return c >= 0x80 ? utf8_length(t, i) : 0;
}

// The value at i of a line [i, end): its end, or npos when it is none of the
// accepted forms.
size_t toml_scalar_end(const std::string& t, size_t i, size_t end) {
  const auto digits = [&](size_t k) {
    const size_t from = k;
    while (k < end && t[k] >= '0' && t[k] <= '9') ++k;
    return k > from ? k : std::string::npos;
  };
  const char c = t[i];
  if (c == '"' || c == '\'') {
    for (size_t k = i + 1; k < end;) {
      if (t[k] == c) return k + 1;
      if (c == '"' && t[k] == '\\') {
        if (k + 1 >= end) return std::string::npos;
        const char e = t[k + 1];
        unsigned long u = 0;
        if (std::strchr("btnfr\"\\", e) != nullptr && e != '\0') {
          k += 2;
        } else if ((e == 'u' || e == 'U') && hex_digits(t, k + 2, e == 'u' ? 4 : 8, &u) &&
                   u <= 0x10FFFF && !(u >= 0xD800 && u <= 0xDFFF)) {
          k += e == 'u' ? 6 : 10;
        } else {
          return std::string::npos;
        }
        continue;
      }
      const size_t len = toml_text_char(t, k);
      if (len == 0) return std::string::npos;
      k += len;
    }
    return std::string::npos;
  }
  for (const char* word : {"true", "false"}) {
    const size_t n = std::strlen(word);
    if (t.compare(i, n, word) == 0) return i + n;
  }
  size_t k = i;
  if (t[k] == '+' || t[k] == '-') ++k;
  for (const char* word : {"inf", "nan"})
    if (t.compare(k, 3, word) == 0) return k + 3;
  k = digits(k);
  if (k == std::string::npos) return k;
  if (k < end && t[k] == '.') k = digits(k + 1);
  if (k == std::string::npos) return k;
  if (k < end && (t[k] == 'e' || t[k] == 'E')) {
    ++k;
    if (k < end && (t[k] == '+' || t[k] == '-')) ++k;
    k = digits(k);
  }
  return k;
}

