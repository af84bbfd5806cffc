#include "common/toml_shape.h"

#include "common/toml_scalar.h"

namespace {

// Arrays and inline tables nest at most this deep (a bound is an array in an
// inline table in a table).
constexpr int kMaxDepth = 4;

class LineShape {
 public:
  LineShape(const std::string& t, size_t begin, size_t end) : t_(t), i_(begin), end_(end) {}

  // blank | comment | [key] | [[key]] | key = value, each with an optional comment.
  bool line() {
    blanks();
    if (i_ < end_ && t_[i_] == '[') {
      const bool twice = i_ + 1 < end_ && t_[i_ + 1] == '[';
      i_ += twice ? 2 : 1;
      if (!key_path()) return false;
      for (int k = 0; k < (twice ? 2 : 1); ++k) {
        if (i_ >= end_ || t_[i_] != ']') return false;
        ++i_;
      }
      blanks();
    } else if (i_ < end_ && t_[i_] != '#') {
      if (!key_path() || i_ >= end_ || t_[i_] != '=') return false;
      ++i_;
      blanks();
      if (!value(1)) return false;
      blanks();
    }
    return rest_is_comment();
  }

 private:
  void blanks() {
    while (i_ < end_ && (t_[i_] == ' ' || t_[i_] == '\t')) ++i_;
  }
  bool bare_key() {
    const size_t from = i_;
    while (i_ < end_ && toml_bare_key_char(t_[i_])) ++i_;
    return i_ > from;
  }
  // key or a.b.c, blanks around.
  bool key_path() {
    blanks();
    if (!bare_key()) return false;
    blanks();
    while (i_ < end_ && t_[i_] == '.') {
      ++i_;
      blanks();
      if (!bare_key()) return false;
      blanks();
    }
    return true;
  }
  bool value(int depth) {
    if (i_ >= end_ || depth > kMaxDepth) return false;
    if (t_[i_] == '[') return array(depth);
    if (t_[i_] == '{') return inline_table(depth);
    const size_t e = toml_scalar_end(t_, i_, end_);
    if (e == std::string::npos || e > end_) return false;
    i_ = e;
    return true;
  }
  // [ ] or [ v, v, ... ] with an optional comma before the ']'.
  bool array(int depth) {
    ++i_;
    blanks();
    if (i_ < end_ && t_[i_] == ']') return ++i_, true;
    for (;;) {
      if (!value(depth + 1)) return false;
      blanks();
      if (i_ < end_ && t_[i_] == ']') return ++i_, true;
      if (i_ >= end_ || t_[i_] != ',') return false;
      ++i_;
      blanks();
      if (i_ < end_ && t_[i_] == ']') return ++i_, true;
    }
  }
  // { } or { k = v, k = v } (no comma before the '}').
  bool inline_table(int depth) {
    ++i_;
    blanks();
    if (i_ < end_ && t_[i_] == '}') return ++i_, true;
    for (;;) {
      if (!key_path() || i_ >= end_ || t_[i_] != '=') return false;
      ++i_;
      blanks();
      if (!value(depth + 1)) return false;
      blanks();
      if (i_ < end_ && t_[i_] == '}') return ++i_, true;
      if (i_ >= end_ || t_[i_] != ',') return false;
      ++i_;
    }
  }
  // The end of the line, or a comment of printable ASCII and tabs: the TOML
  // reader's tables of Unicode blanks are not trusted with other letters
  // outside texts, and a comment never needs one.
  bool rest_is_comment() {
    if (i_ == end_) return true;
    if (t_[i_] != '#') return false;
    for (++i_; i_ < end_; ++i_) {
      const unsigned char c = static_cast<unsigned char>(t_[i_]);
      if (!(c == '\t' || (c >= 0x20 && c < 0x7F))) return false;
    }
    return true;
  }

  const std::string& t_;
  size_t i_, end_;
};

}  // namespace

int toml_line_of_other_shape(const std::string& t) {
  int line = 0;
  for (size_t begin = 0; begin <= t.size();) {
    ++line;
    size_t end = t.find('\n', begin);
    const size_t next = end == std::string::npos ? t.size() + 1 : end + 1;
    if (end == std::string::npos) end = t.size();
    if (end > begin && t[end - 1] == '\r') --end;
    if (!LineShape(t, begin, end).line()) return line;
    begin = next;
  }
  return 0;
}

