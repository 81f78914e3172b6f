#pragma once
// A tic-tac-toe board built in code: nine field buttons under the board's object, each with its
// mark, depth and score texts; positions are written and read as nine characters ("X", "O" or
// "." for an empty field) in reading order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/minigames/tictactoe/tictactoe_controller.h"
#include "support/stepped_world.h"

namespace tictactoe_test {

class BoardFixture : public ::testing::Test {
 protected:
  support::SteppedWorld world_;
  engine::GameObject* board_ = nullptr;
  TicTacToeController* c_ = nullptr;
  std::vector<int32_t> results_;  // what the result callback was told, in order

  void SetUp() override {
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
    board_ = world_.CreateGameObject("Board");
    c_ = board_->AddComponent<TicTacToeController>();
    for (int i = 0; i < 9; ++i) {
      engine::GameObject* field = world_.CreateGameObject("Field" + std::to_string(i));
      field->transform().SetParent(&board_->transform(), false);
      for (const char* child : {"Mark", "Depth", "Score"}) {
        engine::GameObject* t = world_.CreateGameObject(child);
        t->transform().SetParent(&field->transform(), false);
        t->AddComponent<engine::Text>();
        if (std::string(child) != "Mark") t->SetActive(false);
      }
      engine::Button* b = field->AddComponent<engine::Button>();
      engine::Ref<engine::Button> self(b);
      b->onClick.AddListener([this, self] { c_->OnButtonClick(self); });
      c_->buttons.emplace_back(b);
    }
    c_->onGameOverDelegate = [this](int32_t r) { results_.push_back(r); };
    world_.Frames(1);
  }
  void TearDown() override { engine::Log::SetCapture(false); }

  engine::Button& Field(int i) { return *c_->buttons[i]; }
  engine::Text& MarkText(int i) {
    return *Field(i).transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
  }
  engine::GameObject& DepthLabel(int i) { return Field(i).transform().GetChild(1)->gameObject(); }
  engine::GameObject& ScoreLabel(int i) { return Field(i).transform().GetChild(2)->gameObject(); }
  std::string DepthText(int i) { return DepthLabel(i).GetComponent<engine::Text>()->text; }
  std::string ScoreText(int i) { return ScoreLabel(i).GetComponent<engine::Text>()->text; }

  // A tap on field i, as a player makes it; false when the field did not take it.
  bool Tap(int i) { return Field(i).Click(); }

  // The board as nine characters.
  std::string Marks() {
    std::string out;
    for (int i = 0; i < 9; ++i) out += MarkText(i).text.empty() ? '.' : MarkText(i).text[0];
    return out;
  }

  // Lays out a running game at `marks` with `x_to_move`, as play would leave it: marked fields
  // not interactive, fieldsLeft the empty ones.
  void Lay(const std::string& marks, bool x_to_move) {
    int empty = 0;
    for (int i = 0; i < 9; ++i) {
      const bool e = marks[i] == '.';
      MarkText(i).text = e ? "" : std::string(1, marks[i]);
      MarkText(i).color = engine::Color::white();
      Field(i).set_interactable(e);
      empty += e;
    }
    c_->fieldsLeft = empty;
    c_->turn = x_to_move;
    c_->isGameOver = false;
  }

  std::vector<int> Interactable() {
    std::vector<int> out;
    for (int i = 0; i < 9; ++i)
      if (Field(i).interactable()) out.push_back(i);
    return out;
  }

  bool AnyLabelShown() {
    for (int i = 0; i < 9; ++i)
      if (DepthLabel(i).activeSelf() || ScoreLabel(i).activeSelf()) return true;
    return false;
  }
};

}  // namespace tictactoe_test
