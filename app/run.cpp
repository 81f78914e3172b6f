/*
 * Plays a scene for a set number of 1/60 s frames and prints a summary as text or JSON. RunGame
 * sets up in an order that matters: event log, data folder, its lock, then the session and the
 * optional recorder and timeline. Each frame takes input from the autopilot, or empty input when
 * idle, steps the session and lets the tallies look at the resulting world. Balances and the
 * player's position are read before the session stops, and the summary is built from such copies
 * and the collected figures. An error on the way returns early without a summary.
 */
#include "app/run.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <optional>
#include <ostream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/address.h"
#include "app/autopilot.h"
#include "app/data_lock.h"
#include "app/driving_tally.h"
#include "app/frame_times.h"
#include "app/gallery_tally.h"
#include "app/hud_tally.h"
#include "app/interrupt.h"
#include "app/jobs_tally.h"
#include "app/missions_tally.h"
#include "app/money_tally.h"
#include "app/population_tally.h"
#include "app/recording.h"
#include "app/run_tally.h"
#include "app/session.h"
#include "app/story_tally.h"
#include "app/temp_folder.h"
#include "app/timeline.h"
#include "app/traffic_tally.h"
#include "app/tutorial_tally.h"
#include "app/view_scene.h"
#include "app/wanted_tally.h"

namespace app {

namespace {

// A value for the status line, or "-" while the game has nothing at that address.
std::string Probe(const Resolver& r, std::initializer_list<const char*> addresses) {
  // The addresses are tried in order and the first readable one wins. Floats are rounded to whole
  // numbers (87.6 gives 88), strings lose their JSON quotes, and other values are shown as JSON.
  for (const char* a : addresses) {
    std::string error;
    if (auto v = r.Read(a, error)) {
      if (v->is_number_float()) return fmt::format("{:.0f}", v->get<double>());
      return v->is_string() ? v->get<std::string>() : v->dump();
    }
  }
  return "-";
}

// The player's position as "(x, y, z)" (the ball's while it rolls), or "-" without a player.
std::string Where(const Resolver& r, nlohmann::json& json) {
  std::string error;
  auto v = r.Read("tag:Player#Transform.position", error);
  if (!v) v = r.Read("tag:player_football#Transform.position", error);
  // json is written only once a position of three parts is found, so the caller's null stays null
  // in the summary when there is none.
  if (!v || !v->is_array() || v->size() != 3) return "-";
  json = *v;
  return fmt::format("({:.2f}, {:.2f}, {:.2f})", (*v)[0].get<double>(), (*v)[1].get<double>(),
                     (*v)[2].get<double>());
}

nlohmann::json QuizSummary(const Tally& t) {
  return {{"rounds", t.quiz_rounds},
          {"right", t.quiz_right},
          {"wrong", t.quiz_wrong},
          {"pay", t.quiz_pay}};
}

}  // namespace

int RunGame(const RunOptions& o, std::ostream& out, std::ostream& err) {
  // Written as a negated range so that NaN, for which both comparisons are false, is turned down
  // along with negative and too large values.
  if (!(o.seconds >= 0 && o.seconds <= kMaxRunSeconds)) {
    err << "borough run: --seconds takes a number of game seconds from 0 to "
        << fmt::format("{:g}", kMaxRunSeconds) << ", got " << o.seconds << "\n";
    return kExitUsage;
  }
  // Declared before the session, which is given a pointer to it, so that it is destroyed after the
  // session. The summary reads its counts whether or not a log file is named.
  EventLog log;
  if (!o.log_file.empty() && !log.OpenFile(o.log_file)) {
    err << "borough run: cannot write the event log " << o.log_file << "\n";
    return 1;
  }
  SessionConfig config;
  config.seed = o.seed;
  config.scene = o.scene;
  // Declared ahead of the lock and the session, so it is destroyed after both on each way out of
  // the function and the folder outlasts what works in it.
  std::optional<TempFolder> fresh;
  if (o.fresh) {
    fresh.emplace("borough-run");
    if (fresh->path().empty()) {
      err << "borough run: cannot create a temporary data folder\n";
      return 1;
    }
    config.data_dir = fresh->path();
  } else {
    config.data_dir = o.data_dir.empty() ? engine::DefaultPersistentDataPath() : o.data_dir;
  }
  // Taken before the session is built on the folder and held until RunGame returns. A failure here
  // has its own exit status, so a caller can tell a busy folder from a run that could not start.
  DataLock lock;
  if (std::string error; !lock.Acquire(config.data_dir, error)) {
    err << "borough run: " << error << "\n";
    return kExitLocked;
  }
  config.online = !o.offline;
  config.fill = o.fill;
  config.outcome = o.outcome;
  Session session(config, &log);
  std::optional<RunRecorder> recorder;
  if (!o.record_file.empty()) recorder.emplace(o.record_detail);
  // The callback hands the recorder the session's config and world from inside Start. The
  // recording is opened further down, once Start has succeeded, so a failed start does not get as
  // far as writing one.
  if (engine::Status s = session.Start([&](engine::World& w) {
        if (recorder) recorder->Found(session.config(), w);
      });
      !s) {
    err << "borough run: " << s.message << "\n";
    return 1;
  }
  if (recorder && !recorder->Open(o.record_file, session.world())) {
    err << "borough run: cannot write the recording " << o.record_file << "\n";
    return 1;
  }
  Timeline timeline;
  if (!o.timeline_file.empty() && !timeline.Open(o.timeline_file, session.world())) {
    err << "borough run: cannot write the timeline " << o.timeline_file << "\n";
    return 1;
  }
  // Counts as taken from the start when no file is named, which switches off each later check. The
  // lambda sets the flag before it saves, so there is at most one attempt in a run.
  bool snapshot_taken = o.snapshot_file.empty();
  auto snapshot = [&] {
    snapshot_taken = true;
    if (engine::Status s = SaveSnapshot(session.world(), o.snapshot_file); !s) {
      err << "borough run: " << s.message << "\n";
      return false;
    }
    return true;
  };
  if (!snapshot_taken && o.snapshot_at == 0 && !snapshot()) return 1;
  Autopilot pilot(o.seed);
  // A recorded run leaves the story alone: the routes it plans build navigation tiles that its
  // replay, which plans nothing, would not.
  pilot.play_missions = !recorder;
  RunTally tally;
  TrafficTally traffic;
  PopulationTally population;
  WantedTally wanted;
  HudTally hud;
  DrivingTally driving;
  MissionsTally missions;
  StoryTally story;
  MoneyTally money_tally;
  GalleryTally gallery;
  TutorialTally tutorial;
  JobsTally jobs;
  Resolver resolver(session.world());
  // Rounded, not cut: 300 s gives 18000 frames, and 0.01 s gives 0.6 and so one frame. Zero skips
  // the loop and still leads to a summary. The longest run allowed is 6e7 frames.
  const int64_t frames = std::llround(o.seconds * 60.0);
  auto start = std::chrono::steady_clock::now();
  auto wall = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  FrameTimes frame_times;
  int64_t done = 0;
  for (; done < frames; ++done) {
    // The time measured from here covers input, recording and the step, but not the timeline,
    // snapshot or tallies that follow.
    auto frame_start = std::chrono::steady_clock::now();
    BetweenFrames(session.world());
    // The recorder gets the world before the pilot chooses, then the input before it is stepped,
    // both under the same frame number.
    if (recorder) recorder->BeforeFrame(done, session.world());
    const InputState input = o.idle ? InputState{} : pilot.Next(session.world());
    if (recorder) recorder->Input(done, input);
    BetweenFrames(session.world());
    session.Frame(input);
    const double frame_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - frame_start).count();
    frame_times.Add(frame_seconds);
    engine::World& w = session.world();
    timeline.AfterFrame(w, frame_seconds);
    // done is still the index of the frame just stepped, so done + 1 frames are complete: a
    // snapshot at 2 s is due at 120 and is taken when done is 119. A positive time that rounds to
    // frame 0 is met after the first frame.
    if (!snapshot_taken && o.snapshot_at > 0 && (done + 1) >= std::llround(o.snapshot_at * 60.0) &&
        !snapshot())
      return 1;
    // The tallies run before the checks for stopping, so the last frame of an interrupted run is
    // counted too.
    tally.AfterFrame(w);
    traffic.AfterFrame(w);
    population.AfterFrame(w);
    wanted.AfterFrame(w);
    hud.AfterFrame(w);
    driving.AfterFrame(w);
    missions.AfterFrame(w);
    story.AfterFrame(w);
    money_tally.AfterFrame(w);
    gallery.AfterFrame(w);
    tutorial.AfterFrame(w);
    jobs.AfterFrame(w);
    if (w.app.quitRequested || session.platform().appServices().quitRequested() || Interrupted()) {
      // The break skips the loop's own increment, so the finished frame is added here; without
      // this the summary and the recording's end would be one frame short.
      ++done;
      break;
    }
    // Shown each half game second, starting with the first frame. The carriage return rewrites the
    // line in place, and the trailing spaces cover what a slightly longer one left behind.
    if (o.status_line && done % 30 == 0) {
      double secs = wall();
      auto& store = session.platform().store();
      err << fmt::format("\r{:8.1f} s  {:7.0f} fps  ${}  gems {}  health {}  wanted {}   ",
                         w.time.time, secs > 0 ? (done + 1) / secs : 0.0, store.GetInt("score"),
                         store.GetInt("Gems"),
                         Probe(resolver, {"tag:Player#Player_Tps_Controller.player_health"}),
                         Probe(resolver, {"static:AI_Manager.police_star"}))
          << std::flush;
    }
  }
  if (o.status_line) err << "\n";
  // Taken before the closing work below, so a late snapshot or finishing the files does not lower
  // the reported speed.
  double secs = wall();
  double game = session.world().time.time;
  std::string scene = session.config().scene;
  // The balances as stored and as the HUD shows them, read before the scene goes away.
  auto& store = session.platform().store();
  const int32_t money = store.GetInt("score");
  const int32_t gems = store.GetInt("Gems");
  const std::string hud_money =
      Probe(resolver, {"tag:Player#Player_Tps_Controller.total_score_gameplay.text"});
  const std::string hud_gems =
      Probe(resolver, {"tag:Player#Player_Tps_Controller.Total_gems.text"});
  nlohmann::json player = nullptr;
  const std::string where = Where(resolver, player);
  // Covers a negative snapshot_at and one later than the last frame. It has to come before Stop,
  // as it draws the world.
  if (!snapshot_taken && !snapshot()) return 1;
  if (!timeline.Close()) {
    err << "borough run: the timeline " << o.timeline_file << " could not be written in full\n";
    return 1;
  }
  // Given the number of completed frames, not the number asked for, so an interrupted run's
  // recording ends where play did.
  if (recorder && !recorder->End(done, session.world())) {
    err << "borough run: the recording " << o.record_file << " could not be written in full\n";
    return 1;
  }
  // These three are detached while the session is still up; their figures are read further down.
  tally.Detach();
  hud.Detach();
  money_tally.Detach();
  // Past this point the session, its store and the resolver are not used; a new figure that needs
  // the world has to be read above.
  session.Stop();

  nlohmann::json events = nlohmann::json::object();
  for (const auto& [kind, n] : log.counts())
    if (kind != "hash") events[kind] = n;
  const Tally& t = tally.tally();
  const MoneyFigures& spent = money_tally.figures();
  // The run tally's own purchases are the guns, and the other two kinds come from the money tally:
  // 2 guns, 1 outfit and 3 combos make 6.
  const int64_t purchases = t.purchases + spent.clothes + spent.combos;
  nlohmann::json play = {
      {"purchases", purchases},
      {"purchases_by_shop",
       {{"guns", t.purchases}, {"clothes", spent.clothes}, {"combos", spent.combos}}},
      {"pickups", spent.pickups},
      {"collectables", spent.collectables},
      {"shots", t.shots},
      {"person_hits", t.person_hits},
      {"target_hits", t.target_hits},
      {"melee_hits", t.melee_hits},
      {"kills", t.kills},
      {"ragdolls", t.ragdolls},
      {"props_knocked", t.props_knocked},
      {"props_restored", t.props_restored}};
  nlohmann::json seconds = nlohmann::json::object();
  // Frames spent in a move become seconds, 90 frames giving 1.5. Moves that were not used are left
  // out, and an idle run, whose pilot was not asked for input, leaves the object empty.
  if (!o.idle)
    for (int m = 0; m < Autopilot::kMoves; ++m)
      if (pilot.frames_in()[m] > 0)
        seconds[Autopilot::Name(static_cast<Autopilot::Move>(m))] = pilot.frames_in()[m] / 60.0;
  play["seconds"] = seconds;
  const double ms = 1e3;
  const double p50 = frame_times.Quantile(0.5) * ms, p99 = frame_times.Quantile(0.99) * ms,
               worst = frame_times.worst() * ms;
  const int signal = InterruptSignal();
  // Stays null unless one of these two signals came, which the JSON shows as null and the text
  // leaves out.
  const char* interrupted = signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : nullptr;
  const TrafficFigures& cars = traffic.figures();
  nlohmann::json traffic_json = {{"cars_active_max", cars.cars_active_max},
                                 {"cars_active_mean", cars.cars_active_mean},
                                 {"metres_driven", cars.metres_driven},
                                 {"brakes", cars.brakes},
                                 {"honks", cars.honks},
                                 {"farthest_from_lane", cars.farthest_from_lane},
                                 {"below_ground", cars.below_ground}};
  const DrivingFigures& drove = driving.figures();
  const nlohmann::json driving_json = {{"cars_taken", drove.cars_taken},
                                       {"metres", drove.metres},
                                       {"exits", drove.exits},
                                       {"police_chases", drove.police_chases}};
  const nlohmann::json quiz = QuizSummary(t);
  const nlohmann::json wanted_json = WantedSummary(wanted);
  const nlohmann::json harm_json = HarmSummary(wanted);
  const nlohmann::json tictactoe = {{"games", t.tictactoe.games},
                                    {"wins", t.tictactoe.wins},
                                    {"draws", t.tictactoe.draws},
                                    {"losses", t.tictactoe.losses}};
  const HudFigures& screens = hud.figures();
  const nlohmann::json scenes_json = {{"loaded", screens.scenes},
                                      {"pauses", screens.pauses},
                                      {"paused_seconds", screens.paused_frames / 60.0}};
  const nlohmann::json missions_json = MissionsSummary(missions.figures());
  // The story's object: each part of the story adds its keys here.
  nlohmann::json story_json = StorySummary(story.figures());
  if (o.json) {
    // Speed is game seconds per wall second, so 300 played in 2 gives 150; a wall time of zero
    // gives 0 instead of a division by zero.
    nlohmann::json j = {{"scene", scene},         {"seed", o.seed},
                        {"frames", done},         {"game_seconds", game},
                        {"wall_seconds", secs},   {"speed", secs > 0 ? game / secs : 0.0},
                        {"money", money},         {"gems", gems},
                        {"hud_money", hud_money}, {"hud_gems", hud_gems},
                        {"player", player},       {"events", events},
                        {"play", play},           {"traffic", traffic_json},
                        {"quiz", quiz},           {"tictactoe", tictactoe},
                        {"wanted", wanted_json},  {"player_health", harm_json},
                        {"scenes", scenes_json}};
    j["population"] = population.Json();
    j["driving"] = driving_json;
    j["explosions"] = drove.explosions;
    j["missions"] = missions_json;
    j["story"] = story_json;
    j["gallery"] = GallerySummary(gallery.gallery());
    j["wheel"] = WheelSummary(gallery.wheel());
    // Adds to the story object already placed in j, so it must come after that assignment, which
    // would otherwise overwrite its keys.
    AddTutorialSummary(tutorial.figures(), j["story"]);
    j["jobs"] = JobsSummary(jobs);
    j["frame_ms"] = {{"p50", p50}, {"p99", p99}, {"worst", worst}};
    j["data_dir"] = config.data_dir;
    j["fresh"] = o.fresh;
    j["interrupted"] = interrupted ? nlohmann::json(interrupted) : nlohmann::json(nullptr);
    out << j.dump() << "\n";
  } else {
    out << fmt::format(
        "scene {}, seed {}\nframes {}\ngame seconds {:.2f}\nwall seconds {:.3f}\nspeed {:.1f}x "
        "real time\n",
        scene, o.seed, done, game, secs, secs > 0 ? game / secs : 0.0);
    out << fmt::format("frame time p50 {:.3f} ms, p99 {:.3f} ms, worst {:.3f} ms\n", p50, p99,
                       worst);
    out << fmt::format("data folder {}{}\n", config.data_dir,
                       o.fresh ? " (temporary, removed)" : " (kept for the next run)");
    if (interrupted) out << "interrupted by " << interrupted << " after the frame in progress\n";
    out << fmt::format("money ${} (HUD \"{}\"), gems {} (HUD \"{}\")\nplayer at {}\n", money,
                       hud_money, gems, hud_gems, where);
    out << fmt::format(
        "money: {} pickups, {} collectables; bought {} guns, {} outfits, {} combos\n",
        spent.pickups, spent.collectables, t.purchases, spent.clothes, spent.combos);
    out << fmt::format(
        "play: {} bought, {} shots ({} on people, {} on targets), {} blows landed, {} killed, "
        "{} fell as ragdolls, {} props knocked, {} props restored\n",
        purchases, t.shots, t.person_hits, t.target_hits, t.melee_hits, t.kills, t.ragdolls,
        t.props_knocked, t.props_restored);
    out << fmt::format(
        "traffic: cars active max {} mean {:.1f}, {:.0f} metres driven, {} brakes, {} honks, "
        "{:.2f} m farthest from a lane, {} below the ground\n",
        cars.cars_active_max, cars.cars_active_mean, cars.metres_driven, cars.brakes, cars.honks,
        cars.farthest_from_lane, cars.below_ground);
    out << population.Text();
    out << fmt::format(
        "driving: {} cars taken, {:.0f} metres driven, {} exits, {} police chases\n"
        "explosions: {}\n",
        drove.cars_taken, drove.metres, drove.exits, drove.police_chases, drove.explosions);
    out << fmt::format("quiz: {} rounds, {} answers right, {} wrong, pay ${}\n", t.quiz_rounds,
                       t.quiz_right, t.quiz_wrong, t.quiz_pay);
    out << fmt::format("tictactoe: {} games, {} wins, {} draws, {} losses (player 1's side)\n",
                       t.tictactoe.games, t.tictactoe.wins, t.tictactoe.draws, t.tictactoe.losses);
    out << WantedLines(wanted);
    out << fmt::format("scenes: {}; {} pauses, {:.1f} s paused\n", hud.Path(), screens.pauses,
                       screens.paused_frames / 60.0);
    out << MissionsLine(missions.figures());
    // Reads the JSON object built above, which lacks the tutorial's keys because those are merged
    // into j alone; the tutorial has a line of its own below.
    out << StoryLine(story_json);
    out << GalleryLines(gallery.gallery(), gallery.wheel());
    out << TutorialLine(tutorial.figures());
    out << JobsLine(jobs);
    out << "seconds per manoeuvre:";
    // The moves sit in a JSON object, so they are printed in order of name and not in the order of
    // the enum.
    if (seconds.empty()) out << " none";
    for (const auto& [move, secs_in] : seconds.items())
      out << fmt::format(" {} {:.1f}", move, secs_in.get<double>());
    out << "\n";
    out << "events:";
    if (events.empty()) out << " none";
    out << "\n";
    for (const auto& [kind, n] : events.items()) out << "  " << kind << " " << n.dump() << "\n";
  }
  out.flush();
  // The summary is flushed before the status is returned: 0 for a run that was not interrupted,
  // 130 (128 + 2) for one stopped by SIGINT.
  return InterruptExitStatus();
}

}  // namespace app
