/*
 * Passes reads and writes of saved progress to one store held in static pointers, which the
 * platform service's hooks bind and a world reset clears. The accessors reach it through Store(),
 * so while nothing is bound writes are dropped, reads give the caller's default and a single error
 * is logged. Balance changes read, add with saturation and write back. Setting a value does not
 * call the store's Save(); Flush does.
 */
#include "game/progress/save_playerpref.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "platform/platform_service.h"

namespace {
// Each World's platform service binds the game's progress access once, as it starts, unless a
// caller already bound a store of its own; the binding goes with the service. A fresh World
// clears it first.
[[maybe_unused]] const bool hooks_registered =
    (platform::PlatformService::AddLifeHooks(
         [](platform::PlatformService& p) {
           if (!Save_Playerpref::bound()) Save_Playerpref::Bind(&p.store(), &p.files());
         },
         [](platform::PlatformService& p) {
           // The comparison leaves a store that a caller bound itself in place when the service
           // goes.
           if (Save_Playerpref::store() == &p.store()) Save_Playerpref::Unbind();
         }),
     true);
[[maybe_unused]] const bool reset_registered =
    (engine::World::AddStaticReset([] { Save_Playerpref::Unbind(); }), true);
}  // namespace

void Save_Playerpref::Bind(platform::ProgressStore* store, platform::RecordFiles* files) {
  store_ = store;
  files_ = files;
  warned_ = false;
}

void Save_Playerpref::Unbind() {
  store_ = nullptr;
  files_ = nullptr;
  // Rearms the error, so use after this unbind is logged once again.
  warned_ = false;
}

platform::ProgressStore* Save_Playerpref::Store() {
  if (store_ == nullptr && !warned_) {
    warned_ = true;
    engine::Log::Error("Save_Playerpref: no progress store is bound; progress is not kept");
  }
  return store_;
}

void Save_Playerpref::Save_int(std::string_view key, int32_t value) {
  if (auto* s = Store()) s->SetInt(key, value);
}

void Save_Playerpref::Save_string(std::string_view key, std::string_view value) {
  if (auto* s = Store()) s->SetString(key, value);
}

int32_t Save_Playerpref::Get_Save_int(std::string_view key) {
  return Get_Save_int(key, 0);
}

int32_t Save_Playerpref::Get_Save_int(std::string_view key, int32_t def) {
  auto* s = Store();
  return s ? s->GetInt(key, def) : def;
}

std::string Save_Playerpref::Get_Save_string(std::string_view key) {
  return Get_Save_string(key, {});
}

std::string Save_Playerpref::Get_Save_string(std::string_view key, std::string_view def) {
  auto* s = Store();
  return s ? s->GetString(key, def) : std::string(def);
}

void Save_Playerpref::delete_playerpref(std::string_view key) {
  if (auto* s = Store()) s->DeleteKey(key);
}

void Save_Playerpref::Save_float(std::string_view key, float value) {
  if (auto* s = Store()) s->SetFloat(key, value);
}

float Save_Playerpref::Get_Save_float(std::string_view key, float def) {
  auto* s = Store();
  return s ? s->GetFloat(key, def) : def;
}

bool Save_Playerpref::Has_key(std::string_view key) {
  auto* s = Store();
  return s && s->HasKey(key);
}

platform::Status Save_Playerpref::Flush() {
  auto* s = Store();
  if (s == nullptr)
    return platform::Status::Make(platform::StatusCode::NotReady, "no progress store is bound");
  return s->Save();
}

int32_t Save_Playerpref::Saturating_add(int32_t balance, int64_t amount) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min();
  constexpr int64_t hi = std::numeric_limits<int32_t>::max();
  // amount may be near the int64 limits itself; clamp it first so the sum cannot overflow.
  if (amount > hi - lo) amount = hi - lo;
  // The range's full width, 4294967295, carries a balance from one end to the other, so clamping
  // to it never changes the saturated result.
  if (amount < lo - hi) amount = lo - hi;
  int64_t sum = static_cast<int64_t>(balance) + amount;
  // A balance of 2147483600 plus 80000 sums to 2147563600 and gives 2147483647 instead of wrapping
  // negative.
  if (sum > hi) return static_cast<int32_t>(hi);
  if (sum < lo) return static_cast<int32_t>(lo);
  return static_cast<int32_t>(sum);
}

// An absent key counts as 0. The floor is the int32 minimum, not zero: 100 with an amount of -300
// stores -200. With no store bound the sum is still returned but not kept.
int32_t Save_Playerpref::Add_to_balance(std::string_view key, int64_t amount) {
  int32_t result = Saturating_add(Get_Save_int(key), amount);
  Save_int(key, result);
  return result;
}
