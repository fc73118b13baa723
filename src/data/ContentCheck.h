#pragma once
// Loads every data table and stat asset and cross-checks what they refer to:
// table rows to stat assets, skins, hit indices, arena templates, effect and
// skill templates. Used by `inkstrike --check-content` and the tests.
#include <iosfwd>
#include <string>
#include <vector>

namespace ink {

class ResourceStore;

// Each problem names the asset (file) and the field. Empty when content is sound.
// References into a content folder that does not exist yet (no skins, no
// arena templates authored) are not checked; each such skip is listed in notes.
std::vector<std::string> CheckContent(ResourceStore& store, std::vector<std::string>* notes = nullptr);

// For `--check-content`: writes each problem (then each note) on its own line and a
// summary; returns the process exit code, 0 when there is no problem.
int ReportContentCheck(ResourceStore& store, std::ostream& out);

}  // namespace ink
