/*
 * Plays a recording in a new session and reports the first place where the run differs. The
 * recorded files and store are restored first, so the session starts from what the run had found.
 * Each frame then compares the hash if there is one, repeats the UI actions and steps with the
 * running input. The result is 0 when the hashes compared agree, 1 on a divergence and 2 when the
 * replay cannot be set up.
 */
#include "app/replay.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>

#include <fmt/format.h>

#include "app/event_log.h"
#include "app/recording.h"
#include "app/replay_detail.h"
#include "app/session.h"
#include "app/ui_bridge.h"
#include "engine/core/engine.h"
#include "platform/platform_service.h"

namespace app {

namespace {

// A new empty folder under the system's temporary folder, removed with this.
struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (int i = 0; i < 100 && path.empty(); ++i) {
      auto p = base / fmt::format("borough-replay-{:08x}", rd());
      std::error_code ec;
      // create_directory is false for a folder that already exists, so only one made here is taken
      // and later removed. If all the tries fail, path stays empty, which the caller tests.
      if (std::filesystem::create_directory(p, ec)) path = p;
    }
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

int ReplayGame(const ReplayOptions& o, std::ostream& out, std::ostream& err) {
  std::ifstream in(o.file, std::ios::binary);
  if (!in) {
    err << "borough replay: cannot read " << o.file << "\n";
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  RecordingParse parsed = ParseRecording(text.str());
  if (!parsed.recording) {
    err << "borough replay: " << o.file << ": " << parsed.error << "\n";
    return 2;
  }
  const Recording& r = *parsed.recording;
  EventLog log;
  if (!o.log_file.empty() && !log.OpenFile(o.log_file)) {
    err << "borough replay: cannot write the event log " << o.log_file << "\n";
    return 2;
  }
  // Declared before the session so that it is destroyed after it; the data folder lasts as long as
  // the session does.
  TempFolder folder;
  if (folder.path.empty()) {
    err << "borough replay: cannot make a temporary data folder\n";
    return 2;
  }
  SessionConfig config;
  config.seed = r.header.seed;
  config.scene = r.header.scene;
  config.data_dir = folder.path.string();
  config.online = r.header.online;
  config.fill = r.header.ads_fill == "no-fill" ? platform::AdFill::NoFill : platform::AdFill::Ready;
  config.outcome =
      r.header.ads_outcome == "closed" ? platform::AdOutcome::Closed : platform::AdOutcome::Earned;
  if (!RestoreFiles(r.header.files, config.data_dir)) {
    err << "borough replay: cannot write the recorded record files into the data folder\n";
    return 2;
  }
  Session session(config, &log);
  if (engine::Status s = session.Start([&](engine::World& w) {
        RestoreStore(r.header.store, w.Service<platform::PlatformService>().store());
      });
      !s) {
    err << "borough replay: " << s.message << "\n";
    return 2;
  }
  // The objects as the recording saw them, kept up with the digests it holds at each hash.
  ObjectDigests recorded = DigestObjects(session.world());
  // A negative limit plays everything. Otherwise seconds become frames at 60 a second, so 2.5
  // stops at 150, but never past the recorded length.
  const int64_t stop =
      o.until < 0 ? r.length : std::min<int64_t>(r.length, std::llround(o.until * 60.0));
  InputState input;
  size_t next = 0;
  int hashes = 0;
  for (int64_t frame = 0;; ++frame) {
    engine::World& w = session.world();
    // The records ascend by frame and the loop visits each frame in turn, so one index is enough.
    const RecordedFrame* f =
        next < r.frames.size() && r.frames[next].frame == frame ? &r.frames[next++] : nullptr;
    // Applied even when the hash will match, because each entry holds only the changes since the
    // one before. Skipping one would leave recorded out of date when a later hash differs.
    const bool detail = f && f->detail && ApplyDigestChanges(*f->detail, recorded);
    if (f && f->hash) {
      const uint64_t got = EventLog::StateHash(w);
      if (got != *f->hash) {
        out << fmt::format(
            "diverged at frame {} (game time {:.4f} s): state hash {:016x}, recorded {:016x}; "
            "frame {} matched\n",
            frame, w.time.time, got, *f->hash, frame - kRecordedHashFrames);
        if (detail) {
          const std::string what = DescribeDifference(w, recorded, DigestObjects(w));
          out << (what.empty() ? "the objects' digests agree (a difference the digests miss)"
                               : what)
              << "\n";
        } else {
          out << "the recording holds no object digests (record with --record-detail to name "
                 "the object that differs)\n";
        }
        return 1;
      }
      ++hashes;
    }
    // Comes after the hash check so that the closing hash is compared too: with 120 frames, 0 to
    // 119 are stepped and the hash at 120 is still read.
    if (frame >= stop) break;
    BetweenFrames(w);
    if (f) {
      for (const RecordedAction& a : f->actions) {
        engine::GameObject* go = FindWidget(w, a);
        if (!go) {
          out << fmt::format("diverged at frame {} (game time {:.4f} s): no object {} to {}\n",
                             frame, w.time.time, a.path, a.kind);
          return 1;
        }
        if (a.kind == "click") UiBridge::Click(*go);
        if (a.kind == "down") UiBridge::PointerDown(*go);
        if (a.kind == "up") UiBridge::PointerUp(*go);
        if (a.kind == "drag") UiBridge::Drag(*go, a.value);
      }
      // The record holds the complete input, not a difference, and it stays in force until another
      // record replaces it.
      if (f->input) input = *f->input;
    }
    BetweenFrames(w);
    if (replay_test_change) replay_test_change(w, frame);
    session.Frame(input);
  }
  out << fmt::format("replayed {} frames ({:.2f} game seconds) of {}: {} hashes matched\n", stop,
                     session.world().time.time, o.file, hashes);
  return 0;
}

}  // namespace app
