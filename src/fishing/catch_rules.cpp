// The catch: points, the catch panel, the counting and minnow questions, the catch record, and
// what the angler learns about a fish that broke the line.
#include <algorithm>
#include <array>
#include <cmath>

#include "catalogue/species.h"
#include "fishing/fishing_draw.h"
#include "fishing/fishing_rules.h"
#include "fishing/fishing_rules_util.h"
#include "session/settlement.h"
#include "shell/text.h"

namespace tanglefin {

namespace {

// The name as the catalogue keeps it, blanks after it included: the catch panel shows them and
// the suspense of a lost fish types them out one by one.
std::string NameSeen(const Catalogue& cat, const Character& ch, int species) {
  return SpeciesName(cat, species, ch.SpeciesNameChoice[species]);
}

}  // namespace

int RecordedSpecies(const FishSlot& fish) {
  return fish.PictureCode != 0 && fish.PictureCode % 32 == 0 ? 32 : fish.Species;
}

// The session end scores every catch again by the same rule, so there is one rule for both.
int CatchPoints(const Catalogue& cat, const TournamentSettings& ts, int species, double weight,
                double length) {
  return PointsOfCatch(cat, ts, species, weight, length);
}

int OuncesOf(double weight) {
  return static_cast<int>(std::trunc((weight - std::trunc(weight)) * 16));
}

std::array<std::string, 4> CatchPanelLines(const Catalogue& cat, const Character& ch,
                                           const TournamentSettings& ts, const FishSlot& fish) {
  const int recorded = RecordedSpecies(fish);
  std::array<std::string, 4> lines;
  std::string tag;
  switch (IsTinyOrTrophy(cat, fish.Species, fish.Length)) {
    case SizeMark::kTrophy:
      tag = "TROPHY ";
      break;
    case SizeMark::kTiny:
      tag = "TINY ";
      break;
    default:
      break;
  }
  lines[0] =
      "You catch a " + tag + (recorded == 32 ? " Black " : "") + NameSeen(cat, ch, fish.Species);
  lines[1] = "Length: " + Fixed(fish.Length, 5, 1) + " inches!";
  const double w = fish.Weight;
  const long pounds = static_cast<long>(std::trunc(w));
  std::string weight = "Weight: ";
  if (w >= 1) weight += Whole(pounds, 3) + (pounds > 1 ? " pounds, " : " pound, ");
  const int ounces = OuncesOf(w);
  weight += Whole(ounces, 2) + (ounces == 1 ? " ounce!" : " ounces!");
  lines[2] = weight;
  lines[3] = "Point value: " + std::to_string(CatchPoints(cat, ts, recorded, w, fish.Length));
  return lines;
}

bool AskCatchCounts(FishingContext& c, int recordedSpecies, int points) {
  const TournamentSettings& ts = c.session.TournamentSettings;
  if (ts.IsTournament != 1 || ts.Culling != 0 || points <= 0 ||
      ts.DailyLimit[CountedSpecies(recordedSpecies)] >= 99)
    return true;
  c.seam.Message(18, 22, 7);
  const bool yes = c.seam.AskYesNo();
  c.seam.Message(18, 22, 0);
  return yes;
}

void LandFish(FishingContext& c, int slot, int row) {
  PlayerSession& ps = c.ps;
  const FishSlot& f = c.fish[slot];
  const TournamentSettings& ts = c.session.TournamentSettings;
  // (At night the view shows the landed fish on black water and puts the colour back after.)
  if (IsUnusualSpecies(f.Species)) {
    c.seam.Message(88, 24, 7);
    c.seam.WaitKey();
    c.seam.Message(88, 24, 0);
  }
  c.seam.Message(5, 22, 0);
  c.seam.Message(73, 23, 0, FightLastedText(c));
  c.seam.Draw(fishdraw::LandedFish{slot, row});
  const std::array<std::string, 4> lines = CatchPanelLines(c.cat, c.ch, ts, f);
  for (int i = 0; i < 4; ++i) c.seam.Text(1, 22 + i, lines[i], 7, 0);
  c.seam.WaitKey();
  for (int i = 0; i < 4; ++i) c.seam.Text(1, 22 + i, lines[i], 0, 0);
  const int recorded = RecordedSpecies(f);
  const int points = CatchPoints(c.cat, ts, recorded, f.Weight, f.Length);
  const bool counts = AskCatchCounts(c, recorded, points);
  if (f.Species == 1) {
    c.seam.Message(80, 23, 7);
    if (c.seam.AskYesNo()) {
      uint8_t& bait = c.ch.Inventory[f.Length <= 4 ? 3 : 6];
      if (bait < 255) ++bait;
    }
    c.seam.Message(80, 23, 0);
  }
  // The catch list holds 99 fish; the hook-set makes every later fish loosely hooked, so this
  // only guards the list itself.
  if (counts && ps.CatchCount < 99) {
    ps.CatchCount = static_cast<uint8_t>(ps.CatchCount + 1);
    CatchRecord& r = ps.CatchRecords[ps.CatchCount];
    r.Species = static_cast<uint8_t>(recorded);
    r.ClockMinutes =
        ps.TimeLeft < 0 ? 0 : static_cast<uint8_t>(std::min(255.0, std::trunc(ps.TimeLeft)));
    r.Length = f.Length;
    r.Weight = f.Weight;
    r.BaitItem = ps.BaitItem;
    r.HoleNumber = c.holeNumber;
    r.LineTest = LinePoundTest(ps);
  }
  c.seam.Draw(fishdraw::EraseLandedFish{slot, row});
}

void TypeOutLine(FishingContext& c, const std::string& text, int row, int delay, uint8_t colour) {
  for (size_t i = 0; i < text.size(); ++i) {
    c.seam.Text(static_cast<int>(i) + 1, row, std::string(1, text[i]), colour, 0);
    if (delay > 0) c.seam.Wait(delay * 10);
  }
}

void IdentifyLostFish(FishingContext& c, int slot) {
  const FishSlot& f = c.fish[slot];
  c.seam.Message(6, 22, 7);
  c.seam.Play(SoundId::kFanfare);
  if (f.Species != 32 && f.Species != 33) {
    c.seam.Message(71, 23, 7);
    if (!c.seam.AskYesNo()) {
      c.seam.Message(71, 23, 0);
    } else {
      c.seam.Message(6, 22, 0);
      c.seam.Message(71, 23, 0);
      const std::array<std::string, 3> lines = {
          "He was a ...", NameSeen(c.cat, c.ch, f.Species),
          "He was about " + std::to_string(static_cast<long>(std::trunc(f.Length))) +
              " inches long!"};
      // The heavier the fish, the longer the suspense.
      TypeOutLine(c, lines[0], 22, 20, 7);
      c.seam.Wait(static_cast<int>(std::trunc(150 * f.Weight)) + 1000);
      TypeOutLine(c, lines[1], 23, 25, 7);
      c.seam.Wait(static_cast<int>(std::trunc(200 * f.Weight)) + 1200);
      TypeOutLine(c, lines[2], 24, 30, 7);
      c.seam.WaitKey();
      for (int i = 0; i < 3; ++i) TypeOutLine(c, lines[i], 22 + i, 0, 0);
    }
  }
  c.seam.Message(6, 22, 0);
}

}  // namespace tanglefin
