#pragma once
// Everything the animation library offers game code.
#include "engine/anim/animation_service.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/legacy_animation.h"
#include "engine/anim/path_follower.h"
#include "engine/anim/state_hook.h"
#include "engine/anim/tween.h"
