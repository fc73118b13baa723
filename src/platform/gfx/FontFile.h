#pragma once
// A structural check of a TrueType/OpenType font file: the table directory
// lies inside the file, the tables a text renderer needs are there, and each
// table's checksum matches. Damage that a font library would happily load
// (and then draw garbage from, or fail on at every size) shows here.
#include <string>
#include <vector>

namespace ink::gfx {

// The faces the game draws its text with, looked up in content/Fonts first.
inline constexpr const char* kRegularFace = "DejaVuSansCondensed.ttf";
inline constexpr const char* kBoldFace = "DejaVuSansCondensed-Bold.ttf";

// Empty when the bytes look like a sound font; else what is wrong.
std::string FontProblem(const std::vector<unsigned char>& bytes);
// The same for a file; a missing or unreadable file is a problem too.
std::string FontFileProblem(const std::string& path);

}  // namespace ink::gfx
