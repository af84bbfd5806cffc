#ifndef COMMON_CONSOLE_H_
#define COMMON_CONSOLE_H_

// Console output. Texts are UTF-8 in the sources; the console speaks the
// user's locale, so text is converted when the locale's codeset is another
// 8-bit one, and written unchanged for UTF-8 and the plain C locale.

// Sets the character-type category from the environment (the "RUS" call),
// and lets a write past the file-size limit fail as a write (SIGXFSZ
// ignored) instead of ending the process; every main calls it first.
void setup_locale();

// printf to stdout through the locale conversion.
void con_printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

#endif  // COMMON_CONSOLE_H_
