/*
 * Converts between question documents and Question lists. Read parses the text, collects the
 * record elements and fills one Question for each through ReadRecord and ReadAnswers, which report
 * a problem as a Status that ends the whole read. Asset names pass through the callbacks in
 * ReadOptions, so this code does not touch the resource folders itself. Write builds a document
 * from a list, and ParseQuestions is Read with default options.
 */
#include "game/minigames/quiz/quiz_xml.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <sstream>

namespace quiz_xml {

namespace {

// The casts matter because isspace is undefined for negative char values, which UTF-8 bytes can
// be.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// " +10 " gives 10, while "12.5", "10s", an empty text and a value beyond int32_t fail and leave
// out unchanged. The plus sign is dropped by hand because from_chars does not accept one.
bool WholeNumber(std::string_view text, float& out) {
  std::string_view s = Trim(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int32_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return false;
  out = static_cast<float>(v);
  return true;
}

// Only a is lowered, so b must be given in lower case.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return true;
}

// "true" or "false" in any letter case.
bool Boolean(std::string_view text, bool& out) {
  const std::string_view s = Trim(text);
  if (SameLetters(s, "true"))
    out = true;
  else if (SameLetters(s, "false"))
    out = false;
  else
    return false;
  return true;
}

template <class T>
engine::Ref<T> Lookup(const std::function<engine::Ref<T>(std::string_view)>& find,
                      std::string_view name) {
  // An unset callback or an empty name means no asset, not an error.
  if (!find || name.empty()) return {};
  return find(name);
}

// Records are indexed from 0 but reported from 1.
std::string Where(size_t record, std::string_view what) {
  return fmt::format("record {}: {}", record + 1, what);
}

engine::Status ReadAnswers(const pugi::xml_node& list, size_t record, const ReadOptions& options,
                           Question& q, int& highest) {
  size_t count = 0;
  // Counts child nodes of every type, matching the loop below, which adds one answer for each.
  for (pugi::xml_node child = list.first_child(); child; child = child.next_sibling()) ++count;
  q.answers.reserve(count);
  for (pugi::xml_node child = list.first_child(); child; child = child.next_sibling()) {
    const size_t j = q.answers.size();
    Answer& a = q.answers.emplace_back();
    // Keeps the largest index beyond the available answer objects across all records. With 4
    // objects, a question of six answers raises it to 5.
    if (j >= options.answer_objects && static_cast<int>(j) > highest) highest = static_cast<int>(j);
    // The slot is added before this test, so a comment or another element holds a blank answer at
    // its position and the answers after it keep their indexes.
    if (child.type() != pugi::node_element || std::string_view(child.name()) != "Answer") continue;
    a.answer = child.child_value();
    // Without the attribute the answer stays incorrect; a value that is neither true nor false
    // fails the document.
    if (pugi::xml_attribute c = child.attribute("correct")) {
      if (!Boolean(c.value(), a.isCorrect))
        return engine::Status::Error(Where(
            record,
            fmt::format("answer {}: \"correct\" is \"{}\", not true or false", j + 1, c.value())));
    }
    // A missing attribute reads as an empty string in pugixml, which Lookup turns into no asset.
    a.image = Lookup(options.assets.image, child.attribute("image").value());
    a.sound = Lookup(options.assets.sound, child.attribute("sound").value());
  }
  return {};
}

// Elements may come in any order and unknown ones are skipped. When one is repeated, the later
// value replaces the earlier.
engine::Status ReadRecord(const pugi::xml_node& record, size_t index, const ReadOptions& options,
                          Question& q, ReadResult& result) {
  bool has_answers = false;
  for (pugi::xml_node child = record.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = child.name();
    const char* value = child.child_value();
    if (name == "Question") {
      q.question = value;
    } else if (name == "Followup") {
      q.followup = value;
    } else if (name == "Image") {
      q.image = Lookup(options.assets.image, Trim(value));
    } else if (name == "Sound") {
      q.sound = Lookup(options.assets.sound, Trim(value));
    } else if (name == "Video") {
      // A video only adds a warning; the question itself is kept.
      if (!Trim(value).empty())
        result.warnings.push_back(
            fmt::format("Video questions are not supported on this platform: \"{}\"", q.question));
    } else if (name == "Bonus" || name == "Time") {
      float& field = name == "Bonus" ? q.bonus : q.time;
      if (!WholeNumber(value, field))
        return engine::Status::Error(
            Where(index, fmt::format("\"{}\" is \"{}\", not a whole number", name, value)));
    } else if (name == "Answers") {
      has_answers = true;
      // Drops the answers of an earlier list, so two lists in one record do not merge.
      q.answers.clear();
      if (engine::Status s = ReadAnswers(child, index, options, q, result.highest_extra_answer); !s)
        return s;
    }
  }
  // The element has to be there, but it may be empty.
  if (!has_answers) return engine::Status::Error(Where(index, "has no \"Answers\""));
  return {};
}

// Every "record" element, in document order (depth first).
std::vector<pugi::xml_node> Records(const pugi::xml_document& doc) {
  std::vector<pugi::xml_node> out;
  pugi::xml_node n = doc.first_child();
  while (n) {
    // The walk goes on into the children, so a record nested in another is collected as well. It
    // uses parent and sibling links instead of recursion, so deep nesting does not use up the call
    // stack.
    if (n.type() == pugi::node_element && std::strcmp(n.name(), "record") == 0) out.push_back(n);
    if (pugi::xml_node c = n.first_child()) {
      n = c;
      continue;
    }
    while (n && n != doc && !n.next_sibling()) n = n.parent();
    // Climbing back to the document node means no branch is left.
    if (!n || n == doc) break;
    n = n.next_sibling();
  }
  return out;
}

struct StringWriter final : pugi::xml_writer {
  std::string out;
  // pugixml may hand over the output in several pieces, so each is appended.
  void write(const void* data, size_t size) override {
    out.append(static_cast<const char*>(data), size);
  }
};

std::string Number(float v) {
  return fmt::format("{}", v);
}

}  // namespace

ReadResult Read(std::string_view text, const ReadOptions& options) {
  ReadResult result;
  // Checked before parsing, so an oversized text costs no parse.
  if (text.size() > kMaxDocumentBytes) {
    result.status = engine::Status::Error(fmt::format(
        "question document of {} bytes is over the limit of {}", text.size(), kMaxDocumentBytes));
    return result;
  }
  pugi::xml_document doc;
  // parse_comments keeps comments as nodes, which ReadAnswers counts as slots. Whitespace between
  // elements makes no nodes under parse_default, so indentation does not add answers.
  const pugi::xml_parse_result parsed = doc.load_buffer(
      text.data(), text.size(), pugi::parse_default | pugi::parse_comments, pugi::encoding_utf8);
  if (!parsed) {
    result.status =
        engine::Status::Error(fmt::format("question document is not well-formed XML: {} at byte {}",
                                          parsed.description(), parsed.offset));
    return result;
  }
  // These are handles into doc, which has to live until the last record is read.
  const std::vector<pugi::xml_node> records = Records(doc);
  result.records = records.size();
  if (records.empty()) {
    result.status = engine::Status::Error("question document holds no \"record\"");
    return result;
  }
  result.questions.resize(records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    // One bad record discards the whole list, including records already read. The warnings and the
    // record count stay in the result.
    if (engine::Status s = ReadRecord(records[i], i, options, result.questions[i], result); !s) {
      result.status = s;
      result.questions.clear();
      result.highest_extra_answer = -1;
      return result;
    }
  }
  return result;
}

std::string Write(const std::vector<Question>& questions) {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = doc.append_child("data-set");
  root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
  for (const Question& q : questions) {
    pugi::xml_node record = root.append_child("record");
    record.append_child("Question").text() = q.question.c_str();
    // Assets are written by name, and an unset one gets no element.
    if (q.image) record.append_child("Image").text() = q.image->assetName().c_str();
    if (q.sound) record.append_child("Sound").text() = q.sound->assetName().c_str();
    pugi::xml_node answers = record.append_child("Answers");
    for (const Answer& a : q.answers) {
      pugi::xml_node node = answers.append_child("Answer");
      if (a.image) node.append_attribute("image") = a.image->assetName().c_str();
      if (a.sound) node.append_attribute("sound") = a.sound->assetName().c_str();
      node.append_attribute("correct") = a.isCorrect ? "true" : "false";
      if (!a.answer.empty()) node.text() = a.answer.c_str();
    }
    record.append_child("Bonus").text() = Number(q.bonus).c_str();
    record.append_child("Time").text() = Number(q.time).c_str();
  }
  StringWriter w;
  doc.save(w, "  ", pugi::format_indent, pugi::encoding_utf8);
  return w.out;
}

// out is replaced even on failure, and is then empty, because Read returns no questions with an
// error.
engine::Status ParseQuestions(std::string_view text, std::vector<Question>& out) {
  ReadResult r = Read(text);
  out = std::move(r.questions);
  return r.status;
}

}  // namespace quiz_xml
