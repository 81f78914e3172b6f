#include "game/player/third_person_character.h"

BOROUGH_REGISTER(ThirdPersonCharacter);

void ThirdPersonCharacter::Move(engine::Vector3, bool, bool) {}  // filled by locomotion
