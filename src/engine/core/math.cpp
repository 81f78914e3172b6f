/*
 * Does the engine's scalar, vector, quaternion, box, plane and matrix arithmetic. Angles are
 * passed in degrees, except the step of the vector RotateTowards, which is in radians. Nothing is
 * remembered between calls: the damping functions keep their state in the caller's velocity, which
 * must be handed back on the next step. Inputs too short to have a direction mostly fall back to
 * zero, identity or a straight blend instead of a division by zero. Products of quaternions and of
 * matrices apply the right-hand operand first.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <numbers>

namespace engine {

namespace Mathf {

bool Approximately(float a, float b) {
  // The tolerance grows with the values, about 0.001 at 1000, and has a floor near 9.5e-7 so that
  // numbers close to 0 can still match.
  return std::fabs(b - a) <
         std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}

float Repeat(float t, float length) {
  if (length == 0.0f) return 0.0f;
  // floor rounds down, so negative t wraps upwards too: -30 with length 360 gives -30 + 360 = 330.
  float r = t - std::floor(t / length) * length;
  // A tiny negative t lands a rounding step below length, which rounds up to length: that is 0.
  if (length > 0.0f && r >= length) return 0.0f;
  return Clamp(r, 0.0f, length);
}

float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // Folds the doubled range back on itself: t = 5 with length 3 stays 5 in 0..6, then gives 3 - |5
  // - 3| = 1.
  return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // Picks the shorter way round, in -180..180: from 10 to 350 the raw 340 becomes -20. An exact
  // half turn stays +180.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float LerpAngle(float a, float b, float t) {
  return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowards(float current, float target, float max_delta) {
  // The last step returns the target itself, so repeated calls settle there: 0 towards 10 by 3
  // goes 3, 6, 9, 10.
  if (std::fabs(target - current) <= max_delta) return target;
  return current + Sign(target - current) * max_delta;
}

float MoveTowardsAngle(float current, float target, float max_delta) {
  float delta = DeltaAngle(current, target);
  if (-max_delta < delta && delta < max_delta) return target;
  // The result isn't wrapped: 350 towards 10 by 5 aims at 370 and gives 355. Only the final step,
  // above, returns the target as the caller wrote it.
  return MoveTowards(current, current + delta, max_delta);
}

float SmoothDamp(float current, float target, float& velocity, float smooth_time, float dt,
                 float max_speed) {
  // The spring's limit as the smooth time shrinks to nothing: at the target, at rest.
  if (smooth_time <= 0.0f) {
    velocity = 0.0f;
    return target;
  }
  smooth_time = std::max(0.0001f, smooth_time);
  float omega = 2.0f / smooth_time;
  float x = omega * dt;
  float ex = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float original_to = target;
  float max_change = max_speed * smooth_time;
  // Limits the distance the spring sees, and so its speed: with max_speed 5 and smooth time 1, a
  // gap of 10 pulls like a gap of 5. The target is then moved to match, which is why original_to
  // keeps the real one for the test at the end.
  change = Clamp(change, -max_change, max_change);
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * ex;
  // From 0 to 10 at rest, with smooth time 1 and dt 0.1: change is -10, temp is -2, the output 10
  // - 12 * 0.819 = 0.17 and the velocity about 3.28.
  float output = target + (change + temp) * ex;
  // Passing the target stops there. Starting at the target there is nothing to pass: the spring
  // swings out with its velocity and back, the same way for either sign.
  float to_target = original_to - current;
  if ((to_target > 0.0f && output > original_to) || (to_target < 0.0f && output < original_to)) {
    output = original_to;
    velocity = 0.0f;
  }
  return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smooth_time, float dt,
                      float max_speed) {
  // Replaces the target by its equal nearest to current: 350 towards 10 heads for 370. The result
  // may therefore leave 0..360.
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, velocity, smooth_time, dt, max_speed);
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // The cubic is flat at both ends, for a soft start and stop: t = 0.25 becomes 0.15625.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

// Halves round to even, as the game's platform does.
int RoundToInt(float v) {
  // nearbyint follows the current rounding mode; in the default one 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int>(std::nearbyint(v));
}
int FloorToInt(float v) {
  // Rounds down, where a bare cast would cut towards zero: -0.5 gives -1, not 0.
  return static_cast<int>(std::floor(v));
}
int CeilToInt(float v) {
  return static_cast<int>(std::ceil(v));
}

}  // namespace Mathf

Vector2 Vector2::normalized() const {
  float m = magnitude();
  // Vectors of length 1e-5 or less give zero, so callers must be ready for a result that isn't of
  // length 1.
  return m > 1e-5f ? *this / m : Vector2{};
}
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  return a + (b - a) * Mathf::Clamp01(t);
}
Vector2 Vector2::ClampMagnitude(Vector2 v, float max_length) {
  float m = v.magnitude();
  // The m > 0 test matters with a negative limit, where a zero vector would otherwise divide by
  // zero.
  return m > max_length && m > 0 ? v * (max_length / m) : v;
}

Vector3 Vector3::normalized() const {
  float m = magnitude();
  return m > 1e-5f ? *this / m : Vector3{};
}
Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
  return a + (b - a) * Mathf::Clamp01(t);
}
Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  return a + (b - a) * t;
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
  t = Mathf::Clamp01(t);
  float ma = a.magnitude(), mb = b.magnitude();
  if (ma < 1e-6f || mb < 1e-6f) return Lerp(a, b, t);
  Vector3 na = a / ma, nb = b / mb;
  float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
  float theta = std::acos(dot) * t;
  // What is left of nb after removing its part along na: the direction square to na in which to
  // turn. It vanishes when the two are parallel or opposite.
  Vector3 rel = nb - na * dot;
  if (rel.sqrMagnitude() < 1e-12f) {
    if (dot > 0) return Lerp(a, b, t);
    // Opposite directions: turn about any perpendicular axis.
    Vector3 axis = Cross(na, std::fabs(na.x) < 0.9f ? right() : up()).normalized();
    rel = Cross(axis, na);
  }
  rel = rel.normalized();
  Vector3 dir = na * std::cos(theta) + rel * std::sin(theta);
  // Direction turns evenly while length blends linearly: halfway from (1,0,0) to (0,3,0) is 45
  // degrees round with length 2.
  return dir * Mathf::LerpUnclamped(ma, mb, t);
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float max_delta) {
  Vector3 d = target - current;
  float dist = d.magnitude();
  // The zero test keeps a negative max_delta from dividing by a distance of 0.
  if (dist <= max_delta || dist == 0.0f) return target;
  return current + d / dist * max_delta;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float max_radians,
                               float max_magnitude) {
  float mc = current.magnitude(), mt = target.magnitude();
  float mag = Mathf::MoveTowards(mc, mt, max_magnitude);
  // A vector of almost no length has no direction to turn from, so the step is a straight move.
  if (mc < 1e-6f || mt < 1e-6f) return MoveTowards(current, target, max_magnitude);
  float angle = Angle(current, target) * Mathf::Deg2Rad;
  if (angle < 1e-6f) return target.normalized() * mag;
  // Turns the step into a fraction of the whole angle: 0.5 radians of a right angle (1.571) is t =
  // 0.318. The minimum stops it at the target's direction.
  float t = std::min(1.0f, max_radians / angle);
  return Slerp(current / mc, target / mt, t).normalized() * mag;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smooth_time, float dt, float max_speed) {
  if (smooth_time <= 0.0f) {
    velocity = {};
    return target;
  }
  smooth_time = std::max(0.0001f, smooth_time);
  float omega = 2.0f / smooth_time;
  float x = omega * dt;
  float ex = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - target;
  Vector3 original_to = target;
  // Limits the length of the whole vector rather than each axis, so the pull still points at the
  // target.
  change = ClampMagnitude(change, max_speed * smooth_time);
  Vector3 tgt = current - change;
  Vector3 temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * ex;
  Vector3 output = tgt + (change + temp) * ex;
  // Positive when the output lies beyond the target, seen from where the step began. Starting on
  // the target gives 0, so the remaining velocity can still carry it out.
  if (Dot(original_to - current, output - original_to) > 0.0f) {
    output = original_to;
    velocity = {};
  }
  return output;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& on_normal) {
  float sq = on_normal.sqrMagnitude();
  // A normal of almost no length projects to zero, so ProjectOnPlane then returns v unchanged.
  // Otherwise dividing by sq lets the normal have any length.
  if (sq < 1e-12f) return {};
  return on_normal * (Dot(v, on_normal) / sq);
}
Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& n) {
  return v - Project(v, n);
}
Vector3 Vector3::Reflect(const Vector3& dir, const Vector3& n) {
  // Needs n of length 1, as nothing here divides by its length: (1,-1,0) off (0,1,0) has dot -1
  // and gives (1,1,0).
  return dir - n * (2.0f * Dot(dir, n));
}
Vector3 Vector3::ClampMagnitude(const Vector3& v, float max_length) {
  float m = v.magnitude();
  return m > max_length && m > 0 ? v * (max_length / m) : v;
}
float Vector3::Angle(const Vector3& from, const Vector3& to) {
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the ratio just past 1, where acos would give NaN, hence the clamp.
  return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}
float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  float a = Angle(from, to);
  // The cross product shows which side the turn is on: x to y is +90 about z and -90 about -z.
  return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
}
Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

Vector3 Quaternion::operator*(const Vector3& v) const {
  // v' = v + 2w(q x v) + 2 q x (q x v)
  Vector3 q{x, y, z};
  // The short form holds only for a unit quaternion. A quarter turn about y on (0,0,1): t is
  // (1.414,0,0), t * w is (1,0,0), the last cross is (0,0,-1), and the sum is (1,0,0).
  Vector3 t = Vector3::Cross(q, v) * 2.0f;
  return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::normalized() const {
  float m = std::sqrt(Dot(*this, *this));
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
  float hx = ex * Mathf::Deg2Rad * 0.5f, hy = ey * Mathf::Deg2Rad * 0.5f,
        hz = ez * Mathf::Deg2Rad * 0.5f;
  Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
  Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
  Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
  // The rightmost turn applies first: roll about z, then pitch about x, then yaw about y.
  // eulerAngles depends on this order.
  return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
  // In double: near the poles yaw and roll are read from matrix entries of size cos(pitch), where
  // float rounding alone would cost tenths of a degree.
  double qx = x, qy = y, qz = z, qw = w;
  double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
  // Written as a negated comparison so that NaN also ends here.
  if (!(n > 1e-30)) return {};
  qx /= n, qy /= n, qz /= n, qw /= n;
  // Entries of the rotation matrix. In Euler's order m12 is -sin(pitch), m02 and m22 are
  // cos(pitch) times the sine and cosine of yaw, and m10 and m11 the same for roll.
  double m02 = 2 * (qx * qz + qw * qy), m22 = 1 - 2 * (qx * qx + qy * qy);
  double m10 = 2 * (qx * qy + qw * qz), m11 = 1 - 2 * (qx * qx + qz * qz);
  double m12 = 2 * (qy * qz - qw * qx);
  double m00 = 1 - 2 * (qy * qy + qz * qz), m20 = 2 * (qx * qz - qw * qy);
  double cos_pitch = std::hypot(m02, m22);
  // Pitch comes out between -90 and 90 before wrapping, so other angles return as an equal
  // rotation: Euler(100, 0, 0) reads back as (80, 180, 180).
  double ax = std::atan2(-m12, cos_pitch), ay, az;
  if (cos_pitch < 1e-9) {
    // Pitch is polar: yaw and roll turn about the same axis, so yaw takes both.
    ax = m12 < 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
    ay = std::atan2(-m20, m00);
    az = 0.0;
  } else {
    ay = std::atan2(m02, m22);
    az = std::atan2(m10, m11);
  }
  auto wrap = [](double rad) {
    double d = rad * (180.0 / std::numbers::pi);
    d -= std::floor(d / 360.0) * 360.0;
    float f = static_cast<float>(d);
    // Angles land in 0..360, so -90 reads 270; anything within 1e-4 of a full turn becomes 0,
    // which hides rounding noise around zero.
    return f >= 360.0f || std::fabs(f - 360.0f) < 1e-4f ? 0.0f : f;
  };
  return {wrap(ax), wrap(ay), wrap(az)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = axis.normalized();
  // The axis may have any usable length; one that normalises to zero means no turn.
  if (n.sqrMagnitude() < 1e-12f) return identity();
  float h = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

namespace {
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
  // Columns r, u, f of a rotation matrix.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // The branches choose a large component to divide by: for a true rotation s is at least 2. The
  // identity has trace 3, so s = 4 and w = 1.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}
}  // namespace

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() < 1e-12f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.sqrMagnitude() < 1e-10f) {
    // Forward parallel to up: the rotation that carries z onto forward.
    return FromToRotation(Vector3::forward(), f);
  }
  r = r.normalized();
  // Up is only a hint: it is rebuilt square to forward, because FromBasis needs three
  // perpendicular unit axes.
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

namespace {
struct Dvec {
  double x, y, z;
  double norm() const { return std::sqrt(x * x + y * y + z * z); }
};
// Divides by the length unchecked; FromToRotation turns away vectors that are too short first.
Dvec Unit(const Vector3& v) {
  Dvec d{v.x, v.y, v.z};
  double n = d.norm();
  return {d.x / n, d.y / n, d.z / n};
}
Dvec Cross(const Dvec& a, const Dvec& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
}  // namespace

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  if (from.normalized().sqrMagnitude() < 1e-12f || to.normalized().sqrMagnitude() < 1e-12f)
    return identity();
  // The half-way quaternion (a x b, 1 + a.b), in double so that directions a hair from parallel
  // or opposite still get their small turn or their exact axis.
  Dvec a = Unit(from), b = Unit(to);
  Dvec c = Cross(a, b);
  // From x to y: c is (0,0,1), w is 1 and n is 1.414, giving (0, 0, 0.707, 0.707), a quarter turn
  // about z.
  double w = 1.0 + a.x * b.x + a.y * b.y + a.z * b.z;
  double n = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z + w * w);
  if (n < 1e-12) {
    // Opposite: a half turn about any axis square to a.
    Dvec axis = Cross(Dvec{1, 0, 0}, a);
    // When a itself lies along x, the first cross product is almost zero, so y serves instead.
    if (axis.norm() < 1e-3) axis = Cross(Dvec{0, 1, 0}, a);
    double m = axis.norm();
    return {static_cast<float>(axis.x / m), static_cast<float>(axis.y / m),
            static_cast<float>(axis.z / m), 0.0f};
  }
  return {static_cast<float>(c.x / n), static_cast<float>(c.y / n), static_cast<float>(c.z / n),
          static_cast<float>(w / n)};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // The turn of a^-1 b from its sine and cosine halves: unlike acos of the dot product it keeps
  // its precision for the smallest angles.
  // Products of floats are exact in double, so equal rotations give exactly 0. The ratio of the
  // halves does not depend on the lengths of a and b.
  double ax = -a.x, ay = -a.y, az = -a.z, aw = a.w, bx = b.x, by = b.y, bz = b.z, bw = b.w;
  double rx = aw * bx + ax * bw + ay * bz - az * by, ry = aw * by + ay * bw + az * bx - ax * bz,
         rz = aw * bz + az * bw + ax * by - ay * bx, rw = aw * bw - ax * bx - ay * by - az * bz;
  double s = std::sqrt(rx * rx + ry * ry + rz * rz);
  // A quaternion and its negative are the same rotation; fabs takes the shorter of the two
  // readings, so the result is at most 180.
  return static_cast<float>(2.0 * std::atan2(s, std::fabs(rw)) * (180.0 / std::numbers::pi));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& bq, float t) {
  Quaternion b = bq;
  float d = Dot(a, b);
  // Negating b keeps its rotation but puts it on a's side, so the blend takes the shorter way.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // So close together, sin(theta) nears 0 and the division below would lose precision; a
  // normalised straight blend is almost the same.
  if (d > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .normalized();
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  // theta is half the turn between the rotations: for 90 degrees it is 45, and at t = 0.5 both
  // weights are 0.3827 / 0.7071 = 0.541.
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                    a.w * wa + b.w * wb}
      .normalized();
}
Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}
Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& bq, float t) {
  t = Mathf::Clamp01(t);
  Quaternion b = Dot(a, bq) < 0 ? Quaternion{-bq.x, -bq.y, -bq.z, -bq.w} : bq;
  // Blends the components directly, so the turning speed varies with t, unlike Slerp; the ends and
  // the middle agree.
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
      .normalized();
}
Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float max_degrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // The fraction is capped only from above: too long a step ends at the target, while a negative
  // max_degrees turns away from it.
  return SlerpUnclamped(from, to, std::min(1.0f, max_degrees / angle));
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

bool Bounds::Contains(const Vector3& p) const {
  Vector3 mn = min(), mx = max();
  // Faces count as inside, and boxes that merely touch count as intersecting in the test below.
  return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
}
bool Bounds::Intersects(const Bounds& o) const {
  Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
         a1.z >= b0.z;
}
// The box never shrinks, so to enclose a set of points start with a box of zero size at one of
// them.
void Bounds::Encapsulate(const Vector3& p) {
  *this = FromMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p));
}
void Bounds::Encapsulate(const Bounds& b) {
  Encapsulate(b.min());
  Encapsulate(b.max());
}
Bounds Bounds::FromMinMax(const Vector3& mn, const Vector3& mx) {
  Bounds b;
  b.center = (mn + mx) * 0.5f;
  b.extents = (mx - mn) * 0.5f;
  return b;
}

Plane::Plane(const Vector3& n, const Vector3& point) : normal(n.normalized()) {
  // Makes Dot(normal, p) + distance zero on the plane: normal (0,1,0) through a point at y = 3
  // gives -3. It uses the normalised member, not the argument n.
  distance = -Vector3::Dot(normal, point);
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, col);
      r.at(row, col) = s;
    }
  return r;
}
Vector4 Matrix4x4::Multiply(const Vector4& v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
          at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
          at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}
Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  Vector4 r = Multiply({p.x, p.y, p.z, 1});
  // Avoids a division by zero for points that a projection maps to w = 0.
  float w = r.w != 0 ? r.w : 1e-12f;
  return {r.x / w, r.y / w, r.z / w};
}
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
  // Skips the division by w, so it suits matrices whose last row is 0, 0, 0, 1, not a projection.
  Vector4 r = Multiply({p.x, p.y, p.z, 1});
  return {r.x, r.y, r.z};
}
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  // With w = 0 the translation column drops out, as it should for directions.
  Vector4 r = Multiply({v.x, v.y, v.z, 0});
  return {r.x, r.y, r.z};
}
Matrix4x4 Matrix4x4::inverse() const {
  // Cofactor expansion of a general 4x4.
  const float* a = m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // inv holds the transposed cofactors, so a's first four entries times matching ones give the
  // determinant.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Matrix4x4 r;
  // A singular matrix returns a default-constructed one. Small scales count as well: 1e-7 on each
  // axis gives a determinant of about 1e-21.
  if (std::fabs(det) < 1e-20f) return r;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
  return r;
}
Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
  Matrix4x4 r;
  // The columns are the scaled axes after rotation, so a point is scaled, then rotated, then
  // moved. The last row is left as the default constructor sets it.
  Vector3 cx = q * Vector3{s.x, 0, 0}, cy = q * Vector3{0, s.y, 0}, cz = q * Vector3{0, 0, s.z};
  r.at(0, 0) = cx.x;
  r.at(1, 0) = cx.y;
  r.at(2, 0) = cx.z;
  r.at(0, 1) = cy.x;
  r.at(1, 1) = cy.y;
  r.at(2, 1) = cy.z;
  r.at(0, 2) = cz.x;
  r.at(1, 2) = cz.y;
  r.at(2, 2) = cz.z;
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}
Matrix4x4 Matrix4x4::Perspective(float fov_deg, float aspect, float n, float f) {
  Matrix4x4 r;
  float c = 1.0f / std::tan(fov_deg * Mathf::Deg2Rad * 0.5f);
  for (float& v : r.m) v = 0;
  r.at(0, 0) = c / aspect;
  r.at(1, 1) = c;
  // Depth runs from -1 at the near plane to 1 at the far one, looking down -z. With n = 1 and f =
  // 3 the entries are -2 and -3: z = -1 gives -1 / 1, z = -3 gives 3 / 3. n and f must differ.
  r.at(2, 2) = -(f + n) / (f - n);
  r.at(2, 3) = -2.0f * f * n / (f - n);
  r.at(3, 2) = -1.0f;
  return r;
}

}  // namespace engine
