/*
 * Runs the story's scenes, mostly as coroutines: a start, an enabling or a trigger contact
 * launches a routine that switches objects and plays animation states between waits. The classes
 * share no variables; a scene hands over by showing the objects of the next one and hiding its
 * own. Scenes launched by a contact raise a flag before their routine starts, so further contacts
 * are ignored. Level2End and GuyoneTherapy lower that flag at the end, while sadrobot keeps it
 * raised.
 */
#include "game/missions/story/story_levels.h"

#include "engine/core/routine.h"
#include "game/missions/story/story_common.h"

BOROUGH_REGISTER(FirstDialouge);
BOROUGH_REGISTER(Level1);
BOROUGH_REGISTER(Level2);
BOROUGH_REGISTER(Level2End);
BOROUGH_REGISTER(GuyoneTherapy);
BOROUGH_REGISTER(Level3);
BOROUGH_REGISTER(sadrobot);

using story::Enable;
using story::PlayState;
using story::Show;

void FirstDialouge::Describe(engine::TypeInfo<FirstDialouge>& t) {
  t.field("phonering", &FirstDialouge::phonering)
      .field("playerAnim", &FirstDialouge::playerAnim)
      .field("phone", &FirstDialouge::phone)
      .field("UI", &FirstDialouge::UI)
      .field("Dialouge", &FirstDialouge::Dialouge)
      .field("cam", &FirstDialouge::cam);
}

void FirstDialouge::Start() {
  if (phonering) phonering->Play();
  StartCoroutine(Sequence());
}

// Counted from Start, the call is answered at 1.5 seconds and the dialogue replaces the interface
// at 3.5 seconds.
engine::Routine FirstDialouge::Sequence() {
  co_await engine::Wait(1.5f);
  PlayState(playerAnim, "Talking On A Cell Phone");
  Show(phone, true);
  // The ringing ends in the same step that brings up the phone, so the sound does not run on into
  // the call.
  if (phonering) phonering->Stop();
  co_await engine::Wait(2.0f);
  Show(UI, false);
  if (cam) cam->rect = engine::Rect{0.5f, 0.5f, 1.0f, 1.0f};
  Show(Dialouge, true);
}

void Level1::Describe(engine::TypeInfo<Level1>& t) {
  t.field("StartInstruction", &Level1::StartInstruction).field("UI", &Level1::UI);
}

void Level1::Start() {
  Show(StartInstruction, true);
  Show(UI, true);
}

void Level2::Describe(engine::TypeInfo<Level2>& t) {
  t.field("game", &Level2::game, engine::Required);
}

void Level2::Start() {
  // `game` is used without a null test and relies on its Required mark in Describe. The position
  // is taken once, so this object's later movement has no effect on it.
  game->set_position(transform().position());
  gameObject().SetActive(false);
}

void Level2End::Describe(engine::TypeInfo<Level2End>& t) {
  t.field("controls", &Level2End::controls)
      .field("robot", &Level2End::robot)
      .field("camguy", &Level2End::camguy)
      .field("_D1", &Level2End::_D1)
      .field("_D2", &Level2End::_D2)
      .field("Level2", &Level2End::Level2)
      .field("Level3", &Level2End::Level3)
      .field("guy1anim", &Level2End::guy1anim);
}

void Level2End::OnTriggerEnter(engine::Collider& other) {
  if (playing_ || !story::PlayerEnters(*this, other)) return;
  // Raised before the routine starts, so a second contact during the nine seconds of the scene
  // cannot launch an overlapping run.
  playing_ = true;
  StartCoroutine(Sequence());
}

engine::Routine Level2End::Sequence() {
  Show(controls, false);
  Show(robot, true);
  Show(camguy, true);
  PlayState(guy1anim, "Happy");
  Show(_D1, true);
  co_await engine::Wait(5.0f);
  Show(_D2, true);
  co_await engine::Wait(4.0f);
  Show(robot, false);
  Show(camguy, false);
  Show(Level2, false);
  // Level3 is shown only after the full 5 + 4 seconds, in the same step that hides this level's
  // objects.
  Show(Level3, true);
  // Lowered only after the last switch; from here on a new arrival may play the scene again.
  playing_ = false;
}

void GuyoneTherapy::Describe(engine::TypeInfo<GuyoneTherapy>& t) {
  t.field("controls", &GuyoneTherapy::controls)
      .field("robot", &GuyoneTherapy::robot)
      .field("camguy", &GuyoneTherapy::camguy)
      .field("_D1", &GuyoneTherapy::_D1)
      .field("_D2", &GuyoneTherapy::_D2)
      .field("NextCam", &GuyoneTherapy::NextCam)
      .field("NextPointe", &GuyoneTherapy::NextPointe)
      .field("NextInstruction", &GuyoneTherapy::NextInstruction)
      .field("NextPoint", &GuyoneTherapy::NextPoint)
      .field("oldpoint", &GuyoneTherapy::oldpoint)
      .field("guy1anim", &GuyoneTherapy::guy1anim)
      .field("source", &GuyoneTherapy::source)
      .field("wait", &GuyoneTherapy::wait);
}

void GuyoneTherapy::OnTriggerEnter(engine::Collider& other) {
  if (playing_ || !story::PlayerEnters(*this, other)) return;
  playing_ = true;
  StartCoroutine(Sequence());
}

// With the default `wait` of 3 the scene lasts 5 + 4 + 3 = 12 seconds, and the controls are away
// for all of it.
engine::Routine GuyoneTherapy::Sequence() {
  Show(controls, false);
  Show(robot, true);
  Show(camguy, true);
  PlayState(guy1anim, "Sad Idle");
  Show(_D1, true);
  co_await engine::Wait(5.0f);
  Enable(source, false);
  Show(_D2, true);
  co_await engine::Wait(4.0f);
  // The next camera comes on before the scene's own objects go, with no wait between, so the
  // change happens in one step.
  Show(NextCam, true);
  Show(robot, false);
  Show(camguy, false);
  co_await engine::Wait(wait);
  Show(NextCam, false);
  // The list holds pointers to the members, so the loop copies no references. The controls come
  // back here together with the markers of the next stage.
  for (const auto* go : {&controls, &NextPointe, &NextInstruction, &NextPoint}) Show(*go, true);
  Show(oldpoint, false);
  playing_ = false;
  // Kept as the last step, so every switch above is done and the flag is down before the object
  // goes off.
  gameObject().SetActive(false);
}

void Level3::Describe(engine::TypeInfo<Level3>& t) {
  t.field("SC", &Level3::SC)
      .field("luciecam", &Level3::luciecam)
      .field("_Level3", &Level3::_Level3)
      .field("loverm", &Level3::loverm)
      .field("Alex", &Level3::Alex)
      .field("oA", &Level3::oA)
      .field("nA", &Level3::nA)
      .field("Ecame", &Level3::Ecame)
      .field("Enemies", &Level3::Enemies)
      .field("lucie", &Level3::lucie)
      .field("part4", &Level3::part4)
      .field("Sadmsg", &Level3::Sadmsg)
      .field("audioSource", &Level3::audioSource)
      .field("love", &Level3::love)
      .field("cam", &Level3::cam);
}

// Both routines are launched together and run side by side, so the waits of each count from this
// moment and not from the end of the other.
void Level3::OnEnable() {
  Show(SC, false);
  Show(luciecam, true);
  Enable(audioSource, false);
  Show(_Level3, true);
  StartCoroutine(Meeting());
  StartCoroutine(Attack());
}

// Its steps fall at 5, 7 and 11 seconds after enabling.
engine::Routine Level3::Meeting() {
  co_await engine::Wait(5.0f);
  if (cam) cam->set_enabled(true);
  Show(loverm, true);
  co_await engine::Wait(2.0f);
  Show(Alex, true);
  co_await engine::Wait(4.0f);
  Show(oA, false);
  Show(nA, true);
}

engine::Routine Level3::Attack() {
  // Meeting shows nA at 5 + 2 + 4 = 11 seconds, seven seconds before it is hidden here. If the
  // waits of either routine change, this one must still come later, or nA would be shown after its
  // removal and stay.
  co_await engine::Wait(18.0f);
  Show(nA, false);
  Show(Ecame, true);
  Show(Enemies, true);
  Show(lucie, true);
  Enable(love, false);
  co_await engine::Wait(3.0f);
  Show(part4, true);
  Show(Sadmsg, true);
  // The enemies are on screen for three seconds only, from 18 to 21, and go once the next part is
  // up.
  Show(Enemies, false);
}

void sadrobot::Describe(engine::TypeInfo<sadrobot>& t) {
  t.field("player", &sadrobot::player, engine::Required)
      .field("agent", &sadrobot::agent, engine::Required)
      .field("ani", &sadrobot::ani)
      .field("cam", &sadrobot::cam)
      .field("came2", &sadrobot::came2)
      .field("cube", &sadrobot::cube)
      .field("plane", &sadrobot::plane)
      .field("level3end", &sadrobot::level3end)
      .field("lvl4", &sadrobot::lvl4);
}

void sadrobot::Update() {
  // The goal is set again on each update because the player moves. Both references are used
  // without a test, as Describe marks them Required.
  agent->SetDestination(player->position());
}

void sadrobot::OnTriggerEnter(engine::Collider& other) {
  // Contacts can reach a switched-off object, so its activity is tested as well. Nothing lowers
  // `fallen_` again, so the fall plays once for this object.
  if (fallen_ || !other.CompareTag("End") || !gameObject().activeInHierarchy()) return;
  fallen_ = true;
  StartCoroutine(Fall());
}

engine::Routine sadrobot::Fall() {
  PlayState(ani, "Fall Flat");
  Show(cam, false);
  Show(came2, true);
  Show(cube, false);
  Show(plane, true);
  // Gives the fall four seconds before the levels are swapped; `plane` stays up until `lvl4` has
  // been shown.
  co_await engine::Wait(4.0f);
  Show(level3end, false);
  Show(lvl4, true);
  Show(plane, false);
}
