// The engine's math against glm in double precision, and its force modes against closed forms,
// over seeded random inputs: each row is an input class, and its worst sample must be within the
// row's tolerance (0.01° for rotations, 1e-4 relative for points, 1e-4 for SmoothDamp).
//
// How the engine's conventions map onto glm:
// - Vectors carry over component for component: x right, y up, z forward. The frame is left-handed,
//   but only the reading of the axes differs: a quaternion (x, y, z, w) is glm's dquat(w, x, y, z)
//   with the same product and the same q * v, so AngleAxis(a, n) is glm::angleAxis(radians(a), n).
// - Angles are degrees in the engine, radians in glm.
// - Euler(x, y, z) applies z, then x, then y: angleAxis(y, Y) * angleAxis(x, X) * angleAxis(z, Z).
//   eulerAngles() is checked by composing its answer that way: it must give back the rotation.
// - LookRotation(f, up) has the columns right = up × f, up' = f × right, f: glm::quatLookAtLH.
//   LookAt keeps its rotation when the direction is shorter than 1e-5 or not finite.
// - Transform: world = parent's world · translate(p) · rotate(q) · scale(s), as glm matrices.
// - Rotation differences are the shortest turn between two quaternions (q and -q are one turn).
// - SmoothDamp is one step of the critically damped spring with ω = 2 / smoothTime, its decay
//   e^(-ωdt) taken as 1 / (1 + x + 0.48x² + 0.235x³) with x = ωdt; the step stops at the target
//   (at rest) rather than pass it, a step that starts on the target has nothing to pass, and the
//   change is limited to maxSpeed · smoothTime. Smooth time 0 is the spring's limit: at the
//   target, at rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>

#define GLM_FORCE_SILENT_WARNINGS
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

using glm::dmat4;
using glm::dquat;
using glm::dvec3;

constexpr int kSamples = 20000;
constexpr double kRotationDeg = 0.01;
constexpr double kPointRel = 1e-4;
constexpr double kSmoothDamp = 1e-4;
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

dvec3 G(const Vector3& v) {
  return {v.x, v.y, v.z};
}
dquat G(const Quaternion& q) {
  return dquat(q.w, q.x, q.y, q.z);
}
dquat Axis(double degrees, dvec3 axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}
dquat RefEuler(double x, double y, double z) {
  return Axis(y, {0, 1, 0}) * Axis(x, {1, 0, 0}) * Axis(z, {0, 0, 1});
}
// The shortest turn, in degrees, from a to b (NaN in either gives NaN).
double Turn(dquat a, dquat b) {
  dquat r = glm::inverse(glm::normalize(a)) * glm::normalize(b);
  double s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
  return glm::degrees(2.0 * std::atan2(s, std::fabs(r.w)));
}
double RelError(dvec3 got, dvec3 want) {
  return glm::length(got - want) / std::max(1.0, glm::length(want));
}
std::string Str(const Vector3& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}
std::string Str(const Quaternion& q) {
  return "(" + std::to_string(q.x) + ", " + std::to_string(q.y) + ", " + std::to_string(q.z) +
         ", " + std::to_string(q.w) + ")";
}

// Seeded inputs, the same in every run.
struct Gen {
  std::mt19937_64 rng{20260101};
  double U(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
  float F(double lo, double hi) { return static_cast<float>(U(lo, hi)); }
  bool Coin() { return U(0, 1) < 0.5; }
  Vector3 Point(double r) { return {F(-r, r), F(-r, r), F(-r, r)}; }
  Vector3 Direction() {
    std::normal_distribution<double> n;
    dvec3 d;
    do d = {n(rng), n(rng), n(rng)};
    while (glm::length(d) < 1e-3);
    d = glm::normalize(d);
    return {float(d.x), float(d.y), float(d.z)};
  }
  Quaternion Rotation() {
    std::normal_distribution<double> n;
    glm::dvec4 v;
    do v = {n(rng), n(rng), n(rng), n(rng)};
    while (glm::length(v) < 1e-3);
    v = glm::normalize(v);
    return {float(v.x), float(v.y), float(v.z), float(v.w)};
  }
  // A unit direction square to d.
  Vector3 Perpendicular(const Vector3& d) {
    Vector3 p = Vector3::Cross(d, Direction());
    return p.sqrMagnitude() > 1e-6f ? p.normalized() : Perpendicular(d);
  }
};

// The worst error over a row's samples, with the input that produced it. NaN counts as worst.
class Worst {
 public:
  template <class Describe>
  void Note(double error, Describe&& input) {
    if (std::isnan(error)) error = std::numeric_limits<double>::infinity();
    if (error > error_ || input_.empty()) {
      error_ = error;
      input_ = input();
    }
  }
  void Expect(const char* row, double tolerance) const {
    EXPECT_LE(error_, tolerance) << row << ": worst at " << input_;
  }

 private:
  double error_ = 0;
  std::string input_;
};

// A row: an input class, drawn once per sample, and checked against the reference.
template <class Input>
struct Row {
  const char* name;
  std::function<Input(Gen&)> draw;
};

template <class Input, class Check>
void RunRows(std::initializer_list<Row<Input>> rows, double tolerance, Check check) {
  for (const auto& row : rows) {
    Gen g;
    Worst worst;
    for (int i = 0; i < kSamples; ++i) check(row.draw(g), worst);
    worst.Expect(row.name, tolerance);
  }
}

// --- Rotations ---------------------------------------------------------------------------------

Vector3 PolarEuler(Gen& g, double spread) {
  double pole = g.Coin() ? 90 : -90;
  return {g.F(pole - spread, pole + spread), g.F(-360, 360), g.F(-360, 360)};
}

TEST(Reference, EulerComposesZThenXThenY) {
  RunRows<Vector3>({{"general", [](Gen& g) { return g.Point(360); }},
                    {"near poles", [](Gen& g) { return PolarEuler(g, 0.3); }}},
                   kRotationDeg, [](const Vector3& e, Worst& worst) {
                     worst.Note(Turn(G(Quaternion::Euler(e)), RefEuler(e.x, e.y, e.z)),
                                [&] { return Str(e); });
                   });
}

TEST(Reference, EulerAnglesGiveTheRotationBackInZeroTo360) {
  RunRows<Quaternion>(
      {{"general", [](Gen& g) { return g.Rotation(); }},
       {"near poles", [](Gen& g) { return Quaternion::Euler(PolarEuler(g, 0.3)); }},
       {"at the poles",
        [](Gen& g) {
          Vector3 e = PolarEuler(g, 0);
          return Quaternion::Euler(g.Coin() ? e : Vector3{e.x + g.F(-1e-4, 1e-4), e.y, e.z});
        }}},
      kRotationDeg, [](const Quaternion& q, Worst& worst) {
        Vector3 e = q.eulerAngles();
        bool in_range = true;
        for (int i = 0; i < 3; ++i) in_range = in_range && e[i] >= 0 && e[i] < 360;
        worst.Note(in_range ? Turn(RefEuler(e.x, e.y, e.z), G(q)) : kNan,
                   [&] { return Str(q) + " -> " + Str(e); });
      });
}

TEST(Reference, RotatingVectorsAngleAxisAndInverse) {
  RunRows<std::pair<Quaternion, Vector3>>(
      {{"general",
        [](Gen& g) {
          return std::pair{g.Rotation(), g.Point(100)};
        }}},
      kPointRel, [](const auto& in, Worst& worst) {
        const auto& q = in.first;  // not bindings: the lambdas capture them
        const auto& v = in.second;
        worst.Note(RelError(G(q * v), G(q) * G(v)), [&] { return Str(q) + " * " + Str(v); });
        worst.Note(RelError(G(Quaternion::Inverse(q) * v), glm::inverse(G(q)) * G(v)),
                   [&] { return "Inverse" + Str(q) + " * " + Str(v); });
      });
  RunRows<std::pair<float, Vector3>>(
      {{"general",
        [](Gen& g) {
          return std::pair{g.F(-720, 720), g.Point(10)};
        }}},
      kRotationDeg, [](const auto& in, Worst& worst) {
        const auto& a = in.first;
        const auto& axis = in.second;
        worst.Note(Turn(G(Quaternion::AngleAxis(a, axis)), Axis(a, G(axis))),
                   [&] { return std::to_string(a) + " about " + Str(axis); });
      });
}

TEST(Reference, LookRotationIsTheLeftHandedLookAt) {
  RunRows<std::pair<Vector3, Vector3>>(
      {{"up is y",
        [](Gen& g) {
          return std::pair{g.Point(50), Vector3::up()};
        }},
       {"any up",
        [](Gen& g) {
          return std::pair{g.Point(50), g.Direction()};
        }}},
      kRotationDeg, [](const auto& in, Worst& worst) {
        const auto& f = in.first;
        const auto& up = in.second;
        dvec3 df = G(f), du = G(up);
        // Forward within a degree of up leaves the frame to a fallback; the rows sample the rest.
        if (glm::length(glm::cross(glm::normalize(df), du)) < 0.02 || glm::length(df) < 1e-3)
          return;
        worst.Note(
            Turn(G(Quaternion::LookRotation(f, up)), glm::quatLookAtLH(glm::normalize(df), du)),
            [&] { return Str(f) + " up " + Str(up); });
      });
}

std::pair<Vector3, Vector3> NearParallel(Gen& g, double sign) {
  Vector3 a = g.Direction();
  double deg = std::pow(10.0, g.U(-4, -1));  // 0.0001° to 0.1°
  Vector3 b = Quaternion::AngleAxis(float(deg), g.Perpendicular(a)) * a;
  return {a * g.F(0.1, 10), b * float(sign * g.U(0.1, 10))};
}

TEST(Reference, FromToRotationIsTheShortestTurn) {
  RunRows<std::pair<Vector3, Vector3>>(
      {{"general",
        [](Gen& g) {
          return std::pair{g.Point(10), g.Point(10)};
        }},
       {"near-parallel", [](Gen& g) { return NearParallel(g, 1); }},
       {"near-antiparallel", [](Gen& g) { return NearParallel(g, -1); }}},
      kRotationDeg, [](const auto& in, Worst& worst) {
        const auto& a = in.first;
        const auto& b = in.second;
        dvec3 da = glm::normalize(G(a)), db = glm::normalize(G(b));
        if (glm::dot(da, db) < -1 + 1e-15) return;  // opposite: any half turn will do, below
        worst.Note(Turn(G(Quaternion::FromToRotation(a, b)), glm::rotation(da, db)),
                   [&] { return Str(a) + " -> " + Str(b); });
      });
  // Exactly opposite: a half turn that carries one onto the other.
  for (Vector3 a : {Vector3{0, 0, 1}, Vector3{1, 0, 0}, Vector3{0, -2, 0}, Vector3{1, 2, 3}}) {
    Quaternion q = Quaternion::FromToRotation(a, -a);
    EXPECT_LT(Vector3::Angle(q * a, -a), kRotationDeg) << Str(a);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), 180, kRotationDeg) << Str(a);
  }
}

// A rotation and one a small turn (0.0001° to 0.2°) away from it.
std::pair<Quaternion, Quaternion> TinyTurn(Gen& g) {
  Quaternion a = g.Rotation();
  double deg = 2 * std::pow(10.0, g.U(-4, -1));
  return {a, a * Quaternion::AngleAxis(float(deg), g.Direction())};
}

TEST(Reference, AngleBetweenRotations) {
  RunRows<std::pair<Quaternion, Quaternion>>(
      {{"general",
        [](Gen& g) {
          return std::pair{g.Rotation(), g.Rotation()};
        }},
       {"tiny angles", TinyTurn}},
      kRotationDeg, [](const auto& in, Worst& worst) {
        const auto& a = in.first;
        const auto& b = in.second;
        worst.Note(std::fabs(Quaternion::Angle(a, b) - Turn(G(a), G(b))),
                   [&] { return Str(a) + " to " + Str(b); });
      });
}

TEST(Reference, SlerpAndRotateTowards) {
  RunRows<std::pair<Quaternion, Quaternion>>(
      {{"general",
        [](Gen& g) {
          return std::pair{g.Rotation(), g.Rotation()};
        }},
       {"tiny angles", TinyTurn}},
      kRotationDeg, [](const auto& in, Worst& worst) {
        const auto& a = in.first;
        const auto& b = in.second;
        double total = Turn(G(a), G(b));
        float t = float(std::fmod(total * 7919.0, 1.0));  // a spread of fractions per sample
        worst.Note(Turn(G(Quaternion::Slerp(a, b, t)), glm::slerp(G(a), G(b), double(t))),
                   [&] { return "Slerp " + Str(a) + " " + Str(b) + " " + std::to_string(t); });
        float step = float(total * t);
        dquat want = step >= total ? G(b) : glm::slerp(G(a), G(b), step / total);
        worst.Note(Turn(G(Quaternion::RotateTowards(a, b, step)), want), [&] {
          return "RotateTowards " + Str(a) + " " + Str(b) + " by " + std::to_string(step);
        });
      });
}

// --- Angles in degrees -------------------------------------------------------------------------

// The distance between two angles on a circle of the given length.
double CircleGap(double a, double b, double length) {
  double d = std::fmod(std::fabs(a - b), length);
  return std::min(d, length - d);
}

TEST(Reference, RepeatAndDeltaAngle) {
  RunRows<std::pair<float, float>>(
      {{"general",
        [](Gen& g) {
          return std::pair{g.F(-1e4, 1e4), g.F(0.5, 720)};
        }},
       {"tiny negative",
        [](Gen& g) {
          return std::pair{-g.F(1e-12, 1e-4), 360.0f};
        }}},
      1e-4, [](const auto& in, Worst& worst) {
        const auto& t = in.first;
        const auto& length = in.second;
        float r = Mathf::Repeat(t, length);
        bool in_range = r >= 0 && r < length;
        worst.Note(in_range ? CircleGap(r, t, length) / std::max(1.0f, std::fabs(t)) : kNan,
                   [&] { return std::to_string(t) + " in " + std::to_string(length); });
        float d = Mathf::DeltaAngle(0, t);
        in_range = d > -180 && d <= 180;
        worst.Note(in_range ? CircleGap(d, t, 360) / std::max(1.0f, std::fabs(t)) : kNan,
                   [&] { return "DeltaAngle " + std::to_string(t); });
      });
}

// --- Hierarchies -------------------------------------------------------------------------------

struct Pose {
  Vector3 p, s;
  Quaternion q;
};
dmat4 RefMatrix(const Pose& pose) {
  return glm::translate(dmat4(1), G(pose.p)) * glm::mat4_cast(G(pose.q)) *
         glm::scale(dmat4(1), G(pose.s));
}

// Root, middle and leaf poses, plus a point and a vector to carry through them.
struct Chain {
  Pose level[3];
  Vector3 point, vector;
};

Vector3 Scale(Gen& g, bool uniform) {
  if (uniform) {
    float s = g.F(0.3, 3);
    return {s, s, s};
  }
  return {g.F(0.3, 3), g.F(0.3, 3), g.F(0.3, 3)};
}

Chain DrawChain(Gen& g, bool uniform_parents, bool scaled_leaf) {
  Chain c;
  for (int i = 0; i < 3; ++i) {
    bool leaf = i == 2;
    c.level[i] = {
        g.Point(50),
        leaf ? (scaled_leaf ? Scale(g, false) : Vector3::one()) : Scale(g, uniform_parents),
        g.Rotation()};
  }
  c.point = g.Point(20);
  c.vector = g.Point(5);
  return c;
}

TEST(Reference, HierarchiesComposeAsMatrices) {
  World w;
  Transform* t[3];
  t[0] = &w.CreateGameObject("root")->transform();
  t[1] = &w.CreateGameObject("middle", t[0])->transform();
  t[2] = &w.CreateGameObject("leaf", t[1])->transform();
  RunRows<Chain>(
      {{"uniform parents", [](Gen& g) { return DrawChain(g, true, true); }},
       {"leaf-only scale", [](Gen& g) { return DrawChain(g, true, false); }},
       {"non-uniform parents", [](Gen& g) { return DrawChain(g, false, true); }}},
      kPointRel, [&](const Chain& c, Worst& worst) {
        dmat4 m(1);
        for (int i = 0; i < 3; ++i) {
          t[i]->set_localPosition(c.level[i].p);
          t[i]->set_localRotation(c.level[i].q);
          t[i]->set_localScale(c.level[i].s);
          m = m * RefMatrix(c.level[i]);
        }
        dmat4 middle = RefMatrix(c.level[0]) * RefMatrix(c.level[1]);
        dmat4 inv = glm::inverse(m);
        Transform& leaf = *t[2];
        auto describe = [&] {
          std::string s;
          for (const Pose& p : c.level) s += Str(p.p) + Str(p.q) + Str(p.s) + " ";
          return s + "point " + Str(c.point) + " vector " + Str(c.vector);
        };
        worst.Note(RelError(G(leaf.position()), dvec3(middle * glm::dvec4(G(c.level[2].p), 1))),
                   describe);
        worst.Note(RelError(G(leaf.TransformPoint(c.point)), dvec3(m * glm::dvec4(G(c.point), 1))),
                   describe);
        worst.Note(RelError(G(leaf.InverseTransformPoint(c.point)),
                            dvec3(inv * glm::dvec4(G(c.point), 1))),
                   describe);
        worst.Note(
            RelError(G(leaf.TransformVector(c.vector)), dvec3(m * glm::dvec4(G(c.vector), 0))),
            describe);
        worst.Note(RelError(G(leaf.InverseTransformVector(c.vector)),
                            dvec3(inv * glm::dvec4(G(c.vector), 0))),
                   describe);
        Matrix4x4 em = leaf.localToWorldMatrix();
        for (int col = 0; col < 4; ++col)
          worst.Note(RelError({em.at(0, col), em.at(1, col), em.at(2, col)}, dvec3(m[col])),
                     describe);
        // Setting a world position lands there.
        Vector3 target = c.point * 2.0f;
        leaf.set_position(target);
        worst.Note(RelError(G(leaf.position()), G(target)), describe);
      });
}

TEST(Reference, ReparentingUnderNonUniformParentsKeepsTheWorldPosition) {
  World w;
  Transform& root = w.CreateGameObject("root")->transform();
  Transform& middle = w.CreateGameObject("middle", &root)->transform();
  Transform& mover = w.CreateGameObject("mover")->transform();
  RunRows<Chain>({{"non-uniform parents", [](Gen& g) { return DrawChain(g, false, true); }}},
                 kPointRel, [&](const Chain& c, Worst& worst) {
                   mover.SetParent(nullptr);
                   Transform* levels[] = {&root, &middle, &mover};
                   for (int i = 0; i < 3; ++i) {
                     levels[i]->set_localPosition(c.level[i].p);
                     levels[i]->set_localRotation(c.level[i].q);
                     levels[i]->set_localScale(c.level[i].s);
                   }
                   Vector3 before = mover.position();
                   mover.SetParent(&middle, true);
                   worst.Note(RelError(G(mover.position()), G(before)),
                              [&] { return Str(before) + " -> " + Str(mover.position()); });
                 });
}

TEST(Reference, LookAtFacesThePointAndKeepsItsRotationWithoutOne) {
  World w;
  Transform& t = w.CreateGameObject("looker")->transform();
  struct Aim {
    Vector3 from, at;
    Quaternion start;
  };
  RunRows<Aim>(
      {{"general",
        [](Gen& g) {
          return Aim{g.Point(100), g.Point(100), g.Rotation()};
        }},
       {"degenerate directions",
        [](Gen& g) {
          Vector3 from = g.Point(1);
          const float nan = std::numeric_limits<float>::quiet_NaN();
          const float inf = std::numeric_limits<float>::infinity();
          Vector3 at[] = {
              from, from + g.Direction() * 5e-6f, {nan, from.y, from.z}, {from.x, inf, from.z}};
          return Aim{from, at[g.rng() % 4], g.Rotation()};
        }}},
      kRotationDeg, [&](const Aim& a, Worst& worst) {
        t.SetPositionAndRotation(a.from, a.start);
        Quaternion start = t.rotation();
        t.LookAt(a.at);
        dvec3 d = G(a.at) - G(a.from);
        bool degenerate = !(glm::length(d) > 1e-5) || std::isinf(glm::length(d));
        dquat want = degenerate ? G(start) : glm::quatLookAtLH(glm::normalize(d), {0, 1, 0});
        worst.Note(Turn(G(t.rotation()), want), [&] { return Str(a.from) + " at " + Str(a.at); });
      });
}

// --- SmoothDamp ----------------------------------------------------------------------------------

struct Damp {
  double current, target, velocity, smooth_time, dt, max_speed;
};
struct Damped {
  double output, velocity;
};

// `free` is the step before the stop at the target.
Damped RefSmoothDamp(const Damp& d, Damped* free = nullptr) {
  if (d.smooth_time <= 0) return {d.target, 0};
  double omega = 2 / d.smooth_time, x = omega * d.dt;
  double decay = 1 / (1 + x + 0.48 * x * x + 0.235 * x * x * x);
  double limit = d.max_speed * d.smooth_time;
  double change = std::clamp(d.current - d.target, -limit, limit);
  double temp = (d.velocity + omega * change) * d.dt;
  Damped r{d.current - change + (change + temp) * decay, (d.velocity - omega * temp) * decay};
  if (free) *free = r;
  double to_target = d.target - d.current;
  if ((to_target > 0 && r.output > d.target) || (to_target < 0 && r.output < d.target))
    r = {d.target, 0};
  return r;
}

// Errors are relative to the step's scale: the distance to cover and the velocity's reach.
// A step that ends within rounding of the target may stop there or not in float: either counts.
double DampError(const Damp& d, float output, float velocity) {
  Damped free{};
  Damped want = RefSmoothDamp(d, &free);
  double scale = std::max({1.0, std::fabs(d.current), std::fabs(d.target)});
  auto error = [&](const Damped& w) {
    double vscale = std::max({1.0, std::fabs(d.velocity), std::fabs(w.velocity)});
    return std::max(std::fabs(output - w.output) / scale,
                    std::fabs(velocity - w.velocity) / vscale);
  };
  bool at_the_edge = d.smooth_time > 0 && std::fabs(free.output - d.target) < 1e-5 * scale;
  return at_the_edge ? std::min(error(want), error(free)) : error(want);
}

std::string Str(const Damp& d) {
  return std::to_string(d.current) + " -> " + std::to_string(d.target) + " v " +
         std::to_string(d.velocity) + " st " + std::to_string(d.smooth_time) + " dt " +
         std::to_string(d.dt) + " max " + std::to_string(d.max_speed);
}

Damp DrawDamp(Gen& g) {
  double inf = std::numeric_limits<double>::infinity();
  return {g.F(-100, 100), g.F(-100, 100), g.F(-50, 50),
          g.F(0.02, 2),   g.F(0, 0.1),    g.Coin() ? inf : g.F(0.5, 200)};
}

TEST(Reference, SmoothDamp) {
  auto as_float = [](Damp d) {
    return Damp{float(d.current),     float(d.target), float(d.velocity),
                float(d.smooth_time), float(d.dt),     float(d.max_speed)};
  };
  RunRows<Damp>(
      {{"general", DrawDamp},
       {"current == target",
        [](Gen& g) {
          Damp d = DrawDamp(g);
          d.target = d.current;
          if (g.U(0, 1) < 0.25) d.dt = 0;
          return d;
        }},
       {"smooth time 0",
        [](Gen& g) {
          Damp d = DrawDamp(g);
          d.smooth_time = 0;
          return d;
        }},
       {"dt 0",
        [](Gen& g) {
          Damp d = DrawDamp(g);
          d.dt = 0;
          return d;
        }}},
      kSmoothDamp, [&](Damp d, Worst& worst) {
        d = as_float(d);
        float v = float(d.velocity);
        float out = Mathf::SmoothDamp(float(d.current), float(d.target), v, float(d.smooth_time),
                                      float(d.dt), float(d.max_speed));
        worst.Note(DampError(d, out, v), [&] { return Str(d); });
        // The angle form takes the short way round, and one turn away is the same target.
        Damp angle = d;
        float turned = float(d.target) + 360;
        angle.target = float(d.current) + Mathf::DeltaAngle(float(d.current), turned);
        float va = float(d.velocity);
        float out_a = Mathf::SmoothDampAngle(float(d.current), turned, va, float(d.smooth_time),
                                             float(d.dt), float(d.max_speed));
        worst.Note(DampError(angle, out_a, va), [&] { return "Angle " + Str(d); });
        // The vector form along one axis is the scalar form.
        Vector3 vv{0, float(d.velocity), 0};
        Vector3 out_v = Vector3::SmoothDamp({0, float(d.current), 0}, {0, float(d.target), 0}, vv,
                                            float(d.smooth_time), float(d.dt), float(d.max_speed));
        worst.Note(DampError(d, out_v.y, vv.y), [&] { return "Vector3 " + Str(d); });
      });
}

TEST(Reference, SmoothDampFromTheTargetMirrorsTheVelocity) {
  for (float velocity : {0.5f, 5.0f, 40.0f}) {
    float up = velocity, down = -velocity;
    float above = Mathf::SmoothDamp(3, 3, up, 0.3f, 1.0f / 60);
    float below = Mathf::SmoothDamp(3, 3, down, 0.3f, 1.0f / 60);
    EXPECT_GT(above, 3) << velocity;
    EXPECT_NEAR(above - 3, 3 - below, kSmoothDamp) << velocity;
    EXPECT_NEAR(up, -down, kSmoothDamp) << velocity;
  }
}

// --- Random ranges -----------------------------------------------------------------------------

TEST(Reference, FloatRangesStayWithinTheirEnds) {
  // Find a state whose next draw is the top of value()'s range: min + (max - min) x 1 must not
  // round past max for any pair.
  Random r(7);
  Random at_top = r;
  for (int i = 0; i < 100'000'000 && r.value() != 1.0f; ++i) at_top = r;
  Random probe = at_top;
  ASSERT_EQ(probe.value(), 1.0f);
  Gen g;
  Worst worst;
  for (int i = 0; i < kSamples; ++i) {
    float a = g.F(-1e4, 1e4), b = g.F(-1e4, 1e4);
    Random top = at_top, any(static_cast<uint32_t>(i));
    for (float v : {top.Range(a, b), any.Range(a, b)}) {
      bool inside = v >= std::min(a, b) && v <= std::max(a, b);
      worst.Note(inside ? 0 : kNan, [&] {
        return "Range(" + std::to_string(a) + ", " + std::to_string(b) + ") = " + std::to_string(v);
      });
    }
  }
  worst.Expect("pairs at the top draw", 0);
}

// --- Force modes after mass changes --------------------------------------------------------------

class ReferencePhysics : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetCapture(true);
    Log::ClearCaptured();
    Log::SetEcho(false);
    w.time.fixedDeltaTime = 0.02f;
  }
  void TearDown() override { Log::Reset(); }
  Rigidbody* Body(float mass) {
    GameObject* go = w.CreateGameObject("body");
    go->AddComponent<SphereCollider>()->radius = 0.5f;
    auto* rb = go->AddComponent<Rigidbody>();
    rb->mass = mass;
    rb->useGravity = false;
    return rb;
  }
  World w;
};

TEST_F(ReferencePhysics, ForcesDivideByTheMassAsItStandsWhenAdded) {
  // Velocity change over one 0.02 s step: F·dt/m (force), F/m (impulse), with m the mass when
  // the force is added.
  struct Case {
    const char* row;
    bool stepped_first;  // false: the body was added this frame
    float first_mass, mass_now;
    ForceMode mode;
    float force, expected;
  } cases[] = {
      {"mass change, impulse", true, 1, 4, ForceMode::Impulse, 8, 2},
      {"mass change, force", true, 1, 4, ForceMode::Force, 100, 0.5f},
      {"mass change, velocity change", true, 1, 4, ForceMode::VelocityChange, 3, 3},
      {"refused mass keeps the one in use", true, 2, -1, ForceMode::Impulse, 8, 4},
      {"added this frame, impulse", false, 4, 4, ForceMode::Impulse, 8, 2},
      {"added this frame, force", false, 4, 4, ForceMode::Force, 100, 0.5f},
      {"added this frame, then a mass change", false, 4, 2, ForceMode::Impulse, 8, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    Rigidbody* rb = Body(c.first_mass);
    if (c.stepped_first) w.Step(0.02f);
    rb->mass = c.mass_now;
    rb->AddForce({c.force, 0, 0}, c.mode);
    w.Step(0.02f);
    EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f);
    w.DestroyImmediate(&rb->gameObject());
  }
}

}  // namespace
}  // namespace engine
