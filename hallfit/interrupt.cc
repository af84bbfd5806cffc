#include "hallfit/interrupt.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM};
// The path of the partial directory, copied before the handler is armed.
char g_partial[4096];
volatile sig_atomic_t g_deferred = 0;
volatile sig_atomic_t g_pending = 0;

void on_signal(int sig) {
  if (g_deferred) {
    g_pending = sig;
    return;
  }
  rmdir(g_partial);
  static const char kText[] = "\nhallfit: interrupted; the partial fit directory is removed\n";
  const ssize_t ignored = write(STDERR_FILENO, kText, sizeof kText - 1);
  (void)ignored;
  _exit(128 + sig);
}

}  // namespace

void arm_interrupt(const std::string& partial) {
  const size_t n = std::min(partial.size(), sizeof g_partial - 1);
  std::memcpy(g_partial, partial.data(), n);
  g_partial[n] = '\0';
  g_deferred = 0;
  g_pending = 0;
  for (int sig : kSignals) {
    struct sigaction old;
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    for (int s : kSignals) sigaddset(&sa.sa_mask, s);
    sigaction(sig, &sa, nullptr);
  }
}

void defer_interrupt() { g_deferred = 1; }

int pending_interrupt() { return g_pending; }

void disarm_interrupt() {
  for (int sig : kSignals) {
    struct sigaction old;
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == on_signal) {
      struct sigaction sa;
      std::memset(&sa, 0, sizeof sa);
      sa.sa_handler = SIG_DFL;
      sigemptyset(&sa.sa_mask);
      sigaction(sig, &sa, nullptr);
    }
  }
}

int end_interrupted(int sig) {
  disarm_interrupt();
  std::fprintf(stderr, "\nhallfit: interrupted; the partial fit directory is removed\n");
  return 128 + sig;
}
