/*
 * Registers the test components and holds the probe's counting routine.
 */
#include "probe.h"

namespace engine::testing {

BOROUGH_REGISTER(Probe);
BOROUGH_REGISTER(WithRequired);
BOROUGH_REGISTER(Faulty);

// The value rises before each wait, so it reaches 3 after two waits.
Routine Probe::Count() {
  for (int i = 0; i < 3; ++i) {
    value += 1;
    co_await Wait(1.0f);
  }
}

}  // namespace engine::testing
