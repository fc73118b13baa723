#pragma once
// Easing curves: map the linear progress t in [0, 1] to the eased progress.
// Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1; back and
// elastic overshoot in between.
#include <cstdint>

#include "platform/resources/FieldVisitor.h"

namespace ink {

enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

float Evaluate(Ease ease, float t);

}  // namespace ink

// Templates may name a curve: "ease": "OutBack".
INK_ENUM_NAMES(ink::Ease, {ink::Ease::Linear, "Linear"}, {ink::Ease::InSine, "InSine"},
               {ink::Ease::OutSine, "OutSine"}, {ink::Ease::InOutSine, "InOutSine"}, {ink::Ease::InQuad, "InQuad"},
               {ink::Ease::OutQuad, "OutQuad"}, {ink::Ease::InOutQuad, "InOutQuad"}, {ink::Ease::InCubic, "InCubic"},
               {ink::Ease::OutCubic, "OutCubic"}, {ink::Ease::InOutCubic, "InOutCubic"},
               {ink::Ease::InBack, "InBack"}, {ink::Ease::OutBack, "OutBack"}, {ink::Ease::InOutBack, "InOutBack"},
               {ink::Ease::InElastic, "InElastic"}, {ink::Ease::OutElastic, "OutElastic"},
               {ink::Ease::InOutElastic, "InOutElastic"}, {ink::Ease::InBounce, "InBounce"},
               {ink::Ease::OutBounce, "OutBounce"}, {ink::Ease::InOutBounce, "InOutBounce"})
