#pragma once
// The main menu: the network gate (no connection: the CheckNet panel and no way into the game),
// the balances, free cash and free gems for a rewarded advert, the daily reward, the character
// preview behind the menu canvas, the outside pages and the exit panel of the back key.
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

class MainMenu : public engine::Behaviour {
  BOROUGH_TYPE(MainMenu, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> menuPanel;
  engine::Ref<engine::GameObject> ExitPanel;
  engine::Ref<engine::GameObject> dailyCanvas;
  engine::Ref<engine::GameObject> CheckNet;
  engine::Ref<engine::GameObject> Loading;
  engine::Ref<engine::GameObject> SLoading;
  int32_t getting_score = 0;
  int32_t gems = 0;
  engine::Ref<engine::Text> total_score_gameplay;
  engine::Ref<engine::Text> Gems;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::Canvas> dailyRewardCanvas;
  // The running menu; used by the menu's shops to hide the character preview.
  static inline engine::Ref<MainMenu> instance;
  static inline engine::Ref<MainMenu> _mainMenu;

  void Awake() override;
  void Start() override;
  void Update() override;

  void FreeCash(int32_t cash);
  void freeGems();
  void dailyReward();
  void DailyReward();
  void rateUS();
  void PP();
  void MoreApps();
  void Exit();
  void showCharacter();
  void HideCharacter();
  void RloadScene();

  static void Describe(engine::TypeInfo<MainMenu>& t);

 private:
  void ShowBalances();
};
