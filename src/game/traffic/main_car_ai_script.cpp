#include "game/traffic/main_car_ai_script.h"

BOROUGH_REGISTER(main_car_ai_script);
