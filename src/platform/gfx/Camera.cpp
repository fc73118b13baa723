/*
 * Chooses one camera per engine and copies its view into the render system. Enabling a camera
 * moves it to the end of that engine's list, and the choice searches from the end. An end-of-frame
 * hook repeats the copy each frame. With no camera enabled nothing is written, so the last view
 * stays.
 */
#include "platform/gfx/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/gfx/RenderSystem.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

namespace ink::gfx {

REGISTER_COMPONENT(Camera);

namespace {

// Enabled cameras of one engine, oldest first, and the end-of-frame hook that
// hands the current one to the render system.
struct CameraList {
  std::vector<Camera*> enabled;
  int hook = 0;
};

constexpr float kMinOrthographicSize = 1e-3f;

Camera* CurrentOf(const CameraList& list) {
  for (auto it = list.enabled.rbegin(); it != list.enabled.rend(); ++it)
    if ((*it)->gameObject()->CompareTag("MainCamera")) return *it;
  return list.enabled.empty() ? nullptr : list.enabled.back();
}

}  // namespace

void Camera::Reflect(FieldVisitor& v) {
  v("orthographicSize", orthographicSize);
  v("backgroundColor", backgroundColor);
  // Written as a negated test so that NaN is rejected too.
  if (v.reading() && !(orthographicSize > 0)) {
    v.Error("orthographicSize", "must be greater than 0");
    orthographicSize = 70.0f;
  }
}

void Camera::OnEnable() {
  Engine& e = engine();
  auto& list = e.Service<CameraList>();
  // Removing first keeps a camera from being listed twice.
  std::erase(list.enabled, this);
  list.enabled.push_back(this);
  // One hook serves all cameras of the engine and stays when the list empties.
  if (!list.hook) {
    Engine* ep = &e;
    list.hook = e.AddHook(FramePhase::EndOfFrame, [ep] { ApplyCurrent(*ep); });
  }
  if (CurrentOf(list) == this) Apply();
}

void Camera::OnDisable() {
  auto& list = engine().Service<CameraList>();
  std::erase(list.enabled, this);
}

void Camera::Apply() {
  CameraState& cs = engine().Service<RenderSystem>().camera();
  Transform* t = transform();
  Vector3 p = t->position();
  cs.position = {p.x, p.y};
  // The field is public and can be changed after loading, so the limit is applied here again.
  cs.orthographicSize = std::max(orthographicSize, kMinOrthographicSize);
  cs.rotation = t->rotation();
  cs.background = backgroundColor;
}

Camera* Camera::main() {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  auto* list = e->FindService<CameraList>();
  return list ? CurrentOf(*list) : nullptr;
}

void Camera::ApplyCurrent(Engine& engine) {
  auto* list = engine.FindService<CameraList>();
  if (!list) return;
  if (Camera* c = CurrentOf(*list)) c->Apply();
}

}  // namespace ink::gfx
