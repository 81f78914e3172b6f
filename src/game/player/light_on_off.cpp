/*
 * Update looks at which light is active, red first, and schedules the method that swaps to the
 * other; with both off nothing is scheduled.
 */
#include "game/player/light_on_off.h"

BOROUGH_REGISTER(lightOnOff);

void lightOnOff::Update() {
  if (redLight && redLight->activeSelf())
    Invoke("BlueLightFun", speedCOntroll);
  else if (blueLight && blueLight->activeSelf())
    Invoke("redLightFun", speedCOntroll);
}

void lightOnOff::BlueLightFun() {
  if (redLight) redLight->SetActive(false);
  if (blueLight) blueLight->SetActive(true);
}

void lightOnOff::redLightFun() {
  if (blueLight) blueLight->SetActive(false);
  if (redLight) redLight->SetActive(true);
}
