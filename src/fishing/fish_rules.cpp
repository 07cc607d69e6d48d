// The fish of the hole during a cast: interest, roaming and following, leaps, bites and the
// hook-set.
#include <algorithm>
#include <cmath>

#include "catalogue/species.h"
#include "fishing/fishing_action.h"
#include "fishing/fishing_rules.h"
#include "fishing/fishing_rules_util.h"

namespace tanglefin {

namespace {

bool IsSnagOrTurtle(int species) { return species == 32 || species == 33; }

bool IsNaturalBait(uint8_t item) { return item >= 1 && item <= 11; }

// Whole parts are taken by conversion (it truncates as the game does, and needs no library call).
// The tens of a position are those of its whole part: a quotient by 10 that is below a whole
// number never rounds up to it (the spacing of the doubles near 10 m is at least 8 times that
// near m), so trunc(v / 10) is trunc(v) div 10, an integer division by a constant.
long WholeTens(double v) { return static_cast<long>(v) / 10; }
int CellIndexOf(double v) { return std::clamp(static_cast<int>(WholeTens(v)) + 1, 1, 10); }

// The bottom of a cell, in inches.
int CellBottom(const Hole& hole, int x, int y) {
  return 12 * (hole.DepthByX[x] + hole.DepthByY[y]);
}

[[gnu::always_inline]] inline bool MoveAllowedHere(FishingContext& c, int slot, int direction,
                                                   int factor) {
  const FishSlot& f = c.fish[slot];
  const int cx = CellIndexOf(f.X), cy = CellIndexOf(f.Y);
  int nx = cx, ny = cy;
  if (direction == 1) ny = cy - 1;
  if (direction == 2) ny = cy + 1;
  if (direction == 3) nx = cx + 1;
  if (direction == 4) nx = cx - 1;
  nx = std::clamp(nx, 1, 10);
  ny = std::clamp(ny, 1, 10);
  int p0, p1;
  if (c.act.PreferencesReady) {
    const uint8_t* row = &c.act.CellPreferences[f.Species * 100];
    p0 = row[(cx - 1) * 10 + cy - 1];
    p1 = row[(nx - 1) * 10 + ny - 1];
  } else {
    p0 = CellPreference(c.cat, c.hole, f.Species, cx, cy);
    p1 = CellPreference(c.cat, c.hole, f.Species, nx, ny);
  }
  return c.Random() * 100 < factor * (50 + 12.5 * (p0 - p1));
}

// One axis of a move: a move within the fish's cell is always made, one into the next cell
// only when the fish likes that cell well enough.
[[gnu::always_inline]] inline void MoveAxis(FishingContext& c, int slot, double& v, double nv,
                                            int dirUp, int dirDown, int factor) {
  if (WholeTens(nv) == WholeTens(v) || MoveAllowedHere(c, slot, nv > v ? dirUp : dirDown, factor))
    v = nv;
}

void FishAlarmBeeps(FishingContext& c, double weight) {
  int j = static_cast<int>(std::trunc((47 - weight) * 30));
  j = static_cast<int>(std::trunc(j * (0.8 + 0.4 * c.Random())));
  j = std::max(j, 40);
  for (int i = 0; i < 4; ++i) {
    c.seam.Play(SoundId::kBuzz, j, static_cast<int>(std::trunc(j * 0.05)), 2000 / j + 50);
    c.seam.Wait(100);
  }
}

void ClearImages(FishSlot& f) {
  f.ImageX[1] = f.ImageX[2] = 0;
  f.ImageY[1] = f.ImageY[2] = 0;
}

void EraseBite(FishingContext& c) {
  if (c.act.BiteShown) c.seam.Text(3, 25, "BITE", 0, 0);
  c.act.BiteShown = false;
}

// After the state step: a roaming fish stays in the hole, at the depths its kind likes, and
// above the bottom.
void HoldFish(FishingContext& c, FishSlot& f, const Species& sp) {
  f.X = std::clamp(f.X, 0.0, 100.0);
  f.Y = std::clamp(f.Y, 0.0, 100.0);
  if (f.Depth < sp.DepthMin)
    f.Depth += c.Random() * 10;
  else if (f.Depth > sp.DepthMax && sp.DepthMax < 255)
    f.Depth -= c.Random() * 10;
  f.Depth = std::max(f.Depth, 0.0);
  // A fish that has drifted into the bottom of its cell is put back a foot above it (the step
  // the game uses for its other corrections), or at the surface where the water is shallower.
  const int bottom = CellBottom(c.hole, CellIndexOf(f.X), CellIndexOf(f.Y));
  if (f.Depth > bottom) f.Depth = std::max(0, bottom - 12);
}

}  // namespace

bool InterestTest(FishingContext& c, int slot) {
  const FishSlot& f = c.fish[slot];
  if (f.Species == 0) return false;
  const int a = AttractorIndex(c.ps.BaitItem);
  if (a == 0) return false;
  const AttractorAppealCell& appeal = c.cat.AttractorAppeal[f.Species][a];
  int chance = appeal.Interest;
  if (c.Night()) {
    chance = c.cat.SpeciesTable[f.Species].NightActivity * chance / 100;
    const AttractorSpec* spec = RiggedAttractor(c.cat, c.ps);
    chance = static_cast<int>(std::trunc((spec ? spec->NightEffect : 0) * chance / 100.0));
  }
  return static_cast<int>(c.Random(100)) < chance &&
         (f.Length > appeal.MinLength || f.Species > 31);
}

int CellPreference(const Catalogue& cat, const Hole& hole, int species, int x, int y) {
  const uint8_t code = hole.Grid[x][y];
  const Species& sp = cat.SpeciesTable[species];
  int p = 5;
  for (int k = 4; k >= 1; --k)
    if (code == sp.PreferredCover[k]) {
      p = k;
      break;
    }
  if (!DepthFits(cat, species, CellBottom(hole, x, y))) ++p;
  return p;
}

void PrepareCellPreferences(FishingContext& c) {
  for (int s = 1; s <= 44; ++s)
    for (int x = 1; x <= 10; ++x)
      for (int y = 1; y <= 10; ++y)
        c.act.CellPreferences[s * 100 + (x - 1) * 10 + y - 1] =
            static_cast<uint8_t>(CellPreference(c.cat, c.hole, s, x, y));
  c.act.PreferencesReady = true;
}

void Leap(FishingContext& c, int slot) {
  ActionState& a = c.act;
  FishSlot& f = c.fish[slot];
  const Species& sp = c.cat.SpeciesTable[f.Species];
  const bool hooked = a.HookedSlot == slot;
  f.Depth -= f.Speed;
  if (f.Depth < 0) {
    f.FishState = 3;
    if (hooked) c.seam.Message(11, 22, 7);
    if (c.graphics && !c.Night() && f.ImageX[a.StepFrame] != 0) {
      // (The view takes the images away when it keeps the slot's pictures.)
      c.seam.Draw(fishdraw::kEraseFishImages, slot);
      const int height = c.cat.PictureHeight[std::clamp<int>(f.PictureCode, 1, kPictureCount)] *
                         (a.FishShown[slot].Large ? 2 : 1);
      // How high the picture is drawn is a look: it comes from the looks generator.
      const int rise =
          static_cast<int>(c.lookRng.Random(static_cast<uint32_t>(std::max<int>(f.Speed, 0))));
      const int top = std::max(9, kSurfaceY - (height + rise + 1));
      c.seam.Draw(fishdraw::kLeap, slot, top);
      c.seam.Wait(800);
      // (Above the water the view takes the picture away in the black of the sky.)
      c.seam.Draw(fishdraw::kEraseLeap, slot, top);
    } else if (hooked) {
      c.seam.Wait(1000);
    }
    c.seam.Play(SoundId::kSplash, std::clamp(static_cast<int>(std::trunc(f.Weight * 16)), 10, 250));
    if (hooked) {
      c.seam.Message(11, 22, 0);
      if (std::trunc(a.FightEnergy) <= 0) f.Speed = 1;
    }
  } else {
    f.Speed = static_cast<int16_t>(std::min<int>(f.Speed + sp.SpeedStep, sp.MaxSpeed));
  }
  f.Depth = 1;
}

// The shallowest bottom drawn anywhere in the side view, for the window shown: a fish whose
// picture ends above it cannot reach the bottom.
// Worked out once a cast and again when the far window changes, together with the bottom row
// under every column.
[[gnu::noinline]] void FindBottomRows(FishingContext& c) {
  ActionState& a = c.act;
  int lowest = a.VisibleBottom;
  for (int column = 0; column <= 127; ++column) {
    const int foot = std::clamp(ColumnFoot(column, a.FarWindowShown), 0, 255);
    const int bottomY = std::clamp(c.profile[foot + 1] + kSurfaceY, 8, a.VisibleBottom);
    a.ColumnBottomY[column] = static_cast<int16_t>(bottomY);
    lowest = std::min(lowest, bottomY);
  }
  a.ShallowestBottom = lowest;
  a.ShallowestFor = a.FarWindowShown;
}

inline int ShallowestBottomY(FishingContext& c) {
  const ActionState& a = c.act;
  if (a.ShallowestFor != a.FarWindowShown || a.ShallowestBottom == 0) FindBottomRows(c);
  return a.ShallowestBottom;
}

[[gnu::always_inline]] inline void DrawFish(FishingContext& c, int slot) {
  if (c.Night()) return;
  ActionState& a = c.act;
  FishSlot& f = c.fish[slot];
  const int frame = a.StepFrame;
  FishShownState& shown = a.FishShown[slot];
  const bool onLine = a.HookedSlot == slot || a.BitingSlot == slot;
  int x = 0, y = 0;
  bool drawn = true;
  if (onLine) {
    x = a.LureScreenX;
    y = a.LureScreenY;
  } else {
    const int along = FishAlongCast(a, f.X, f.Y);
    const int limit = a.DepthFinderMode != 0 ? 63 : 127;
    drawn = along != 0 && along <= limit;
    x = 4 * FoldColumn(along);
    y = DepthPixelY(f.Depth);
  }
  int width = 0, height = 0;
  if (drawn) {
    const int code = std::clamp<int>(f.PictureCode, 1, kPictureCount);
    const double usualMax = c.cat.SpeciesSize[f.Species][kUsualMax];
    shown.Large = (c.graphics && f.Length > usualMax + 0.4) ? 1 : 0;
    const int scale = shown.Large ? 2 : 1;
    width = c.cat.PictureWidth[code] * scale;
    height = c.cat.PictureHeight[code] * scale;
  }
  if (drawn && y + height > ShallowestBottomY(c)) {
    // A fish whose picture would reach into the bottom at either end is not drawn.
    // (ShallowestBottomY has just worked out the bottom under every column.)
    for (int end : {x, x + width})
      if (y + height > a.ColumnBottomY[std::clamp(end / 4, 0, 127)]) drawn = false;
  }
  if (drawn && !onLine && f.FishState != 2) {
    const int last = f.ImageX[3 - frame];
    const int maxSpeed = c.cat.SpeciesTable[f.Species].MaxSpeed;
    // A fish seen for the first time starts where it is, at rest.
    f.Speed = last != 0 ? static_cast<int16_t>((last - x) / 2) : 0;
    if (last != 0 && std::abs(f.Speed) > maxSpeed) x = last + (x > last ? maxSpeed : -maxSpeed);
    shown.Facing = f.Speed < 0 ? 2 : 1;
  } else if (drawn && onLine) {
    shown.Facing = static_cast<uint8_t>(c.lookRng.Random(2) + 1);  // it wriggles
  }
  shown.OldX[frame] = f.ImageX[frame];
  shown.OldY[frame] = f.ImageY[frame];
  f.ImageX[frame] = static_cast<int16_t>(drawn ? x : 0);
  f.ImageY[frame] = static_cast<int16_t>(drawn ? y : 0);
  c.seam.Draw(fishdraw::kFish, slot, frame);
}

// Whether a roaming fish is within 47 of the lure (depth in feet, across and down in units).
// The depth's share is never negative and sums round monotonically, so a fish 47 or more away
// across and down alone is not near, and the division is left out for it.
bool NearLure(const ActionState& a, const FishSlot& f) {
  const double dy = std::fabs(f.Y - a.LureY), dx = std::fabs(f.X - a.LureX);
  if (!(dy + dx < 47)) return false;
  return std::fabs(a.LureDepth - f.Depth) / 12 + dy + dx < 47;
}

// One step of a fish following the lure: it closes in on every axis, or loses interest.
[[gnu::always_inline]] inline void FollowStep(FishingContext& c, int slot, FishSlot& f) {
  const ActionState& a = c.act;
  if (c.ps.BaitItem == 0 || c.Random() < 0.1) {
    f.FishState = 0;
  } else {
    if (f.X != a.LureX) {
      const double nx = f.X > a.LureX ? f.X - c.Random() * 10 : f.X + c.Random() * 10;
      MoveAxis(c, slot, f.X, nx, 3, 4, 2);
    }
    if (f.Y != a.LureY) {
      const double ny = f.Y > a.LureY ? f.Y - c.Random() * 10 : f.Y + c.Random() * 10;
      MoveAxis(c, slot, f.Y, ny, 2, 1, 2);
    }
    if (f.Depth > a.LureDepth + 5)
      f.Depth -= c.Random() * 9;
    else if (f.Depth < a.LureDepth - 5)
      f.Depth += c.Random() * 9;
  }
}

[[gnu::always_inline]] inline void UpdateFish(FishingContext& c, int slot) {
  ActionState& a = c.act;
  FishSlot& f = c.fish[slot];
  if (f.Species == 0) return;
  const Species& sp = c.cat.SpeciesTable[f.Species];
  if (a.HookedSlot == slot || a.BitingSlot == slot) {
    f.Depth = a.LureDepth;
    if (f.FishState == 1 && !IsSnagOrTurtle(f.Species) && c.Random(512) < sp.LeapChance) {
      f.FishState = 2;
      f.Speed = 0;
    } else if (f.FishState == 2) {
      Leap(c, slot);
      a.LureDepth = f.Depth;
    }
    DrawFish(c, slot);
    return;
  }
  // Tested in the order of how often each state comes (a table jump guesses badly here).
  const uint8_t state = f.FishState;
  if (state == 1) {
    FollowStep(c, slot, f);
  } else if (state == 0) {
    if (a.HookedSlot == 0 && a.InterestedFish.test(slot) && NearLure(a, f)) {
      f.FishState = 1;
    } else if (!IsSnagOrTurtle(f.Species) && c.Random(4700) < sp.LeapChance) {
      f.FishState = 2;
      f.Speed = 0;
    } else if (c.Random() < 0.1) {
      const double nx = f.X + static_cast<int>(c.Random(23)) - 11;
      MoveAxis(c, slot, f.X, nx, 3, 4, 1);
      const double ny = f.Y + static_cast<int>(c.Random(23)) - 11;
      MoveAxis(c, slot, f.Y, ny, 2, 1, 1);
      f.Depth += c.Random(6);
    }
  } else if (state == 2) {
    Leap(c, slot);
  } else if (state == 3) {
    f.FishState = 0;
  } else if (state == 5) {
    f.X += c.Random(20);
    if (f.X > 100) {
      // The fish has left the hole; another comes in.
      if (c.releasePictures) c.releasePictures(slot);
      if (c.placeFish) c.placeFish(slot);
      ClearImages(f);
      a.FishShown[slot] = FishShownState{};
      if (c.config.FishAlarmOn == 1 && c.SoundOn() && f.Species != 0) FishAlarmBeeps(c, f.Weight);
      f.FishState = 0;
      if (f.Species == 0) return;
    }
  }
  // (A fish that has just come in is held to its own kind's depths.)
  HoldFish(c, f, state == 5 ? c.cat.SpeciesTable[f.Species] : sp);
  DrawFish(c, slot);
}

bool MoveAllowed(FishingContext& c, int slot, int direction, int factor) {
  return MoveAllowedHere(c, slot, direction, factor);
}

void DrawFishStep(FishingContext& c, int slot) { DrawFish(c, slot); }

void FishUpdate(FishingContext& c, int slot) { UpdateFish(c, slot); }

// (The update of one fish is made inline here: it is most of the time of a step.)
void UpdateHoleFish(FishingContext& c) {
  for (int slot = 1; slot <= 32; ++slot) UpdateFish(c, slot);
}

void BiteChance(FishingContext& c) {
  ActionState& a = c.act;
  PlayerSession& ps = c.ps;
  double w = a.HoleFishLeft + c.hole.BiteBonus;
  if (a.RodSetDown) w *= 2;
  if (!(c.Random() < w / 60)) return;
  if (c.Night() && c.Random() < 0.04) {
    const double size = c.Random(17) * (0.8 + 0.4 * c.Random());
    c.seam.Play(SoundId::kSplash, std::clamp(static_cast<int>(std::trunc(size * size)), 10, 255));
  }
  int slot = 0;
  for (int i = 0; i < 200; ++i) {
    const int pick = static_cast<int>(c.Random(32)) + 1;
    if (c.fish[pick].Species != 0) {
      slot = pick;
      break;
    }
  }
  if (slot == 0) return;
  FishSlot& f = c.fish[slot];
  int s = f.Species;
  if (s > 31) s = static_cast<int>(c.Random(31)) + 1;
  const Species& sp = c.cat.SpeciesTable[s];
  // A lure that lies still is no longer of interest.
  if (ps.BaitItem > 24 && a.RetrieveImpulse == 0) f.FishState = 0;
  if (c.Random() <= 0.009) {
    f.FishState = 5;
    return;
  }
  if (!(a.InterestedFish.test(slot) && ps.BaitItem != 0 && f.FishState == 1 &&
        std::fabs(f.Y - a.LureY) + std::fabs(f.X - a.LureX) < 10 &&
        std::fabs(f.Depth - a.LureDepth) < 20))
    return;
  a.BitingSlot = static_cast<uint8_t>(slot);
  double t = sp.BiteDurationFactor * c.Random() / 600;
  if (ps.BaitItem < 25) {
    a.BaitStolen = false;
    const BaitAppealCell appeal =
        IsNaturalBait(ps.BaitItem) ? c.cat.BaitAppeal[f.Species][ps.BaitItem] : BaitAppealCell{};
    if (static_cast<int>(c.Random(100)) < appeal.Steal) {
      a.BaitStolen = true;
      a.SwallowedHook = false;
      ps.BaitItem = 0;
      if (!c.Night()) {
        a.LureOldShown = c.line.LureShown;
        a.LureOldX = a.LureScreenX;
        a.LureOldY = a.LureScreenY;
        a.LureOldIcon = a.LureIcon;
        a.LureIcon = LureIcon(0);
        c.seam.Draw(fishdraw::kLure);
      }
    } else if (static_cast<int>(c.Random(100)) < appeal.Swallow) {
      t = 255;
      a.SwallowedHook = true;
    } else {
      a.SwallowedHook = false;
    }
  } else {
    a.SwallowedHook = false;
  }
  a.BiteEndTime = ps.TimeLeft - t;
  const int lb = LinePoundTest(ps);
  double d = (90 - a.CurrentCrossings) * RodOf(c.cat, ps).Sensitivity * 0.01;
  if (ps.BobberItem == 185) d *= 1.3;
  d = lb > 0 ? d * 10 / lb : 0;
  if (!(c.Random(100) < d)) return;  // the angler feels nothing
  LineState& l = c.line;
  l.Tension = sp.BiteTugFactor * f.Weight * 0.01 * (0.5 + 0.5 * c.Random());
  a.LureDepth += c.Random() * l.Tension * 4;
  const int pitch = std::max(40, static_cast<int>(std::trunc((47 - l.Tension) * 30)));
  if (c.SoundOn() && !a.RodSetDown) {
    c.seam.Tone(pitch);
    a.ToneOn = true;
  }
  // On the text screen the word blinks (white with the blink bit).
  c.seam.Text(3, 25, "BITE", c.graphics ? 15 : 31, 0);  // 31: white, blinking (attribute 143)
  a.BiteShown = true;
}

void RodPulledIn(FishingContext& c, double weight) {
  ActionState& a = c.act;
  PlayerSession& ps = c.ps;
  c.seam.Text(2, 7, "Beware! Rod is set down!", 0, 0);
  c.seam.Text(10, 7, "SUDDENLY...", 15, 0);
  c.seam.Wait(1000);
  EraseRodPicture(c);
  int x = 1, y = kSurfaceY - 5;
  const int dx = std::clamp(static_cast<int>(std::trunc(weight)), 7, 20);
  int dy = -10;
  while (y < kSurfaceY) {
    if (c.SoundOn()) c.seam.Tone(std::max(50, (kSurfaceY - y) * 32 + 200));
    c.seam.Draw(fishdraw::kThrownRod, 1);
    x += dx;
    y += dy;
    dy += 3;
    a.ThrownRodX = x;
    a.ThrownRodY = y;
    c.seam.Draw(fishdraw::kThrownRod, 0);
    c.seam.Wait(50);
  }
  SilenceTone(c);
  c.seam.Play(SoundId::kSplash, 200);
  c.seam.Text(10, 7, "SUDDENLY...", 0, 0);
  c.seam.Message(19, 22, 7);
  c.seam.FlushKeys();
  c.seam.WaitKey();
  c.seam.Message(19, 22, 0);
  LoseTerminalRig(c);
  ps.RodItem = 0;
  ps.ReelItem = 0;
  ps.LineItem = 0;
  ps.LineLostFeet = AddWord(ps.LineLostFeet, ps.LineFeet);
  ps.LineFeet = 0;
  ps.ItemsLost = AddByte(ps.ItemsLost, 2);
  a.RodSetDown = false;
}

void BiteEnd(FishingContext& c) {
  ActionState& a = c.act;
  if (a.BitingSlot == 0 || !(c.ps.TimeLeft < a.BiteEndTime)) return;
  FishSlot& f = c.fish[a.BitingSlot];
  const int rodLength = RodOf(c.cat, c.ps).LengthInches;
  if (a.RodSetDown && rodLength > 0 && f.Weight * 16 > rodLength &&
      c.Random() < f.Weight / rodLength) {
    RodPulledIn(c, f.Weight);
    a.EndCast = true;
    a.Leave = true;
  }
  c.line.Tension = 0;
  LetGoBite(c);
}

void LetGoBite(FishingContext& c) {
  ActionState& a = c.act;
  if (a.BitingSlot == 0) return;
  EraseBite(c);
  SilenceTone(c);
  c.fish[a.BitingSlot].FishState = 0;
  a.BitingSlot = 0;
}

void HookSet(FishingContext& c) {
  ActionState& a = c.act;
  PlayerSession& ps = c.ps;
  LineState& l = c.line;
  const int slot = a.BitingSlot;
  FishSlot& f = c.fish[slot];
  const int species = f.Species;
  EraseBite(c);
  SilenceTone(c);
  if (a.LureDepth < 12 && c.Random() < 0.5)
    c.seam.Play(SoundId::kSplash, std::clamp(static_cast<int>(std::trunc(f.Weight * 20)), 10, 250));
  const int attractor = AttractorIndex(ps.BaitItem);
  if (attractor == 0) {
    c.seam.Message(14, 22, 7);
    c.seam.Wait(2000);
    c.seam.Message(14, 22, 0);
    a.BitingSlot = 0;
    return;
  }
  double p = c.cat.AttractorAppeal[species][attractor].HookSet * RodOf(c.cat, ps).HookSetFactor *
             (100 - 0.2 * (100 - ps.DragPercent)) * 0.000001;
  if (species == 32) p = 1.0;
  const bool set = c.Random() <= p || a.SwallowedHook;
  if (!set) {
    l.Tension = 0;
    c.seam.Message(3, 22, 7);
    c.seam.Wait(2000);
    c.seam.Message(3, 22, 0);
    a.BitingSlot = 0;
    return;
  }
  const int lb = LinePoundTest(ps);
  if (ps.MiscItem == 0 && !IsSnagOrTurtle(species) && lb > 0 &&
      c.Random(100) < c.cat.SpeciesTable[species].BiteOffFactor * 10.0 / lb) {
    // Teeth through the line; a leader on the rig would have stopped them.
    ps.FishLost = AddByte(ps.FishLost, 1);
    LoseHookAndBait(c);
    c.seam.Message(70, 23, 7);
    c.seam.Play(SoundId::kFanfare);
    c.seam.WaitKey();
    c.seam.Message(70, 23, 0);
    a.EndCast = true;
    a.Leave = true;
    a.BitingSlot = 0;
    return;
  }
  if (species != 32) c.seam.Message(2, 22, 7);
  a.DragStuck = c.Random(100) < ReelOf(c.cat, ps).DragStickChance;
  if (a.DragStuck) {
    c.seam.Message(74, 23, 7);
    c.seam.Error();
    c.seam.Wait(1000);
    c.seam.Message(74, 23, 0);
  }
  c.seam.FlushKeys();
  a.FightStartTime = ps.TimeLeft;
  a.HookedSlot = a.BitingSlot;
  f.Speed = 0;
  const Species& sp = c.cat.SpeciesTable[species];
  if (!IsSnagOrTurtle(species)) {
    a.FightEnergy = (sp.PullMin + c.Random() * (sp.PullMax - sp.PullMin)) * 5 * f.Weight;
    a.LooselyHooked = (!a.SwallowedHook && c.Random(104) < sp.LooseHookChance) ||
                      ps.CatchCount >= 99 || !c.memoryForCatch;
  } else if (species == 33) {
    f.Weight = c.Random() * 5 + 1;
    a.LooselyHooked = false;
    a.FightEnergy = 0;  // a turtle does not fight; nothing is left over from an earlier fish
  } else {
    a.HookedSlot = 0;
    BottomSnag(c);
    a.EndCast = true;
  }
  c.seam.Wait(1000);
  if (species != 32) c.seam.Message(2, 22, 0);
  DecrementByte(a.HoleFishLeft);
  if (!a.SwallowedHook && species != 32) ps.FishHooked = AddByte(ps.FishHooked, 1);
  a.PumpCount = 10;
  if (species == 32) {
    if (c.releasePictures) c.releasePictures(slot);
    f = FishSlot{};
  }
  a.BitingSlot = 0;
}

}  // namespace tanglefin
