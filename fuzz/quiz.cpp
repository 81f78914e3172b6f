// The quiz's question document: the XML text read into questions (all or nothing), and the
// questions read written out and read again to the same number of questions.
#include <cstdlib>

#include "fuzz/support.h"
#include "game/minigames/quiz/quiz_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  std::vector<quiz_xml::Question> questions;
  if (!quiz_xml::ParseQuestions(fuzz::Text(data, size), questions).ok()) return 0;
  std::vector<quiz_xml::Question> again;
  if (!quiz_xml::ParseQuestions(quiz_xml::Write(questions), again).ok() ||
      again.size() != questions.size())
    std::abort();
  return 0;
}
