/*
 * Registers Recorder in one source file, since several include its header.
 */
#include "physics_fixture.h"

namespace physics_test {
BOROUGH_REGISTER(Recorder);
}
