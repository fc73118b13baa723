/*
 * A sliding panel lists the day's tasks, pays out finished ones, and offers a doubled reward and a
 * fresh set of tasks for watching a video. CheckDailyTask has to run before Open, because it alone
 * builds the rows. The state lives in DataManager, and Load repaints the whole panel from it after
 * a claim, on opening, and on OnDailyQuestUpdate while subscribed. Row i of dailyTaskList belongs
 * to mission record i, whatever order the rows have on screen.
 */
#include "economy/DailyTaskPanel.h"

#include "data/ConfigDataManager.h"
#include "data/ContentResources.h"
#include "data/profile/CurrentUser.h"
#include "data/save/DataManager.h"
#include "economy/DailyRules.h"
#include "economy/RewardedVideo.h"
#include "economy/Schedules.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ResourceStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "services/AudioManager.h"
#include "ui/DialogManager.h"

namespace ink {

REGISTER_COMPONENT(DailyTaskPanel);

namespace {
constexpr const char* kLocation = "DailyTaskPanel";
const Color kGreyed = Color::FromHex(0x8A8F9AFF, true);
const Color kWhite = Color::FromHex(0xFFFFFFFF, true);

// Null while there is no mission table; the methods that use it then do nothing or report no task.
const std::vector<ConfigDailyMissionRecord>* Missions() {
  auto& t = ConfigDataManager::configDailyMission();
  return t ? &t->records : nullptr;
}

// A value without a listed name gives its number, so row names, button actions and log lines still
// tell the tasks apart.
std::string MissionName(DailyMissionType t) {
  for (auto& [e, n] : EnumNames<DailyMissionType>::List())
    if (e == t) return n;
  return std::to_string(static_cast<int>(t));
}

// Greys the image as well as blocking the press. A missing button is skipped.
void Enable(ui::Button* b, bool on) {
  if (!b) return;
  b->interactable = on;
  if (auto* img = b->GetComponent<ui::Image>()) img->color = on ? kWhite : kGreyed;
}
}  // namespace

// The children are found by name, so renaming one in the row template breaks its link here. Load
// tests each of these pointers before use, but not root, which must be a real row.
void DailyTaskItem::Bind(GameObject* row) {
  root = row;
  LBL_TASK_DESCRIPTION = ui_find::Get<ui::Text>(row, "LBL_TASK_DESCRIPTION");
  LBL_TASK_PROGRESS = ui_find::Get<ui::Text>(row, "LBL_TASK_PROGRESS");
  imgProgress = ui_find::Get<ui::Image>(row, "imgProgress");
  txtTime = ui_find::Get<ui::Text>(row, "txtTime");
  LBL_REWARD = ui_find::Get<ui::Text>(row, "LBL_REWARD");
  img_Reward = ui_find::Get<ui::Image>(row, "img_Reward");
  LBL_CLAIM = ui_find::Get<ui::Text>(row, "LBL_CLAIM");
  BTN_CLAIM = ui_find::Get<ui::Button>(row, "BTN_CLAIM");
  imgButton = BTN_CLAIM ? BTN_CLAIM->GetComponent<ui::Image>() : nullptr;
}

void DailyTaskPanel::Reflect(FieldVisitor& v) {
  v("posY", posY, FieldOpt::Optional)("hidePosX", hidePosX, FieldOpt::Optional)("showTime", showTime,
                                                                                FieldOpt::Optional);
  v("spriteButtonDoing", spriteButtonDoing, FieldOpt::Optional)("spriteButtonCollect", spriteButtonCollect,
                                                                FieldOpt::Optional);
  v("spriteButtonDefault", spriteButtonDefault, FieldOpt::Optional);
}

void DailyTaskPanel::Awake() {
  BTN_DAILY_TASK_X2 = ui_find::Get<ui::Button>(gameObject(), "BTN_DAILY_TASK_X2");
  BTN_DAILY_TASK_REFRESH = ui_find::Get<ui::Button>(gameObject(), "BTN_DAILY_TASK_REFRESH");
  // A button absent from the layout is left out, and the rest of the panel still works.
  auto bind = [](ui::Button* b, const char* action, std::function<void()> fn) {
    if (!b) return;
    b->action = action;
    b->AddListener(std::move(fn));
  };
  bind(BTN_DAILY_TASK_X2, "DoubleReward", [this] {
    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    DoubleReward();
  });
  bind(BTN_DAILY_TASK_REFRESH, "RefreshTask", [this] {
    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    RefreshTask();
  });
  bind(ui_find::Get<ui::Button>(gameObject(), "BtnClose"), "CloseDailyTasks", [this] {
    AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
    Close();
  });
  // The backdrop is looked up from the panel's parent, so hiding the panel does not necessarily
  // hide it. Open, Close and CheckDailyTask each switch it themselves.
  if (Transform* parent = transform()->parent()) objBgBlack = ui_find::Node(parent->gameObject(), "objBgBlack");
  if (auto* b = objBgBlack ? objBgBlack->GetComponent<ui::Button>() : nullptr)
    b->AddListener([this] {
      AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
      Close();
    });
}

// The flag keeps a repeated call from subscribing twice. With no DataManager yet, nothing is
// subscribed until the next enable.
void DailyTaskPanel::OnEnable() {
  if (subscribed_ || !DataManager::Exists()) return;
  token_ = DataManager::I()->OnDailyQuestUpdate.Subscribe([this] { Load(); });
  subscribed_ = true;
}

void DailyTaskPanel::OnDisable() {
  // The manager may be gone before the panel is, and then there is nothing left to unsubscribe
  // from.
  if (subscribed_ && DataManager::Exists()) DataManager::I()->OnDailyQuestUpdate.Unsubscribe(token_);
  subscribed_ = false;
}

void DailyTaskPanel::SetX(float x) {
  if (auto* rt = GetComponent<ui::RectTransform>()) rt->anchoredPosition = {x, posY};
}

// Goes through the mission records rather than the rows, so the answer does not depend on the rows
// having been built.
bool DailyTaskPanel::AnyTaskReady() {
  const auto* missions = Missions();
  if (!missions || !DataManager::Exists()) return false;
  DataManager* dm = DataManager::I();
  for (const auto& m : *missions)
    if (DailyTaskReady(dm->GetDailyMission(static_cast<int>(m.idMission)), m.target)) return true;
  return false;
}

// Resets the panel to closed, builds the rows on the first call that finds the mission table, and
// returns whether a reward is waiting.
bool DailyTaskPanel::CheckDailyTask() {
  // Every visit to the menu starts with the panel closed.
  isOpen = false;
  ui_find::Show(objBgBlack, false);
  // A slide still running would go on moving the panel after SetX has put it at its hidden place.
  if (auto* rt = GetComponent<ui::RectTransform>()) engine().Service<TweenManager>().Kill(&rt->anchoredPosition);
  SetX(hidePosX);
  gameObject()->SetActive(false);
  const auto* missions = Missions();
  if (!isSetup && missions) {
    // Set before the rows are made, so a failed build is not repeated on later visits and rows are
    // not added twice.
    isSetup = true;
    GameObject* rows = ui_find::Node(gameObject(), "Rows");
    for (size_t i = 0; rows && i < missions->size(); ++i) {
      AssetErrors errors;
      GameObject* go = ContentResources(engine()).Instantiate(engine(), kRowTemplate, rows->transform(), errors);
      if (!go) {
        log::Error("DailyTaskPanel: a task row could not be made: {}", errors.Join("; "));
        // Stops instead of skipping to the next mission: a gap would shift the later rows, and
        // Load would pair them with the wrong records.
        break;
      }
      go->SetName("Task" + MissionName((*missions)[i].idMission));
      DailyTaskItem item;
      item.Bind(go);
      if (item.LBL_TASK_DESCRIPTION) item.LBL_TASK_DESCRIPTION->SetText((*missions)[i].desciption);
      if (item.BTN_CLAIM) {
        item.BTN_CLAIM->action = "ClaimTask" + MissionName((*missions)[i].idMission);
        // The listener keeps the mission's index, not its place on screen, which Load changes.
        const int row = static_cast<int>(i);
        item.BTN_CLAIM->AddListener([this, row] { OnClaim(row); });
      }
      dailyTaskList.push_back(item);
    }
  }
  Load();
  return AnyTaskReady();
}

void DailyTaskPanel::ReCheckDailyTask() { Load(); }

// Fills the rows from the saved tasks, then sets the two video buttons. The shorter of the two
// lists limits the loop, since row building can stop early.
void DailyTaskPanel::Load() {
  const auto* missions = Missions();
  if (!missions || !DataManager::Exists()) return;
  DataManager* dm = DataManager::I();
  const bool doubled = dm->saveData.doubleDailyTaskReward;
  bool allClaimed = true;
  for (size_t i = 0; i < dailyTaskList.size() && i < missions->size(); ++i) {
    const ConfigDailyMissionRecord& m = (*missions)[i];
    DailyTaskItem& row = dailyTaskList[i];
    const DailyTaskData& task = dm->GetDailyMission(static_cast<int>(m.idMission));
    const TaskRow r = DailyTaskRow(task, m.target, m.reward, doubled);
    allClaimed = allClaimed && task.isClaimed;
    if (row.LBL_REWARD) row.LBL_REWARD->SetText("x" + std::to_string(r.reward));
    if (row.img_Reward) row.img_Reward->SetSprite(m.reward_type == CurrencyType::GOLD ? sprite_coin : sprite_gem);
    if (row.LBL_TASK_PROGRESS) row.LBL_TASK_PROGRESS->SetText(r.progress);
    if (row.imgProgress) row.imgProgress->SetFill(r.fill);
    if (row.LBL_CLAIM) row.LBL_CLAIM->SetText(r.button == TaskRow::Button::Done ? "COMPLETED" : "COLLECT");
    if (row.BTN_CLAIM) row.BTN_CLAIM->interactable = r.button == TaskRow::Button::Collect;
    if (row.imgButton)
      row.imgButton->SetSprite(r.button == TaskRow::Button::Done      ? spriteButtonDefault
                               : r.button == TaskRow::Button::Collect ? spriteButtonCollect
                                                                      : spriteButtonDoing);
    // Only the screen order changes, not dailyTaskList. Each collectable row is put in front of
    // the ones before it: if rows start as 0, 1, 2, 3 with 0 done and 1 and 3 collectable, they
    // end as 3, 1, 2, 0.
    if (r.button == TaskRow::Button::Done) row.root->transform()->SetAsLastSibling();
    if (r.button == TaskRow::Button::Collect) row.root->transform()->SetAsFirstSibling();
  }
  Enable(BTN_DAILY_TASK_X2, !doubled);
  // A refresh needs all listed tasks claimed and its flag still unset. The test for an empty list
  // is needed because allClaimed stays true when there are no rows.
  Enable(BTN_DAILY_TASK_REFRESH, allClaimed && !dailyTaskList.empty() && !dm->saveData.refreshDailyTaskReward);
}

void DailyTaskPanel::Update() {
  // Read once per update and shared by the rows, so they all show the same time.
  const std::string left = CurrentUser::main()._OnedaySchedule->GetTimer();
  for (auto& row : dailyTaskList)
    if (row.txtTime) row.txtTime->SetText(left);
}

// Checks the task, works out the amount, marks the task claimed, then starts the payout and
// repaints. Marking has to stay ahead of the payout.
void DailyTaskPanel::OnClaim(int taskIndex) {
  AudioManager::I()->PlaySound(MenuSoundIndex::CHOOSE);
  const auto* missions = Missions();
  if (!missions || taskIndex < 0 || static_cast<size_t>(taskIndex) >= missions->size()) return;
  const ConfigDailyMissionRecord& m = (*missions)[static_cast<size_t>(taskIndex)];
  DataManager* dm = DataManager::I();
  const int type = static_cast<int>(m.idMission);
  // The saved task decides, not the look of the button, which may date from an earlier Load.
  if (!DailyTaskReady(dm->GetDailyMission(type), m.target)) return;
  // Taken from the same function that fills the reward label, so the payout matches it: a reward
  // of 100 pays 200 once doubled.
  const int amount =
      DailyTaskRow(dm->GetDailyMission(type), m.target, m.reward, dm->saveData.doubleDailyTaskReward).reward;
  // Marked first: a second tap while the pieces fly finds the task claimed.
  dm->ClaimedDailyMission(type);
  log::Info("daily task {} claimed: {} {}", MissionName(m.idMission), amount, CurrencyName(m.reward_type));
  const DailyTaskItem* row =
      static_cast<size_t>(taskIndex) < dailyTaskList.size() ? &dailyTaskList[taskIndex] : nullptr;
  // The pieces start at the reward icon, or at the panel when the row or its icon is missing.
  // Without a target in the dialog manager they end where they began.
  const Vector3 from = row && row->img_Reward ? row->img_Reward->transform()->position() : transform()->position();
  DialogManager* dlg = DialogManager::I();
  const Transform* coinTo = dlg->tfTargetCoin;
  const Transform* gemTo = dlg->tfTargetDiamond;
  if (m.reward_type == CurrencyType::GOLD)
    dlg->OnClaimCoin(amount, kLocation, from, coinTo ? coinTo->position() : from, nullptr, nullptr);
  else if (m.reward_type == CurrencyType::GEM)
    dlg->OnClaimDiamond(amount, kLocation, from, gemTo ? gemTo->position() : from, nullptr, nullptr);
  // A claim is itself a step towards the ALL mission. It is counted before Load so that the
  // repaint includes it.
  dm->UpdateDailyMission(static_cast<int>(DailyMissionType::ALL), 1);
  Load();
}

// Does nothing if the reward is already doubled, and a video that is not finished changes nothing.
void DailyTaskPanel::DoubleReward() {
  if (DataManager::I()->saveData.doubleDailyTaskReward) return;
  // The callback captures nothing from the panel, which may be gone when the video ends. An
  // enabled panel repaints through the event instead.
  WatchRewardedVideo("DailyTask_X2", [](bool finished) {
    if (!finished || !DataManager::Exists()) return;
    DataManager* dm = DataManager::I();
    dm->saveData.doubleDailyTaskReward = true;
    dm->SaveGameData();
    dm->OnDailyQuestUpdate.Invoke();
  });
}

void DailyTaskPanel::RefreshTask() {
  DataManager* dm = DataManager::I();
  if (dm->saveData.refreshDailyTaskReward) return;
  WatchRewardedVideo("DailyTask_Refresh", [](bool finished) {
    if (!finished || !DataManager::Exists()) return;
    DataManager* d = DataManager::I();
    // Set before the save, so the stored game remembers that the refresh has been used.
    d->saveData.refreshDailyTaskReward = true;
    d->ResetDailyTask(false);
    d->SaveGameData();
    d->OnDailyQuestUpdate.Invoke();
  });
}

// Shows the panel at its hidden place and slides it in. Without a RectTransform it simply appears.
void DailyTaskPanel::Open() {
  isOpen = true;
  ui_find::Show(objBgBlack, true);
  gameObject()->SetActive(true);
  // Changes made while the panel was disabled did not reach it through the event, so the rows are
  // brought up to date here.
  Load();
  SetX(hidePosX);
  auto* rt = GetComponent<ui::RectTransform>();
  if (!rt) return;
  auto& tw = engine().Service<TweenManager>();
  // Ends a closing slide that may still be running; otherwise two tweens would write the same
  // position.
  tw.Kill(&rt->anchoredPosition);
  tw.Vec2(&rt->anchoredPosition, {showPosX, posY}, showTime).SetOwner(this);
}

// The object stays active until the slide out has ended, since hiding it at once would cut the
// movement off.
void DailyTaskPanel::Close() {
  isOpen = false;
  ui_find::Show(objBgBlack, false);
  auto* rt = GetComponent<ui::RectTransform>();
  if (!rt) {
    gameObject()->SetActive(false);
    return;
  }
  auto& tw = engine().Service<TweenManager>();
  tw.Kill(&rt->anchoredPosition);
  GameObject* go = gameObject();
  tw.Vec2(&rt->anchoredPosition, {hidePosX, posY}, showTime).SetOwner(this).OnComplete([this, go] {
    // The panel may have been opened again during the slide, and then it must stay visible.
    if (!isOpen) go->SetActive(false);
  });
}

}  // namespace ink
