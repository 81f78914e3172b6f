/*
 * Scalar helpers, vectors, rotations, colours, simple shapes and 4x4 matrices, all plain values
 * that are copied freely and share no state. Short operations are defined inline here and longer
 * ones are only declared. Vector3 is the common currency: Quaternion turns it, Bounds, Plane and
 * Ray are built from it, and Matrix4x4 maps it. The scalar helpers come first because a Vector3
 * default argument needs Mathf::Infinity. The SmoothDamp functions keep nothing between calls, so
 * their running velocity lives in a variable the caller holds and passes in again.
 */
#pragma once
// Vectors, quaternions and helpers with the conventions the game logic assumes: y up, z forward,
// left-handed; Euler angles in degrees applied z, then x, then y; clamped Lerp.
#include <cmath>
#include <cstdint>

namespace engine {

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
// Multiply degrees by this to get the radians that std::sin and its kin expect; 180 becomes PI.
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// Far too small to act as a general rounding tolerance: added to 1.0f it leaves 1.0f unchanged.
inline constexpr float Epsilon = 1.17549435e-38f;
inline constexpr float Infinity = INFINITY;

// Expects lo <= hi. NaN fails both comparisons and comes back unchanged, so clamping does not
// remove it.
inline float Clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
inline int Clamp(int v, int lo, int hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}
// t is clamped but the ends need no order: Lerp(10, 20, 1.5) gives 20, and Lerp(20, 10, 0.25)
// gives 17.5.
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
// Equal ends return 0 instead of dividing by zero. A descending range works because both
// differences change sign: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75.
inline float InverseLerp(float a, float b, float v) {
  return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
// Zero counts as positive, so the result is never 0 and can be used directly as a direction
// factor.
inline float Sign(float v) {
  return v >= 0.0f ? 1.0f : -1.0f;
}
inline float Abs(float v) {
  return std::fabs(v);
}
// A comparison with NaN is false, so b is returned whenever either argument is NaN; the order of
// the arguments then matters.
inline float Min(float a, float b) {
  return a < b ? a : b;
}
inline float Max(float a, float b) {
  return a > b ? a : b;
}
// Approximately: within a few epsilons relative to the larger magnitude.
bool Approximately(float a, float b);
// Repeat: t wrapped into [0, length).
float Repeat(float t, float length);
float PingPong(float t, float length);
// DeltaAngle: shortest signed difference in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float MoveTowards(float current, float target, float max_delta);
float MoveTowardsAngle(float current, float target, float max_delta);
// SmoothDamp: critically damped spring; dt is the caller's frame time. It stops at the target
// rather than pass it; a smooth time of 0 or less lands on the target at rest.
float SmoothDamp(float current, float target, float& velocity, float smooth_time, float dt,
                 float max_speed = Infinity);
float SmoothDampAngle(float current, float target, float& velocity, float smooth_time, float dt,
                      float max_speed = Infinity);
float SmoothStep(float from, float to, float t);
int RoundToInt(float v);
int FloorToInt(float v);
int CeilToInt(float v);
}  // namespace Mathf

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x, float y) : x(x), y(y) {}
  Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  Vector2 operator-() const { return {-x, -y}; }
  Vector2 operator*(float s) const { return {x * s, y * s}; }
  // There is no check for s == 0: the components then become infinite or NaN.
  Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  Vector2& operator*=(float s) { return *this = *this * s; }
  // Exact comparison of each component, with no tolerance, so two results that differ only by
  // rounding are unequal.
  bool operator==(const Vector2& o) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Saves the square root when only comparing lengths, but the limit must be squared too: (3, 4)
  // gives 25, to be held against 5 * 5.
  float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const;
  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t);
  static Vector2 ClampMagnitude(Vector2 v, float max_length);
  // A function because a class cannot hold a constexpr static member of its own, still incomplete,
  // type.
  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
};
// Lets the scalar stand on the left; the member operator covers only v * s.
inline Vector2 operator*(float s, Vector2 v) {
  return v * s;
}

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
  Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
  Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
  Vector3& operator*=(float s) { return *this = *this * s; }
  Vector3& operator/=(float s) { return *this = *this / s; }
  bool operator==(const Vector3& o) const = default;
  // Indexes are not checked: anything other than 0 or 1 reads z.
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const;
  void Normalize() { *this = normalized(); }
  bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

  static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the arguments sets the sign: Cross(right, up) is (0, 0, 1), which is forward, and
  // Cross(up, right) is back. Parallel inputs give zero.
  static Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vector3 Scale(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
  static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
  static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float max_delta);
  static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float max_radians,
                               float max_magnitude);
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smooth_time, float dt, float max_speed = Mathf::Infinity);
  static Vector3 Project(const Vector3& v, const Vector3& on_normal);
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& plane_normal);
  static Vector3 Reflect(const Vector3& dir, const Vector3& normal);
  static Vector3 ClampMagnitude(const Vector3& v, float max_length);
  // Unsigned angle in degrees between two directions.
  static float Angle(const Vector3& from, const Vector3& to);
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
  static Vector3 Min(const Vector3& a, const Vector3& b);
  static Vector3 Max(const Vector3& a, const Vector3& b);

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
};
inline Vector3 operator*(float s, const Vector3& v) {
  return v * s;
}

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  bool operator==(const Vector4& o) const = default;
};

struct Quaternion {
  // Starts as the identity rotation, unlike Vector4, whose w starts at 0.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
  // Compares components, not rotations: q and its negation describe the same turn but are unequal
  // here.
  bool operator==(const Quaternion& o) const = default;

  // Order matters, as the right-hand rotation is applied first: (1,0,0,0) * (0,1,0,0) gives
  // (0,0,1,0), while the swapped product gives (0,0,-1,0).
  Quaternion operator*(const Quaternion& r) const {
    return {w * r.x + x * r.w + y * r.z - z * r.y, w * r.y + y * r.w + z * r.x - x * r.z,
            w * r.z + z * r.w + x * r.y - y * r.x, w * r.w - x * r.x - y * r.y - z * r.z};
  }
  Vector3 operator*(const Vector3& v) const;
  Quaternion normalized() const;
  bool isFinite() const {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w);
  }
  // Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const;

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  // Rotation by z degrees about z, then x about x, then y about y.
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  // Negating the vector part inverts a quaternion only at unit length, so normalise first if q may
  // have drifted.
  static Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
  // For unit quaternions, a result near 1 or near -1 both mean almost the same rotation; a
  // negative sign means the two lie on opposite halves of the double cover.
  static float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static float Angle(const Quaternion& a, const Quaternion& b);
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float max_degrees);
};

struct Color {
  // Opaque black by default; clear() differs from it only in alpha.
  float r = 0, g = 0, b = 0, a = 1;
  bool operator==(const Color& o) const = default;
  static Color Lerp(const Color& a, const Color& b, float t);
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect& o) const = default;
  // The low edges are inside and the high edges outside, so rectangles that share an edge never
  // both claim a point on it. With x = 0 and width = 10, 0 is inside and 10 is not. A zero or
  // negative size contains nothing.
  bool Contains(Vector2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  Vector2 center() const { return {x + width / 2, y + height / 2}; }
};

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size
  Bounds() = default;
  // Takes the full size but stores half: a size of (2, 4, 6) becomes extents of (1, 2, 3). Assign
  // extents directly only with halved values.
  Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  bool Contains(const Vector3& p) const;
  bool Intersects(const Bounds& o) const;
  void Encapsulate(const Vector3& p);
  void Encapsulate(const Bounds& b);
  static Bounds FromMinMax(const Vector3& mn, const Vector3& mx);
};

struct Plane {
  Vector3 normal{0, 1, 0};
  float distance = 0;  // signed distance of the origin along the normal
  Plane() = default;
  Plane(const Vector3& n, const Vector3& point);
  // Stores the normal as given. It must have unit length for GetDistanceToPoint to return true
  // distances.
  Plane(const Vector3& n, float d) : normal(n), distance(d) {}
  // Points on the plane give 0, so distance is minus the plane's offset along the normal. A floor
  // at height 3 facing up has distance -3, and a point at y = 5 gives 5 - 3 = 2.
  float GetDistanceToPoint(const Vector3& p) const { return Vector3::Dot(normal, p) + distance; }
  // A point exactly on the plane counts as not on the positive side.
  bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0.0f; }
};

struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};  // normalised by the constructor
  Ray() = default;
  Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.normalized()) {}
  // The parameter equals a length only while direction has unit length, which a later direct write
  // to the field can break. Negative values lie behind the origin.
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A 4x4 matrix, column-major, used for transforms and camera projection.
struct Matrix4x4 {
  // The identity: the ones sit at indexes 0, 5, 10 and 15.
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // Columns are contiguous, so at(0, 3) is m[12]. Neither index is checked.
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector3 MultiplyPoint(const Vector3& p) const;  // with perspective divide
  Vector3 MultiplyPoint3x4(const Vector3& p) const;
  Vector3 MultiplyVector(const Vector3& v) const;
  Vector4 Multiply(const Vector4& v) const;
  Matrix4x4 inverse() const;
  static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
  static Matrix4x4 Perspective(float fov_deg, float aspect, float near_plane, float far_plane);
};

}  // namespace engine
