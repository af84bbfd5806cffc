#ifndef PREP_ANSWERS_H_
#define PREP_ANSWERS_H_

#include <cstdio>
#include <string>

#include "common/words.h"

// The kinds of answers quorin's dialogs take, on top of the common dialog
// readers. An answer that does not fit what the solver's input can hold is
// refused with a short line and the question is asked again; the end of the
// input ends the program (dialog_end_of_input).

// True when the word holds a control character (below 32, or DEL).
bool has_control_character(const std::string& word);

// One-character yes/no answer: true for y or Y.
bool ask_yes_no(FILE* in, const char* prompt);

// The input mode of an interactive start: a line holding K or F alone (either
// case), asked until one comes.
char ask_mode(FILE* in);

// A word of at most limit characters.
std::string ask_word(FILE* in, const char* prompt, int limit);

// The "Press any key" wait of quorin: one line of input. When the line of the
// last answer is still pending (a number was read and its line end is not),
// that rest is dropped first, so the wait really waits. End of input returns.
void wait_for_line(FILE* in, bool answer_line_pending);

#endif  // PREP_ANSWERS_H_
