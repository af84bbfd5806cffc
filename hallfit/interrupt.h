#ifndef HALLFIT_INTERRUPT_H_
#define HALLFIT_INTERRUPT_H_

#include <string>

// SIGINT and SIGTERM during a fit. While the fit runs, its partial directory
// is still empty: the handler removes it (rmdir, async-signal-safe, from a
// path copied before) and ends the process with the conventional code
// 128 + signal (130, 143). While the fitted files are written, the handler
// only notes the signal; the program then discards the partial directory
// itself and ends with the same code. A signal the shell set to be ignored
// (a background job) stays ignored.
//
// The handler needs a path and a phase that outlive any record: they are
// the only process-wide state of hallfit, written before the handler is
// installed or as one sig_atomic_t.

// Installs the handlers for the partial directory `partial` (the fit phase).
void arm_interrupt(const std::string& partial);
// The writing phase: a signal from now on is only noted.
void defer_interrupt();
// The signal noted in the writing phase (0: none).
int pending_interrupt();
// Restores the default handlers.
void disarm_interrupt();

// The end of a run whose signal was noted while its files were written (the
// partial directory already discarded): the message, and 128 + sig.
int end_interrupted(int sig);

#endif  // HALLFIT_INTERRUPT_H_
