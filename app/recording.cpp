#include "app/recording.h"

#include <charconv>
#include <cstdio>
#include <sstream>

#include <fmt/format.h>

#include "app/event_log.h"
#include "app/ui_bridge.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "platform/platform_service.h"

#ifndef BOROUGH_VERSION
#define BOROUGH_VERSION "0.0.0"
#endif

namespace app {

namespace {

constexpr const char* kMagic = "borough-recording";

std::string Escape(std::string_view s) {
  std::string out;
  for (unsigned char c : s) {
    if (c <= ' ' || c == '%' || c == '=' || c == 0x7f)
      out += fmt::format("%{:02X}", c);
    else
      out += static_cast<char>(c);
  }
  return out;
}

bool Unescape(std::string_view s, std::string& out) {
  out.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    unsigned v = 0;
    if (i + 3 > s.size()) return false;
    auto r = std::from_chars(s.data() + i + 1, s.data() + i + 3, v, 16);
    if (r.ec != std::errc() || r.ptr != s.data() + i + 3) return false;
    out += static_cast<char>(v);
    i += 2;
  }
  return true;
}

std::string Float(float f) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, r.ptr);
}

bool ParseFloat(std::string_view s, float& f) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), f);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

template <class T>
bool ParseInt(std::string_view s, T& v, int base = 10) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), v, base);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The touch layer's four axes have a letter of their own, as most frames change one of them.
constexpr std::pair<char, const char*> kAxisLetters[] = {
    {'h', "Horizontal"}, {'v', "Vertical"}, {'x', "Mouse X"}, {'y', "Mouse Y"}};

std::string AxisToken(const std::string& name, const std::string* value) {
  for (const auto& [letter, axis] : kAxisLetters)
    if (name == axis) return std::string(1, letter) + (value ? *value : std::string("-"));
  return "a" + Escape(name) + (value ? "=" + *value : std::string());
}

template <class V, class F>
void DiffMap(char kind, const std::map<std::string, V>& before,
             const std::map<std::string, V>& after, F value, std::vector<std::string>& out) {
  for (const auto& [name, v] : before)
    if (!after.contains(name))
      out.push_back(kind == 'a' ? AxisToken(name, nullptr) : kind + Escape(name));
  for (const auto& [name, v] : after) {
    auto it = before.find(name);
    if (it == before.end() || !(it->second == v)) {
      const std::string text = value(v);
      out.push_back(kind == 'a' ? AxisToken(name, &text) : kind + Escape(name) + "=" + text);
    }
  }
}

// The tokens that turn `before` into `after`.
std::vector<std::string> DiffTokens(const InputState& before, const InputState& after) {
  std::vector<std::string> out;
  DiffMap('a', before.axes, after.axes, Float, out);
  auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
  DiffMap('b', before.buttons, after.buttons, flag, out);
  DiffMap('k', before.keys, after.keys, flag, out);
  if (before.move_joystick != after.move_joystick ||
      before.action_joystick != after.action_joystick)
    out.push_back(std::string("j") + (after.move_joystick ? "1" : "0") +
                  (after.action_joystick ? "1" : "0"));
  return out;
}

std::string ActionToken(const RecordedAction& a) {
  char kind = a.kind == "click" ? 'c' : a.kind == "down" ? 'd' : a.kind == "up" ? 'u' : 's';
  std::string t(1, kind);
  if (kind == 's') t += Float(a.value) + ",";
  t += Escape(a.path);
  if (a.ordinal > 0) t += "=" + std::to_string(a.ordinal);
  return t;
}

std::string HashToken(uint64_t hash) {
  return fmt::format("#{:016x}", hash);
}

std::string HeaderText(const RecordingHeader& h) {
  std::string s = fmt::format("{} {}\nborough {}\nscene {}\nseed {}\nads {} {}\nnetwork {}\n",
                              kMagic, h.format, Escape(h.borough_version), Escape(h.scene), h.seed,
                              h.ads_fill, h.ads_outcome, h.online ? "online" : "offline");
  for (const RecordedStoreValue& v : h.store) {
    const char* type = v.type == platform::ValueType::Int     ? "int"
                       : v.type == platform::ValueType::Float ? "float"
                                                              : "string";
    s += fmt::format("store {} {} {}\n", type, Escape(v.key), Escape(v.value));
  }
  return s + "begin\n";
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    size_t j = line.find(' ', i);
    if (j == std::string_view::npos) j = line.size();
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j + 1;
  }
  return out;
}

// One token of a frame line into `frame`, the running input in `state`. Empty, or what is wrong.
std::string ApplyToken(std::string_view t, RecordedFrame& frame, InputState& state) {
  const char kind = t[0];
  std::string_view rest = t.substr(1);
  if (kind == '#') {
    uint64_t h = 0;
    if (rest.size() != 16 || !ParseInt(rest, h, 16)) return "a bad hash";
    frame.hash = h;
    return "";
  }
  if (kind == 'c' || kind == 'd' || kind == 'u' || kind == 's') {
    RecordedAction a;
    a.kind = kind == 'c' ? "click" : kind == 'd' ? "down" : kind == 'u' ? "up" : "drag";
    if (kind == 's') {
      size_t comma = rest.find(',');
      if (comma == std::string_view::npos || !ParseFloat(rest.substr(0, comma), a.value))
        return "a bad drag value";
      rest = rest.substr(comma + 1);
    }
    std::string_view path = rest;
    if (size_t eq = rest.find('='); eq != std::string_view::npos) {
      path = rest.substr(0, eq);
      if (!ParseInt(rest.substr(eq + 1), a.ordinal) || a.ordinal < 1) return "a bad ordinal";
    }
    if (!Unescape(path, a.path) || a.path.empty()) return "a bad path";
    frame.actions.push_back(std::move(a));
    return "";
  }
  if (kind == 'j') {
    if (rest.size() != 2 || (rest[0] != '0' && rest[0] != '1') ||
        (rest[1] != '0' && rest[1] != '1'))
      return "bad joystick flags";
    state.move_joystick = rest[0] == '1';
    state.action_joystick = rest[1] == '1';
    frame.input = state;
    return "";
  }
  for (const auto& [letter, axis] : kAxisLetters) {
    if (kind != letter) continue;
    float f = 0;
    if (rest == "-")
      state.axes.erase(axis);
    else if (ParseFloat(rest, f))
      state.axes[axis] = f;
    else
      return "a bad axis value";
    frame.input = state;
    return "";
  }
  if (kind != 'a' && kind != 'b' && kind != 'k') return "an unknown token";
  std::string name;
  size_t eq = rest.find('=');
  if (!Unescape(rest.substr(0, eq), name) || name.empty()) return "a bad name";
  if (eq == std::string_view::npos) {
    if (kind == 'a') state.axes.erase(name);
    if (kind == 'b') state.buttons.erase(name);
    if (kind == 'k') state.keys.erase(name);
  } else {
    std::string_view v = rest.substr(eq + 1);
    if (kind == 'a') {
      float f = 0;
      if (!ParseFloat(v, f)) return "a bad axis value";
      state.axes[name] = f;
    } else {
      if (v != "0" && v != "1") return "a bad button value";
      (kind == 'b' ? state.buttons : state.keys)[name] = v == "1";
    }
  }
  frame.input = state;
  return "";
}

}  // namespace

bool RecordingWriter::Open(const std::string& path, const RecordingHeader& header) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) return false;
  path_ = path;
  std::string h = HeaderText(header);
  std::fwrite(h.data(), 1, h.size(), file_);
  return true;
}

void RecordingWriter::Token(int64_t frame, const std::string& token) {
  if (!file_) return;
  if (frame != line_frame_) {
    if (line_frame_ >= 0) {
      line_ += '\n';
      std::fwrite(line_.data(), 1, line_.size(), file_);
      last_frame_ = line_frame_;
    }
    line_frame_ = frame;
    line_ = std::to_string(frame - last_frame_);
  }
  line_ += ' ';
  line_ += token;
}

void RecordingWriter::Hash(int64_t frame, uint64_t hash) {
  Token(frame, HashToken(hash));
}

void RecordingWriter::Action(int64_t frame, std::string_view kind, engine::World& world,
                             engine::GameObject& go, float value) {
  RecordedAction a = NameWidget(world, kind, go);
  a.value = value;
  Token(frame, ActionToken(a));
}

void RecordingWriter::Input(int64_t frame, const InputState& input) {
  for (const std::string& t : DiffTokens(last_, input)) Token(frame, t);
  last_ = input;
}

bool RecordingWriter::Close(int64_t frames) {
  if (!file_) return false;
  if (line_frame_ >= 0) {
    line_ += '\n';
    std::fwrite(line_.data(), 1, line_.size(), file_);
  }
  std::fprintf(file_, "end %lld\n", static_cast<long long>(frames));
  bool ok = !std::ferror(file_);
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  return ok;
}

std::string FormatRecording(const Recording& r) {
  std::string s = HeaderText(r.header);
  InputState state;
  int64_t last = 0;
  for (const RecordedFrame& f : r.frames) {
    std::vector<std::string> tokens;
    if (f.hash) tokens.push_back(HashToken(*f.hash));
    for (const RecordedAction& a : f.actions) tokens.push_back(ActionToken(a));
    if (f.input) {
      for (std::string& t : DiffTokens(state, *f.input)) tokens.push_back(std::move(t));
      state = *f.input;
    }
    if (tokens.empty()) continue;
    s += std::to_string(f.frame - last);
    for (const std::string& t : tokens) s += " " + t;
    s += "\n";
    last = f.frame;
  }
  return s + fmt::format("end {}\n", r.length);
}

RecordingParse ParseRecording(const std::string& text) {
  RecordingParse out;
  Recording r;
  std::istringstream in(text);
  std::string line;
  int n = 0;
  auto fail = [&](const std::string& why) {
    out.error = fmt::format("line {}: {}", n, why);
    return out;
  };
  if (!std::getline(in, line)) return fail("empty, not a recording");
  ++n;
  auto first = Words(line);
  if (first.size() != 2 || first[0] != kMagic) return fail("not a Borough recording");
  if (!ParseInt(first[1], r.header.format)) return fail("a bad format version");
  if (r.header.format != kRecordingFormat) {
    out.other_format = true;
    out.error =
        fmt::format("a recording of format version {}; this Borough plays format version {} only",
                    r.header.format, kRecordingFormat);
    return out;
  }
  bool begun = false, ended = false;
  InputState state;
  int64_t frame = 0;
  while (std::getline(in, line)) {
    ++n;
    if (ended) return fail("text after the end line");
    auto w = Words(line);
    if (w.empty()) return fail("an empty line");
    if (!begun) {
      std::string v;
      if (w[0] == "begin" && w.size() == 1) {
        begun = true;
      } else if (w[0] == "borough" && w.size() == 2 && Unescape(w[1], v)) {
        r.header.borough_version = v;
      } else if (w[0] == "scene" && w.size() == 2 && Unescape(w[1], v)) {
        r.header.scene = v;
      } else if (w[0] == "seed" && w.size() == 2) {
        if (!ParseInt(w[1], r.header.seed)) return fail("a bad seed");
      } else if (w[0] == "ads" && w.size() == 3) {
        if (w[1] != "ready" && w[1] != "no-fill") return fail("a bad advert fill");
        if (w[2] != "earned" && w[2] != "closed") return fail("a bad advert outcome");
        r.header.ads_fill = w[1];
        r.header.ads_outcome = w[2];
      } else if (w[0] == "network" && w.size() == 2) {
        if (w[1] != "online" && w[1] != "offline") return fail("a bad network control");
        r.header.online = w[1] == "online";
      } else if (w[0] == "store" && (w.size() == 4 || w.size() == 3)) {
        RecordedStoreValue sv;
        if (w[1] == "int")
          sv.type = platform::ValueType::Int;
        else if (w[1] == "float")
          sv.type = platform::ValueType::Float;
        else if (w[1] == "string")
          sv.type = platform::ValueType::String;
        else
          return fail("a bad store type");
        if (!Unescape(w[2], sv.key) || (w.size() == 4 && !Unescape(w[3], sv.value)))
          return fail("a bad store entry");
        int32_t i = 0;
        float f = 0;
        if ((sv.type == platform::ValueType::Int && !ParseInt(sv.value, i)) ||
            (sv.type == platform::ValueType::Float && !ParseFloat(sv.value, f)))
          return fail("a store value that does not fit its type");
        r.header.store.push_back(std::move(sv));
      } else {
        return fail("an unknown header line \"" + std::string(w[0]) + "\"");
      }
      continue;
    }
    if (w[0] == "end") {
      if (w.size() != 2 || !ParseInt(w[1], r.length) || r.length < frame)
        return fail("a bad end line");
      ended = true;
      continue;
    }
    int64_t delta = 0;
    if (!ParseInt(w[0], delta) || delta < 0) return fail("a bad frame step");
    if (!r.frames.empty() && delta == 0) return fail("two lines for one frame");
    frame += delta;
    RecordedFrame f;
    f.frame = frame;
    for (size_t i = 1; i < w.size(); ++i)
      if (std::string e = ApplyToken(w[i], f, state); !e.empty())
        return fail(e + " in \"" + std::string(w[i]) + "\"");
    r.frames.push_back(std::move(f));
  }
  if (!begun) return fail("the header does not end (no begin line)");
  if (!ended) return fail("the recording is cut short (no end line)");
  out.recording = std::move(r);
  return out;
}

std::vector<RecordedStoreValue> SnapshotStore(const platform::ProgressStore& store) {
  std::vector<RecordedStoreValue> out;
  for (const std::string& key : store.Keys()) {
    RecordedStoreValue v{key, *store.TypeOf(key), {}};
    if (v.type == platform::ValueType::Int) v.value = std::to_string(store.GetInt(key));
    if (v.type == platform::ValueType::Float) v.value = Float(store.GetFloat(key));
    if (v.type == platform::ValueType::String) v.value = store.GetString(key);
    out.push_back(std::move(v));
  }
  return out;
}

void RestoreStore(const std::vector<RecordedStoreValue>& values, platform::ProgressStore& store) {
  for (const RecordedStoreValue& v : values) {
    if (v.type == platform::ValueType::Int) {
      int32_t i = 0;
      ParseInt(v.value, i);
      store.SetInt(v.key, i);
    } else if (v.type == platform::ValueType::Float) {
      float f = 0;
      ParseFloat(v.value, f);
      store.SetFloat(v.key, f);
    } else {
      store.SetString(v.key, v.value);
    }
  }
}

RecordedAction NameWidget(engine::World& world, std::string_view kind, engine::GameObject& go) {
  RecordedAction a{std::string(kind), go.path(), 0, 0.0f};
  int seen = 0;
  for (engine::GameObject* o : world.AllObjects()) {
    if (o == &go) break;
    if (o->path() == a.path) ++seen;
  }
  a.ordinal = seen;
  return a;
}

engine::GameObject* FindWidget(engine::World& world, const RecordedAction& action) {
  int seen = 0;
  for (engine::GameObject* o : world.AllObjects())
    if (o->path() == action.path && seen++ == action.ordinal) return o;
  return nullptr;
}

void BetweenFrames(engine::World& world) {
  if (auto* physics = world.FindService<engine::PhysicsWorld>()) physics->Flush();
}

RunRecorder::~RunRecorder() {
  if (UiBridge::observer) UiBridge::observer = nullptr;
}

void RunRecorder::Found(const SessionConfig& config, engine::World& world) {
  header_.borough_version = BOROUGH_VERSION;
  header_.scene = config.scene;
  header_.seed = config.seed;
  header_.ads_fill = config.fill == platform::AdFill::NoFill ? "no-fill" : "ready";
  header_.ads_outcome = config.outcome == platform::AdOutcome::Closed ? "closed" : "earned";
  header_.online = config.online;
  header_.store = SnapshotStore(world.Service<platform::PlatformService>().store());
}

bool RunRecorder::Open(const std::string& path, engine::World& world) {
  if (!writer_.Open(path, header_)) return false;
  world_ = &world;
  UiBridge::observer = [this](std::string_view action, engine::GameObject& go, float value) {
    if (world_) writer_.Action(frame_, action, *world_, go, value);
  };
  return true;
}

void RunRecorder::BeforeFrame(int64_t frame, engine::World& world) {
  frame_ = frame;
  world_ = &world;
  if (frame > 0 && frame % kRecordedHashFrames == 0)
    writer_.Hash(frame, EventLog::StateHash(world));
}

void RunRecorder::Input(int64_t frame, const InputState& input) {
  writer_.Input(frame, input);
}

bool RunRecorder::End(int64_t frames, engine::World& world) {
  UiBridge::observer = nullptr;
  if (frames > 0 && frames % kRecordedHashFrames == 0)
    writer_.Hash(frames, EventLog::StateHash(world));
  world_ = nullptr;
  return writer_.Close(frames);
}

}  // namespace app
