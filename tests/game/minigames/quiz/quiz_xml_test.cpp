/*
 * Checks how quiz questions are turned into XML and back, and what happens to documents that are
 * malformed, oversized or name assets that cannot be used. Most tests wrap a fragment with Record
 * and pass it to Read, which looks assets up in the fixture's packaged files, then inspect the
 * status, questions and warnings that come back. A failed read must return no questions at all,
 * and the last test shows a category relying on that to keep the list it already had.
 */
#include "game/minigames/quiz/quiz_xml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/minigames/quiz/category.h"
#include "game/minigames/quiz/quiz_assets.h"
#include "quiz_fixture.h"

namespace {

using Vennick::Types::Answer;
using Vennick::Types::Question;

std::string Record(const std::string& inner) {
  return "<?xml version=\"1.0\"?><data-set><record>" + inner + "</record></data-set>";
}

// A record without an Answers element is refused, so cases about some other field add these to get
// past that check.
const char* kTwoAnswers =
    "<Answers><Answer correct=\"true\">Yes</Answer><Answer>No</Answer></Answers>";

class QuizXml : public quiz_test::QuizWorld {
 protected:
  // The default of 100 answer objects is far above what the tests write, so only the test about
  // extra answers depends on the number.
  quiz_xml::ReadResult Read(const std::string& text, size_t answer_objects = 100) {
    quiz_xml::ReadOptions o;
    o.assets = quiz_assets::In(world_);
    o.answer_objects = answer_objects;
    return quiz_xml::Read(text, o);
  }
};

TEST_F(QuizXml, EveryWrittenFieldReadsBackAsItWas) {
  std::vector<Question> list(2);
  // The angle brackets, ampersand and quotes have meaning in XML, so this text survives only if it
  // is escaped on writing and restored on reading.
  list[0].question = "Which bridge is <oldest> & \"tallest\"?";
  list[0].image = quiz_assets::Image(world_, "bridge");
  list[0].sound = quiz_assets::Sound(world_, "bell");
  list[0].bonus = 300;
  list[0].time = 12;
  // The three answers cover every field set, no assets and not correct, and empty text that is
  // still marked correct.
  list[0].answers = {
      {"Iron", quiz_assets::Image(world_, "duck"), quiz_assets::Sound(world_, "bell"), true},
      {"Stone", {}, {}, false},
      {"", {}, {}, true}};
  list[1].question = "Plain";
  list[1].bonus = 100;
  list[1].time = 5;
  list[1].answers = {{"A", {}, {}, false}};
  // The loop below compares asset pointers, and two nulls would compare equal, so the assets must
  // really have loaded first.
  ASSERT_TRUE(list[0].image && list[0].sound && list[0].answers[0].image);

  const std::string text = quiz_xml::Write(list);
  quiz_xml::ReadResult r = Read(text);
  ASSERT_TRUE(r.status) << r.status.message;
  ASSERT_EQ(r.questions.size(), 2u);
  for (size_t i = 0; i < list.size(); ++i) {
    const Question& a = list[i];
    const Question& b = r.questions[i];
    EXPECT_EQ(b.question, a.question);
    EXPECT_EQ(b.image.get(), a.image.get());
    EXPECT_EQ(b.sound.get(), a.sound.get());
    EXPECT_EQ(b.bonus, a.bonus);
    EXPECT_EQ(b.time, a.time);
    ASSERT_EQ(b.answers.size(), a.answers.size());
    for (size_t j = 0; j < a.answers.size(); ++j) {
      EXPECT_EQ(b.answers[j].answer, a.answers[j].answer);
      EXPECT_EQ(b.answers[j].isCorrect, a.answers[j].isCorrect);
      EXPECT_EQ(b.answers[j].image.get(), a.answers[j].image.get());
      EXPECT_EQ(b.answers[j].sound.get(), a.answers[j].sound.get());
    }
  }
  EXPECT_EQ(quiz_xml::Write(r.questions), text) << "written twice, the same bytes";
}

TEST_F(QuizXml, WrittenFormLaysOutOneElementALine) {
  std::vector<Question> list(1);
  list[0].question = "Q";
  list[0].image = quiz_assets::Image(world_, "bridge");
  list[0].bonus = 100;
  list[0].time = 2.5f;
  // The reader accepts a Followup element, but the writer leaves this field out, so a follow-up is
  // lost when a list is written and read again.
  list[0].followup = "never written";
  list[0].answers = {{"A", {}, quiz_assets::Sound(world_, "bell"), true}};
  // Unset parts leave no trace: the record has no Sound element and the answer no image attribute.
  // Whole numbers appear without a decimal point, and 2.5 keeps its fraction.
  EXPECT_EQ(quiz_xml::Write(list),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<data-set xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
            "  <record>\n"
            "    <Question>Q</Question>\n"
            "    <Image>bridge</Image>\n"
            "    <Answers>\n"
            "      <Answer sound=\"bell\" correct=\"true\">A</Answer>\n"
            "    </Answers>\n"
            "    <Bonus>100</Bonus>\n"
            "    <Time>2.5</Time>\n"
            "  </record>\n"
            "</data-set>\n");
}

TEST_F(QuizXml, AnswersAreEveryChildOfAnswersInOrder) {
  // Numbers may have spaces around them or a leading plus sign, and an element the reader does not
  // know is passed over without a warning.
  quiz_xml::ReadResult r = Read(Record(
      "<Question>Q</Question><Followup>Because.</Followup><Video></Video>"
      "<Answers><Answer correct=\"True\">A</Answer><!-- a note --><Answer>B</Answer></Answers>"
      "<Bonus> 200 </Bonus><Time>+9</Time><Unknown>x</Unknown>"));
  ASSERT_TRUE(r.status) << r.status.message;
  const Question& q = r.questions.at(0);
  EXPECT_EQ(q.followup, "Because.");
  EXPECT_EQ(q.bonus, 200);
  EXPECT_EQ(q.time, 9);
  // The comment node sits between A and B and becomes an empty, wrong answer at index 1, which
  // moves B to index 2. Code that matches answers to buttons by position depends on this.
  ASSERT_EQ(q.answers.size(), 3u) << "the comment holds a place too";
  EXPECT_TRUE(q.answers[0].isCorrect) << "any letter case";
  EXPECT_EQ(q.answers[1].answer, "");
  EXPECT_FALSE(q.answers[1].isCorrect);
  EXPECT_EQ(q.answers[2].answer, "B");
  EXPECT_FALSE(q.answers[2].isCorrect) << "no attribute: wrong";
  EXPECT_TRUE(r.warnings.empty()) << "an empty video names nothing";
}

// The second record is nested inside a group element, yet it is found and numbered after the
// first.
TEST_F(QuizXml, RecordsAnywhereInTheDocumentCountInOrder) {
  quiz_xml::ReadResult r = Read(
      "<data-set><record><Question>1</Question><Answers/></record>"
      "<group><record><Question>2</Question><Answers/></record></group></data-set>");
  ASSERT_TRUE(r.status) << r.status.message;
  ASSERT_EQ(r.questions.size(), 2u);
  EXPECT_EQ(r.questions[1].question, "2");
  EXPECT_EQ(r.records, 2u);
}

// The messages count records and answers from 1. Each case is matched by a fragment, so the
// wording around it may change. 9999999999 is a whole number but exceeds the 32-bit maximum of
// 2147483647, so it gets the same message as a fraction.
TEST_F(QuizXml, BadDocumentsAreRefusedWithWhatIsWrong) {
  struct Case {
    const char* name;
    std::string text;
    const char* says;
  } cases[] = {
      {"not XML", "<data-set><record>", "not well-formed"},
      {"empty text", "", "not well-formed"},
      {"no record", "<data-set/>", "no \"record\""},
      {"no answers", Record("<Question>Q</Question>"), "record 1: has no \"Answers\""},
      {"fractional bonus", Record(std::string("<Bonus>2.5</Bonus>") + kTwoAnswers),
       "\"Bonus\" is \"2.5\", not a whole number"},
      {"time in words", Record(std::string(kTwoAnswers) + "<Time>ten</Time>"), "\"Time\""},
      {"bonus past 32 bits", Record(std::string(kTwoAnswers) + "<Bonus>9999999999</Bonus>"),
       "not a whole number"},
      {"correct maybe", Record("<Answers><Answer correct=\"maybe\">A</Answer></Answers>"),
       "answer 1: \"correct\" is \"maybe\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    quiz_xml::ReadResult r = Read(c.text);
    EXPECT_FALSE(r.status);
    EXPECT_NE(r.status.message.find(c.says), std::string::npos) << r.status.message;
    EXPECT_TRUE(r.questions.empty());
  }
  // A second bad record leaves nothing of the first either.
  quiz_xml::ReadResult r = Read(
      "<data-set><record><Question>1</Question><Answers/></record>"
      "<record><Question>2</Question></record></data-set>");
  EXPECT_NE(r.status.message.find("record 2"), std::string::npos) << r.status.message;
  EXPECT_TRUE(r.questions.empty());
}

TEST_F(QuizXml, DocumentOverTheCapIsRefusedUnread) {
  std::string text = Record(kTwoAnswers);
  // White space after the root element is legal XML, so the document stays well-formed and its
  // size is the only reason to refuse it.
  text.append(quiz_xml::kMaxDocumentBytes, ' ');
  quiz_xml::ReadResult r = Read(text);
  EXPECT_FALSE(r.status);
  EXPECT_NE(r.status.message.find("over the limit"), std::string::npos) << r.status.message;
}

// A name with a slash, a backslash or a parent step is refused and logged, while a plain name with
// no matching file just finds nothing. A name may come with its extension, as bridge.png does, or
// without it, as bridge does.
TEST_F(QuizXml, AssetNamesSelectPackagedFilesOnly) {
  struct Case {
    const char* name;
    bool found;
    bool refused;  // logged as leaving the folder
  } cases[] = {
      {"bridge", true, false},    {"duck", true, false},        {"missing", false, false},
      {"../bridge", false, true}, {"/etc/passwd", false, true}, {"sub/bridge", false, true},
      {"..", false, true},        {"a\\b", false, true},        {"bridge.png", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Captured lines pile up across cases, so without this a refusal from an earlier case would be
    // found again in a later one.
    engine::Log::ClearCaptured();
    quiz_xml::ReadResult r =
        Read(Record(std::string("<Question>Q</Question><Image>") + c.name +
                    "</Image><Answers><Answer image=\"" + c.name + "\">A</Answer></Answers>"));
    // An asset that is missing or refused does not fail the read; the question and the answer text
    // still arrive.
    ASSERT_TRUE(r.status) << r.status.message;
    EXPECT_EQ(static_cast<bool>(r.questions[0].image), c.found);
    EXPECT_EQ(static_cast<bool>(r.questions[0].answers[0].image), c.found);
    EXPECT_EQ(Logged("is refused"), c.refused);
    EXPECT_EQ(r.questions[0].answers[0].answer, "A") << "shown without the asset";
  }
  quiz_xml::ReadResult r =
      Read(Record("<Sound>bell</Sound><Answers><Answer sound=\"../bell\"/></Answers>"));
  ASSERT_TRUE(r.status);
  ASSERT_TRUE(r.questions[0].sound);
  // The length comes from the bell.json the fixture wrote, which shows that the file's content was
  // read and not just its name matched.
  EXPECT_FLOAT_EQ(r.questions[0].sound->length(), 1.5f);
  EXPECT_FALSE(r.questions[0].answers[0].sound);
}

TEST_F(QuizXml, VideoQuestionsAreNamedInAWarning) {
  quiz_xml::ReadResult r =
      Read(Record(std::string("<Question>Film?</Question><Video>clip</Video>") + kTwoAnswers));
  ASSERT_TRUE(r.status);
  // The read still succeeds: a video only adds a warning, which quotes the question's text so that
  // it can be found in the document.
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_NE(r.warnings[0].find("\"Film?\""), std::string::npos) << r.warnings[0];
}

TEST_F(QuizXml, ExtraAnswersBeyondTheButtonsAreNoted) {
  const std::string five = Record(
      "<Answers><Answer>1</Answer><Answer>2</Answer><Answer>3</Answer><Answer>4</Answer>"
      "<Answer>5</Answer></Answers>");
  // The result is the zero-based index of the last answer without a button. Five answers end at
  // index 4, so 4 buttons and 2 buttons both give 4, and 5 buttons leave none over, reported as
  // -1.
  EXPECT_EQ(Read(five, 4).highest_extra_answer, 4);
  EXPECT_EQ(Read(five, 5).highest_extra_answer, -1);
  EXPECT_EQ(Read(five, 2).highest_extra_answer, 4);
}

TEST_F(QuizXml, CategoryKeepsItsListWhenADocumentFails) {
  engine::GameObject* go = world_.CreateGameObject("Category");
  auto* c = go->AddComponent<Vennick::Types::Category>();
  c->categoryName = "Test";
  // The second argument of LoadXml chooses between replacing the list (false) and appending to it
  // (true).
  ASSERT_TRUE(c->LoadXml(Record(std::string("<Question>Old</Question>") + kTwoAnswers), false));
  ASSERT_TRUE(c->LoadXml(Record(std::string("<Question>New</Question>") + kTwoAnswers), true));
  ASSERT_EQ(c->questions.size(), 2u);
  EXPECT_EQ(c->questions[0].question, "Old") << "appending keeps the old ones in front";
  EXPECT_EQ(c->questions[1].question, "New");
  // Even a replacing load leaves the two questions alone when the document cannot be read; the
  // failure shows in the return value and the log.
  EXPECT_FALSE(c->LoadXml("<data-set><record>", false));
  EXPECT_EQ(c->questions.size(), 2u);
  EXPECT_TRUE(Logged("Quiz category \"Test\": questions not read"));
  // Reloading its own saved form replaces the list, so the count stays at 2 and does not grow to
  // 4.
  ASSERT_TRUE(c->LoadXml(c->SaveXml(), false));
  EXPECT_EQ(c->questions.size(), 2u);
  EXPECT_EQ(c->xmlRecords, 2);
}

}  // namespace
