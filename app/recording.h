#pragma once
// A recording of a run: a text header (format version, Borough version, scene, seed, advert and
// network controls, the store and the record files as the run found them) ending in "begin",
// then a compact binary body: per frame where anything changed, the input that changed and the UI
// taps, with the state hash every 60 frames (and, recorded with detail, the digests of the objects
// that changed since the last hash, so a replay can name what diverged).
//
// Body: records "varint(frames since the last record + 1) token... 0x00", then "0x00
// varint(frames played)". Varints are unsigned LEB128, floats and hashes little-endian, a string
// is varint(length) and its bytes. Tokens:
//   h v x y f32 / H V X Y        "Horizontal", "Vertical", "Mouse X", "Mouse Y" set / gone
//   a str f32 / A str            another axis set / gone
//   b str u8 / B str, k.. K..    a button / a key set (0 or 1) / gone
//   j u8                         the joystick flags: bit 0 move, bit 1 action
//   c d u str varint             a tap, finger down, finger up on the n-th object of that path
//   s f32 str varint             a slider dragged to the value
//   # u64                        the state hash after that many frames (checked before input)
//   @ str                        the object digests at that hash (app/replay_detail.h)
// Header values escape space, '%', '=' and control bytes as %XX.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/input_bridge.h"
#include "app/replay_detail.h"
#include "app/session.h"
#include "platform/progress_store.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace app {

inline constexpr int kRecordingFormat = 2;
inline constexpr int64_t kRecordedHashFrames = 60;

struct RecordedStoreValue {
  std::string key;
  platform::ValueType type = platform::ValueType::Int;
  std::string value;  // as written: an integer, a float (exact) or the text
  bool operator==(const RecordedStoreValue&) const = default;
};

// A record file of the data folder (without ".dat") and its bytes.
struct RecordedFile {
  std::string name;
  std::string bytes;
  bool operator==(const RecordedFile&) const = default;
};

struct RecordingHeader {
  int format = kRecordingFormat;
  std::string borough_version;
  std::string scene;
  uint32_t seed = 0;
  std::string ads_fill = "ready";      // "ready" or "no-fill"
  std::string ads_outcome = "earned";  // "earned" or "closed"
  bool online = true;
  std::vector<RecordedStoreValue> store;
  std::vector<RecordedFile> files;
  bool operator==(const RecordingHeader&) const = default;
};

struct RecordedAction {
  std::string kind;  // "click", "down", "up", "drag"
  std::string path;
  int ordinal = 0;  // among the objects sharing the path
  float value = 0;  // a drag's
  bool operator==(const RecordedAction&) const = default;
};

// What happens at one frame: the hash expected after `frame` frames, then the taps, then the
// input from here on (when it changed).
struct RecordedFrame {
  int64_t frame = 0;
  std::optional<uint64_t> hash;
  std::optional<std::string> detail;  // the object digests at the hash, encoded
  std::vector<RecordedAction> actions;
  std::optional<InputState> input;
  bool operator==(const RecordedFrame&) const = default;
};

struct Recording {
  RecordingHeader header;
  std::vector<RecordedFrame> frames;  // by frame, ascending
  int64_t length = 0;                 // frames played
  bool operator==(const Recording&) const = default;
};

// Writes a recording as the run goes.
class RecordingWriter {
 public:
  // False when the file cannot be created.
  bool Open(const std::string& path, const RecordingHeader& header);
  // Before frame `frame` is stepped: the hash of the state so far (every 60 frames), the taps
  // made since, and the input for it.
  void Hash(int64_t frame, uint64_t hash);
  void Detail(int64_t frame, const std::string& digests);
  void Action(int64_t frame, std::string_view kind, engine::World& world, engine::GameObject& go,
              float value);
  void Input(int64_t frame, const InputState& input);
  // Ends the file after `frames` frames. False when writing failed.
  bool Close(int64_t frames);

 private:
  void Begin(int64_t frame);
  void Flush();
  std::string path_;
  std::FILE* file_ = nullptr;
  int64_t record_frame_ = -1;  // the frame of the record being written
  int64_t last_frame_ = 0;     // the frame of the last record ended
  InputState last_;
  std::string record_;
};

// Writes and reads whole recordings (tests; the replay).
std::string FormatRecording(const Recording& recording);
struct RecordingParse {
  std::optional<Recording> recording;
  std::string error;          // what is wrong, with the header line or the body's byte offset
  bool other_format = false;  // a recording of another format version
};
RecordingParse ParseRecording(const std::string& text);

// The store as it stands, for the header.
std::vector<RecordedStoreValue> SnapshotStore(const platform::ProgressStore& store);
void RestoreStore(const std::vector<RecordedStoreValue>& values, platform::ProgressStore& store);
// The record files of a data folder ("NAME.dat"), by name, and back into a folder.
std::vector<RecordedFile> SnapshotFiles(const std::string& folder);
bool RestoreFiles(const std::vector<RecordedFile>& files, const std::string& folder);

// The path and ordinal a tap names, and back (nullptr when no object has it).
RecordedAction NameWidget(engine::World& world, std::string_view kind, engine::GameObject& go);
engine::GameObject* FindWidget(engine::World& world, const RecordedAction& action);

// Before and after the time between two frames, when the autopilot queries physics and taps:
// physics builds what changed, so that what it builds together, and when, is the same in a
// replay, which makes the taps but not the queries.
void BetweenFrames(engine::World& world);

// Records a `borough run`: told what the run found before the scene loads, then of each frame's
// input; the taps made through the UI bridge meanwhile are noted against the frame to come.
class RunRecorder {
 public:
  // With detail, each hash carries the digests of the objects changed since the last one.
  explicit RunRecorder(bool detail = false) : detail_(detail) {}
  ~RunRecorder();
  void Found(const SessionConfig& config, engine::World& world);
  bool Open(const std::string& path, engine::World& world);
  void BeforeFrame(int64_t frame, engine::World& world);
  void Input(int64_t frame, const InputState& input);
  // False when the file could not be written in full.
  bool End(int64_t frames, engine::World& world);

 private:
  void Checkpoint(int64_t frame, engine::World& world);
  RecordingHeader header_;
  RecordingWriter writer_;
  engine::World* world_ = nullptr;
  int64_t frame_ = 0;
  bool detail_ = false;
  ObjectDigests digests_;  // at the last hash, with detail
};

}  // namespace app
