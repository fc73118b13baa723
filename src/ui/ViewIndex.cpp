/*
 * Maps view and dialog ids to fixed strings. The name functions give the enumerator's spelling,
 * used in log messages, and the template functions start from that name and replace it where the
 * asset is called something else or there is none. ViewManager uses the view's template string
 * both as its pool key and, behind "UI/", as the resource path, so a changed string here changes
 * which asset is looked up.
 */
#include "ui/ViewIndex.h"

namespace ink {

// The results are string literals, so a caller may keep the pointer. There is no default case,
// which lets a compiler warn when a new id is left out; a value outside the list falls through to
// "?".
const char* ViewName(ViewIndex v) {
  switch (v) {
    case ViewIndex::None: return "None";
    case ViewIndex::EmptyView: return "EmptyView";
    case ViewIndex::MenuView: return "MenuView";
    case ViewIndex::ArcadeView: return "ArcadeView";
    case ViewIndex::VersusView: return "VersusView";
    case ViewIndex::PrepareFightView: return "PrepareFightView";
    case ViewIndex::UnlockFighterView: return "UnlockFighterView";
    case ViewIndex::SettingView: return "SettingView";
    case ViewIndex::CreditView: return "CreditView";
    case ViewIndex::PauseView: return "PauseView";
    case ViewIndex::HelpView: return "HelpView";
    case ViewIndex::SelectModeView: return "SelectModeView";
    case ViewIndex::ShopView: return "ShopView";
    case ViewIndex::RewardView: return "RewardView";
    case ViewIndex::TutorialView: return "TutorialView";
    case ViewIndex::CasinoView: return "CasinoView";
    case ViewIndex::SelectLevelView: return "SelectLevelView";
    case ViewIndex::StoryModeView: return "StoryModeView";
    case ViewIndex::SelectMapView: return "SelectMapView";
    case ViewIndex::TournamentView: return "TournamentView";
  }
  return "?";
}

// An empty result means there is no template to spawn: ViewManager skips such an id when filling
// its pool and reports it as not found when asked to show it. MenuView gives "MenuView",
// UnlockFighterView gives "".
const char* ViewTemplate(ViewIndex v) {
  switch (v) {
    case ViewIndex::None:
    case ViewIndex::UnlockFighterView: return "";
    default: return ViewName(v);
  }
}

const char* DialogName(DialogIndex d) {
  switch (d) {
    case DialogIndex::None: return "None";
    case DialogIndex::MessageDialog: return "MessageDialog";
    case DialogIndex::ExitGameDialog: return "ExitGameDialog";
    case DialogIndex::BuyGoldDialog: return "BuyGoldDialog";
    case DialogIndex::MessageWithOptionDialog: return "MessageWithOptionDialog";
    case DialogIndex::BuyDiamondDialog: return "BuyDiamondDialog";
    case DialogIndex::YesNoDialog: return "YesNoDialog";
    case DialogIndex::BoosterDialog: return "BoosterDialog";
    case DialogIndex::AchievementDialog: return "AchievementDialog";
    case DialogIndex::RatingDialog: return "RatingDialog";
    case DialogIndex::NoelGiftDialog: return "NoelGiftDialog";
    case DialogIndex::PopupShowReward: return "PopupShowReward";
    case DialogIndex::PopupShop: return "PopupShop";
    case DialogIndex::PopupConvert: return "PopupConvert";
    case DialogIndex::PopupUnlock: return "PopupUnlock";
    case DialogIndex::PopupInforRank: return "PopupInforRank";
    case DialogIndex::PopupShowCardHero: return "PopupShowCardHero";
    case DialogIndex::PopupDailyGift: return "PopupDailyGift";
  }
  return "?";
}

// PopupInforRank is the one dialog whose template differs from its name: DialogName gives
// "PopupInforRank", this gives "InforRankDialog".
const char* DialogTemplate(DialogIndex d) {
  switch (d) {
    case DialogIndex::None: return "";
    case DialogIndex::PopupInforRank: return "InforRankDialog";
    default: return DialogName(d);
  }
}

}  // namespace ink
