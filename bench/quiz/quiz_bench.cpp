// quiz_load: a 10,000-question document read into question records by the quiz's reader, against
// quiz_load/baseline: the same document parsed by pugixml and every record's elements, texts and
// attributes walked, in the same run.
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstring>
#include <string>
#include <vector>

#include "game/minigames/quiz/quiz_xml.h"

namespace {

constexpr int kQuestions = 10000;

// Built on the first call and kept for the whole run, so both cases read the same bytes. They
// fetch it before their loops, which keeps the writing out of the timing.
const std::string& Document() {
  static const std::string doc = [] {
    std::vector<Vennick::Types::Question> list(kQuestions);
    for (int i = 0; i < kQuestions; ++i) {
      auto& q = list[static_cast<size_t>(i)];
      q.question = "Question number " + std::to_string(i) + ": which of these is right?";
      // Bonuses cycle through 100 to 1000 and times through 10 to 14: question 23 gets 400 and 13.
      // The first answer is always the right one.
      q.bonus = static_cast<float>(100 * (1 + i % 10));
      q.time = static_cast<float>(10 + i % 5);
      for (int k = 0; k < 4; ++k)
        q.answers.push_back(
            {"Answer " + std::to_string(k) + " of " + std::to_string(i), {}, {}, k == 0});
    }
    return quiz_xml::Write(list);
  }();
  return doc;
}

void BM_QuizLoad(benchmark::State& state) {
  const std::string& doc = Document();
  for (auto _ : state) {
    quiz_xml::ReadResult r = quiz_xml::Read(doc);
    // A misread document is reported as an error, not as a fast time.
    if (!r.status || r.questions.size() != kQuestions) state.SkipWithError("document not read");
    benchmark::DoNotOptimize(r.questions.data());
  }
  state.SetItemsProcessed(state.iterations() * kQuestions);
}
BENCHMARK(BM_QuizLoad)->Name("quiz_load")->Unit(benchmark::kMillisecond);

void BM_BarePugixmlWalk(benchmark::State& state) {
  const std::string& doc = Document();
  for (auto _ : state) {
    pugi::xml_document d;
    // load_buffer parses a private copy, so the shared text stays intact for later iterations.
    // Comments are not part of parse_default and are asked for separately.
    d.load_buffer(doc.data(), doc.size(), pugi::parse_default | pugi::parse_comments,
                  pugi::encoding_utf8);
    size_t seen = 0;
    for (pugi::xml_node record : d.child("data-set").children("record"))
      for (pugi::xml_node child : record.children()) {
        // child_value gives an empty string, not null, when a node has no text, so strlen can take
        // it.
        seen += std::strlen(child.child_value());
        for (pugi::xml_node answer : child.children())
          for (pugi::xml_attribute a : answer.attributes()) seen += std::strlen(a.value());
      }
    benchmark::DoNotOptimize(seen);
  }
  // Counted in questions, as in BM_QuizLoad, so the two rates compare directly.
  state.SetItemsProcessed(state.iterations() * kQuestions);
}
BENCHMARK(BM_BarePugixmlWalk)->Name("quiz_load/baseline")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
