#include "game/health/generic_health_system.h"

BOROUGH_REGISTER(Generic_Health_System);
