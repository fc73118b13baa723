#pragma once
// The ids of the full-screen views and modal dialogs. Plain numbers the menus
// interpret (ui/ViewIndex.h names them and finds their templates); the match
// configuration keeps the view to return to by its id.
#include <cstdint>

namespace ink {

enum class ViewIndex : int32_t {
  None = -1,
  EmptyView = 0,
  MenuView = 1,
  ArcadeView = 2,
  VersusView = 3,
  PrepareFightView = 4,
  UnlockFighterView = 5,
  SettingView = 6,
  CreditView = 7,
  PauseView = 8,
  HelpView = 9,
  SelectModeView = 10,
  ShopView = 11,
  RewardView = 12,
  TutorialView = 14,
  CasinoView = 15,
  SelectLevelView = 16,
  StoryModeView = 17,
  SelectMapView = 18,
  TournamentView = 19,
};

enum class DialogIndex : int32_t {
  None = -1,
  MessageDialog = 2,
  ExitGameDialog = 3,
  BuyGoldDialog = 5,
  MessageWithOptionDialog = 6,
  BuyDiamondDialog = 7,
  YesNoDialog = 9,
  BoosterDialog = 10,
  AchievementDialog = 11,
  RatingDialog = 20,
  NoelGiftDialog = 23,
  PopupShowReward = 24,
  PopupShop = 25,
  PopupConvert = 27,
  PopupUnlock = 32,
  PopupInforRank = 33,
  PopupShowCardHero = 36,
  PopupDailyGift = 40,
};

}  // namespace ink
