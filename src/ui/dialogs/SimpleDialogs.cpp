/*
 * Implements the small modal dialogs on one shared pattern. Awake finds the message text and calls
 * the dialog's Bind, which looks up and wires the buttons; Setup then fills in the text and
 * callbacks for a particular showing. The closing buttons go through ClickHideRun, which hides the
 * dialog before its callback runs. Instances are reused, so Setup has to overwrite whatever the
 * previous caller left, including when no parameters are given.
 */
#include "ui/dialogs/SimpleDialogs.h"

#include "data/save/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/util/Device.h"
#include "services/AudioManager.h"
#include "ui/DialogManager.h"
#include "ui/Links.h"

namespace ink {

REGISTER_COMPONENT(MessageDialog);
REGISTER_COMPONENT(YesNoDialog);
REGISTER_COMPONENT(MessageWithOptionDialog);
REGISTER_COMPONENT(ExitGameDialog);
REGISTER_COMPONENT(RatingDialog);

namespace {
// Searches depth first and returns the first match: a child is tested before its own children, and
// those before the next sibling. The root's own name is not tested, and with duplicate names the
// earlier node wins.
GameObject* FindNode(GameObject* root, const std::string& name) {
  for (Transform* ch : root->transform()->children()) {
    if (ch->gameObject()->name() == name) return ch->gameObject();
    if (GameObject* g = FindNode(ch->gameObject(), name)) return g;
  }
  return nullptr;
}

ui::Text* LabelOf(ui::Button* b) {
  if (!b) return nullptr;
  GameObject* l = FindNode(b->gameObject(), "Label");
  return l ? l->GetComponent<ui::Text>() : nullptr;
}

// A record of the wrong type is logged and treated as missing. A null record gives null without a
// log, since showing a dialog without parameters is allowed.
template <class P> std::shared_ptr<P> As(const std::shared_ptr<DialogParams>& p, const char* dialog) {
  auto typed = std::dynamic_pointer_cast<P>(p);
  if (!typed && p) log::Error("{}: wrong parameter record given; showing it empty", dialog);
  return typed;
}
}  // namespace

// ---- SimpleDialog

void SimpleDialog::Awake() {
  BaseDialog::Awake();
  txtMsg = Txt("TXT_MSG");
  Bind();
}

// A missing button is logged but not fatal, so callers must check for null. Txt below returns null
// without a warning.
ui::Button* SimpleDialog::Btn(const char* node) {
  GameObject* g = FindNode(gameObject(), node);
  ui::Button* b = g ? g->GetComponent<ui::Button>() : nullptr;
  if (!b) log::Warn("{}: no button \"{}\" in its template", gameObject()->name(), node);
  return b;
}

ui::Text* SimpleDialog::Txt(const char* node) {
  GameObject* g = FindNode(gameObject(), node);
  return g ? g->GetComponent<ui::Text>() : nullptr;
}

void SimpleDialog::SetMessage(const std::string& msg) {
  if (txtMsg) txtMsg->SetText(msg);
}

// A null fn is what the buttons that just close the dialog pass.
void SimpleDialog::ClickHideRun(const std::function<void()>& fn, bool silent) {
  if (!silent) AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  // Hidden first: a callback may show another dialog (or this one again).
  DialogManager::HideAndRun(this, fn);
}

// Suits actions that are fixed at Bind time, as the listener keeps its own copy of fn. Dialogs
// whose action changes with each Setup add their own listeners.
void SimpleDialog::OnClick(ui::Button* b, std::function<void()> fn, bool silent) {
  if (!b) return;
  b->AddListener([this, fn = std::move(fn), silent] { ClickHideRun(fn, silent); });
}

// ---- MessageDialog

void MessageDialog::Bind() { OnClick(Btn("BtnOk"), nullptr); }

void MessageDialog::Setup(std::shared_ptr<DialogParams> p) {
  auto params = As<MessageDialogParams>(p, "MessageDialog");
  SetMessage(params ? params->msg : "");
}

// ---- YesNoDialog

void YesNoDialog::Bind() {
  // Copied before hiding: the callbacks must survive the dialog going back to the pool.
  if (auto* b = Btn("BtnYes")) {
    b->action = "OnYesOption";
    b->AddListener([this] { auto f = yes_; ClickHideRun(f); });
  }
  if (auto* b = Btn("BtnNo")) {
    b->action = "OnNoOption";
    b->AddListener([this] { auto f = no_; ClickHideRun(f); });
  }
}

// The listeners from Bind read yes_ and no_ at the moment of the click, so replacing the two here
// is enough. Without parameters both become null and the buttons just close the dialog.
void YesNoDialog::Setup(std::shared_ptr<DialogParams> p) {
  auto params = As<YesNoDialogParams>(p, "YesNoDialog");
  SetMessage(params ? params->msg : "");
  yes_ = params ? params->OnYesOption : nullptr;
  no_ = params ? params->OnNoOption : nullptr;
}

// ---- MessageWithOptionDialog

void MessageWithOptionDialog::Bind() {
  btnOption = Btn("BtnOption");
  btnBack = Btn("BtnBack");
  if (btnOption) btnOption->action = "OnOptionButton";
  if (btnBack) btnBack->action = "OnBackButton";
  // The caption is saved before the first Setup can overwrite it, so that Setup can put it back
  // later.
  if (ui::Text* l = LabelOf(btnBack)) templateBackCaption_ = l->text;
  if (btnBack) btnBack->AddListener([this] { auto f = back_; ClickHideRun(f); });
}

void MessageWithOptionDialog::Setup(std::shared_ptr<DialogParams> p) {
  auto params = As<MessageWithOptionDialogParams>(p, "MessageWithOptionDialog");
  SetMessage(params ? params->msg : "");
  back_ = params ? params->OnBackButton : nullptr;
  if (btnOption) {
    // A reused instance must never run an earlier caller's action.
    btnOption->RemoveAllListeners();
    // The new listener holds this caller's action by value, so it does not depend on the parameter
    // record staying alive.
    std::function<void()> option = params ? params->OnOptionButton : nullptr;
    btnOption->AddListener([this, option] { ClickHideRun(option); });
    if (ui::Text* l = LabelOf(btnOption)) l->SetText(params ? params->option : "");
  }
  // Written on each showing: if one caller sets the caption to "Later" and the next leaves
  // defaultOption empty, the template's caption returns instead of "Later".
  if (ui::Text* l = LabelOf(btnBack))
    l->SetText(params && !params->defaultOption.empty() ? params->defaultOption : templateBackCaption_);
}

// ---- ExitGameDialog

void ExitGameDialog::Bind() {
  // The engine pointer is captured rather than this, because the callback runs after the dialog
  // has been hidden.
  Engine* e = &engine();
  OnClick(Btn("BtnOk"), [e] { e->Quit(); }, /*silent=*/true);
  OnClick(Btn("BtnNo"), nullptr);
}

// ---- RatingDialog

void RatingDialog::Reflect(FieldVisitor& v) {
  BaseDialog::Reflect(v);
  v("spriteStar", spriteStar, FieldOpt::Optional)("spriteStarBlack", spriteStarBlack, FieldOpt::Optional);
}

// Fills imgStars from nodes "Star0" to "Star4".
void RatingDialog::Bind() {
  imgStars.clear();
  for (int i = 0; i < 5; ++i) {
    const std::string node = "Star" + std::to_string(i);
    GameObject* g = FindNode(gameObject(), node);
    // A missing star still takes a null entry, so that the index in imgStars stays equal to the
    // star's number, which OnStar relies on.
    imgStars.push_back(g ? g->GetComponent<ui::Image>() : nullptr);
    if (auto* b = g ? g->GetComponent<ui::Button>() : nullptr) {
      b->action = "OnStar";
      b->AddListener([this, i] {
        AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
        OnStar(i);
      });
    }
  }
  if (auto* b = Btn("BtnYes")) {
    b->action = "OnYes";
    b->AddListener([this] { OnYes(); });
  }
  if (auto* b = Btn("BtnNo")) {
    b->action = "OnNo";
    b->AddListener([this] { OnNo(); });
  }
}

// Ids start at 0, so 4 opens the dialog with five stars lit; a rating from an earlier showing is
// discarded.
void RatingDialog::Setup(std::shared_ptr<DialogParams>) { OnStar(4); }

// Lights the stars up to and including id: OnStar(2) lights Star0 to Star2, a three-star rating,
// and darkens the other two.
void RatingDialog::OnStar(int id) {
  starRated = id;
  for (size_t i = 0; i < imgStars.size(); ++i)
    if (imgStars[i]) imgStars[i]->SetSprite(static_cast<int>(i) <= id ? spriteStar : spriteStarBlack);
}

void RatingDialog::OnYes() {
  // Copied so that the callback does not read the dialog after it has been hidden, when it may
  // already be in use again.
  const int rated = starRated;
  ClickHideRun([rated] {
    // The rating counts from 0, so 3 and 4, meaning four or five stars, lead to the store page;
    // three stars or fewer get the thank-you message.
    if (rated > 2) {
      DataManager* dm = DataManager::I();
      dm->saveData.ratingCounter = 12;
      // Saved before the store page opens, since the player may leave the game there and not come
      // back.
      dm->SaveGameData();
      OpenStorePage();
    } else {
      auto p = std::make_shared<MessageDialogParams>();
      p->msg = "Thanks you!";
      DialogManager::Show(DialogIndex::MessageDialog, p);
    }
  });
}

void RatingDialog::OnNo() { ClickHideRun(nullptr); }

bool RatingDialog::SafeUrl(const std::string& url) { return Device::SafeLink(url); }

// Called from the OnYes callback, which holds no dialog, so the engine comes from Engine::Get().
void RatingDialog::OpenStorePage() {
  Engine& e = Engine::Get();
  const std::string url = StoreUrl();
  // When openStorePage is set it receives the address and Links::Open is not called.
  if (openStorePage) openStorePage(url);
  else Links::Open(e, url, "store page");
}

std::string RatingDialog::StoreUrl() { return Links::Store(Engine::Get()); }

}  // namespace ink
