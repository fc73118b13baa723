#pragma once
// A one-time guided tour of a screen: a dimmed overlay lifts one element of the
// screen above it at a time with its message, and each advance (a tap, the
// confirm or the back key) moves on; after the last element everything goes
// back where it was. The stored setting named viewname arms it (1) and marks
// it done (2), so it never runs twice.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace ink {

class GameObject;
class Transform;

class TutorialView1 : public Component {
 public:
  std::string viewname;
  std::vector<Transform*> tfShowTuts;         // the elements, in order
  std::vector<GameObject*> objMessages;       // one message per element
  Transform* tfParent = nullptr;              // above the dim, where the element of the step goes
  std::vector<Transform*> tfShowTutParrents;  // each element's own parent
  std::vector<int> indexTransform;            // and its place among its siblings
  std::function<void()> OnNextTutorial;
  int idTutorial = 0;
  bool isTutorialRunning = false;

  void Awake() override;
  void OnDisable() override;
  // Runs the tour when its setting is 1; false (nothing shown) otherwise.
  bool OnShow();
  void NextTutorial();
  void OnTutorialComplete();
  // Step 0's element is the first child of tf0 (a list filled at run time).
  void OnShowTutIndex0(Transform* tf0);
  // The step shown now (-1: none).
  int shownStep() const { return shown_; }

 private:
  void Remember();
  void PutBack(size_t i);
  int shown_ = -1;
};

}  // namespace ink
