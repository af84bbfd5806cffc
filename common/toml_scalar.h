#ifndef COMMON_TOML_SCALAR_H_
#define COMMON_TOML_SCALAR_H_

#include <cstddef>
#include <string>

// The pieces of TOML text the suite's files accept before the TOML reader sees
// them (common/settings_toml.h, hallfit's samples file): each is checked by
// its own grammar here, so that the reader is only ever given forms it was
// seen to handle.

// A character TOML allows in a comment or a text: a tab, printable ASCII or a
// whole UTF-8 letter (no overlong forms, no surrogates). Its length in bytes,
// 0 when it is none.
size_t toml_text_char(const std::string& t, size_t i);

// A character of a bare key: an ASCII letter or digit, '_' or '-' (by their
// ranges: a locale's isalnum may take a byte beyond ASCII).
bool toml_bare_key_char(char c);

// The end of the value that begins at i on the line [i, end): a decimal
// number (sign, digits, an optional fraction and exponent; inf and nan), true
// or false, or a text in quotes on this line ("..." with TOML's escapes,
// '...' without) of valid UTF-8. npos when none of these begins at i.
size_t toml_scalar_end(const std::string& t, size_t i, size_t end);

#endif  // COMMON_TOML_SCALAR_H_
