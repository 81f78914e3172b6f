/*
 * Drives an arcade-style car with forces on a rigidbody instead of simulated wheels. Update
 * measures the motion and prepares engine force, turning torque and sideways grip; FixedUpdate
 * applies them, and LateUpdate poses the wheels to match. They share the members, so Start must
 * run first to set the transform and rigidbody that Update uses unchecked. Input is read at the
 * end of Update, so forces follow the axes read one frame earlier.
 */
#include "game/traffic/car_controller.h"

#include "engine/input/input.h"

BOROUGH_REGISTER(CarController);

using engine::Vector3;

namespace {
// Lies below the body's origin, which makes the car harder to roll over in turns.
const Vector3 kCentreOfMass(0.0f, -0.75f, 0.35f);
constexpr float kStandingGrip = 100.0f;
constexpr float kGripEase = 0.02f;  // full carGrip from 50 units per second
constexpr float kTurnScale = 800.0f;
constexpr float kSteerDegrees = 30.0f;
constexpr float kSpin = 1.6f;
}  // namespace

void CarController::Describe(engine::TypeInfo<CarController>& t) {
  using C = CarController;
  t.field("horizontal", &C::horizontal)
      .field("throttle", &C::throttle)
      .field("maxSpeedToTurn", &C::maxSpeedToTurn)
      .field("power", &C::power)
      .field("maxSpeed", &C::maxSpeed)
      .field("carGrip", &C::carGrip)
      .field("turnSpeed", &C::turnSpeed)
      .field("frontleftwheel", &C::frontleftwheel)
      .field("frontrightwheel", &C::frontrightwheel)
      .field("rearleftwheel", &C::rearleftwheel)
      .field("rearRightwheel", &C::rearRightwheel)
      .field("LFWheelTransform", &C::LFWheelTransform)
      .field("RFWheelTransform", &C::RFWheelTransform)
      .field("wheelTransform", &C::wheelTransform, engine::Transient)
      .field("carMass", &C::carMass, engine::Transient)
      .field("myspeed", &C::myspeed, engine::Transient)
      .field("slideSpeed", &C::slideSpeed, engine::Transient)
      .field("actualGrip", &C::actualGrip, engine::Transient)
      .field("rev", &C::rev, engine::Transient)
      .field("actualTurn", &C::actualTurn, engine::Transient)
      .field("engineForce", &C::engineForce, engine::Transient)
      .field("turnVec", &C::turnVec, engine::Transient)
      .field("imp", &C::imp, engine::Transient);
}

void CarController::Start() {
  carTransform = &transform();
  // The object must carry a Rigidbody, as the result is used at once without a test.
  thisRigidbody = GetComponent<engine::Rigidbody>();
  carUp = transform().up();
  carMass = thisRigidbody->mass;
  carFwd = Vector3(0, 0, 1);
  carRight = Vector3(1, 0, 0);
  wheelTransform.clear();
  // All four wheels or none: with one unassigned the list stays empty and no wheel spins, but the
  // car still drives.
  if (frontleftwheel && rearleftwheel && frontrightwheel && rearRightwheel)
    wheelTransform = {frontleftwheel, rearleftwheel, frontrightwheel, rearRightwheel};
  else
    engine::Log::Info("wheel transforms never assigned");
  thisRigidbody->set_centerOfMass(kCentreOfMass);
}

void CarController::Update() {
  myRight = carTransform->right();
  velo = thisRigidbody->velocity();
  flatvelo = Vector3(velo.x, 0.0f, velo.z);
  dir = carTransform->forward();
  // Flattened and renormalized, so a nose pointing up or down neither lifts the car nor weakens
  // its drive.
  flatDir = Vector3(dir.x, 0.0f, dir.z).normalized();
  relativeVelocity = carTransform->InverseTransformDirection(flatvelo);
  slideSpeed = Vector3::Dot(myRight, flatvelo);
  myspeed = flatvelo.magnitude();
  rev = Vector3::Dot(flatvelo, flatDir) < 0.0f ? -1.0f : 1.0f;
  // Scaling by mass gives cars of different mass the same acceleration for the same power.
  engineForce = flatDir * (power * throttle * carMass);
  // rev is either -1 or 1, so this tests for rolling backwards, where steering must turn the body
  // the other way. A standing car counts as going forward.
  actualTurn = rev < 0.1f ? -horizontal : horizontal;
  turnVec = carUp * (turnSpeed * actualTurn * carMass * kTurnScale);
  // Grip moves from the standing value towards carGrip as speed rises: with a carGrip of 70, it is
  // 100 at rest, 85 at 25 units per second and 70 from 50.
  actualGrip = engine::Mathf::Lerp(kStandingGrip, carGrip, myspeed * kGripEase);
  // Opposes the sideways slide: drifting right gives a positive slideSpeed and so a push to the
  // left.
  imp = myRight * -(actualGrip * slideSpeed * carMass);

  engine::InputService& in = engine::InputOf(world());
  horizontal = in.GetAxis("Horizontal");
  throttle = in.GetAxis("Vertical");
}

void CarController::FixedUpdate() {
  const float dt = world().time.deltaTime;
  // The limit withholds engine force instead of clamping velocity, so a slope or a collision can
  // still carry the car past it.
  if (myspeed < maxSpeed) thisRigidbody->AddForce(engineForce * dt);
  // Below maxSpeedToTurn neither torque nor grip acts, so a standing car cannot spin on the spot.
  if (myspeed > maxSpeedToTurn) {
    thisRigidbody->AddTorque(turnVec * dt);
    thisRigidbody->AddForce(imp * dt);
  } else if (myspeed == maxSpeedToTurn) {
    thisRigidbody->AddForce(imp * dt);
  }
}

void CarController::LateUpdate() {
  if (LFWheelTransform && RFWheelTransform) {
    Vector3 steer = LFWheelTransform->localEulerAngles();
    // Full axis input turns the front wheels 30 degrees, half input 15. Both take the left wheel's
    // other two angles.
    steer.y = horizontal * kSteerDegrees;
    LFWheelTransform->set_localEulerAngles(steer);
    RFWheelTransform->set_localEulerAngles(steer);
  }
  // Uses forward speed in the car's own space, so reversing spins the wheels backwards. At 10
  // units per second and a 0.02 second frame this is 0.32 radians, about 18 degrees.
  rotationAmount =
      carRight * (relativeVelocity.z * kSpin * world().time.deltaTime * engine::Mathf::Rad2Deg);
  for (const engine::Ref<engine::Transform>& wheel : wheelTransform)
    if (wheel) wheel->Rotate(rotationAmount);
}
