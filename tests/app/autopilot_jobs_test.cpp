// The autopilot's side jobs: its way through the road grid, and the taxi, the ambulance and the
// fire played from the stand to their pay in the city.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string_view>

#include "app/autopilot.h"
#include "app/autopilot_jobs.h"
#include "app/jobs_tally.h"
#include "app/session.h"
#include "engine/core/engine.h"
#include "game/missions/jobs/job_round.h"
#include "game/player/player_tps_controller.h"
#include "game/ui/ui_manager.h"
#include "support/city_session.h"

namespace {

// Metres from `v` to the nearest road centre line (x or z = -240 + 60 k).
float OffLine(float v) {
  const float r = std::fmod(v + 240.0f, 60.0f);
  return std::min(r, 60.0f - r);
}

TEST(AutopilotJobs, TheRoadRouteTurnsAtCrossingsOnTheRightHandSide) {
  struct Case {
    const char* name;
    engine::Vector3 from, to;
  };
  for (const Case& c : {Case{"from the square to a road", {102, 0, -150}, {90, 0, -180}},
                        Case{"across the city", {102, 0, -150}, {-90, 0, 120}},
                        Case{"along one road", {-60, 0, -100}, {-60, 0, 40}},
                        Case{"back the other way", {-60, 0, 40}, {-60, 0, -100}}}) {
    SCOPED_TRACE(c.name);
    const std::vector<engine::Vector3> route = app::RoadRoute(c.from, c.to);
    ASSERT_GE(route.size(), 2u);
    EXPECT_LT(engine::Vector2(route.back().x - c.to.x, route.back().z - c.to.z).magnitude(), 4.5f)
        << "ends at the goal, on its side of the road";
    for (size_t k = 1; k < route.size(); ++k) {
      const engine::Vector3 a = route[k - 1], b = route[k];
      const bool along_z = std::fabs(a.x - b.x) < 1e-3f, along_x = std::fabs(a.z - b.z) < 1e-3f;
      ASSERT_TRUE(along_z || along_x) << "leg " << k << " keeps to one road";
      // The leg runs 3 m right of its road's centre line, seen in the direction of travel.
      const float line_off = along_z ? OffLine(a.x) : OffLine(a.z);
      EXPECT_NEAR(line_off, 3.0f, 1e-3f) << "leg " << k;
      const engine::Vector3 d = b - a;
      const float centre = along_z ? std::round((a.x + 240.0f) / 60.0f) * 60.0f - 240.0f
                                   : std::round((a.z + 240.0f) / 60.0f) * 60.0f - 240.0f;
      const float side = along_z ? (a.x - centre) * (d.z > 0 ? 1.0f : -1.0f)
                                 : (centre - a.z) * (d.x > 0 ? 1.0f : -1.0f);
      EXPECT_GT(side, 0.0f) << "leg " << k << " on the right";
    }
  }
}

TEST(AutopilotJobs, PlaysEachKindFromTheStandToItsPay) {
  // The other kinds are booked as paid before the run, so the hand takes the one not yet paid.
  struct Case {
    const char* round;  // under /Jobs
    const char* kind;   // in the tally
  };
  for (const Case& c :
       {Case{"Taxi", "taxi"}, Case{"Ambulance", "ambulance"}, Case{"Fire", "fire"}}) {
    SCOPED_TRACE(c.kind);
    support::CitySession city;
    const engine::Status started = city.Start(2);
    ASSERT_TRUE(started.ok()) << started.message;
    app::Session& session = *city.session;
    engine::World& world = session.world();
    city.Settle();
    ASSERT_NE(city.MovePlayer({90, 0.2f, -140}), nullptr);
    for (const app::JobsHand::Kind& k : app::JobsHand::kKinds)
      if (std::string_view(k.name) != c.round)
        world.Find("Jobs")
            ->transform()
            .Find(k.name)
            ->gameObject()
            .GetComponent<JobRound>()
            ->completed = 1;

    app::Autopilot pilot(2);
    pilot.keep_to = app::Autopilot::Move::Job;
    pilot.story().trip_seconds = 1e9;  // the city all along
    app::JobsTally tally;
    int boarded = -1, paid = -1;
    for (int f = 0; f < 60 * 300 && paid < 0; ++f) {
      session.Frame(pilot.Next(world));
      tally.AfterFrame(world);
      const Player_Tps_Controller* player = Player_Tps_Controller::tps_controller.get();
      if (player && player->Drive && boarded < 0) boarded = f;
      if (tally.by_kind().count(c.kind) && tally.by_kind().at(c.kind).pay > 0) paid = f;
    }
    ASSERT_GE(paid, 0) << "not paid: " << app::JobsLine(tally);
    std::cout << c.kind << ": paid " << (paid - boarded) / 60 << " s after boarding\n";
    // Settled: booked as completed, and the player free for the next job.
    for (int f = 0; f < 60 * 10; ++f) {
      session.Frame(pilot.Next(world));
      tally.AfterFrame(world);
    }
    const app::JobFigures& figures = tally.by_kind().at(c.kind);
    EXPECT_EQ(figures.started, 1);
    EXPECT_EQ(figures.completed, 1);
    EXPECT_EQ(figures.failed, 0);
    EXPECT_EQ(figures.pay, 500);
    EXPECT_TRUE(UI_Manager::MN);
  }
}

}  // namespace
