/*
 * Turns a run's input, UI actions and state hashes into a recording and back into structures a
 * replay can step through. The recorder collects the header first, then hands each frame's events
 * to the writer, which builds one record in memory and writes it out when another frame begins or
 * the file closes. Input is stored as differences, so the writer, FormatRecording and
 * ParseRecording each carry a running InputState. The Put functions and the reading side mirror
 * each other byte for byte and must change together. The calls go Found, Open, then BeforeFrame
 * and Input per frame, then End.
 */
#include "app/recording.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "app/event_log.h"
#include "app/ui_bridge.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "platform/platform_service.h"
#include "platform/record_files.h"

#ifndef BOROUGH_VERSION
// Used when the build passes no version. ParseRecording stores the version without comparing it,
// so it does not decide whether a recording plays; the format number does.
#define BOROUGH_VERSION "0.0.0"
#endif

namespace app {

namespace {

constexpr const char* kMagic = "borough-recording";

// Words splits header lines at spaces and next_line at newlines, so neither may survive in a
// value: "a b" becomes "a%20b". Bytes from 0x80 up pass unchanged; the loop takes them as unsigned
// char, as a signed one would be negative and count as a control byte.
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

// The inverse of Escape. On false, out holds what was decoded before the bad escape.
bool Unescape(std::string_view s, std::string& out) {
  out.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    unsigned v = 0;
    // A '%' needs two characters after it: "%2" fails here with 3 > 2, while "%20" goes on and
    // gives a space.
    if (i + 3 > s.size()) return false;
    // from_chars stops at the first character that is no hex digit and still reports success, so
    // the end pointer has to be checked too; "%2g" would otherwise read as 2.
    auto r = std::from_chars(s.data() + i + 1, s.data() + i + 3, v, 16);
    if (r.ec != std::errc() || r.ptr != s.data() + i + 3) return false;
    out += static_cast<char>(v);
    // Skips the two digits; the loop's own step moves past the '%'.
    i += 2;
  }
  return true;
}

// Without a precision, to_chars gives the shortest text that from_chars reads back as the same
// float, whatever the locale. That keeps stored floats exact.
std::string Float(float f) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, r.ptr);
}

bool ParseFloat(std::string_view s, float& f) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), f);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The whole text must be one number that fits T: "12x", "" and, for a 32-bit unsigned seed,
// "4294967296" are all false. On a failed conversion v keeps its old value.
template <class T>
bool ParseInt(std::string_view s, T& v, int base = 10) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), v, base);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Little-endian and LEB128 pieces of the binary body.
void PutVarint(std::string& out, uint64_t v) {
  // Seven bits a byte, lowest first, the high bit meaning that more follow. 300 leaves 0x2c in the
  // first seven bits and 2 above them, so it is written as ac 02.
  while (v >= 0x80) {
    out += static_cast<char>((v & 0x7f) | 0x80);
    v >>= 7;
  }
  out += static_cast<char>(v);
}

// T may be at most eight bytes, the width of bits. memcpy takes the bit pattern, not the converted
// value: 1.0f is 0x3f800000 and goes out as 00 00 80 3f.
template <class T>
void PutFixed(std::string& out, T v) {
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof v);
  for (size_t i = 0; i < sizeof v; ++i) out += static_cast<char>((bits >> (8 * i)) & 0xff);
}

// The length in front lets the text hold zero bytes without ending the record early.
void PutString(std::string& out, std::string_view s) {
  PutVarint(out, s.size());
  out += s;
}

// Reads the body from `pos`; every getter is false once the bytes run out or are malformed.
struct BodyReader {
  // A view, so the text being parsed must outlive the reader.
  std::string_view bytes;
  size_t pos = 0;
  bool Byte(uint8_t& b) {
    if (pos >= bytes.size()) return false;
    b = static_cast<uint8_t>(bytes[pos++]);
    return true;
  }
  bool Varint(uint64_t& v) {
    v = 0;
    // Ten bytes at most, with shifts 0 to 63; a varint that still continues after them is
    // malformed. Reading ac 02 gives 0x2c | 2 << 7 = 300.
    for (int shift = 0; shift < 64; shift += 7) {
      uint8_t b = 0;
      if (!Byte(b)) return false;
      v |= static_cast<uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return true;
    }
    return false;
  }
  template <class T>
  bool Fixed(T& v) {
    if (bytes.size() - pos < sizeof v) return false;
    uint64_t bits = 0;
    for (size_t i = 0; i < sizeof v; ++i)
      bits |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[pos + i])) << (8 * i);
    pos += sizeof v;
    std::memcpy(&v, &bits, sizeof v);
    return true;
  }
  bool String(std::string& s) {
    uint64_t n = 0;
    // Compares n with the bytes left instead of adding it to pos, as a huge length from a damaged
    // file could wrap the sum and pass.
    if (!Varint(n) || n > bytes.size() - pos) return false;
    s.assign(bytes.substr(pos, n));
    pos += n;
    return true;
  }
};

// The touch layer's four axes have a letter of their own, as most frames change one of them.
constexpr std::pair<char, const char*> kAxisLetters[] = {
    {'h', "Horizontal"}, {'v', "Vertical"}, {'x', "Mouse X"}, {'y', "Mouse Y"}};

// A null value means the axis is gone, shown by the capital letter with no value after it. The
// short form takes five bytes for "Horizontal" against sixteen with the name spelled out.
void PutAxis(std::string& out, const std::string& name, const float* value) {
  for (const auto& [letter, axis] : kAxisLetters)
    if (name == axis) {
      out += value ? letter : static_cast<char>(letter - 'a' + 'A');
      if (value) PutFixed(out, *value);
      return;
    }
  out += value ? 'a' : 'A';
  PutString(out, name);
  if (value) PutFixed(out, *value);
}

void PutFlag(std::string& out, char kind, const std::string& name, const bool* value) {
  out += value ? kind : static_cast<char>(kind - 'a' + 'A');
  PutString(out, name);
  if (value) out += static_cast<char>(*value ? 1 : 0);
}

// The tokens that turn `before` into `after`.
void PutDiff(std::string& out, const InputState& before, const InputState& after) {
  // Names that went away need a pass of their own, as a walk over `after` cannot meet them. A
  // missing name is thus kept apart from one set to 0 or false.
  for (const auto& [name, v] : before.axes)
    if (!after.axes.contains(name)) PutAxis(out, name, nullptr);
  for (const auto& [name, v] : after.axes)
    if (auto it = before.axes.find(name); it == before.axes.end() || !(it->second == v))
      PutAxis(out, name, &v);
  for (char kind : {'b', 'k'}) {
    const auto& was = kind == 'b' ? before.buttons : before.keys;
    const auto& now = kind == 'b' ? after.buttons : after.keys;
    for (const auto& [name, v] : was)
      if (!now.contains(name)) PutFlag(out, kind, name, nullptr);
    for (const auto& [name, v] : now)
      if (auto it = was.find(name); it == was.end() || it->second != v)
        PutFlag(out, kind, name, &v);
  }
  // Both flags share one byte, so a change of either writes both: move alone is 1, action alone 2,
  // both 3.
  if (before.move_joystick != after.move_joystick ||
      before.action_joystick != after.action_joystick) {
    out += 'j';
    out += static_cast<char>((after.move_joystick ? 1 : 0) | (after.action_joystick ? 2 : 0));
  }
}

// A kind other than click, down or up is written as a drag. Only a drag stores its value, ahead of
// the path, and ReadToken reads the fields in this same order; the others come back with value 0.
void PutAction(std::string& out, const RecordedAction& a) {
  const char kind = a.kind == "click" ? 'c' : a.kind == "down" ? 'd' : a.kind == "up" ? 'u' : 's';
  out += kind;
  if (kind == 's') PutFixed(out, a.value);
  PutString(out, a.path);
  PutVarint(out, static_cast<uint64_t>(a.ordinal));
}

void PutHash(std::string& out, uint64_t hash) {
  out += '#';
  PutFixed(out, hash);
}

void PutDetail(std::string& out, const std::string& digests) {
  out += '@';
  PutString(out, digests);
}

std::string Hex(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) out += fmt::format("{:02x}", c);
  return out;
}

bool Unhex(std::string_view s, std::string& out) {
  out.clear();
  // Two digits make a byte; with an odd length the last pair would reach past the end of the view.
  if (s.size() % 2) return false;
  for (size_t i = 0; i < s.size(); i += 2) {
    unsigned v = 0;
    auto r = std::from_chars(s.data() + i, s.data() + i + 2, v, 16);
    if (r.ec != std::errc() || r.ptr != s.data() + i + 2) return false;
    out += static_cast<char>(v);
  }
  return true;
}

std::string HeaderText(const RecordingHeader& h) {
  std::string s = fmt::format("{} {}\nborough {}\nscene {}\nseed {}\nads {} {}\nnetwork {}\n",
                              kMagic, h.format, Escape(h.borough_version), Escape(h.scene), h.seed,
                              h.ads_fill, h.ads_outcome, h.online ? "online" : "offline");
  for (const RecordedStoreValue& v : h.store) {
    const char* type = v.type == platform::ValueType::Int     ? "int"
                       : v.type == platform::ValueType::Float ? "float"
                                                              : "string";
    // An empty text value leaves nothing after the last space, so Words finds three words instead
    // of four. ParseRecording accepts both counts for this reason.
    s += fmt::format("store {} {} {}\n", type, Escape(v.key), Escape(v.value));
  }
  // The "-" holds the place of an empty file's bytes; without it the line would have two words and
  // be refused as unknown.
  for (const RecordedFile& f : h.files)
    s += fmt::format("file {} {}\n", Escape(f.name), f.bytes.empty() ? "-" : Hex(f.bytes));
  return s + "begin\n";
}

// The words are views into the line and live only as long as its text. Runs of spaces count as one
// gap, so no empty word is returned.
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

// One token of a record into `frame`, the running input in `state`. Empty, or what is wrong.
std::string ReadToken(uint8_t kind, BodyReader& in, RecordedFrame& frame, InputState& state) {
  switch (kind) {
    case '#': {
      uint64_t h = 0;
      if (!in.Fixed(h)) return "a cut hash";
      frame.hash = h;
      return "";
    }
    case '@': {
      std::string d;
      if (!in.String(d)) return "cut object digests";
      frame.detail = std::move(d);
      return "";
    }
    case 'c':
    case 'd':
    case 'u':
    case 's': {
      RecordedAction a;
      a.kind = kind == 'c' ? "click" : kind == 'd' ? "down" : kind == 'u' ? "up" : "drag";
      uint64_t ordinal = 0;
      if (kind == 's' && !in.Fixed(a.value)) return "a cut drag value";
      if (!in.String(a.path) || a.path.empty()) return "a bad path";
      // The limit keeps the ordinal within int for the cast below.
      if (!in.Varint(ordinal) || ordinal > 1u << 30) return "a bad ordinal";
      a.ordinal = static_cast<int>(ordinal);
      frame.actions.push_back(std::move(a));
      return "";
    }
    case 'j': {
      uint8_t flags = 0;
      if (!in.Byte(flags) || flags > 3) return "bad joystick flags";
      state.move_joystick = flags & 1;
      state.action_joystick = flags & 2;
      // Copies the running state, not just the change, so after the last input token the frame
      // holds the complete input. A record without input tokens leaves frame.input empty, meaning
      // nothing changed.
      frame.input = state;
      return "";
    }
    default:
      break;
  }
  for (const auto& [letter, axis] : kAxisLetters) {
    if (kind == letter) {
      float f = 0;
      if (!in.Fixed(f)) return "a cut axis value";
      state.axes[axis] = f;
    } else if (kind == letter - 'a' + 'A') {
      state.axes.erase(axis);
    } else {
      // Not this axis, so try the next; a match falls out of the chain to the shared copy of the
      // state below.
      continue;
    }
    frame.input = state;
    return "";
  }
  // Setting bit 0x20 turns a capital into its small letter: 'A' 0x41 becomes 'a' 0x61. Comparing
  // kind with the result then tells "set" from "gone".
  const char lower = static_cast<char>(kind | 0x20);
  if (lower != 'a' && lower != 'b' && lower != 'k')
    return fmt::format("an unknown token {:#04x}", kind);
  std::string name;
  if (!in.String(name) || name.empty()) return "a bad name";
  const bool set = kind == lower;
  if (lower == 'a') {
    float f = 0;
    if (set && !in.Fixed(f)) return "a cut axis value";
    if (set)
      state.axes[name] = f;
    else
      state.axes.erase(name);
  } else {
    auto& flags = lower == 'b' ? state.buttons : state.keys;
    uint8_t v = 0;
    if (set && (!in.Byte(v) || v > 1)) return "a bad button value";
    if (set)
      flags[name] = v == 1;
    else
      flags.erase(name);
  }
  frame.input = state;
  return "";
}

}  // namespace

bool RecordingWriter::Open(const std::string& path, const RecordingHeader& header) {
  // Binary mode, as newline translation would alter the body's bytes on some platforms. Writes are
  // not checked one by one: the stream keeps its error flag, and Close reads it.
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return false;
  path_ = path;
  std::string h = HeaderText(header);
  std::fwrite(h.data(), 1, h.size(), file_);
  return true;
}

// Ends the open record, if there is one; a record_frame_ of -1 means none. last_frame_ moves only
// here, since steps are counted from the last record written.
void RecordingWriter::Flush() {
  if (record_frame_ < 0) return;
  record_ += '\0';
  std::fwrite(record_.data(), 1, record_.size(), file_);
  last_frame_ = record_frame_;
  record_frame_ = -1;
}

// Events for the same frame join the open record. Frames must not go backwards, as the step is
// written unsigned and a negative difference would wrap.
void RecordingWriter::Begin(int64_t frame) {
  if (frame == record_frame_) return;
  // Must come before the step is worked out, because it updates last_frame_.
  Flush();
  record_frame_ = frame;
  record_.clear();
  // The added 1 keeps step 0 free for the end mark. After a record for frame 60, one for frame 63
  // starts with 4; a first record at frame 0 starts with 1.
  PutVarint(record_, static_cast<uint64_t>(frame - last_frame_) + 1);
}

void RecordingWriter::Hash(int64_t frame, uint64_t hash) {
  if (!file_) return;
  Begin(frame);
  PutHash(record_, hash);
}

void RecordingWriter::Detail(int64_t frame, const std::string& digests) {
  if (!file_) return;
  Begin(frame);
  PutDetail(record_, digests);
}

void RecordingWriter::Action(int64_t frame, std::string_view kind, engine::World& world,
                             engine::GameObject& go, float value) {
  if (!file_) return;
  // The widget's ordinal is counted in the world as it stands at this call, so the call has to
  // come while the object is still in it.
  RecordedAction a = NameWidget(world, kind, go);
  a.value = value;
  Begin(frame);
  PutAction(record_, a);
}

void RecordingWriter::Input(int64_t frame, const InputState& input) {
  // Unchanged input returns before Begin, so a frame with nothing to tell takes no bytes.
  if (!file_ || input == last_) return;
  Begin(frame);
  PutDiff(record_, last_, input);
  // The base of the next difference. It must equal what a reader has after this record, or each
  // later difference starts from the wrong state.
  last_ = input;
}

bool RecordingWriter::Close(int64_t frames) {
  if (!file_) return false;
  // The last record must be out before the end mark, a step of 0 followed by the frame count.
  Flush();
  std::string end(1, '\0');
  PutVarint(end, static_cast<uint64_t>(frames));
  std::fwrite(end.data(), 1, end.size(), file_);
  bool ok = !std::ferror(file_);
  // fclose stands first so that the file is closed even after a write error; its result also
  // counts, as buffered bytes may fail only now. The error flag is read before, while the stream
  // still exists.
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  return ok;
}

// Writes the tokens of a frame as hash, digests, actions, input. The frames must be in ascending
// order, as in the writer.
std::string FormatRecording(const Recording& r) {
  std::string s = HeaderText(r.header);
  InputState state;
  int64_t last = 0;
  for (const RecordedFrame& f : r.frames) {
    std::string record;
    if (f.hash) PutHash(record, *f.hash);
    if (f.detail) PutDetail(record, *f.detail);
    for (const RecordedAction& a : f.actions) PutAction(record, a);
    if (f.input) {
      PutDiff(record, state, *f.input);
      state = *f.input;
    }
    // A frame without a token, such as one whose input equals the running state, is dropped, and
    // last stays put. With frames 0, 4 and 6 and nothing in 4, the steps are 1 and 7.
    if (record.empty()) continue;
    PutVarint(s, static_cast<uint64_t>(f.frame - last) + 1);
    s += record;
    s += '\0';
    last = f.frame;
  }
  s += '\0';
  PutVarint(s, static_cast<uint64_t>(r.length));
  return s;
}

// Reads the header by lines and the body by bytes. The recording is handed over only at the very
// end, so any failure leaves it empty and error filled.
RecordingParse ParseRecording(const std::string& text) {
  RecordingParse out;
  Recording r;
  size_t pos = 0;
  int n = 0;
  auto fail = [&](const std::string& why) {
    out.error = fmt::format("line {}: {}", n, why);
    return out;
  };
  auto next_line = [&](std::string_view& line) {
    if (pos >= text.size()) return false;
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    line = std::string_view(text).substr(pos, end - pos);
    pos = end + 1;
    ++n;
    return true;
  };
  std::string_view line;
  if (!next_line(line)) return fail("empty, not a recording");
  auto first = Words(line);
  if (first.size() != 2 || first[0] != kMagic) return fail("not a Borough recording");
  if (!ParseInt(first[1], r.header.format)) return fail("a bad format version");
  // Checked before the rest is read, since another version may lay out the following lines and
  // bytes differently.
  if (r.header.format != kRecordingFormat) {
    out.other_format = true;
    out.error =
        fmt::format("a recording of format version {}; this Borough plays format version {} only",
                    r.header.format, kRecordingFormat);
    return out;
  }
  bool begun = false;
  // The lines up to "begin" may come in any order. A missing one leaves the field's default, a
  // repeated one replaces it, and store and file lines add up.
  while (!begun) {
    if (!next_line(line)) return fail("the header does not end (no begin line)");
    auto w = Words(line);
    if (w.empty()) return fail("an empty line");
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
      // A trial conversion whose results are thrown away. RestoreStore ignores whether its own
      // conversions succeed, so text that does not fit the type has to be refused here.
      int32_t i = 0;
      float f = 0;
      if ((sv.type == platform::ValueType::Int && !ParseInt(sv.value, i)) ||
          (sv.type == platform::ValueType::Float && !ParseFloat(sv.value, f)))
        return fail("a store value that does not fit its type");
      r.header.store.push_back(std::move(sv));
    } else if (w[0] == "file" && w.size() == 3) {
      RecordedFile f;
      // The name becomes part of a path in RestoreFiles, so it is checked before it is kept.
      if (!Unescape(w[1], f.name) || !platform::RecordFiles::IsSafeName(f.name))
        return fail("a record file name that would leave the data folder");
      if (w[2] != "-" && !Unhex(w[2], f.bytes)) return fail("a bad record file");
      r.header.files.push_back(std::move(f));
    } else {
      return fail("an unknown header line \"" + std::string(w[0]) + "\"");
    }
  }
  BodyReader in{std::string_view(text).substr(pos)};
  // The body has no lines, so its errors give an offset, counted from the byte after the header.
  auto body_fail = [&](const std::string& why) {
    out.error = fmt::format("body byte {}: {}", in.pos, why);
    return out;
  };
  InputState state;
  int64_t frame = 0;
  for (;;) {
    uint64_t step = 0;
    if (!in.Varint(step)) return body_fail("the recording is cut short (no end)");
    if (step == 0) {
      uint64_t length = 0;
      // The length may equal the last record's frame but not be below it: a run of 120 frames ends
      // with a record at frame 120 that holds only the closing hash.
      if (!in.Varint(length) || length > (1ull << 40) || static_cast<int64_t>(length) < frame)
        return body_fail("a bad end");
      if (in.pos != in.bytes.size()) return body_fail("bytes after the end");
      r.length = static_cast<int64_t>(length);
      break;
    }
    if (step > (1ull << 40)) return body_fail("a bad frame step");
    // Step 1 means no advance, which only the first record may have, for frame 0. Later steps are
    // at least 2, which keeps the frames strictly ascending.
    if (!r.frames.empty() && step == 1) return body_fail("two records for one frame");
    frame += static_cast<int64_t>(step - 1);
    RecordedFrame f;
    f.frame = frame;
    for (;;) {
      uint8_t kind = 0;
      if (!in.Byte(kind)) return body_fail("the recording is cut short (no end)");
      // Only a zero where a token would start ends the record; zeros inside values are consumed by
      // ReadToken.
      if (kind == 0) break;
      if (std::string e = ReadToken(kind, in, f, state); !e.empty()) return body_fail(e);
    }
    r.frames.push_back(std::move(f));
  }
  out.recording = std::move(r);
  return out;
}

std::vector<RecordedStoreValue> SnapshotStore(const platform::ProgressStore& store) {
  std::vector<RecordedStoreValue> out;
  for (const std::string& key : store.Keys()) {
    // Relies on the store having a type for each key it lists, as the result of TypeOf is
    // dereferenced unchecked.
    RecordedStoreValue v{key, *store.TypeOf(key), {}};
    if (v.type == platform::ValueType::Int) v.value = std::to_string(store.GetInt(key));
    if (v.type == platform::ValueType::Float) v.value = Float(store.GetFloat(key));
    if (v.type == platform::ValueType::String) v.value = store.GetString(key);
    out.push_back(std::move(v));
  }
  return out;
}

// Sets the listed keys and leaves others in the store alone, so an exact copy needs a store that
// starts empty.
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

std::vector<RecordedFile> SnapshotFiles(const std::string& folder) {
  std::vector<RecordedFile> out;
  std::error_code ec;
  // With the error code given, a missing folder yields no entries instead of an exception, and the
  // list comes back empty.
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
    const std::filesystem::path& p = e.path();
    if (p.extension() != ".dat" || !e.is_regular_file(ec)) continue;
    const std::string name = p.stem().string();
    if (!platform::RecordFiles::IsSafeName(name)) continue;
    std::ifstream in(p, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) continue;
    out.push_back({name, bytes.str()});
  }
  // Directory order is unspecified; sorting gives the same header for the same files.
  std::sort(out.begin(), out.end(),
            [](const RecordedFile& a, const RecordedFile& b) { return a.name < b.name; });
  return out;
}

// Stops at the first failure and leaves the files already written. The folder must exist, as
// opening a file does not create it.
bool RestoreFiles(const std::vector<RecordedFile>& files, const std::string& folder) {
  for (const RecordedFile& f : files) {
    if (!platform::RecordFiles::IsSafeName(f.name)) return false;
    std::ofstream out(std::filesystem::path(folder) / (f.name + ".dat"), std::ios::binary);
    out.write(f.bytes.data(), static_cast<std::streamsize>(f.bytes.size()));
    // Flushing brings write errors out now; a file that could not be opened fails here as well.
    if (!out.flush()) return false;
  }
  return true;
}

RecordedAction NameWidget(engine::World& world, std::string_view kind, engine::GameObject& go) {
  RecordedAction a{std::string(kind), go.path(), 0, 0.0f};
  int seen = 0;
  for (engine::GameObject* o : world.AllObjects()) {
    // Counts the objects with this path that come before go, so the third of them gets ordinal 2.
    // FindWidget counts the same way, which needs AllObjects to give the same order in both runs.
    if (o == &go) break;
    if (o->path() == a.path) ++seen;
  }
  a.ordinal = seen;
  return a;
}

engine::GameObject* FindWidget(engine::World& world, const RecordedAction& action) {
  int seen = 0;
  // seen goes up only when the path matches, because && skips the right side otherwise.
  for (engine::GameObject* o : world.AllObjects())
    if (o->path() == action.path && seen++ == action.ordinal) return o;
  return nullptr;
}

void BetweenFrames(engine::World& world) {
  if (auto* physics = world.FindService<engine::PhysicsWorld>()) physics->Flush();
}

RunRecorder::~RunRecorder() {
  // The observer set in Open captures this recorder, so a tap after its destruction would call
  // into a dead object.
  if (UiBridge::observer) UiBridge::observer = nullptr;
}

// Only fills the header in memory. It has to run before Open, which writes the header, and before
// the run changes the store or the files.
void RunRecorder::Found(const SessionConfig& config, engine::World& world) {
  header_.borough_version = BOROUGH_VERSION;
  header_.scene = config.scene;
  header_.seed = config.seed;
  header_.ads_fill = config.fill == platform::AdFill::NoFill ? "no-fill" : "ready";
  header_.ads_outcome = config.outcome == platform::AdOutcome::Closed ? "closed" : "earned";
  header_.online = config.online;
  auto& platform = world.Service<platform::PlatformService>();
  header_.store = SnapshotStore(platform.store());
  header_.files = SnapshotFiles(config.data_dir);
}

bool RunRecorder::Open(const std::string& path, engine::World& world) {
  if (!writer_.Open(path, header_)) return false;
  // The starting point for the first set of digest changes. A replay takes its own from its
  // freshly started session, so both must describe the same moment.
  if (detail_) digests_ = DigestObjects(world);
  world_ = &world;
  UiBridge::observer = [this](std::string_view action, engine::GameObject& go, float value) {
    if (world_) writer_.Action(frame_, action, *world_, go, value);
  };
  return true;
}

void RunRecorder::BeforeFrame(int64_t frame, engine::World& world) {
  frame_ = frame;
  world_ = &world;
  // Frame 0 gets no hash; with 60 frames between hashes the first falls at frame 60. It goes ahead
  // of the frame's input, as a replay compares it before stepping.
  if (frame > 0 && frame % kRecordedHashFrames == 0) Checkpoint(frame, world);
}

void RunRecorder::Checkpoint(int64_t frame, engine::World& world) {
  writer_.Hash(frame, EventLog::StateHash(world));
  if (!detail_) return;
  ObjectDigests now = DigestObjects(world);
  writer_.Detail(frame, EncodeDigestChanges(digests_, now));
  // Moves the base forward, so the next entry holds only what changed since this hash. A reader
  // has to apply the entries in order, without leaving one out.
  digests_ = std::move(now);
}

void RunRecorder::Input(int64_t frame, const InputState& input) {
  writer_.Input(frame, input);
}

bool RunRecorder::End(int64_t frames, engine::World& world) {
  UiBridge::observer = nullptr;
  // BeforeFrame is not called for a frame that is never stepped, so a hash due exactly at the end
  // is written here. After 130 frames none is due, and the last stays at 120.
  if (frames > 0 && frames % kRecordedHashFrames == 0) Checkpoint(frames, world);
  world_ = nullptr;
  return writer_.Close(frames);
}

}  // namespace app
