// Reading and writing the catalogue files in their fixed byte layouts.
#include "catalogue/layouts.h"

#include "catalogue/codec.h"

namespace tanglefin {

namespace {

void PutNumber(std::vector<uint8_t>& out, uint8_t b) { out.push_back(NumberByteTransform(b)); }

void ReadAttractor(ByteStream& in, AttractorSpec& a) {
  a.Weight = ReadScrambledReal(in);
  a.ActionCode = in.Next();
  a.SnagFactor = in.Next();
  a.Reserved = in.Next();
  a.LossChance = in.Next();
  a.NightEffect = in.Next();
}

void WriteAttractor(std::vector<uint8_t>& out, const AttractorSpec& a) {
  WriteScrambledReal(out, a.Weight);
  out.insert(out.end(), {a.ActionCode, a.SnagFactor, a.Reserved, a.LossChance, a.NightEffect});
}

// Which part of the picture buffer a file holds: first byte (from 1) and length.
void PartRange(int part, int& first, int& length) {
  if (part == 1) {
    first = 1;
    length = kFile01Size;
  } else if (part == 9) {
    first = kFile01Size + 1;
    length = kFile09Size;
  } else {
    first = kFile13Start;
    length = kFile13Size;
  }
}

}  // namespace

void DecodeSpeciesFile(ByteStream& in, Catalogue& c) {
  for (int s = 1; s <= 44; ++s) {
    Species& sp = c.SpeciesTable[s];
    sp.MaxSpeed = in.Next();
    sp.DepthMin = in.Next();
    sp.DepthMax = in.Next();
    sp.PullMin = in.Next();
    sp.PullMax = in.Next();
    sp.LooseHookChance = in.Next();
    sp.ThrowHookChance = in.Next();
    sp.LeapChance = in.Next();
    sp.BiteDurationFactor = in.Next();
    sp.BiteTugFactor = in.Next();
    sp.NightActivity = in.Next();
    sp.BiteOffFactor = in.Next();
    sp.SpeedStep = in.Next();
    sp.SuggestedMinLength = in.Next();
    sp.SuggestedDailyLimit = in.Next();
    for (int i = 1; i <= 3; ++i) sp.Reserved[i] = in.Next();
    for (auto& name : sp.Names) name = ReadPlainText(in, 20);
    for (int i = 1; i <= 4; ++i) c.SpeciesSize[s][i] = ReadNumberByte(in);
    sp.WeightDivisor = in.Next();
    sp.PointsPerPound = in.Next();
    for (int i = 1; i <= 4; ++i) sp.PreferredCover[i] = in.Next();
  }
}

std::vector<uint8_t> EncodeSpeciesFile(const Catalogue& c) {
  std::vector<uint8_t> out;
  for (int s = 1; s <= 44; ++s) {
    const Species& sp = c.SpeciesTable[s];
    out.insert(out.end(),
               {sp.MaxSpeed, sp.DepthMin, sp.DepthMax, sp.PullMin, sp.PullMax, sp.LooseHookChance,
                sp.ThrowHookChance, sp.LeapChance, sp.BiteDurationFactor, sp.BiteTugFactor,
                sp.NightActivity, sp.BiteOffFactor, sp.SpeedStep, sp.SuggestedMinLength,
                sp.SuggestedDailyLimit});
    for (int i = 1; i <= 3; ++i) out.push_back(sp.Reserved[i]);
    for (const auto& name : sp.Names) WritePlainText(out, name, 20);
    for (int i = 1; i <= 4; ++i) PutNumber(out, c.SpeciesSize[s][i]);
    out.push_back(sp.WeightDivisor);
    out.push_back(sp.PointsPerPound);
    for (int i = 1; i <= 4; ++i) out.push_back(sp.PreferredCover[i]);
  }
  return out;
}

void DecodeGoodsFile(ByteStream& in, Catalogue& c) {
  c.ValidItems.reset();
  for (int cat = 1; cat <= 9; ++cat) {
    c.CategoryCount[cat] = in.Next();
    c.CategoryFirst[cat] = in.Next();
    for (int i = 0; i < c.CategoryCount[cat]; ++i) {
      TackleItem item;
      item.Name = ReadScrambledText(in, 25);
      uint32_t price = 0;
      for (int b = 0; b < 4; ++b) price |= static_cast<uint32_t>(ReadNumberByte(in)) << (8 * b);
      item.PriceCents = static_cast<int32_t>(price);
      // An item number past 255 has no place in the catalogue; its bytes are read and dropped.
      const int number = c.CategoryFirst[cat] + i;
      if (number >= 1 && number <= 255) {
        c.Items[number] = item;
        c.ValidItems.set(static_cast<size_t>(number));
      }
    }
  }
}

std::vector<uint8_t> EncodeGoodsFile(const Catalogue& c) {
  std::vector<uint8_t> out;
  for (int cat = 1; cat <= 9; ++cat) {
    out.push_back(c.CategoryCount[cat]);
    out.push_back(c.CategoryFirst[cat]);
    for (int i = 0; i < c.CategoryCount[cat]; ++i) {
      const int number = c.CategoryFirst[cat] + i;
      const TackleItem item = number >= 1 && number <= 255 ? c.Items[number] : TackleItem{};
      WriteScrambledText(out, item.Name);
      const uint32_t price = static_cast<uint32_t>(item.PriceCents);
      for (int b = 0; b < 4; ++b) PutNumber(out, static_cast<uint8_t>(price >> (8 * b)));
    }
  }
  return out;
}

void DecodeTackleFile(ByteStream& in, Catalogue& c) {
  for (int i = 1; i <= 11; ++i) ReadAttractor(in, c.BaitSpec[i]);
  for (int i = 1; i <= 23; ++i) ReadAttractor(in, c.LureSpec[i]);
  for (int i = 1; i <= 8; ++i) {
    RodSpec& r = c.Rods[i];
    r.LengthInches = in.Next();
    r.Sensitivity = in.Next();
    r.BendLimit = in.Next();
    r.Stiffness = in.Next();
    r.Reserved = in.Next();
    r.LineMinLb = ReadNumberByte(in);
    r.LineMaxLb = ReadNumberByte(in);
    r.Accuracy = in.Next();
    r.MaxCastTens = in.Next();
    r.HookSetFactor = in.Next();
  }
  for (int i = 1; i <= 9; ++i) {
    ReelSpec& r = c.Reels[i];
    r.ReelType = in.Next();
    r.CapacityFactor = in.Next();
    r.DragStickChance = in.Next();
    r.TangleFactor = in.Next();
    r.LineMinLb = ReadNumberByte(in);
    r.LineMaxLb = ReadNumberByte(in);
    r.Accuracy = in.Next();
    r.RetrieveInches = ReadNumberByte(in);
    r.MaxCastTens = in.Next();
  }
  for (int i = 1; i <= 3; ++i) {
    c.Motors[i].SpeedFactor = in.Next();
    c.Motors[i].StallChance = in.Next();
  }
  for (int b = 1; b <= 11; ++b)
    for (int s = 1; s <= 44; ++s) {
      c.BaitAppeal[s][b].Steal = in.Next();
      c.BaitAppeal[s][b].Swallow = in.Next();
    }
  for (int a = 1; a <= 34; ++a)
    for (int s = 1; s <= 44; ++s) {
      AttractorAppealCell& cell = c.AttractorAppeal[s][a];
      cell.Interest = ReadNumberByte(in);
      cell.MinLength = ReadNumberByte(in);
      cell.HookSet = ReadNumberByte(in);
    }
}

std::vector<uint8_t> EncodeTackleFile(const Catalogue& c) {
  std::vector<uint8_t> out;
  for (int i = 1; i <= 11; ++i) WriteAttractor(out, c.BaitSpec[i]);
  for (int i = 1; i <= 23; ++i) WriteAttractor(out, c.LureSpec[i]);
  for (int i = 1; i <= 8; ++i) {
    const RodSpec& r = c.Rods[i];
    out.insert(out.end(), {r.LengthInches, r.Sensitivity, r.BendLimit, r.Stiffness, r.Reserved});
    PutNumber(out, r.LineMinLb);
    PutNumber(out, r.LineMaxLb);
    out.insert(out.end(), {r.Accuracy, r.MaxCastTens, r.HookSetFactor});
  }
  for (int i = 1; i <= 9; ++i) {
    const ReelSpec& r = c.Reels[i];
    out.insert(out.end(), {r.ReelType, r.CapacityFactor, r.DragStickChance, r.TangleFactor});
    PutNumber(out, r.LineMinLb);
    PutNumber(out, r.LineMaxLb);
    out.push_back(r.Accuracy);
    PutNumber(out, r.RetrieveInches);
    out.push_back(r.MaxCastTens);
  }
  for (int i = 1; i <= 3; ++i)
    out.insert(out.end(), {c.Motors[i].SpeedFactor, c.Motors[i].StallChance});
  for (int b = 1; b <= 11; ++b)
    for (int s = 1; s <= 44; ++s)
      out.insert(out.end(), {c.BaitAppeal[s][b].Steal, c.BaitAppeal[s][b].Swallow});
  for (int a = 1; a <= 34; ++a)
    for (int s = 1; s <= 44; ++s) {
      const AttractorAppealCell& cell = c.AttractorAppeal[s][a];
      PutNumber(out, cell.Interest);
      PutNumber(out, cell.MinLength);
      PutNumber(out, cell.HookSet);
    }
  return out;
}

void DecodePictureDirectory(ByteStream& in, Catalogue& c) {
  for (int h = 1; h <= kSampleHoles; ++h)
    for (int i = 1; i <= 33; ++i) c.SampleHoleStock[h][i] = in.Next();
  for (int w = 1; w <= 20; ++w) c.WorldCheckFromFile[w] = in.Next();
  for (int p = 1; p <= 84; ++p) {
    c.PictureWidth[p] = in.Next();
    c.PictureHeight[p] = in.Next();
    const uint8_t high = in.Next();
    c.PictureOffset[p] = static_cast<uint16_t>(high << 8 | in.Next());
  }
}

std::vector<uint8_t> EncodePictureDirectory(const Catalogue& c) {
  std::vector<uint8_t> out;
  for (int h = 1; h <= kSampleHoles; ++h)
    for (int i = 1; i <= 33; ++i) out.push_back(c.SampleHoleStock[h][i]);
  for (int w = 1; w <= 20; ++w) out.push_back(c.WorldCheckFromFile[w]);
  for (int p = 1; p <= 84; ++p)
    out.insert(out.end(), {c.PictureWidth[p], c.PictureHeight[p],
                           static_cast<uint8_t>(c.PictureOffset[p] >> 8),
                           static_cast<uint8_t>(c.PictureOffset[p] & 0xFF)});
  return out;
}

void DecodePictureBufferPart(ByteStream& in, Catalogue& c, int part) {
  int first = 0, length = 0;
  PartRange(part, first, length);
  for (int i = 0; i < length; ++i) c.PictureBuffer[static_cast<size_t>(first - 1 + i)] = in.Next();
}

std::vector<uint8_t> EncodePictureBufferPart(const Catalogue& c, int part) {
  int first = 0, length = 0;
  PartRange(part, first, length);
  return std::vector<uint8_t>(c.PictureBuffer.begin() + (first - 1),
                              c.PictureBuffer.begin() + (first - 1 + length));
}

void DecodeIconFile(ByteStream& in, Catalogue& c) {
  for (int icon = 1; icon <= kIconCount; ++icon)
    for (int y = 0; y < 18; ++y)
      for (int k = 1; k <= 9; ++k) {
        const uint8_t b = in.Next();
        c.Icons[icon][static_cast<size_t>((2 * k - 2) * 18 + y)] = b & 15;
        c.Icons[icon][static_cast<size_t>((2 * k - 1) * 18 + y)] = b >> 4;
      }
}

std::vector<uint8_t> EncodeIconFile(const Catalogue& c) {
  std::vector<uint8_t> out;
  for (int icon = 1; icon <= kIconCount; ++icon)
    for (int y = 0; y < 18; ++y)
      for (int k = 1; k <= 9; ++k) {
        const uint8_t lo = c.Icons[icon][static_cast<size_t>((2 * k - 2) * 18 + y)] & 15;
        const uint8_t hi = c.Icons[icon][static_cast<size_t>((2 * k - 1) * 18 + y)] & 15;
        out.push_back(static_cast<uint8_t>(hi << 4 | lo));
      }
  return out;
}

}  // namespace tanglefin
