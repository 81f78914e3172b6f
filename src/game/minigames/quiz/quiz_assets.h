#pragma once
// Pictures and sounds named by question documents. A name selects a file of the game's packaged
// resources, data/Resources/Images or data/Resources/Sounds: a name that would leave that folder
// (a separator, "..", an absolute path) is refused with a log line, and a name with no file there
// leaves the question without that asset.
#include <string_view>

#include "engine/core/world.h"
#include "game/minigames/quiz/quiz_xml.h"

namespace quiz_assets {

// Whether a resource file "<folder>/<name>" or "<folder>/<name>.<extension>" is packaged.
bool Packaged(engine::World& world, std::string_view folder, std::string_view name);

engine::Ref<engine::Sprite> Image(engine::World& world, std::string_view name);
engine::Ref<engine::AudioClip> Sound(engine::World& world, std::string_view name);

// The lookups of a document read in this World.
quiz_xml::Assets In(engine::World& world);

}  // namespace quiz_assets
