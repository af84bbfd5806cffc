#ifndef COMMON_TEXT_H_
#define COMMON_TEXT_H_

#include <cstdarg>
#include <cstdio>
#include <string>

// Texts live in the sources as UTF-8; every file of the suite is Windows-1251.
// Conversion happens at the file boundary only.

std::string utf8_to_cp1251(const std::string& s);
std::string cp1251_to_utf8(const std::string& s);

// Conversion between any two iconv encodings; a character the target cannot
// hold (or a broken input sequence) becomes '?'. Returns s unchanged when the
// pair of encodings is unknown to the system.
std::string convert_codeset(const std::string& s, const char* to_code, const char* from_code);

// An input token as a message quotes it, so that no input can steer the
// terminal or flood it: every control byte (below 0x20, and 0x7F) becomes '?',
// and a token of more than kQuotedTokenMax characters is cut there, with
// "..." after it (ASCII, which the console and Windows-1251 both hold). A
// UTF-8 character is never cut in two; other bytes count one each.
inline constexpr size_t kQuotedTokenMax = 60;
std::string quoted_token(const std::string& token);

// printf into a string of any length.
std::string str_vprintf(const char* fmt, va_list ap);
std::string str_printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// An output file written in Windows-1251 through printf formats given in UTF-8.
// Plain record; the FILE* is owned. stdio buffering means exit() flushes it.
struct OutFile {
  FILE* f = nullptr;
  std::string path;
  // Set by out_open_replace: the name the finished file takes (path is then
  // the temporary file beside it).
  std::string final_path;
};

// Opens for writing ("w", created anew). False when it cannot be opened.
bool out_open(OutFile& out, const std::string& path);
// printf into the file; the formatted UTF-8 text is converted to Windows-1251.
void out_printf(OutFile& out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void out_flush(OutFile& out);
// Closes the file. False when it was not open or when any of its text did not
// reach the disk (a full disk or a failing device shows only here).
bool out_close(OutFile& out);

// A whole-file output that replaces an older file only when it is complete:
// the text goes to a temporary file in the same directory, and out_commit
// renames it over final_path. A run that stops early, or a write that fails,
// leaves the older file as it was. False when the temporary file cannot be
// created, or when final_path exists and cannot be written (a read-only file
// stays protected as it would be against "w"), or when final_path exists and
// is no regular file (a FIFO, a device, a directory): nothing is opened then,
// so a pipe without a reader cannot hold the program. The temporary file gets
// a unique name (mkstemp, created exclusively): a stale file or a link under a
// fixed name is never reused.
bool out_open_replace(OutFile& out, const std::string& final_path);
// Closes the temporary file and renames it into place. False (the temporary
// file removed, the older file untouched) when any text did not reach the disk
// or the rename failed.
bool out_commit(OutFile& out);
// Closes and removes the temporary file; the older file stays.
void out_discard(OutFile& out);

// Reads a whole file as bytes ("" when missing).
std::string read_file_bytes(const std::string& path);

#endif  // COMMON_TEXT_H_
