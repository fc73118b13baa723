#pragma once
// Views of the main menu scene that other subsystems ask for.
// Stub: only the names the match configuration uses; the view framework owns the full list.
#include <cstdint>

namespace ink {

enum class ViewIndex : int32_t { EmptyView = 0, MenuView = 1, SelectMapView = 2, PrepareFightView = 3, TournamentView = 4 };

struct ViewParams {};

}  // namespace ink
