#ifndef COMMON_DIALOG_H_
#define COMMON_DIALOG_H_

#include <cstdio>
#include <string>

// Console dialog helpers. Every reader takes the input stream (stdin in the
// programs, a memory stream in tests). End of input inside a dialog ends the
// run through dialog_end_of_input(): a stop with a clear message and exit code 1, so
// that no prompt repeats for ever on a closed pipe.

[[noreturn]] void dialog_end_of_input();

// The message of dialog_end_of_input().
extern const char kEndOfInputMessage[];
// Printed by ask_double / ask_int before the prompt is shown again.
extern const char kNotANumberMessage[];

// Drive prompt: prints prompt, reads one non-blank character and the rest of
// its line (trailing blanks and '\r' count as empty); asks again while the
// rest is not empty or the upper-cased letter is not A-F. Returns 'A'..'F'.
char ask_drive(FILE* in, const char* prompt);

// Name input: skips leading line ends, then reads characters one by one up to
// the end of the line or until limit characters are read (further characters
// stay in the stream for the next prompt). Returns the name (may be invalid;
// callers check is_plain_name).
std::string read_name(FILE* in, int limit);

// Next whitespace-delimited word.
std::string read_word(FILE* in);

// Yes/no: the next word; true for "y" or "Y", false for any other word.
bool read_yes(FILE* in);

// A number read with "%lf"; false when the input holds no number there (the
// offending word is consumed).
bool read_double(FILE* in, double& out);
// An integer read with "%d"; the same rules.
bool read_int(FILE* in, int& out);

// Prints prompt and reads a number with "%lf"; a word that is no number is
// consumed and the prompt is shown again.
double ask_double(FILE* in, const char* prompt);
int ask_int(FILE* in, const char* prompt);

// "Press any key": on a terminal one key without echo; otherwise one byte is
// read, and end of input does not wait.
void press_any_key(FILE* in);

#endif  // COMMON_DIALOG_H_
