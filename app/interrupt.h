#pragma once
// SIGINT and SIGTERM end a run or a playtest cleanly instead of killing it: the handler only
// records the signal, and the loops stop after the frame in progress, save, report and remove
// their temporary folders. The exit status is then 128 + the signal (130, 143).
namespace app {

// Installs the handlers for SIGINT and SIGTERM (idempotent).
void InstallInterruptHandlers();
// The signal received since the handlers were installed, or 0.
int InterruptSignal();
inline bool Interrupted() {
  return InterruptSignal() != 0;
}
// The exit status for an interrupted command: 128 + the signal.
int InterruptExitStatus();
// For tests: behaves as if `signal` had arrived (0 clears it).
void SetInterruptSignal(int signal);

}  // namespace app
