#pragma once
// Question documents: XML whose records become questions, read and written with pugixml.
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <data-set xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
//     <record>
//       <Question>Which bridge...?</Question>
//       <Image>bridge</Image>
//       <Answers>
//         <Answer correct="true">The Iron Bridge</Answer>
//         <Answer correct="false">The Stone Bridge</Answer>
//       </Answers>
//       <Bonus>100</Bonus>
//       <Time>10</Time>
//     </record>
//   </data-set>
//
// Every "record" element of the document is one question, in document order. Reading is all or
// nothing: text that is not well-formed XML, a record without "Answers", a "Bonus" or "Time" that
// is not a whole number, a "correct" that is not true or false (any letter case), a document with
// no record or one over kMaxDocumentBytes gives an error naming what is wrong and no questions.
#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/status.h"
#include "game/minigames/quiz/quiz_types.h"

namespace quiz_xml {

using Vennick::Types::Answer;
using Vennick::Types::Question;

inline constexpr size_t kMaxDocumentBytes = 16u << 20;

// How picture and sound names become assets; either may be left empty (the field stays absent).
struct Assets {
  std::function<engine::Ref<engine::Sprite>(std::string_view name)> image;
  std::function<engine::Ref<engine::AudioClip>(std::string_view name)> sound;
};

struct ReadOptions {
  Assets assets;
  // Answer buttons on screen; answers at or beyond this position are noted in the result.
  size_t answer_objects = std::numeric_limits<size_t>::max();
};

struct ReadResult {
  engine::Status status;
  std::vector<Question> questions;
  // The highest answer position (from 0) at or beyond answer_objects; -1 when none.
  int highest_extra_answer = -1;
  size_t records = 0;
  // Non-fatal findings, one line each (a video question, say), already worded for the log.
  std::vector<std::string> warnings;
};

ReadResult Read(std::string_view text, const ReadOptions& options = {});

// The questions as a document in the written form (no "Followup" is written).
std::string Write(const std::vector<Question>& questions);

// For fuzzing and tools: Read without assets; the status tells whether the document was valid.
engine::Status ParseQuestions(std::string_view text, std::vector<Question>& out);

}  // namespace quiz_xml
