/*
 * Reads a font's bytes as big-endian data and returns the first fault found as text, or an empty
 * string when there is none. FontFileProblem loads the whole file into memory and hands it to
 * FontProblem, which checks the header, then the directory size, then each table in turn. U32 and
 * U16 do no bounds checks, so each range test must stay ahead of the reads it covers.
 */
#include "platform/gfx/FontFile.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace ink::gfx {
namespace {
uint32_t U32(const std::vector<unsigned char>& b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | uint32_t{b[at + 3]};
}
uint16_t U16(const std::vector<unsigned char>& b, size_t at) {
  return static_cast<uint16_t>((b[at] << 8) | b[at + 1]);
}
}  // namespace

std::string FontProblem(const std::vector<unsigned char>& b) {
  if (b.size() < 12) return "too short to be a font (" + std::to_string(b.size()) + " bytes)";
  const uint32_t version = U32(b, 0);
  if (version != 0x00010000u && version != 0x4F54544Fu /* OTTO */ && version != 0x74727565u /* true */)
    return "not a TrueType or OpenType font (bad header)";
  const size_t tables = U16(b, 4);
  // The directory takes 12 header bytes plus 16 per table, so 10 tables need 172 bytes. The loop
  // below reads whole records relying on this.
  if (tables == 0 || tables > 256 || 12 + 16 * tables > b.size()) return "damaged table directory";
  bool head = false, cmap = false, hhea = false, hmtx = false, maxp = false, outlines = false;
  for (size_t i = 0; i < tables; ++i) {
    const size_t rec = 12 + 16 * i;
    const std::string tag(reinterpret_cast<const char*>(&b[rec]), 4);
    const uint32_t sum = U32(b, rec + 4);
    // Widened to 64 bits because two 32-bit values can add up past 2^32; a wrapped sum would pass
    // the size test.
    const uint64_t offset = U32(b, rec + 8), length = U32(b, rec + 12);
    if (offset + length > b.size()) return "table '" + tag + "' runs past the end of the file (truncated?)";
    // Tables are summed as big-endian words, zero-padded; 'head' without its checksum adjustment.
    uint32_t got = 0;
    for (uint64_t at = offset; at < offset + length; at += 4) {
      uint32_t word = 0;
      // A 6-byte table has two words: the second is its last two bytes followed by two zero bytes.
      for (uint64_t k = 0; k < 4; ++k) word = (word << 8) | (at + k < offset + length ? b[at + k] : 0u);
      if (tag == "head" && at == offset + 8) word = 0;
      got += word;
    }
    if (got != sum) return "table '" + tag + "' is damaged (checksum mismatch)";
    head |= tag == "head";
    cmap |= tag == "cmap";
    hhea |= tag == "hhea";
    hmtx |= tag == "hmtx";
    maxp |= tag == "maxp";
    outlines |= tag == "glyf" || tag == "CFF " || tag == "CFF2";
  }
  if (!head || !cmap || !hhea || !hmtx || !maxp || !outlines) return "a table every font needs is missing";
  return {};
}

std::string FontFileProblem(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "missing or unreadable";
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FontProblem(bytes);
}

}  // namespace ink::gfx
