/*
 * Maps hook names to factories, so that Create can make a hook from its name alone.
 */
#include "engine/anim/state_hook.h"

#include <map>

namespace engine::StateHooks {

namespace {
// Built on first call, so static initialisers can register in any order.
std::map<std::string, Factory, std::less<>>& Table() {
  static std::map<std::string, Factory, std::less<>> table;
  return table;
}
}  // namespace

void Register(std::string name, Factory factory) {
  // A repeated name replaces the earlier factory.
  Table()[std::move(name)] = std::move(factory);
}

bool Has(std::string_view name) {
  return Table().find(name) != Table().end();
}

std::unique_ptr<StateHook> Create(std::string_view name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second();
}

}  // namespace engine::StateHooks
