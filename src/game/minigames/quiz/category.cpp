/*
 * Turns a question document into the category's stored list and back, leaving the XML rules to
 * quiz_xml and the asset lookups to quiz_assets.
 */
#include "game/minigames/quiz/category.h"

#include "game/minigames/quiz/quiz_assets.h"
#include "game/minigames/quiz/quiz_xml.h"

namespace Vennick::Types {

BOROUGH_REGISTER(Category);

bool Category::LoadXml(std::string_view xml, bool append) {
  quiz_xml::ReadOptions options;
  options.assets = quiz_assets::In(world());
  quiz_xml::ReadResult r = quiz_xml::Read(xml, options);
  // Warnings are logged before the status is checked, so those of a failed read appear too.
  for (const std::string& w : r.warnings) engine::Log::Warning(w);
  if (!r.status) {
    engine::Log::Errorf("Quiz category \"{}\": questions not read: {}", categoryName,
                        r.status.message);
    return false;
  }
  // Set on success only; after a failure it keeps the number from the earlier read.
  xmlRecords = static_cast<int32_t>(r.records);
  // The new list is built aside and moved in whole. Appending 5 questions to 10 gives 15 with the
  // old ones first.
  questionsTemp = append ? questions : std::vector<Question>{};
  questionsTemp.insert(questionsTemp.end(), std::make_move_iterator(r.questions.begin()),
                       std::make_move_iterator(r.questions.end()));
  questions = std::move(questionsTemp);
  questionsTemp.clear();
  return true;
}

std::string Category::SaveXml() const {
  return quiz_xml::Write(questions);
}

// The LoadXml op is bound to the one-argument form, so a call by name replaces the list.
void Category::Describe(engine::TypeInfo<Category>& t) {
  t.field("categoryName", &Category::categoryName)
      .field("categoryIcon", &Category::categoryIcon)
      .field("categoryColor", &Category::categoryColor)
      .field("questions", &Category::questions)
      .field("questionsTemp", &Category::questionsTemp)
      .field("alreadyUsed", &Category::alreadyUsed)
      .field("categoryObject", &Category::categoryObject)
      .field("categoryIndex", &Category::categoryIndex)
      .field("xmlRecords", &Category::xmlRecords)
      .op("LoadXml", &Category::LoadXmlText);
}

}  // namespace Vennick::Types
