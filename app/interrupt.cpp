#include "app/interrupt.h"

#include <signal.h>

#include <csignal>

namespace app {

namespace {

volatile std::sig_atomic_t g_signal = 0;

extern "C" void OnSignal(int signal) {
  // A second signal while the first is being handled takes the default action: a user who
  // presses Ctrl-C twice means it.
  if (g_signal != 0) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  g_signal = signal;
}

}  // namespace

void InstallInterruptHandlers() {
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

int InterruptSignal() {
  return g_signal;
}

int InterruptExitStatus() {
  return g_signal ? 128 + g_signal : 0;
}

void SetInterruptSignal(int signal) {
  g_signal = signal;
}

}  // namespace app
