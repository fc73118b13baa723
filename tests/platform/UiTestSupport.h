#pragma once
// Helpers for UI tests: a canvas that records what is drawn, and small
// builders for UI nodes and pointer events.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/gfx/Canvas.h"
#include "platform/input/InputEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"

namespace ink::test {

class RecordingCanvas : public gfx::NullCanvas {
 public:
  struct TextCall { std::string text; Vector2 pos; gfx::TextStyle style; };
  std::vector<gfx::Vertex> vertices;  // in canvas (transformed) units
  std::vector<TextCall> texts;
  void Triangles(std::span<const gfx::Vertex> v) override {
    for (auto& x : v) vertices.push_back({transform().Apply(Vector3(x.pos)), x.color});
  }
  void Text(std::string_view s, Vector2 p, const gfx::TextStyle& st) override {
    texts.push_back({std::string(s), transform().Apply(Vector3(p)), st});
  }
  void Reset() { vertices.clear(); texts.clear(); }
};

inline GameObject* UiNode(Engine& e, const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                          Vector2 pivot = {0.5f, 0.5f}) {
  GameObject* go = e.CreateObject(name, parent);
  auto* rt = ui::RectTransform::Of(go);
  rt->anchorMin = rt->anchorMax = anchor;
  rt->pivot = pivot;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return go;
}

inline input::Event Pointer(input::EventType t, Vector2 p, int id = 0) {
  input::Event e;
  e.type = t;
  e.pointer = id;
  e.position = p;
  return e;
}

inline input::Event Key(input::EventType t, std::string k) {
  input::Event e;
  e.type = t;
  e.key = std::move(k);
  return e;
}

// Pushes events and steps one frame (the queue is cleared at the frame's end).
inline void StepWith(Engine& e, std::initializer_list<input::Event> events) {
  auto& q = e.Service<input::InputQueue>();
  for (auto& ev : events) q.Push(ev);
  e.Step();
}

inline void Click(Engine& e, Vector2 p, int id = 0) {
  StepWith(e, {Pointer(input::EventType::PointerDown, p, id)});
  StepWith(e, {Pointer(input::EventType::PointerUp, p, id)});
}

}  // namespace ink::test
