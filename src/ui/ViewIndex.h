#pragma once
// Full-screen views and modal dialogs, with the template name of each.
#include <cstdint>

#include "platform/resources/FieldVisitor.h"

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
};

// Member name ("MenuView"); the template name where one is registered, else empty.
const char* ViewName(ViewIndex v);
const char* ViewTemplate(ViewIndex v);
const char* DialogName(DialogIndex d);
const char* DialogTemplate(DialogIndex d);

}  // namespace ink
