#pragma once
// The main menu's daily tasks: one row per row of the daily-mission table,
// with its progress, reward and claim button; claimable rows rise to the top,
// claimed ones sink to the bottom. A video doubles the rewards claimed after
// it, another resets every task once a day when all are claimed. The panel
// slides in from the right. Rows are made from UI/Parts/DailyTaskItem under
// "Rows"; nodes BTN_DAILY_TASK_X2, BTN_DAILY_TASK_REFRESH, BtnClose, and the
// sibling objBgBlack.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace ink {
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

struct DailyTaskItem {
  GameObject* root = nullptr;
  ui::Text* LBL_TASK_DESCRIPTION = nullptr;
  ui::Text* LBL_TASK_PROGRESS = nullptr;
  ui::Image* imgProgress = nullptr;
  ui::Text* txtTime = nullptr;
  ui::Text* LBL_REWARD = nullptr;
  ui::Image* img_Reward = nullptr;
  ui::Text* LBL_CLAIM = nullptr;
  ui::Button* BTN_CLAIM = nullptr;
  ui::Image* imgButton = nullptr;
  void Bind(GameObject* row);
};

class DailyTaskPanel : public Component {
 public:
  static constexpr const char* kRowTemplate = "UI/Parts/DailyTaskItem";
  std::vector<DailyTaskItem> dailyTaskList;
  std::string sprite_coin = "coin", sprite_gem = "gem";
  std::string spriteButtonDoing = "button_grey", spriteButtonCollect = "button_green",
              spriteButtonDefault = "button_secondary";
  ui::Button* BTN_DAILY_TASK_X2 = nullptr;
  ui::Button* BTN_DAILY_TASK_REFRESH = nullptr;
  GameObject* objBgBlack = nullptr;  // a sibling behind the panel, shown while it is open
  float posY = -20, hidePosX = 1500, showPosX = 275, showTime = 0.3f;
  bool isSetup = false;
  bool isOpen = false;

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Places the panel off screen, fills the rows the first time, loads; whether any task can be claimed.
  bool CheckDailyTask();
  void ReCheckDailyTask();
  // Any task ready to claim, by the saved progress alone.
  static bool AnyTaskReady();
  void Open();
  void Close();
  void DoubleReward();
  void RefreshTask();
  void OnClaim(int taskIndex);

 private:
  void Load();
  void SetX(float x);
  Event::Token token_ = 0;
  bool subscribed_ = false;
};

}  // namespace ink
