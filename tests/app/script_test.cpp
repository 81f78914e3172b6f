/*
 * Checks the playtest script format from the inside out: single store values and comparisons
 * first, then validation of whole documents, then runs of files and documents against the "Sample"
 * scene. Parsing and validation report through a status or message, while a run returns counts
 * plus a malformed flag and writes its check lines to `out`. The tests match fragments of those
 * messages, so rewording an error or a check line in the app code can fail them. They share no
 * fixture; only the unreadable-file test writes to disk, in a folder under the test temp
 * directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/script.h"
#include "app/script_format.h"

namespace {

using app::CompareOp;
using app::CompareValues;
using app::StoreValue;
using engine::Value;
using platform::ValueType;

// A bare JSON number takes its type from how it is written, so 2.0 stays a float although it is
// whole. A one-key object forces the type instead: {"float": 3} turns an integer literal into a
// float.
TEST(StorePresets, Typing) {
  struct Case {
    const char* json;
    ValueType type;
  };
  const Case ok[] = {{"5", ValueType::Int},
                     {"-2147483648", ValueType::Int},
                     {"2.5", ValueType::Float},
                     {"2.0", ValueType::Float},
                     {"\"x\"", ValueType::String},
                     {"{\"int\": 7}", ValueType::Int},
                     {"{\"float\": 3}", ValueType::Float},
                     {"{\"string\": \"5\"}", ValueType::String}};
  for (const auto& c : ok) {
    StoreValue v;
    EXPECT_TRUE(app::ParseStoreValue(Value::parse(c.json), v).ok()) << c.json;
    EXPECT_EQ(v.type, c.type) << c.json;
  }
  StoreValue v;
  app::ParseStoreValue(Value::parse("{\"float\": 3}"), v);
  EXPECT_EQ(v.f, 3.0f);
  // Refused values must not be coerced: 2147483648 is one past the largest 32-bit int (the
  // smallest, -2147483648, is accepted above), 1.5 would lose its fraction as an int, and an
  // object must hold exactly one known type key.
  for (const char* bad : {"true", "null", "[1]", "2147483648", "{\"int\": 1.5}",
                          "{\"float\": \"a\"}", "{\"int\": 1, \"float\": 2}", "{\"long\": 1}"}) {
    StoreValue w;
    EXPECT_FALSE(app::ParseStoreValue(Value::parse(bad), w).ok()) << bad;
  }
}

TEST(Compare, Operators) {
  struct Case {
    const char* actual;
    CompareOp op;
    const char* expected;
    // Left empty, the comparison falls back to its default tolerance.
    std::optional<double> tol;
    bool pass;
  };
  // Tolerance widens the ordered operators too: 1.95 passes >= 2 with 0.1 because 1.95 is at least
  // 1.9. Arrays compare element by element, each within the tolerance, and a length mismatch
  // fails. A boolean equals its number, but a string never equals one.
  const Case cases[] = {
      {"1", CompareOp::Eq, "1", {}, true},
      {"1", CompareOp::Eq, "2", {}, false},
      {"1.00001", CompareOp::Eq, "1", {}, true},  // floats: default tolerance 1e-4
      {"1.01", CompareOp::Eq, "1", {}, false},
      {"1.01", CompareOp::Eq, "1", 0.1, true},
      {"2", CompareOp::Ne, "1", {}, true},
      {"1", CompareOp::Lt, "2", {}, true},
      {"2", CompareOp::Lt, "2", {}, false},
      {"2", CompareOp::Le, "2", {}, true},
      {"3", CompareOp::Gt, "2", {}, true},
      {"1.95", CompareOp::Ge, "2", 0.1, true},
      {"[1, 2, 3]", CompareOp::Eq, "[1, 2, 3.00001]", {}, true},
      {"[1, 2, 3]", CompareOp::Eq, "[1, 2]", {}, false},
      {"\"a\"", CompareOp::Eq, "\"a\"", {}, true},
      {"\"a\"", CompareOp::Ne, "\"b\"", {}, true},
      {"true", CompareOp::Eq, "true", {}, true},
      {"true", CompareOp::Eq, "1", {}, true},
      {"null", CompareOp::Eq, "null", {}, true},
      {"\"a\"", CompareOp::Lt, "\"b\"", {}, false},  // strings are not ordered
      {"\"1\"", CompareOp::Eq, "1", {}, false},      // different kinds
  };
  for (const auto& c : cases) {
    std::string r = CompareValues(Value::parse(c.actual), c.op, Value::parse(c.expected), c.tol);
    // CompareValues returns an empty string for a pass and the reason otherwise, so a failing case
    // must also produce some text.
    EXPECT_EQ(r.empty(), c.pass) << c.actual << " " << app::CompareOpName(c.op) << " " << c.expected
                                 << ": " << r;
  }
  EXPECT_NE(CompareValues(Value(1), CompareOp::Gt, Value(3), {}).find("expected > 3, got 1"),
            std::string::npos);
}

// Each document carries one fault, and the expected fragment ties the message to it. Steps are
// numbered from 1: in the list with a valid wait followed by "frob", the fault is at step 2.
TEST(Validate, NamesTheStepAndTheFault) {
  struct Case {
    const char* doc;
    const char* fault;
  };
  const Case cases[] = {
      {R"([])", "JSON object"},
      {R"({"scene": "Sample"})", "\"steps\""},
      {R"({"steps": [], "bogus": 1})", "unknown top-level key \"bogus\""},
      {R"({"steps": [], "seed": -1})", "seed"},
      {R"({"steps": [], "store": {"k": true}})", "store key \"k\""},
      {R"({"steps": [], "ads": {"fill": "maybe"}})", "fill"},
      {R"({"steps": [{"wait": 1}, {"frob": 1}]})", "step 2: names no known action"},
      {R"({"steps": [{"wait": 1.5}]})", "step 1: \"wait\" takes a whole number"},
      {R"({"steps": [{"wait": 1, "seconds": 2}]})", "step 1: has two actions"},
      {R"({"steps": [{"set": "/A.x"}]})", "step 1: \"set\" needs a \"value\""},
      {R"({"steps": [{"set": "A.x", "value": 1}]})", "step 1: set \"A.x\": an address starts with"},
      {R"({"steps": [{"expect": "/A.x"}]})", "step 1: \"expect\" needs one of"},
      {R"({"steps": [{"expect": "/A.x", "eq": 1, "lt": 2}]})", "more than one comparison"},
      {R"({"steps": [{"expect": "/A.x", "eq": 1, "within": 2}]})", "does not take \"within\""},
      {R"({"steps": [{"expect_store": "k", "absent": true, "eq": 1}]})", "cannot be combined"},
      {R"({"steps": [{"expect_store": "k", "lt": "a"}]})", "takes a number"},
      {R"({"steps": [{"expect_text": "/A", "eq": "x", "contains": "y"}]})", "exactly one"},
      {R"({"steps": [{"expect_count": "name:A", "eq": 1}]})", "takes \"tag:T\""},
      {R"({"steps": [{"expect_file": "../x", "exists": true}]})", "inside the data folder"},
      {R"({"steps": [{"expect_distance": ["/A"], "lt": 1}]})", "takes [A, B]"},
      {R"({"steps": [{"hold": {"Run": "yes"}}]})", "input \"Run\""},
      {R"({"steps": [{"restart": false}]})", "takes true"},
      {R"({"steps": [{"remember": "/A"}]})", "needs \"as\""},
      {R"({"steps": [{"spawn": "Car", "at": [1, 2]}]})", "\"at\""},
  };
  for (const auto& c : cases) {
    engine::Status e = app::ValidateScript(Value::parse(c.doc));
    EXPECT_EQ(e.code, engine::StatusCode::Invalid) << c.doc;
    EXPECT_NE(e.message.find(c.fault), std::string::npos) << c.doc << " gave: " << e.message;
  }
  // A valid document yields an empty message. No step here remembers "a", so validation accepts
  // "$a" by its form alone.
  EXPECT_EQ(
      app::ValidateScript(
          Value::parse(
              R"({"scene": "Sample", "seed": 3, "online": false, "ads": {"fill": "none", "outcome": "closed"},
                    "steps": [{"wait": 2, "note": "settle"}, {"hold": {"Vertical": 1, "move_joystick": true, "key:e": true}, "for": 0.5},
                              {"expect_store": "k", "absent": true}, {"expect_distance": ["$a", "/B"], "lt": 2}]})"))
          .message,
      "");
}

// What is not a readable playtest file says why, in the system's words, and runs nothing.
// The runner runs exactly the step kinds the format accepts, row for row.
TEST(StepTable, TheRunTableHasTheFormatTablesRows) {
  std::vector<std::string_view> formats;
  for (const app::StepFormat& f : app::StepFormats()) formats.push_back(f.name);
  // Compares whole lists, so a missing, extra or reordered row in either table fails.
  EXPECT_EQ(app::RunnerStepNames(), formats);
}

TEST(RunScript, UnreadableFilesSayWhy) {
  const std::string dir = ::testing::TempDir() + "script_files";
  std::filesystem::create_directories(dir);
  // The two newlines put the missing value on the third line, which is the position the error must
  // give.
  std::ofstream(dir + "/torn.json") << "{\"scene\": \"Sample\",\n \"steps\": [\n  {\"wait\": }]}";
  // Brackets that never close: the parser has to stop at its depth limit, not at the end of the
  // input.
  std::string deep(100'000, '[');
  std::ofstream(dir + "/deep.json") << deep;
  struct Case {
    const char* name;
    std::string path;
    const char* reason;
  } cases[] = {
      {"a folder", dir, "Is a directory"},
      {"a missing file", dir + "/missing.json", "No such file or directory"},
      {"malformed JSON", dir + "/torn.json", "line 3, column"},
      {"nesting without end", dir + "/deep.json", "nested deeper than"},
  };
  for (const auto& k : cases) {
    std::ostringstream out, err;
    auto r = app::RunScriptFile(k.path, out, err);
    EXPECT_TRUE(r.malformed) << k.name;
    EXPECT_NE(r.error.find(k.reason), std::string::npos) << k.name << ": " << r.error;
    // The bound keeps an error from quoting the whole input, which for deep.json is 100,000
    // characters.
    EXPECT_LT(r.error.size(), 300u) << k.name;
    EXPECT_EQ(out.str(), "") << k.name;
  }
  // A store value nested without end is named by its kind and first characters.
  Value v = Value::array();
  // Wraps the array from the inside outwards. Moving hands the nest on at each level; copying it
  // would repeat the work for all the levels already built.
  for (int i = 0; i < 100'000; ++i) {
    Value up = Value::array();
    up.push_back(std::move(v));
    v = std::move(up);
  }
  StoreValue sv;
  const std::string e = app::ParseStoreValue(v, sv).message;
  EXPECT_NE(e.find("got an array [[["), std::string::npos) << e.substr(0, 200);
  EXPECT_LT(e.size(), 300u);
}

// The valid print step comes first, yet nothing is printed: the whole document is validated before
// step 1 runs.
TEST(RunScript, MalformedFileRunsNothing) {
  std::ostringstream out, err;
  auto r = app::RunScript(
      Value::parse(R"({"scene": "Sample", "steps": [{"print": "/Walker"}, {"wait": -1}]})"), ".",
      out, err);
  EXPECT_TRUE(r.malformed);
  EXPECT_NE(r.error.find("step 2"), std::string::npos);
  EXPECT_EQ(out.str(), "");
}

// Only checks are counted: of seven steps, wait and remember add nothing, 2 and 7 pass, and 3, 4
// and 5 fail. A failed check doesn't end the run, or step 7 would never report.
TEST(RunScript, ChecksPassAndFailWithTheirStepNumbers) {
  std::ostringstream out, err;
  auto r = app::RunScript(Value::parse(R"({"scene": "Sample", "store": {"score": 10}, "steps": [
      {"wait": 1},
      {"expect_store": "score", "eq": 10},
      {"expect_store": "score", "eq": {"float": 10}},
      {"expect": "/Walker/Head#Transform.position.y", "gt": 5},
      {"expect": "/Nobody.name", "eq": "x"},
      {"remember": "/Walker#Transform.position", "as": "p"},
      {"expect": "/Walker#Transform.position", "eq": "$p"}]})"),
                          ".", out, err);
  EXPECT_FALSE(r.malformed) << r.error;
  EXPECT_EQ(r.passed, 2) << out.str();
  EXPECT_EQ(r.failed, 3) << out.str();
  const std::string o = out.str();
  EXPECT_NE(o.find("ok 2: "), std::string::npos);
  // Store comparison is strict about type: int 10 is not float 10, even though the numbers are
  // equal.
  EXPECT_NE(o.find("FAIL 3: expect_store score eq {\"float\":10}: expected float 10.0, got int 10"),
            std::string::npos)
      << o;
  EXPECT_NE(o.find("FAIL 4: "), std::string::npos);
  EXPECT_NE(o.find("expected > 5, got 1.7"), std::string::npos) << o;
  // An address that finds no object at run time is a failed check with its reason, and does not
  // make the script malformed.
  EXPECT_NE(o.find("FAIL 5: expect /Nobody.name eq \"x\": no root object \"Nobody\""),
            std::string::npos)
      << o;
  // Step 7 reads back the position stored under "p" by step 6, so it depends on that order.
  EXPECT_NE(o.find("ok 7: "), std::string::npos);
}

}  // namespace
