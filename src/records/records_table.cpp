// Encoding and decoding the all-time records file, section by section in file order.
#include "records/records_table.h"

#include "catalogue/codec.h"

namespace tanglefin {

namespace {

class Writer {
 public:
  void Byte(uint8_t v) { out.push_back(NumberByteTransform(v)); }
  void Word(uint16_t v) {
    Byte(static_cast<uint8_t>(v & 0xFF));
    Byte(static_cast<uint8_t>(v >> 8));
  }
  void Real(double v) { WriteScrambledReal(out, v); }
  // A text field: blank-padded, scrambled as 25 characters, and its first `width` written.
  void Text(const std::string& s, size_t width) {
    const std::string stored = ScrambleText25(FieldText(s, width));
    out.insert(out.end(), stored.begin(), stored.begin() + static_cast<long>(width));
  }
  void Angler(const std::string& s) { Text(s, kAnglerWidth); }
  void World(const std::string& s) { Text(s, kWorldWidth); }
  std::vector<uint8_t> out;
};

class Reader {
 public:
  explicit Reader(ByteStream& in) : in_(in) {}
  uint8_t Byte() { return ReadNumberByte(in_); }
  uint16_t Word() {
    const uint8_t low = Byte();
    return static_cast<uint16_t>(low | Byte() << 8);
  }
  double Real() { return ReadScrambledReal(in_); }
  std::string Text(size_t width) {
    return ReadScrambledText(in_, static_cast<uint8_t>(width)).substr(0, width);
  }
  std::string Angler() { return Text(kAnglerWidth); }
  std::string World() { return Text(kWorldWidth); }

 private:
  ByteStream& in_;
};

template <typename T, int First, int Last>
bool Same(const Table<T, First, Last>& a, const Table<T, First, Last>& b) {
  for (int i = First; i <= Last; ++i)
    if (!(a[i] == b[i])) return false;
  return true;
}

}  // namespace

bool HallOfShameEntry::operator==(const HallOfShameEntry& o) const {
  return SmallestLength == o.SmallestLength && FewestFish == o.FewestFish &&
         MostIncidents == o.MostIncidents && MostGotAway == o.MostGotAway &&
         LowestHookRatio == o.LowestHookRatio && MostItemsLost == o.MostItemsLost &&
         MostBaitLost == o.MostBaitLost && MostLineLost == o.MostLineLost &&
         Same(Holders, o.Holders);
}

bool RecordsTable::operator==(const RecordsTable& o) const {
  for (int s = 1; s <= 44; ++s)
    if (!Same(BiggestOfSpecies[s], o.BiggestOfSpecies[s])) return false;
  for (int h = 1; h <= 4; ++h)
    if (!Same(MostPoints[h], o.MostPoints[h]) || !Same(MostFish[h], o.MostFish[h])) return false;
  return Same(HeaviestFish, o.HeaviestFish) && Same(MostOfSpecies, o.MostOfSpecies) &&
         Same(LineClassRecords, o.LineClassRecords) && Same(MostSpecies, o.MostSpecies) &&
         HallOfShame == o.HallOfShame;
}

RecordsTable EmptyRecordsTable() {
  RecordsTable t;
  const std::string angler(kAnglerWidth, ' '), world(kWorldWidth, ' ');
  for (auto& e : t.HeaviestFish) e.Angler = angler, e.World = world;
  for (auto& places : t.BiggestOfSpecies)
    for (auto& e : places) e.Angler = angler, e.World = world;
  for (auto& places : t.MostPoints)
    for (auto& e : places) e.Angler = angler, e.World = world;
  for (auto& places : t.MostFish)
    for (auto& e : places) e.Angler = angler, e.World = world;
  for (auto& e : t.MostOfSpecies) e.Angler = angler, e.World = world;
  for (auto& e : t.LineClassRecords) e.Angler = angler, e.World = world;
  for (auto& e : t.MostSpecies) e.Angler = angler, e.World = world;
  for (auto& name : t.HallOfShame.Holders) name = angler;
  return t;
}

std::vector<uint8_t> EncodeRecords(const RecordsTable& t) {
  Writer w;
  w.out.reserve(kRecordsFileSize);
  for (const auto& e : t.HeaviestFish) {
    w.Byte(e.Species);
    w.Real(e.Weight);
    w.Real(e.Length);
    w.Angler(e.Angler);
    w.World(e.World);
  }
  for (const auto& places : t.BiggestOfSpecies)
    for (const auto& e : places) {
      w.Real(e.Weight);
      w.Real(e.Length);
      w.Angler(e.Angler);
      w.World(e.World);
    }
  for (const auto& places : t.MostPoints)
    for (const auto& e : places) {
      w.Word(e.Points);
      w.Angler(e.Angler);
      w.World(e.World);
    }
  auto count = [&w](const CountEntry& e) {
    w.Byte(e.Count);
    w.Angler(e.Angler);
    w.World(e.World);
  };
  for (const auto& places : t.MostFish)
    for (const auto& e : places) count(e);
  for (const auto& e : t.MostOfSpecies) count(e);
  for (const auto& e : t.LineClassRecords) {
    w.Real(e.Weight);
    w.Byte(e.Species);
    w.Angler(e.Angler);
    w.World(e.World);
  }
  for (const auto& e : t.MostSpecies) count(e);
  const HallOfShameEntry& h = t.HallOfShame;
  w.Real(h.SmallestLength);
  w.Byte(h.FewestFish);
  w.Byte(h.MostIncidents);
  w.Byte(h.MostGotAway);
  w.Real(h.LowestHookRatio);
  w.Byte(h.MostItemsLost);
  w.Byte(h.MostBaitLost);
  w.Word(h.MostLineLost);
  for (const auto& name : h.Holders) w.Angler(name);
  return std::move(w.out);
}

RecordsTable DecodeRecords(ByteStream& in) {
  Reader r(in);
  RecordsTable t;
  for (auto& e : t.HeaviestFish) {
    e.Species = r.Byte();
    e.Weight = r.Real();
    e.Length = r.Real();
    e.Angler = r.Angler();
    e.World = r.World();
  }
  for (auto& places : t.BiggestOfSpecies)
    for (auto& e : places) {
      e.Weight = r.Real();
      e.Length = r.Real();
      e.Angler = r.Angler();
      e.World = r.World();
    }
  for (auto& places : t.MostPoints)
    for (auto& e : places) {
      e.Points = r.Word();
      e.Angler = r.Angler();
      e.World = r.World();
    }
  auto count = [&r](CountEntry& e) {
    e.Count = r.Byte();
    e.Angler = r.Angler();
    e.World = r.World();
  };
  for (auto& places : t.MostFish)
    for (auto& e : places) count(e);
  for (auto& e : t.MostOfSpecies) count(e);
  for (auto& e : t.LineClassRecords) {
    e.Weight = r.Real();
    e.Species = r.Byte();
    e.Angler = r.Angler();
    e.World = r.World();
  }
  for (auto& e : t.MostSpecies) count(e);
  HallOfShameEntry& h = t.HallOfShame;
  h.SmallestLength = r.Real();
  h.FewestFish = r.Byte();
  h.MostIncidents = r.Byte();
  h.MostGotAway = r.Byte();
  h.LowestHookRatio = r.Real();
  h.MostItemsLost = r.Byte();
  h.MostBaitLost = r.Byte();
  h.MostLineLost = r.Word();
  for (auto& name : h.Holders) name = r.Angler();
  return t;
}

}  // namespace tanglefin
