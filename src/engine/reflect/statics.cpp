/*
 * Keeps registered static fields in one name-keyed map, built on first use so that registrations
 * made during static initialisation find it ready.
 */
#include "engine/reflect/statics.h"

namespace engine {

std::map<std::string, StaticField, std::less<>>& Statics::All() {
  static std::map<std::string, StaticField, std::less<>> all;
  return all;
}

const StaticField* Statics::Find(std::string_view name) {
  auto it = All().find(name);
  return it == All().end() ? nullptr : &it->second;
}

void Statics::ResetAll() {
  for (auto& [name, field] : All()) field.reset();
}

}  // namespace engine
