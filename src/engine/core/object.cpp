/*
 * Gives each new object its liveness anchor and the next id, from 1.
 */
#include "engine/core/object.h"

namespace engine {

namespace {
ObjectId g_next_id = 1;
}

Object::Object()
    : anchor_(std::make_shared<detail::Anchor>(detail::Anchor{this})), id_(g_next_id++) {}

Object::~Object() = default;

}  // namespace engine
