#pragma once
// A named, coloured category of the quiz with its stored question list, authored by importing a
// question document with LoadXml.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/minigames/quiz/quiz_types.h"

namespace Vennick::Types {

class Category : public engine::Behaviour {
  BOROUGH_TYPE(Category, engine::Behaviour)
 public:
  std::string categoryName;  // also the prefix of its "Completed" key
  engine::Ref<engine::Sprite> categoryIcon;
  engine::Color categoryColor = engine::Color::red();
  std::vector<Question> questions;
  std::vector<Question> questionsTemp;
  bool alreadyUsed = false;                        // set by the selector once played
  engine::Ref<engine::GameObject> categoryObject;  // its button or wheel slice
  int32_t categoryIndex = 0;
  int32_t xmlRecords = 0;  // records of the last document read

  // `xml` is the document's text. False (and a log line) when it could not be read: the list is
  // then unchanged. With `append` the new questions follow the old ones.
  bool LoadXml(std::string_view xml, bool append);
  bool LoadXmlText(std::string xml) { return LoadXml(xml, false); }
  std::string SaveXml() const;

  static void Describe(engine::TypeInfo<Category>& t);
};

}  // namespace Vennick::Types
