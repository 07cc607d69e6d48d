// The records source format: sections of comma-separated entries, read and written exactly.
#include "tools/recdata/recdata.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "catalogue/codec.h"
#include "platform/font.h"

namespace tanglefin {

namespace {

// One field of an entry line: a number or a quoted name.
struct Field {
  bool quoted = false;
  std::string text;  // the number as written, or the name's code page 437 bytes
};

[[noreturn]] void Fail(int line, const std::string& what) {
  throw RecordsSourceError("line " + std::to_string(line) + ": " + what);
}

// Decodes one UTF-8 code point at text[i], advancing i.
char32_t NextCodePoint(const std::string& text, size_t& i, int line) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b = byte(i);
  int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) >= text.size())
    Fail(line, "text that is not UTF-8");
  char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const unsigned char c = byte(i + static_cast<size_t>(k));
    if ((c >> 6) != 2) Fail(line, "text that is not UTF-8");
    cp = cp << 6 | (c & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Splits an entry line into fields; a '#' outside quotes starts a comment.
std::vector<Field> SplitFields(const std::string& text, int line) {
  std::vector<Field> fields;
  size_t i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
  };
  for (;;) {
    skipBlanks();
    Field f;
    if (i < text.size() && text[i] == '"') {
      f.quoted = true;
      ++i;
      for (;;) {
        if (i >= text.size()) Fail(line, "a name without its closing quote");
        const char c = text[i];
        if (c == '"') {
          ++i;
          break;
        }
        if (c == '\\') {
          if (i + 1 >= text.size()) Fail(line, "a \\ at the end of the line");
          const char e = text[i + 1];
          if (e == '"' || e == '\\') {
            f.text.push_back(e);
            i += 2;
          } else if (e == 'x' && i + 3 < text.size() && HexDigit(text[i + 2]) >= 0 &&
                     HexDigit(text[i + 3]) >= 0) {
            f.text.push_back(static_cast<char>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3])));
            i += 4;
          } else {
            Fail(line, "an unknown escape in a name (\\\", \\\\ and \\xHH are known)");
          }
          continue;
        }
        const char32_t cp = NextCodePoint(text, i, line);
        const auto b = UnicodeToCp437(cp);
        if (!b) Fail(line, "a character that code page 437 does not have");
        f.text.push_back(static_cast<char>(*b));
      }
    } else {
      while (i < text.size() && text[i] != ',' && text[i] != '#' && text[i] != ' ' &&
             text[i] != '\t' && text[i] != '\r')
        f.text.push_back(text[i++]);
      if (f.text.empty()) Fail(line, "an empty field");
    }
    fields.push_back(f);
    skipBlanks();
    if (i >= text.size() || text[i] == '#') break;
    if (text[i] != ',') Fail(line, "a field not followed by a comma");
    ++i;
  }
  return fields;
}

class EntryReader {
 public:
  EntryReader(const std::vector<Field>& fields, int line, size_t expected, const std::string& shape)
      : fields_(fields), line_(line) {
    if (fields.size() != expected)
      Fail(line, "expected " + std::to_string(expected) + " fields: " + shape);
  }
  long Integer(long low, long high, const char* what) {
    const Field& f = Take(what);
    char* end = nullptr;
    const long v = std::strtol(f.text.c_str(), &end, 10);
    if (f.quoted || *end != '\0' || f.text.empty())
      Fail(line_, std::string(what) + " is not a whole number");
    if (v < low || v > high)
      Fail(line_,
           std::string(what) + " must be " + std::to_string(low) + ".." + std::to_string(high));
    return v;
  }
  double Real(const char* what) {
    const Field& f = Take(what);
    char* end = nullptr;
    const double v = std::strtod(f.text.c_str(), &end);
    if (f.quoted || *end != '\0' || f.text.empty() || v != v)
      Fail(line_, std::string(what) + " is not a number");
    return RoundToReal48(v);
  }
  std::string Name(size_t width, const char* what) {
    const Field& f = Take(what);
    if (!f.quoted) Fail(line_, std::string(what) + " must be in double quotes");
    if (f.text.size() > width)
      Fail(line_, std::string(what) + " is longer than " + std::to_string(width) + " characters");
    return FieldText(f.text, width);
  }

 private:
  const Field& Take(const char*) { return fields_[next_++]; }
  const std::vector<Field>& fields_;
  int line_;
  size_t next_ = 0;
};

// The text without blanks, tabs or carriage returns at either end.
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// The shortest decimal that stores back as the same six bytes.
std::string RealText(double v) {
  const Real48Bytes want = DoubleToReal48(v);
  char buffer[400];
  for (int d = 0; d <= 30; ++d) {
    std::snprintf(buffer, sizeof buffer, "%.*f", d, v);
    if (DoubleToReal48(std::strtod(buffer, nullptr)) == want) return buffer;
  }
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

// A name in double quotes, trailing blanks left off.
std::string NameText(const std::string& name) {
  std::string s = name;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(c));
    } else if (c >= 0x20 && c < 0x7F) {
      out.push_back(static_cast<char>(c));
    } else {
      const char32_t cp = Cp437ToUnicode(c);
      if (c >= 0x80 && c != 0xFF && UnicodeToCp437(cp) == c) {
        AppendUtf8(out, cp);
      } else {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        out += hex;
      }
    }
  }
  return out + "\"";
}

bool Blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

const char* const kSections[] = {"HeaviestFish",  "BiggestOfSpecies", "MostPoints",  "MostFish",
                                 "MostOfSpecies", "LineClassRecords", "MostSpecies", "HallOfShame"};

}  // namespace

RecordsTable ParseRecordsSource(const std::string& text) {
  RecordsTable t = EmptyRecordsTable();
  std::istringstream in(text);
  std::string raw;
  int line = 0;
  std::string section;
  std::set<std::string> sectionsSeen;
  std::set<std::string> entriesSeen;  // section + keys, so that no place is given twice
  while (std::getline(in, raw)) {
    ++line;
    const std::string s = Trim(raw);
    if (s.empty() || s[0] == '#') continue;
    if (s[0] == '[') {
      const size_t close = s.find(']');
      if (close == std::string::npos) Fail(line, "a section header without its ]");
      const std::string rest = Trim(s.substr(close + 1));
      if (!rest.empty() && rest[0] != '#') Fail(line, "text after a section header");
      section = s.substr(1, close - 1);
      bool known = false;
      for (const char* k : kSections) known = known || section == k;
      if (!known) Fail(line, "an unknown section [" + section + "]");
      if (!sectionsSeen.insert(section).second) Fail(line, "section [" + section + "] given twice");
      continue;
    }
    if (section.empty()) Fail(line, "an entry before the first section header");
    const std::vector<Field> f = SplitFields(s, line);
    auto once = [&](const std::string& key) {
      std::string place = section + '/';
      place += key;
      if (!entriesSeen.insert(place).second) Fail(line, "this place is given twice");
    };
    if (section == "HeaviestFish") {
      EntryReader r(f, line, 6, "place, species, weight, length, angler, world");
      const int place = static_cast<int>(r.Integer(1, 20, "the place"));
      once(std::to_string(place));
      HeaviestFishEntry& e = t.HeaviestFish[place];
      e.Species = static_cast<uint8_t>(r.Integer(0, 255, "the species"));
      e.Weight = r.Real("the weight");
      e.Length = r.Real("the length");
      e.Angler = r.Name(kAnglerWidth, "the angler");
      e.World = r.Name(kWorldWidth, "the world");
    } else if (section == "BiggestOfSpecies") {
      EntryReader r(f, line, 6, "species, place, weight, length, angler, world");
      const int species = static_cast<int>(r.Integer(1, 44, "the species"));
      const int place = static_cast<int>(r.Integer(1, 5, "the place"));
      once(std::to_string(species) + "/" + std::to_string(place));
      BiggestOfSpeciesEntry& e = t.BiggestOfSpecies[species][place];
      e.Weight = r.Real("the weight");
      e.Length = r.Real("the length");
      e.Angler = r.Name(kAnglerWidth, "the angler");
      e.World = r.Name(kWorldWidth, "the world");
    } else if (section == "MostPoints" || section == "MostFish") {
      const bool points = section == "MostPoints";
      EntryReader r(
          f, line, 5,
          points ? "hours, place, points, angler, world" : "hours, place, fish, angler, world");
      const int hours = static_cast<int>(r.Integer(1, 4, "the hours"));
      const int place = static_cast<int>(r.Integer(1, 10, "the place"));
      once(std::to_string(hours) + "/" + std::to_string(place));
      if (points) {
        MostPointsEntry& e = t.MostPoints[hours][place];
        e.Points = static_cast<uint16_t>(r.Integer(0, 65535, "the points"));
        e.Angler = r.Name(kAnglerWidth, "the angler");
        e.World = r.Name(kWorldWidth, "the world");
      } else {
        CountEntry& e = t.MostFish[hours][place];
        e.Count = static_cast<uint8_t>(r.Integer(0, 255, "the fish"));
        e.Angler = r.Name(kAnglerWidth, "the angler");
        e.World = r.Name(kWorldWidth, "the world");
      }
    } else if (section == "MostOfSpecies" || section == "MostSpecies") {
      const bool perSpecies = section == "MostOfSpecies";
      EntryReader r(
          f, line, 4,
          perSpecies ? "species, fish, angler, world" : "place, species caught, angler, world");
      const int key = static_cast<int>(
          r.Integer(1, perSpecies ? 44 : 5, perSpecies ? "the species" : "the place"));
      once(std::to_string(key));
      CountEntry& e = perSpecies ? t.MostOfSpecies[key] : t.MostSpecies[key];
      e.Count = static_cast<uint8_t>(r.Integer(0, 255, "the count"));
      e.Angler = r.Name(kAnglerWidth, "the angler");
      e.World = r.Name(kWorldWidth, "the world");
    } else if (section == "LineClassRecords") {
      EntryReader r(f, line, 5, "class, weight, species, angler, world");
      const int c = static_cast<int>(r.Integer(1, 8, "the class"));
      once(std::to_string(c));
      LineClassEntry& e = t.LineClassRecords[c];
      e.Weight = r.Real("the weight");
      e.Species = static_cast<uint8_t>(r.Integer(0, 255, "the species"));
      e.Angler = r.Name(kAnglerWidth, "the angler");
      e.World = r.Name(kWorldWidth, "the world");
    } else {  // HallOfShame
      EntryReader r(f, line, 3, "record, value, holder");
      const int record = static_cast<int>(r.Integer(1, 8, "the record"));
      once(std::to_string(record));
      HallOfShameEntry& h = t.HallOfShame;
      switch (record) {
        case kShameSmallestFish:
          h.SmallestLength = r.Real("the length");
          break;
        case kShameFewestFish:
          h.FewestFish = static_cast<uint8_t>(r.Integer(0, 255, "the fish"));
          break;
        case kShameMostIncidents:
          h.MostIncidents = static_cast<uint8_t>(r.Integer(0, 255, "the incidents"));
          break;
        case kShameMostGotAway:
          h.MostGotAway = static_cast<uint8_t>(r.Integer(0, 255, "the fish"));
          break;
        case kShameLowestHookSetting:
          h.LowestHookRatio = r.Real("the ratio");
          break;
        case kShameMostItemsLost:
          h.MostItemsLost = static_cast<uint8_t>(r.Integer(0, 255, "the items"));
          break;
        case kShameMostBaitLost:
          h.MostBaitLost = static_cast<uint8_t>(r.Integer(0, 255, "the baits"));
          break;
        default:
          h.MostLineLost = static_cast<uint16_t>(r.Integer(0, 65535, "the feet"));
          break;
      }
      h.Holders[record] = r.Name(kAnglerWidth, "the holder");
    }
  }
  return t;
}

std::string WriteRecordsSource(const RecordsTable& t) {
  std::ostringstream out;
  auto names = [](const std::string& angler, const std::string& world) {
    return NameText(angler) + ", " + NameText(world);
  };
  out << "# TANGLEFIN all-time records (records.tq3), as tfrecords writes them.\n"
         "# One entry a line under its [section]; places not listed are empty (zero, no "
         "names).\n\n";
  out << "[HeaviestFish]  # place, species, weight lb, length in, angler, world\n";
  for (int i = 1; i <= 20; ++i) {
    const auto& e = t.HeaviestFish[i];
    if (e.Species == 0 && e.Weight == 0 && e.Length == 0 && Blank(e.Angler) && Blank(e.World))
      continue;
    out << i << ", " << int{e.Species} << ", " << RealText(e.Weight) << ", " << RealText(e.Length)
        << ", " << names(e.Angler, e.World) << "\n";
  }
  out << "\n[BiggestOfSpecies]  # species, place, weight lb, length in, angler, world\n";
  for (int s = 1; s <= 44; ++s)
    for (int j = 1; j <= 5; ++j) {
      const auto& e = t.BiggestOfSpecies[s][j];
      if (e.Weight == 0 && e.Length == 0 && Blank(e.Angler) && Blank(e.World)) continue;
      out << s << ", " << j << ", " << RealText(e.Weight) << ", " << RealText(e.Length) << ", "
          << names(e.Angler, e.World) << "\n";
    }
  out << "\n[MostPoints]  # hours, place, points, angler, world\n";
  for (int h = 1; h <= 4; ++h)
    for (int j = 1; j <= 10; ++j) {
      const auto& e = t.MostPoints[h][j];
      if (e.Points == 0 && Blank(e.Angler) && Blank(e.World)) continue;
      out << h << ", " << j << ", " << e.Points << ", " << names(e.Angler, e.World) << "\n";
    }
  out << "\n[MostFish]  # hours, place, fish, angler, world\n";
  for (int h = 1; h <= 4; ++h)
    for (int j = 1; j <= 10; ++j) {
      const auto& e = t.MostFish[h][j];
      if (e.Count == 0 && Blank(e.Angler) && Blank(e.World)) continue;
      out << h << ", " << j << ", " << int{e.Count} << ", " << names(e.Angler, e.World) << "\n";
    }
  out << "\n[MostOfSpecies]  # species, fish in one session, angler, world\n";
  for (int s = 1; s <= 44; ++s) {
    const auto& e = t.MostOfSpecies[s];
    if (e.Count == 0 && Blank(e.Angler) && Blank(e.World)) continue;
    out << s << ", " << int{e.Count} << ", " << names(e.Angler, e.World) << "\n";
  }
  out << "\n[LineClassRecords]  # class (1 over 20 lb, 2..8: 20 14 10 8 6 4 2 lb), weight lb, "
         "species, angler, world\n";
  for (int c = 1; c <= 8; ++c) {
    const auto& e = t.LineClassRecords[c];
    if (e.Weight == 0 && e.Species == 0 && Blank(e.Angler) && Blank(e.World)) continue;
    out << c << ", " << RealText(e.Weight) << ", " << int{e.Species} << ", "
        << names(e.Angler, e.World) << "\n";
  }
  out << "\n[MostSpecies]  # place, species in one session, angler, world\n";
  for (int i = 1; i <= 5; ++i) {
    const auto& e = t.MostSpecies[i];
    if (e.Count == 0 && Blank(e.Angler) && Blank(e.World)) continue;
    out << i << ", " << int{e.Count} << ", " << names(e.Angler, e.World) << "\n";
  }
  const HallOfShameEntry& h = t.HallOfShame;
  out << "\n[HallOfShame]  # record, value, holder\n";
  out << "1, " << RealText(h.SmallestLength) << ", " << NameText(h.Holders[1])
      << "  # smallest fish, inches\n";
  out << "2, " << int{h.FewestFish} << ", " << NameText(h.Holders[2]) << "  # fewest fish\n";
  out << "3, " << int{h.MostIncidents} << ", " << NameText(h.Holders[3]) << "  # most incidents\n";
  out << "4, " << int{h.MostGotAway} << ", " << NameText(h.Holders[4])
      << "  # most fish getting away\n";
  out << "5, " << RealText(h.LowestHookRatio) << ", " << NameText(h.Holders[5])
      << "  # lowest hook-setting ratio, hits / tries\n";
  out << "6, " << int{h.MostItemsLost} << ", " << NameText(h.Holders[6]) << "  # most items lost\n";
  out << "7, " << int{h.MostBaitLost} << ", " << NameText(h.Holders[7]) << "  # most bait lost\n";
  out << "8, " << h.MostLineLost << ", " << NameText(h.Holders[8]) << "  # most line lost, feet\n";
  return out.str();
}

std::vector<std::string> RecordsAtOrOverWorldRecords(const RecordsTable& t,
                                                     const WorldRecordTable& records) {
  std::vector<std::string> faults;
  auto check = [&](const std::string& where, int species, double weight) {
    if (species < 1 || species > 44 || weight <= 0) return;
    const WorldRecord& r = records[static_cast<size_t>(species)];
    if (r.pounds <= 0 || weight < r.pounds) return;
    char line[200];
    std::snprintf(line, sizeof line, "%s: %.2f lb, at or above the %s world record of %.2f lb",
                  where.c_str(), weight, r.name.c_str(), r.pounds);
    faults.push_back(line);
  };
  for (int place = 1; place <= 20; ++place)
    check("HeaviestFish " + std::to_string(place), t.HeaviestFish[place].Species,
          t.HeaviestFish[place].Weight);
  for (int s = 1; s <= 44; ++s)
    for (int place = 1; place <= 5; ++place)
      check("BiggestOfSpecies " + std::to_string(s) + ", " + std::to_string(place), s,
            t.BiggestOfSpecies[s][place].Weight);
  for (int k = 1; k <= 8; ++k)
    check("LineClassRecords " + std::to_string(k), t.LineClassRecords[k].Species,
          t.LineClassRecords[k].Weight);
  return faults;
}

}  // namespace tanglefin
