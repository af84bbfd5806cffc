#ifndef COMMON_STOP_H_
#define COMMON_STOP_H_

#include <cstdio>
#include <string>

// A run that cannot go on. Library routines never end the process: where the
// model or an input gives out (a gap that closes, a charge balance without a
// root, a not-a-number, a file that cannot be written) they throw a Stop that
// carries the program's exit code and the text that says why. The program's
// main() catches it, shows the text and returns the code, so the console
// bytes and the exit code are those of the program; a caller that runs the
// model in memory (several at once, on separate records) catches it at its
// own boundary and gets the same code and text as a value.
//
// An exception and not a status return: the stops sit deep inside nested
// integrands and searches (the extremum search inside the kinetic integrals,
// the Kane weight of a hole state), where a status would have to pass through
// every integrand, quadrature and search on the way up. The throwing paths
// are out-of-line cold calls, as the process exits they replace were; the
// paths that do not stop cost nothing more.
struct Stop {
  int code = 0;           // the program's exit code
  std::string message;    // UTF-8 console text, printed before the program ends
  bool key_wait = false;  // the program waits for a key after the text, then prints "\n"
};

// Throws Stop{code, message, key_wait}.
[[noreturn]] void stop_run(int code, std::string message, bool key_wait = false);
// Throws Stop{code, text of the format}.
[[noreturn]] void stop_printf(int code, const char* fmt, ...)
    __attribute__((format(printf, 2, 3)));

// The end of a program that stopped: the text on the console, the key wait
// (from in) when the stop asks for one, and the exit code to return from main.
int end_with_stop(const Stop& s, FILE* in);

// The end of a program that met a failure no routine foresaw (memory ran out,
// a library refused a value): a line naming the program and the failure, and
// exit code 1. Every main catches such an exception after its Stops, so that
// no run ends in an abort without a word.
inline constexpr int kUnexpectedFailureCode = 1;
int end_with_failure(const char* program, const char* what);

#endif  // COMMON_STOP_H_
