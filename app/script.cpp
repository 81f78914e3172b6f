/*
 * Runs playtest scripts: JSON documents whose steps drive a game session and check what comes of
 * them, with totals and an exit status at the end. RunScriptCommand takes each file through
 * RunScriptFile, which reads and parses it, to RunScript, which validates it, settles the data
 * folder, locks it and hands the steps to a Runner. The Runner keeps one Session for the script,
 * and its handlers share the held input, the remembered values and the counts. Validation has to
 * come first, because handlers use the step's fields and parsed values without checking them
 * again. Steps are dispatched by row number, so the table in Runs() must stay in step with
 * StepFormats().
 */
#include "app/script.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string_view>

#include "app/address.h"
#include "app/data_lock.h"
#include "app/interrupt.h"
#include "app/script_format.h"
#include "app/session.h"
#include "app/temp_folder.h"
#include "app/ui_bridge.h"
#include "app/view_scene.h"
#include "engine/reflect/json_text.h"
#include "engine/scene/scene_manager.h"
#include "platform/platform_service.h"

namespace app {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- running

namespace {

constexpr const char* kTutorialKey = "Tutorial_ingame";

std::string Str(const Value& v) {
  return v.get<std::string>();
}

// Plays one script against one session. Start must succeed before Run, since most handlers go
// through resolver_, which is null until then. Steps that only act print nothing when they
// succeed; passes are counted by the expect steps alone, while any step can count a failure.
class Runner {
 public:
  Runner(SessionConfig config, std::ostream& out, const ScriptOutput& output)
      : session_(std::move(config), &log_), out_(out), output_(output) {
    log_.KeepLogLines();  // for expect_log and expect_no_log
  }

  // Starts the session and fills the progress store from inside the session's start callback. The
  // tutorial default goes in only if neither the presets nor the store name that key, so a value
  // kept in a reused data folder is left as it is.
  engine::Status Start(const Value& presets) {
    engine::Status s = session_.Start([&](engine::World& w) {
      auto& store = w.Service<platform::PlatformService>().store();
      // A playtest plays past the city's tutorial unless it presets the key itself ("" for a
      // fresh install) or its data folder already holds one.
      const bool names_tutorial = presets.is_object() && presets.contains(kTutorialKey);
      if (!names_tutorial && !store.HasKey(kTutorialKey)) store.SetString(kTutorialKey, "1");
      if (presets.is_object())
        for (const auto& [k, v] : presets.items()) WriteStore(store, k, v);
    });
    // The resolver needs the session's world, so it is built only after a successful start.
    if (s) resolver_ = std::make_unique<Resolver>(session_.world());
    return s;
  }

  // Runs the steps in order. A failed check or a failed action does not end the script; only an
  // interrupt or a session that is no longer running does.
  void Run(const Value& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
      // Steps are numbered from 1 in the output, so steps[0] is reported as step 1.
      step_ = static_cast<int>(i + 1);
      const Value& step = steps[i];
      std::string error;
      size_t row = 0;
      // StepKind also sets row, the index by which Execute picks the handler.
      const std::string kind(StepKind(step, row, error)->name);  // validated before the run
      try {
        Execute(row, kind, step);
      } catch (const std::exception& e) {
        // An exception from a handler, such as one for a value of the wrong type, counts as one
        // failure of this step, and the next step still runs.
        Fail(kind + ": " + e.what());
      }
      // Asked before the session's state, so that an interrupted run is marked as interrupted and
      // not counted as a failure.
      if (Interrupted()) {
        result_.interrupted = true;
        break;
      }
      if (!session_.running()) {
        Fail("the session could not continue; the remaining steps are skipped");
        break;
      }
    }
  }

  ScriptResult result() const { return result_; }

  // Counts and prints a failure whose reason is already part of the text. It returns void like the
  // handlers, so they can write "return Fail(...)" to report and leave at once.
  void Fail(const std::string& what) {
    ++result_.failed;
    Line(false, what, {});
  }

 private:
  void Pass(const std::string& what) {
    ++result_.passed;
    Line(true, what, {});
  }
  // An empty failure text means the check passed; this is also the form in which CompareValues
  // gives its answer.
  void Check(const std::string& what, const std::string& failure) {
    if (failure.empty()) {
      Pass(what);
    } else {
      ++result_.failed;
      Line(false, what, failure);
    }
  }
  // A check line: "ok N: what", "FAIL N: what: failure", or one JSON object.
  void Line(bool ok, const std::string& what, const std::string& failure) {
    if (output_.json) {
      Value j = {{"file", output_.file}, {"step", step_}, {"ok", ok}, {"check", what}};
      // The key is left out when there is nothing to add: for passes, and for lines from Fail,
      // whose reason stands in "check".
      if (!failure.empty()) j["failure"] = failure;
      out_ << j.dump() << "\n";
      return;
    }
    out_ << (ok ? "ok " : "FAIL ") << step_ << ": " << what;
    if (!failure.empty()) out_ << ": " << failure;
    out_ << "\n";
  }
  // Printed values are neither passes nor failures and leave the counts alone.
  void Print(const std::string& address, const Value& value) {
    if (output_.json)
      out_ << Value{{"file", output_.file}, {"step", step_}, {"print", address}, {"value", value}}
                  .dump()
           << "\n";
    else
      out_ << address << " = " << value.dump() << "\n";
  }

  // "$NAME" stands for a remembered value; other strings are themselves.
  Value Sub(const Value& v) const {
    // With 80 remembered as hp, "$hp" becomes 80 and ["$hp", 1] becomes [80, 1]. A name that is
    // not remembered, or a lone "$", stays the string it was. Arrays and objects are copied and
    // replaced element by element, so the script's own document is not changed and a step gives
    // the same input each time it is read.
    if (v.is_string()) {
      const std::string& s = v.get_ref<const std::string&>();
      if (s.size() > 1 && s[0] == '$')
        if (auto it = remembered_.find(s.substr(1)); it != remembered_.end()) return it->second;
    }
    if (v.is_array() || v.is_object()) {
      Value copy = v;
      for (auto& e : copy) e = Sub(e);
      return copy;
    }
    return v;
  }

  // Serves both the presets at the start and the store step. The type of the JSON value, as
  // ParseStoreValue reads it, decides which setter is used and so the type the key has afterwards.
  void WriteStore(platform::ProgressStore& store, const std::string& key, const Value& v) {
    StoreValue sv;
    ParseStoreValue(v, sv);  // validated before the run
    switch (sv.type) {
      case platform::ValueType::Int:
        store.SetInt(key, sv.i);
        break;
      case platform::ValueType::Float:
        store.SetFloat(key, sv.f);
        break;
      case platform::ValueType::String:
        store.SetString(key, sv.s);
        break;
    }
    log_.Note("store.preset", key + " = " + sv.Describe());
  }

  // Advances up to n frames with the input now held. It stops early on an interrupt or when the
  // session ends, so a long wait does not delay either; Run then sees the same condition and
  // leaves its loop.
  void Frames(int64_t n) {
    for (int64_t i = 0; i < n && session_.running() && !Interrupted(); ++i) session_.Frame(held_);
  }
  // Script time is counted at 60 frames a second and rounded to the nearest frame: 0.25 gives 15
  // frames, 0.01 gives 0.6 and so 1, and 0.005 gives 0.3 and so none.
  static int64_t FramesFor(double seconds) {
    return static_cast<int64_t>(std::llround(seconds * 60.0));
  }

  // Reports its own failure, so a caller that gets nothing back just returns; a second Fail would
  // count the step twice.
  std::optional<Target> Resolve(const std::string& address) {
    std::string error;
    auto t = resolver_->Resolve(address, error);
    if (!t) Fail(address + ": " + error);
    return t;
  }

  // Finds a point in one of three ways: the transform of an object or component, a field holding
  // three numbers, or a remembered value. Unlike Resolve it only fills in error and leaves the
  // reporting to the caller.
  std::optional<engine::Vector3> Position(const std::string& what, std::string& error) {
    Value v;
    if (what.starts_with("$")) {
      auto it = remembered_.find(what.substr(1));
      if (it == remembered_.end()) {
        error = "nothing is remembered as \"" + what.substr(1) + "\"";
        return std::nullopt;
      }
      v = it->second;
      // A remembered string is taken as an address and looked up now, so the result is where that
      // object is at this moment, not where it was when remembered.
      if (v.is_string()) return Position(v.get<std::string>(), error);  // a remembered object
    } else {
      auto t = resolver_->Resolve(what, error);
      if (!t) return std::nullopt;
      if (t->kind == Target::Kind::Object) return t->object->transform().position();
      if (t->kind == Target::Kind::Component) return t->component->transform().position();
      auto r = resolver_->Read(*t, error);
      if (!r) return std::nullopt;
      v = *r;
    }
    if (v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number())
      return engine::Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    error = "\"" + what + "\" is not a position: " + v.dump();
    return std::nullopt;
  }

 public:
  // The run table: one row per row of StepFormats(), in the same order.
  using StepFn = void (Runner::*)(const Value& step, const Value& main, const std::string& kind);
  // Public together with Runs(), because RunnerStepNames reads the names from outside the class.
  struct StepRun {
    std::string_view name;
    StepFn run;
  };
  static std::span<const StepRun> Runs();

 private:
  // Calls the handler with the whole step, the value under the step's own name, and that name. For
  // {"wait": 30} the kind is "wait" and main is 30. The row is used as an index with no comparison
  // of names, which is why the two tables must have the same order.
  void Execute(size_t row, const std::string& kind, const Value& step) {
    (this->*Runs()[row].run)(step, step[kind], kind);
  }

  void RunWait(const Value&, const Value& main, const std::string&) { Frames(main.get<int64_t>()); }

  void RunSeconds(const Value&, const Value& main, const std::string&) {
    Frames(FramesFor(main.get<double>()));
  }

  // Changes the held input. Without "for" the change lasts into later steps until another hold
  // alters it; with "for": 0.5 it lasts 30 frames and is then undone.
  void RunHold(const Value& step, const Value& main, const std::string&) {
    // The whole state is saved rather than the names being released afterwards, so an input that
    // an earlier step holds goes back to being held.
    InputState before = held_;
    // The two joystick names and the "key:" prefix are tested first, since their values are
    // booleans too and would otherwise end up among the buttons. Of the other names, a boolean
    // sets a button and a number sets an axis.
    for (const auto& [k, v] : main.items()) {
      if (k == "move_joystick")
        held_.move_joystick = v.get<bool>();
      else if (k == "action_joystick")
        held_.action_joystick = v.get<bool>();
      else if (k.starts_with("key:"))
        held_.keys[k.substr(4)] = v.get<bool>();
      else if (v.is_boolean())
        held_.buttons[k] = v.get<bool>();
      else
        held_.axes[k] = v.get<float>();
    }
    if (step.contains("for")) {
      Frames(FramesFor(step["for"].get<double>()));
      held_ = before;
    }
  }

  // Holds a button or key for exactly one frame and then restores the earlier input. If an earlier
  // hold already has it down, it simply stays down.
  void RunPress(const Value&, const Value& main, const std::string&) {
    std::string name = Str(main);
    InputState before = held_;
    if (name.starts_with("key:"))
      held_.keys[name.substr(4)] = true;
    else
      held_.buttons[name] = true;
    Frames(1);
    held_ = before;
  }

  void RunClick(const Value&, const Value& main, const std::string&) {
    std::string error;
    engine::Object* o = resolver_->ResolveObject(Str(main), error);
    if (!o) return Fail("click " + Str(main) + ": " + error);
    // UiBridge answers with an error text, empty on success.
    if (std::string e = UiBridge::Click(*o); !e.empty()) Fail("click " + Str(main) + ": " + e);
  }

  // Serves both pointer_down and pointer_up, told apart by the step's name. The two are separate
  // steps so that frames can pass between them.
  void RunPointerDown(const Value&, const Value& main, const std::string& kind) {
    std::string error;
    engine::Object* o = resolver_->ResolveObject(Str(main), error);
    if (!o) return Fail(kind + " " + Str(main) + ": " + error);
    const std::string e =
        kind == "pointer_down" ? UiBridge::PointerDown(*o) : UiBridge::PointerUp(*o);
    if (!e.empty()) Fail(kind + " " + Str(main) + ": " + e);
  }

  void RunCall(const Value& step, const Value& main, const std::string&) {
    auto t = Resolve(Str(main));
    if (!t) return;
    // A step without "arg" passes a null value, leaving it to the resolver to judge whether the
    // target can be called that way.
    Value arg = step.contains("arg") ? Sub(step["arg"]) : Value();
    if (std::string e = resolver_->Call(*t, arg); !e.empty()) Fail("call " + Str(main) + ": " + e);
  }

  void RunSet(const Value& step, const Value& main, const std::string&) {
    auto t = Resolve(Str(main));
    if (!t) return;
    if (std::string e = resolver_->Write(*t, Sub(step["value"])); !e.empty())
      Fail("set " + Str(main) + ": " + e);
  }

  // Switches an object by its active flag and a component by its enabled flag.
  void RunActivate(const Value& step, const Value& main, const std::string&) {
    std::string error;
    engine::Object* o = resolver_->ResolveObject(Str(main), error);
    bool on = step["value"].get<bool>();
    // A failed lookup leaves o null, and dynamic_cast of null gives null, so the last branch
    // handles both that and a component without a switch.
    if (auto* go = dynamic_cast<engine::GameObject*>(o))
      go->SetActive(on);
    else if (auto* b = dynamic_cast<engine::Behaviour*>(o))
      b->set_enabled(on);
    else
      Fail("activate " + Str(main) + ": " + (o ? "the component has no enabled switch" : error));
  }

  // Creates a copy of a prefab of the loaded scenes with a default rotation, at the default vector
  // when "at" is missing.
  void RunSpawn(const Value& step, const Value& main, const std::string&) {
    std::string error;
    engine::GameObject* prefab = session_.world().scenes().Prefab(Str(main), error);
    if (!prefab) return Fail("spawn " + Str(main) + ": " + error);
    engine::Vector3 at;
    if (step.contains("at")) {
      Value v = Sub(step["at"]);
      // The shape is tested here, during the run, because "at" may be a "$NAME" whose value is
      // known only after the replacement.
      if (!v.is_array() || v.size() != 3)
        return Fail("spawn " + Str(main) + ": \"at\" is not a position: " + v.dump());
      at = engine::Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    }
    engine::GameObject* go = session_.world().Instantiate(*prefab, at, engine::Quaternion());
    if (step.contains("name")) go->set_name(Str(step["name"]));
  }

  void RunStore(const Value&, const Value& main, const std::string&) {
    auto& store = session_.platform().store();
    for (const auto& [k, v] : main.items()) WriteStore(store, k, v);
  }

  void RunDelete(const Value&, const Value& main, const std::string&) {
    session_.platform().store().DeleteKey(Str(main));
    log_.Note("store.delete", Str(main));
  }

  // A setting the step does not name is taken from the session's config, so "fill" alone leaves
  // the outcome to that config.
  void RunAds(const Value&, const Value& main, const std::string&) {
    auto cfg = session_.config();
    platform::AdFill fill =
        main.contains("fill") ? *platform::ParseAdFill(Str(main["fill"])) : cfg.fill;
    platform::AdOutcome outcome =
        main.contains("outcome") ? *platform::ParseAdOutcome(Str(main["outcome"])) : cfg.outcome;
    session_.SetAds(fill, outcome);
  }

  void RunOnline(const Value&, const Value& main, const std::string&) {
    session_.SetOnline(main.get<bool>());
  }

  void RunRestart(const Value&, const Value&, const std::string&) {
    engine::Status s = session_.Restart();
    if (!s) return Fail("restart: " + s.message);
    // The resolver must be given the world that follows the restart, or later addresses would be
    // looked up in the earlier one. Held input and remembered values belong to the Runner and
    // carry over.
    resolver_->set_world(session_.world());
  }

  void RunLoad(const Value&, const Value& main, const std::string&) {
    engine::Status s = session_.Load(Str(main));
    if (!s) Fail("load: " + s.message);
  }

  void RunPrint(const Value&, const Value& main, const std::string&) {
    std::string error;
    auto v = resolver_->Read(Str(main), error);
    if (!v) return Fail("print " + Str(main) + ": " + error);
    Print(Str(main), *v);
  }

  void RunSnapshot(const Value&, const Value& main, const std::string&) {
    engine::Status s = SaveSnapshot(session_.world(), Str(main));
    if (!s) Fail("snapshot: " + s.message);
  }

  // Keeps the value as read at this step, so a later expect can compare the game with its earlier
  // state. Using the same name again replaces the value.
  void RunRemember(const Value& step, const Value& main, const std::string&) {
    std::string error;
    auto v = resolver_->Read(Str(main), error);
    if (!v) return Fail("remember " + Str(main) + ": " + error);
    remembered_[Str(step["as"])] = *v;
  }

  // Reads the address and compares it with the step's value. The replacement is done before the
  // check's text is built, so the output shows the number compared and not "$hp".
  void RunExpect(const Value& step, const Value& main, const std::string&) {
    OpArg cmp{};
    FindCompare(step, cmp);
    Value expected = Sub(*cmp.value);
    std::string what = "expect " + Str(main) + " " + CompareOpName(cmp.op) + " " + expected.dump();
    std::string error;
    auto v = resolver_->Read(Str(main), error);
    if (!v) return Fail(what + ": " + error);
    std::optional<double> tol;
    if (step.contains("tol")) tol = step["tol"].get<double>();
    Check(what, CompareValues(*v, cmp.op, expected, tol));
  }

  void RunExpectStore(const Value& step, const Value& main, const std::string&) {
    ExpectStore(Str(main), step);
  }

  // Compares the whole text with "eq", or looks for a part of it with "contains"; "eq" is used if
  // it is there. The texts go through dump() so that quotes and line breaks in them are escaped
  // and the check stays on one line.
  void RunExpectText(const Value& step, const Value& main, const std::string&) {
    bool eq = step.contains("eq");
    std::string want = Str(Sub(eq ? step["eq"] : step["contains"]));
    std::string what =
        "expect_text " + Str(main) + (eq ? " eq " : " contains ") + Value(want).dump();
    std::string error;
    auto text = Text(Str(main), error);
    if (!text) return Fail(what + ": " + error);
    bool ok = eq ? *text == want : text->find(want) != std::string::npos;
    Check(what, ok ? ""
                   : std::string("expected ") + (eq ? "" : "a text containing ") +
                         Value(want).dump() + ", got " + Value(*text).dump());
  }

  // Tests the object's or component's own switch, the same one the activate step sets. An object
  // under an inactive parent can therefore still count as active here.
  void RunExpectActive(const Value& step, const Value& main, const std::string&) {
    bool want = step["eq"].get<bool>();
    std::string what = "expect_active " + Str(main) + " eq " + (want ? "true" : "false");
    std::string error;
    engine::Object* o = resolver_->ResolveObject(Str(main), error);
    if (!o) return Fail(what + ": " + error);
    bool got;
    if (auto* go = dynamic_cast<engine::GameObject*>(o))
      got = go->activeSelf();
    else if (auto* b = dynamic_cast<engine::Behaviour*>(o))
      got = b->enabled();
    else
      return Fail(what + ": the component has no enabled switch");
    Check(what, got == want ? ""
                            : std::string("expected ") + (want ? "true" : "false") + ", got " +
                                  (got ? "true" : "false"));
  }

  // Looks through all the log lines kept for the run and not only those since the previous step,
  // so expect_no_log also fails on a line from long before.
  void RunExpectLog(const Value&, const Value& main, const std::string& kind) {
    bool found = false;
    for (const auto& l : log_.log_lines()) found = found || l.find(Str(main)) != std::string::npos;
    bool want = kind == "expect_log";
    Check(kind + " " + Value(Str(main)).dump(),
          found == want ? ""
                        : std::string(want ? "expected a log line containing it, got none"
                                           : "expected no log line containing it, got one"));
  }

  void RunExpectSound(const Value&, const Value& main, const std::string&) {
    std::string clip = Str(main);
    // Clips are looked up by bare name, so "clip:door" and "door" ask for the same sound.
    if (clip.starts_with("clip:")) clip = clip.substr(5);
    Check("expect_sound " + clip, log_.SoundPlayed(clip) ? ""
                                                         : "expected a play of it, got " +
                                                               std::to_string(log_.sound_plays()) +
                                                               " plays of other clips");
  }

  void RunExpectCount(const Value& step, const Value& main, const std::string&) {
    OpArg cmp{};
    FindCompare(step, cmp);
    // Drops the four characters of the prefix: "tag:Enemy" counts the objects tagged Enemy.
    std::string tag = Str(main).substr(4);
    size_t n = session_.world().FindGameObjectsWithTag(tag).size();
    Check("expect_count " + Str(main) + " " + CompareOpName(cmp.op) + " " + cmp.value->dump(),
          CompareValues(Value(n), cmp.op, *cmp.value, std::nullopt));
  }

  // Looks in two places: among the platform's record files, asked only if the name is one they
  // accept, and directly in the data folder. The error_code form of exists gives false instead of
  // throwing when the path cannot be examined.
  void RunExpectFile(const Value& step, const Value& main, const std::string&) {
    bool want = step["exists"].get<bool>();
    std::string name = Str(main);
    auto& files = session_.platform().files();
    std::error_code ec;
    bool got = (platform::RecordFiles::IsSafeName(name) && files.Exists(name)) ||
               fs::exists(fs::path(session_.config().data_dir) / name, ec);
    Check("expect_file " + name + " exists " + (want ? "true" : "false"),
          got == want ? ""
                      : std::string("expected ") + (want ? "the file" : "no file") + ", got " +
                            (got ? "one" : "none"));
  }

  // Compares the straight-line distance between two positions: (0, 0, 0) and (3, 4, 0) are 5
  // apart.
  void RunExpectDistance(const Value& step, const Value& main, const std::string&) {
    OpArg cmp{};
    FindCompare(step, cmp);
    std::string a = Str(main[0]), b = Str(main[1]);
    std::string what =
        "expect_distance " + a + " " + b + " " + CompareOpName(cmp.op) + " " + cmp.value->dump();
    std::string error;
    auto pa = Position(a, error);
    // The second position is sought only once the first is found, so error still holds the reason
    // for the first one that failed.
    auto pb = pa ? Position(b, error) : std::nullopt;
    if (!pa || !pb) return Fail(what + ": " + error);
    std::optional<double> tol;
    if (step.contains("tol")) tol = step["tol"].get<double>();
    Check(what, CompareValues(Value(engine::Vector3::Distance(*pa, *pb)), cmp.op, *cmp.value, tol));
  }

  // Finds the text behind an address: the "text" field of a component, that of the first component
  // of an object that has one, or the value of the addressed field itself. Anything but a string
  // is an error, so a number is not silently turned into text.
  std::optional<std::string> Text(const std::string& address, std::string& error) {
    auto t = resolver_->Resolve(address, error);
    if (!t) return std::nullopt;
    std::optional<Value> v;
    auto text_of = [&](engine::Component& c) -> std::optional<Value> {
      // In the reflection table, write gives the field's value out as a Value; the component is
      // not changed.
      if (const engine::FieldInfo* f = c.type().FindField("text")) return f->write(&c);
      return std::nullopt;
    };
    if (t->kind == Target::Kind::Component) {
      v = text_of(*t->component);
      if (!v) error = engine::ReferencePath(t->component) + " has no text";
    } else if (t->kind == Target::Kind::Object) {
      for (const auto& c : t->object->components())
        if ((v = text_of(*c))) break;
      if (!v) error = "object " + t->object->path() + " has no component with a text";
    } else {
      v = resolver_->Read(*t, error);
    }
    if (!v) return std::nullopt;
    if (!v->is_string()) {
      error = "expected a text, got " + v->dump();
      return std::nullopt;
    }
    return v->get<std::string>();
  }

  // Checks a key of the progress store, either for being there at all or by value. Eq and Ne
  // compare the type as well as the value; the other comparisons work on numbers only.
  void ExpectStore(const std::string& key, const Value& step) {
    auto& store = session_.platform().store();
    auto type = store.TypeOf(key);
    StoreValue got;
    // TypeOf gives nothing for an absent key. All three getters are read, but the code below uses
    // only the one that fits the type.
    if (type) {
      got.type = *type;
      got.i = store.GetInt(key);
      got.f = store.GetFloat(key);
      got.s = store.GetString(key);
    }
    std::string got_text = type ? got.Describe() : "absent";
    if (step.contains("absent")) {
      bool want = step["absent"].get<bool>();
      // "absent" takes a boolean, so "absent": false asks for the key to exist, whatever its
      // value.
      Check("expect_store " + key + (want ? " absent" : " present"),
            !type == want
                ? ""
                : std::string("expected ") + (want ? "absent" : "a value") + ", got " + got_text);
      return;
    }
    OpArg cmp{};
    FindCompare(step, cmp);
    Value expected = Sub(*cmp.value);
    std::string what = "expect_store " + key + " " + CompareOpName(cmp.op) + " " + expected.dump();
    // An absent key fails every comparison, "ne" included; absence has to be asked for by
    // "absent".
    if (!type) return Fail(what + ": expected a value, got absent");
    Value actual = got.type == platform::ValueType::Int     ? Value(got.i)
                   : got.type == platform::ValueType::Float ? Value(static_cast<double>(got.f))
                                                            : Value(got.s);
    std::optional<double> tol;
    if (step.contains("tol")) tol = step["tol"].get<double>();
    if (cmp.op == CompareOp::Eq || cmp.op == CompareOp::Ne) {
      StoreValue want;
      if (engine::Status st = ParseStoreValue(expected, want); !st.ok())
        return Fail(what + ": " + st.message);
      // Values of different types are unequal without a look at their contents: an Int 5 against a
      // wanted String fails "eq" and passes "ne".
      if (want.type != got.type)
        return Check(what, cmp.op == CompareOp::Ne
                               ? ""
                               : "expected " + want.Describe() + ", got " + got_text);
      // The wanted value takes the same route through StoreValue as the stored one, so both are
      // rounded alike. A stored float 0.1 widens to about 0.1000000015, which would differ from a
      // 0.1 taken straight from the script.
      Value w = want.type == platform::ValueType::Int     ? Value(want.i)
                : want.type == platform::ValueType::Float ? Value(static_cast<double>(want.f))
                                                          : Value(want.s);
      std::string failure = CompareValues(actual, cmp.op, w, tol);
      return Check(what, failure.empty()
                             ? ""
                             : "expected " + std::string(cmp.op == CompareOp::Ne ? "not " : "") +
                                   want.Describe() + ", got " + got_text);
    }
    // Only comparisons other than Eq and Ne get this far, and a stored string has no place in
    // them.
    if (got.type == platform::ValueType::String)
      return Fail(what + ": expected a number, got " + got_text);
    // The part after ", got" is replaced by the stored value's own description, which shows its
    // type too. If the text has no such part, find gives npos and the whole of it is kept.
    std::string failure = CompareValues(actual, cmp.op, expected, tol);
    Check(what,
          failure.empty() ? "" : failure.substr(0, failure.find(", got")) + ", got " + got_text);
  }

  // Declared before session_, which holds a pointer to it: members are built in this order and
  // destroyed in reverse, so the log outlives the session.
  EventLog log_;
  Session session_;
  std::ostream& out_;
  ScriptOutput output_;
  std::unique_ptr<Resolver> resolver_;
  // Passed to each frame; only hold and press change it.
  InputState held_;
  std::map<std::string, Value> remembered_;
  ScriptResult result_;
  // Stays 0 until the first step, so a failure to start is reported as step 0.
  int step_ = 0;
};

// A new step needs its row here at the same place as in StepFormats(), since Execute goes by
// position. A handler may stand in several rows and tell them apart by the kind it is given. The
// table is static, so the span stays valid after the call.
std::span<const Runner::StepRun> Runner::Runs() {
  static const StepRun runs[] = {
      {"wait", &Runner::RunWait},
      {"seconds", &Runner::RunSeconds},
      {"hold", &Runner::RunHold},
      {"press", &Runner::RunPress},
      {"click", &Runner::RunClick},
      {"pointer_down", &Runner::RunPointerDown},
      {"pointer_up", &Runner::RunPointerDown},
      {"call", &Runner::RunCall},
      {"set", &Runner::RunSet},
      {"activate", &Runner::RunActivate},
      {"spawn", &Runner::RunSpawn},
      {"store", &Runner::RunStore},
      {"delete", &Runner::RunDelete},
      {"ads", &Runner::RunAds},
      {"online", &Runner::RunOnline},
      {"restart", &Runner::RunRestart},
      {"load", &Runner::RunLoad},
      {"print", &Runner::RunPrint},
      {"snapshot", &Runner::RunSnapshot},
      {"remember", &Runner::RunRemember},
      {"expect", &Runner::RunExpect},
      {"expect_store", &Runner::RunExpectStore},
      {"expect_text", &Runner::RunExpectText},
      {"expect_active", &Runner::RunExpectActive},
      {"expect_log", &Runner::RunExpectLog},
      {"expect_no_log", &Runner::RunExpectLog},
      {"expect_sound", &Runner::RunExpectSound},
      {"expect_count", &Runner::RunExpectCount},
      {"expect_file", &Runner::RunExpectFile},
      {"expect_distance", &Runner::RunExpectDistance},
  };
  return runs;
}

}  // namespace

// Gives the handler table's names in row order, which lets its agreement with the step formats be
// compared from outside. The views point at string literals and do not expire.
std::vector<std::string_view> RunnerStepNames() {
  std::vector<std::string_view> names;
  for (const auto& r : Runner::Runs()) names.push_back(r.name);
  return names;
}

// Runs one parsed script. A malformed document or a locked folder ends it before a session exists,
// each with its own flag in the result, so that the caller can choose the exit status.
ScriptResult RunScript(const Value& doc, const std::string& base_dir, std::ostream& out,
                       std::ostream& err, const ScriptOutput& output) {
  ScriptResult result;
  if (engine::Status st = ValidateScript(doc); !st.ok()) {
    result.malformed = true;
    result.error = st.message;
    return result;
  }
  SessionConfig config;
  config.seed = doc.value("seed", 0u);
  config.scene = doc.value("scene", std::string());
  if (doc.contains("ads")) {
    const Value& ads = doc["ads"];
    if (ads.contains("fill")) config.fill = *platform::ParseAdFill(ads["fill"].get<std::string>());
    if (ads.contains("outcome"))
      config.outcome = *platform::ParseAdOutcome(ads["outcome"].get<std::string>());
  }
  config.online = doc.value("online", true);
  // Declared before the lock and the runner so that it is destroyed after them: the session ends
  // first, then the lock goes, and the temporary folder last.
  std::optional<TempFolder> temp;
  if (doc.contains("data_dir")) {
    fs::path p = doc["data_dir"].get<std::string>();
    // A relative folder is taken from the script's own folder, so "data" in tests/a.json means
    // tests/data wherever the command is run.
    config.data_dir = (p.is_absolute() ? p : fs::path(base_dir) / p).string();
  } else {
    temp.emplace("borough-script");
    if (temp->path().empty()) {
      err << "cannot create a temporary data folder\n";
      // The script itself is in order, so this counts as a failure and not as malformed.
      result.failed = 1;
      return result;
    }
    config.data_dir = temp->path();
  }
  DataLock lock;
  std::string error;
  // Taken before the Runner is built, so no session works in the folder unless the lock is held.
  if (!lock.Acquire(config.data_dir, error)) {
    err << "borough script: " << error << "\n";
    result.locked = true;
    return result;
  }
  Runner runner(config, out, output);
  // Without "store" the presets are a null value, which Start takes as none.
  engine::Status s = runner.Start(doc.contains("store") ? doc["store"] : Value());
  if (!s)
    runner.Fail("start: " + s.message);
  else
    runner.Run(doc["steps"]);
  return runner.result();
}

namespace {
// The whole file, or the system's reason why it cannot be had.
bool ReadWholeFile(const std::string& path, std::string& text, std::string& error) {
  std::error_code ec;
  // On Linux fopen can open a directory for reading, and only the read fails; asking first gives
  // one clear reason.
  if (fs::is_directory(path, ec)) {
    error = std::string("cannot read it: ") + std::strerror(EISDIR);
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = std::string("cannot open it: ") + std::strerror(errno);
    return false;
  }
  char buf[1 << 16];
  size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  // errno is saved before fclose, which may change it.
  const int failed = std::ferror(f) ? errno : 0;
  std::fclose(f);
  if (failed) error = std::string("cannot read it: ") + std::strerror(failed);
  return failed == 0;
}
}  // namespace

// Reads and parses a script file. Failures here are only recorded in the result; RunScriptCommand
// prints them with the file's name.
ScriptResult RunScriptFile(const std::string& path, std::ostream& out, std::ostream& err,
                           const ScriptOutput& output) {
  ScriptResult result;
  std::string text;
  if (!ReadWholeFile(path, text, result.error)) {
    result.malformed = true;
    return result;
  }
  Value doc;
  if (engine::Status s = engine::ParseJsonText(text, "", doc); !s) {
    result.malformed = true;
    result.error = s.message;
    return result;
  }
  // A bare file name has an empty parent path, so its relative data folder is then taken from the
  // current directory.
  return RunScript(doc, fs::path(path).parent_path().string(), out, err, output);
}

// Runs the files one after another, each in a session of its own, and sums their counts. A
// malformed or locked file does not stop the ones after it; an interrupt does.
int RunScriptCommand(const std::vector<std::string>& files, bool json, std::ostream& out,
                     std::ostream& err) {
  int passed = 0, failed = 0, malformed = 0;
  bool locked = false;
  for (const auto& file : files) {
    // Only plain text with several files needs a heading, since each JSON line names its file.
    if (files.size() > 1 && !json) out << "# " << file << "\n";
    ScriptResult r = RunScriptFile(file, out, err, {json, file});
    if (r.malformed) {
      err << "borough script: " << file << ": " << r.error << "\n";
      // Repeated on the normal output so that a reader of the JSON lines learns of the file as
      // well.
      if (json) out << Value{{"file", file}, {"malformed", r.error}}.dump() << "\n";
      ++malformed;
      continue;
    }
    locked = locked || r.locked;
    passed += r.passed;
    failed += r.failed;
    // Comes after the sums, so checks made before the interrupt are still in the totals.
    if (Interrupted()) break;
  }
  if (json)
    out << Value{{"passed", passed},
                 {"failed", failed},
                 {"malformed", malformed},
                 {"interrupted", Interrupted()}}
               .dump()
        << "\n";
  else
    out << passed << " passed, " << failed << " failed" << (Interrupted() ? " (interrupted)" : "")
        << "\n";
  // The gravest outcome decides the status: interrupt, then malformed, then locked, then failed
  // checks. One malformed file beside three failed checks therefore gives 2, not 1.
  if (Interrupted()) return InterruptExitStatus();
  if (malformed) return 2;
  if (locked) return kExitLocked;
  return failed ? 1 : 0;
}

}  // namespace app
