#pragma once
// The quiz's plain records: a question with its answers, and one competitor.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace Vennick::Types {

struct Answer {
  BOROUGH_RECORD(Answer)
  std::string answer;
  engine::Ref<engine::Sprite> image;     // may be absent
  engine::Ref<engine::AudioClip> sound;  // may be absent
  bool isCorrect = false;                // more than one answer of a question may be correct

  static void Describe(engine::RecordInfo<Answer>& r) {
    r.field("answer", &Answer::answer)
        .field("image", &Answer::image)
        .field("sound", &Answer::sound)
        .field("isCorrect", &Answer::isCorrect);
  }
};

struct Question {
  BOROUGH_RECORD(Question)
  std::string question;  // as shown; also its store key while questions must not repeat
  engine::Ref<engine::Sprite> image;
  engine::Ref<engine::AudioClip> sound;
  std::vector<Answer> answers;  // in display order; the controller may shuffle them
  std::string followup;         // shown after the answer until tapped; may be empty
  float bonus = 0.0f;  // points and dollars a correct answer earns; also the question's level
  float time = 0.0f;   // seconds of the countdown

  static void Describe(engine::RecordInfo<Question>& r) {
    r.field("question", &Question::question)
        .field("image", &Question::image)
        .field("sound", &Question::sound)
        .field("answers", &Question::answers)
        .field("followup", &Question::followup)
        .field("bonus", &Question::bonus)
        .field("time", &Question::time);
  }
};

// One competitor, configured in the scene.
struct Player {
  BOROUGH_RECORD(Player)
  std::string name = "Player 1";
  engine::Ref<engine::Transform> nameText;  // a text; its x also tells whether the strip scrolls
  float score = 0.0f;                       // shown; counts up towards scoreCount
  float scoreCount = 0.0f;                  // earned
  engine::Ref<engine::Transform> scoreText;
  float lives = 3.0f;
  engine::Ref<engine::Image> livesBar;  // a bar of lives x livesBarWidth, or a "Text" child
  engine::Color color = engine::Color::white();

  static void Describe(engine::RecordInfo<Player>& r) {
    r.field("name", &Player::name)
        .field("nameText", &Player::nameText)
        .field("score", &Player::score)
        .field("scoreCount", &Player::scoreCount)
        .field("scoreText", &Player::scoreText)
        .field("lives", &Player::lives)
        .field("livesBar", &Player::livesBar)
        .field("color", &Player::color);
  }
};

}  // namespace Vennick::Types
