#ifndef COMMON_TOML_SHAPE_H_
#define COMMON_TOML_SHAPE_H_

#include <string>

// The lines a structured TOML input of the suite may hold (hallfit's samples
// file), checked before the TOML reader sees the text: blank, a comment of
// printable ASCII, a table header [a.b] or [[a.b]] of bare keys, or
// key = value with a bare or dotted bare key, the value a scalar of
// toml_scalar.h, or an array or inline table of values, nested at most four
// deep, all on its one line; each with an optional comment. TOML allows more
// (texts and arrays over several lines, dates, quoted keys, letters beyond
// ASCII outside texts); nothing needs it, and the reader is not trusted with
// broken forms of it. Line ends may be CR LF.

// The number of the first line of another shape, or 0 when every line has one.
int toml_line_of_other_shape(const std::string& text);

#endif  // COMMON_TOML_SHAPE_H_
