// A character file as readable text and back, byte for byte (build/tfchar).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tanglefin {

// What the text may name items and species by (from the game's catalogue); empty names are
// left out.
struct CharacterNames {
  std::vector<std::string> items;    // [n] for goods item n (1..255)
  std::vector<std::string> species;  // [s] for species s (1..44)
};

// The text of a character file: one field a line, tables as the entries that are not their
// defaults (nothing caught, none owned, the first name for a species, 12 fish in a hole), each with
// the item's or the species' name after a '#'. Compiling that text gives the same bytes.
std::string DecompileCharacter(const std::vector<uint8_t>& bytes, const CharacterNames& names);

// The bytes of the character file a text describes; false with the line and what is wrong.
// Fields the text leaves out take the defaults above (and a blank name and file name).
bool CompileCharacter(const std::string& text, std::vector<uint8_t>& bytes, std::string& error);

}  // namespace tanglefin
