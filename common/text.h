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

// printf into a string of any length.
std::string str_vprintf(const char* fmt, va_list ap);
std::string str_printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// An output file written in Windows-1251 through printf formats given in UTF-8.
// Plain record; the FILE* is owned. stdio buffering means exit() flushes it.
struct OutFile {
  FILE* f = nullptr;
  std::string path;
};

// Opens for writing ("w", created anew). False when it cannot be opened.
bool out_open(OutFile& out, const std::string& path);
// printf into the file; the formatted UTF-8 text is converted to Windows-1251.
void out_printf(OutFile& out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void out_flush(OutFile& out);
// Closes the file. False when it was not open or when any of its text did not
// reach the disk (a full disk or a failing device shows only here).
bool out_close(OutFile& out);

// Reads a whole file as bytes ("" when missing).
std::string read_file_bytes(const std::string& path);

#endif  // COMMON_TEXT_H_
