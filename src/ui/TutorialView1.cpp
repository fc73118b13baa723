/*
 * Steps a tour through a list of screen elements. OnShow runs only when the stored setting is
 * armed; it records where each element belongs and shows the first step. Each NextTutorial lifts
 * one element under tfParent and returns the others, and the call after the last step goes to
 * OnTutorialComplete. idTutorial is the step to show next, while shown_ is the one on screen.
 */
#include "ui/TutorialView1.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/settings/SettingsStore.h"

namespace ink {

REGISTER_COMPONENT(TutorialView1);

namespace {
constexpr int kDue = 1, kDone = 2;
}

void TutorialView1::Awake() { OnNextTutorial = [this] { NextTutorial(); }; }

void TutorialView1::OnDisable() { isTutorialRunning = false; }

void TutorialView1::Remember() {
  // Keeps both lists as long as tfShowTuts, since PutBack uses one index for all three.
  tfShowTutParrents.resize(tfShowTuts.size(), nullptr);
  indexTransform.resize(tfShowTuts.size(), 0);
  for (size_t i = 0; i < tfShowTuts.size(); ++i)
    if (Transform* t = tfShowTuts[i]) {
      tfShowTutParrents[i] = t->parent();
      indexTransform[i] = t->GetSiblingIndex();
    }
}

void TutorialView1::PutBack(size_t i) {
  Transform* t = i < tfShowTuts.size() ? tfShowTuts[i] : nullptr;
  // An element already under its own parent is left alone, so PutBack can run for steps that were
  // never lifted without disturbing their order.
  if (!t || i >= tfShowTutParrents.size() || !tfShowTutParrents[i] || t->parent() == tfShowTutParrents[i]) return;
  t->SetParent(tfShowTutParrents[i]);
  // Set after the parent, because the index counts among the children of the parent it has at that
  // moment.
  t->SetSiblingIndex(indexTransform[i]);
}

bool TutorialView1::OnShow() {
  if (viewname.empty() || Settings(engine()).GetInt(viewname, 0) != kDue) return false;
  gameObject()->SetActive(true);
  if (!OnNextTutorial) OnNextTutorial = [this] { NextTutorial(); };
  Remember();
  idTutorial = 0;
  NextTutorial();
  // With no elements, NextTutorial completes at once and shown_ stays -1, so the caller is told
  // that no tour runs.
  isTutorialRunning = shown_ >= 0;
  return isTutorialRunning;
}

// Call this before OnShow, which records the parents: an element put in later would have no
// recorded place of its own.
void TutorialView1::OnShowTutIndex0(Transform* tf0) {
  if (!tf0 || tf0->childCount() == 0) return;
  if (tfShowTuts.empty()) tfShowTuts.push_back(nullptr);
  tfShowTuts[0] = tf0->GetChild(0);
}

void TutorialView1::NextTutorial() {
  // Done from the first step on: a quit halfway does not bring the tour back.
  Settings(engine()).SetInt(viewname, kDone);
  SaveSettings(engine());
  const size_t steps = tfShowTuts.size();
  // With three elements, calls show steps 0, 1 and 2; the fourth finds idTutorial at 3 and
  // completes the tour.
  if (static_cast<size_t>(idTutorial) >= steps) return OnTutorialComplete();
  for (size_t i = 0; i < steps; ++i) {
    GameObject* msg = i < objMessages.size() ? objMessages[i] : nullptr;
    if (static_cast<int>(i) == idTutorial) {
      if (tfShowTuts[i] && tfParent) tfShowTuts[i]->SetParent(tfParent);
      if (msg) msg->SetActive(true);
    } else {
      if (msg) msg->SetActive(false);
      PutBack(i);
    }
  }
  shown_ = idTutorial;
  idTutorial += 1;
}

void TutorialView1::OnTutorialComplete() {
  Settings(engine()).SetInt(viewname, kDone);
  SaveSettings(engine());
  for (size_t i = 0; i < tfShowTuts.size(); ++i) {
    PutBack(i);
    if (i < objMessages.size() && objMessages[i]) objMessages[i]->SetActive(false);
  }
  shown_ = -1;
  isTutorialRunning = false;
  gameObject()->SetActive(false);
}

}  // namespace ink
