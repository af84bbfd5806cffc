#include "common/text.h"
#include "common/quoted_description.h"

#include <iconv.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

bool all_ascii(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

// Length of the UTF-8 sequence that starts at s[i] (at least 1, never past the end), so that
// one unconvertible character becomes exactly one '?'.
size_t utf8_sequence_length(const std::string& s, size_t i) {
  size_t n = 1;
  while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
  return n;
}

bool is_utf8_name(const char* code) {
  return strcasecmp(code, "UTF-8") == 0 || strcasecmp(code, "UTF8") == 0;
}

}  // namespace

std::string convert_codeset(const std::string& s, const char* to_code, const char* from_code) {
  if (s.empty()) return s;
  iconv_t cd = iconv_open(to_code, from_code);
  if (cd == reinterpret_cast<iconv_t>(-1)) return s;
  const bool from_utf8 = is_utf8_name(from_code);

  std::string out;
  out.reserve(s.size() + 16);
  std::vector<char> buf(4 * s.size() + 64);
  size_t pos = 0;
  while (pos < s.size()) {
    char* inp = const_cast<char*>(s.data() + pos);
    size_t inleft = s.size() - pos;
    char* outp = buf.data();
    size_t outleft = buf.size();
    const size_t rc = iconv(cd, &inp, &inleft, &outp, &outleft);
    const int err = errno;
    out.append(buf.data(), buf.size() - outleft);
    pos = s.size() - inleft;
    if (rc != static_cast<size_t>(-1)) break;
    if (err == E2BIG) continue;  // the buffer was drained into out; go on
    // EILSEQ (no such character in the target, or a broken sequence) or EINVAL (a sequence
    // cut short at the end): one '?' stands for the character and the text goes on.
    out.push_back('?');
    pos += from_utf8 ? utf8_sequence_length(s, pos) : 1;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  // Flush any shift state of the target encoding.
  char* outp = buf.data();
  size_t outleft = buf.size();
  iconv(cd, nullptr, nullptr, &outp, &outleft);
  out.append(buf.data(), buf.size() - outleft);
  iconv_close(cd);
  return out;
}

std::string utf8_to_cp1251(const std::string& s) {
  // Tables of numbers are pure ASCII: no conversion needed, and this is the hot path.
  if (all_ascii(s)) return s;
  return convert_codeset(s, "WINDOWS-1251", "UTF-8");
}

std::string cp1251_to_utf8(const std::string& s) {
  if (all_ascii(s)) return s;
  return convert_codeset(s, "UTF-8", "WINDOWS-1251");
}

std::string str_vprintf(const char* fmt, va_list ap) {
  char small[512];
  va_list ap2;
  va_copy(ap2, ap);
  const int n = vsnprintf(small, sizeof small, fmt, ap2);
  va_end(ap2);
  if (n < 0) return std::string();
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  std::string big(static_cast<size_t>(n) + 1, '\0');
  va_copy(ap2, ap);
  vsnprintf(&big[0], big.size(), fmt, ap2);
  va_end(ap2);
  big.resize(static_cast<size_t>(n));
  return big;
}

std::string str_printf(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string s = str_vprintf(fmt, ap);
  va_end(ap);
  return s;
}

bool out_open(OutFile& out, const std::string& path) {
  out.path = path;
  out.f = fopen(path.c_str(), "w");
  return out.f != nullptr;
}

void out_printf(OutFile& out, const char* fmt, ...) {
  if (!out.f) return;
  va_list ap;
  va_start(ap, fmt);
  const std::string text = utf8_to_cp1251(str_vprintf(fmt, ap));
  va_end(ap);
  fwrite(text.data(), 1, text.size(), out.f);
}

void out_flush(OutFile& out) {
  if (out.f) fflush(out.f);
}

bool out_close(OutFile& out) {
  if (!out.f) return false;
  // The stream buffers its text, so a write that failed may only be noticed
  // by the error flag or by the final flush inside fclose.
  const bool written = ferror(out.f) == 0;
  const bool closed = fclose(out.f) == 0;
  out.f = nullptr;
  return written && closed;
}

bool out_open_replace(OutFile& out, const std::string& final_path) {
  out.f = nullptr;
  out.final_path = final_path;
  out.path.clear();
  struct stat st;
  if (stat(final_path.c_str(), &st) == 0) {
    if (access(final_path.c_str(), W_OK) != 0) return false;
    // What is no plain file is refused: opening a FIFO without a reader
    // would wait for ever, and a rename would put a file in place of a
    // device or a pipe.
    if (!S_ISREG(st.st_mode)) return false;
  }
  std::string tmpl = final_path + ".tmp-XXXXXX";
  const int fd = mkstemp(&tmpl[0]);
  if (fd < 0) return false;
  // mkstemp creates the file for its owner only; the finished file gets the
  // permissions any new file of the user would get.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  out.f = fdopen(fd, "w");
  if (!out.f) {
    close(fd);
    unlink(tmpl.c_str());
    return false;
  }
  out.path = tmpl;
  return true;
}

bool out_commit(OutFile& out) {
  if (!out.f || out.final_path.empty()) return false;
  if (out.path == out.final_path) return out_close(out);  // written in place
  const std::string tmp = out.path;
  const bool written = out_close(out);
  if (written && std::rename(tmp.c_str(), out.final_path.c_str()) == 0) {
    out.path = out.final_path;
    return true;
  }
  unlink(tmp.c_str());
  return false;
}

void out_discard(OutFile& out) {
  if (out.f) {
    fclose(out.f);
    out.f = nullptr;
  }
  if (!out.final_path.empty() && !out.path.empty() && out.path != out.final_path)
    unlink(out.path.c_str());
}

std::string read_file_bytes(const std::string& path) {
  // A FIFO or a device under the name would hold fopen or never end: only a
  // regular file is read.
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::string();
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return std::string();
  std::string bytes;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  fclose(f);
  return bytes;
}

namespace {

std::string quoted_text(const std::string& token, size_t max_chars) {
  std::string out;
  size_t chars = 0;
  for (size_t i = 0; i < token.size();) {
    // One character: a UTF-8 sequence whole, or a single byte.
    const unsigned char u = static_cast<unsigned char>(token[i]);
    size_t len = u >= 0xF0 && u <= 0xF4 ? 4 : u >= 0xE0 && u <= 0xEF ? 3 : u >= 0xC2 && u <= 0xDF ? 2 : 1;
    if (len > 1) {
      if (i + len > token.size()) len = 1;
      for (size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(token[i + k]) & 0xC0) != 0x80) len = 1;
    }
    if (chars == max_chars) return out + "...";
    if (len == 1 && (u < 0x20 || u == 0x7F))
      out += '?';
    else
      out.append(token, i, len);
    i += len;
    ++chars;
  }
  return out;
}

}  // namespace

std::string quoted_token(const std::string& token) { return quoted_text(token, kQuotedTokenMax); }

std::string quoted_description(const std::string& description) {
  return quoted_text(description, kQuotedDescriptionMax);
}
