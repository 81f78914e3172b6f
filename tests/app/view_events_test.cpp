// The viewer's scripted events: each verb becomes the window events a hand makes, on the frames
// given, and a malformed line is refused with its number and what is wrong.
#include <gtest/gtest.h>

#include "app/view_events.h"

namespace app {
namespace {

using engine::render::WindowEvent;

// Runs one script through the parser and reads the result back frame by frame, then feeds in
// broken scripts and checks the refusals. Parse takes the whole text and an error string; its
// result tests false when a line is bad, so the first test stops there before it asks At for a
// frame. At gives the events of one frame in script order, and verbs such as press and click
// spread over two frames.
TEST(ViewEvents, EachVerbBecomesTheWindowEventsOfAHand) {
  std::string error;
  auto events = ViewEvents::Parse(
      "# a walk\n"
      "\n"
      "0 down w\n"
      "0 press left shift\n"
      "5 up w\n"
      "5 click 100 200\n"
      "7 mousedown 10 20\n"
      "8 drag 5 -3\n"
      "9 mouseup\n"
      "9 rclick 1.5 2\n"
      "12 wheel -2\n"
      "40 quit\n",
      error);
  ASSERT_TRUE(events) << error;
  auto kinds = [&](int64_t frame) {
    std::vector<WindowEvent::Kind> out;
    for (const auto& e : events->At(frame)) out.push_back(e.kind);
    return out;
  };
  using K = WindowEvent::Kind;
  EXPECT_EQ(kinds(0), (std::vector<K>{K::KeyDown, K::KeyDown}));
  EXPECT_EQ(events->At(0)[1].key, "left shift");
  EXPECT_EQ(kinds(1), std::vector<K>{K::KeyUp}) << "a press lets go on the next frame";
  EXPECT_EQ(events->At(1)[0].key, "left shift");
  EXPECT_EQ(kinds(5), (std::vector<K>{K::KeyUp, K::ButtonDown}));
  EXPECT_EQ(kinds(6), std::vector<K>{K::ButtonUp});
  EXPECT_EQ(events->At(6)[0].x, 100);
  EXPECT_EQ(events->At(6)[0].y, 200);
  const WindowEvent& drag = events->At(8)[0];
  EXPECT_EQ(drag.kind, K::Motion);
  EXPECT_EQ(drag.dx, 5);
  EXPECT_EQ(drag.dy, -3);
  // The mousedown of frame 7 at (10, 20) replaced the earlier click's (100, 200), so the drag
  // gives 10 + 5 = 15 and 20 - 3 = 17.
  EXPECT_EQ(drag.x, 15) << "the pointer moves from where the button went down";
  EXPECT_EQ(drag.y, 17);
  EXPECT_EQ(kinds(9), (std::vector<K>{K::ButtonUp, K::ButtonDown}));
  EXPECT_EQ(events->At(9)[0].x, 15);
  EXPECT_EQ(events->At(9)[1].button, 3);
  EXPECT_EQ(events->At(12)[0].wheel, -2);
  EXPECT_EQ(kinds(40), std::vector<K>{K::Quit});
  EXPECT_TRUE(events->At(2).empty());
  EXPECT_EQ(events->last_frame(), 40);
}

TEST(ViewEvents, AMalformedLineIsRefusedByNumber) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"0 press w\nsoon press w\n", "line 2: a frame number (0 or more) is needed, got \"soon\""},
      {"-1 quit\n", "line 1: a frame number"},
      {"1.5 quit\n", "line 1: a frame number"},
      {"3\n", "line 1: an event is needed after the frame"},
      {"3 press\n", "line 1: press needs a key name"},
      {"3 jump\n", "line 1: unknown event \"jump\""},
      {"3 click 10\n", "line 1: click takes 2 numbers, got 1"},
      {"3 click 10 x\n", "line 1: click: \"x\" is no number"},
      {"3 wheel\n", "line 1: wheel takes 1 number, got 0"},
      {"3 quit now\n", "line 1: quit: \"now\" is no number"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ViewEvents::Parse(c.text, error)) << c.text;
    // Searching backwards from position 0 can match only at the start, so a case may give just the
    // beginning of the message.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
  }
}

}  // namespace
}  // namespace app
