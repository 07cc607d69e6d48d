// The tournament options screen: winnings, limits, species, scoring, culling, rigs and pots.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>

namespace tanglefin {

struct Game;
struct TournamentSettings;

// Element 32 of DailyLimit holds the daily-limit mode, element 32 of MinLength the length mode
// (species 32 counts as species 30 everywhere, so it has no limits of its own).
constexpr int kModeElement = 32;
constexpr uint8_t kDailyModeNone = 99, kDailyModeSuggested = 47, kDailyModeCustom = 0;
constexpr uint8_t kLengthModeNone = 0, kLengthModeSuggested = 47, kLengthModeCustom = 99;

// The kinds of ListTournamentSpecies.
constexpr int kListAllowed = 1, kListDailyLimit = 2, kListMinLength = 3;

// The largest total a pot can hold.
constexpr long long kMaxPotTotal = 65535;

// Species 10, 24, 30 and 32.
std::bitset<48> BlackBassSet();

// The values the options screen shows on rows 2 to 8.
std::string WinningsText(const TournamentSettings& ts);
std::string DailyLimitsText(const TournamentSettings& ts);
std::string LengthLimitsText(const TournamentSettings& ts);
std::string SpeciesAllowedText(const TournamentSettings& ts);
std::string ScoringText(const TournamentSettings& ts);
std::string CullingText(const TournamentSettings& ts);
std::string RigsAllowedText(const TournamentSettings& ts);

// Whether an amount entered "each" for one pot can be paid by every player of the session,
// together with the stored totals of the two other pots; pot is 1 winner, 2 big fish, 3 most
// fish. A total that would not fit the pot's 16 bits is refused as well.
bool PotEntryAcceptable(const Game& game, int pot, long long entry);

// The session start's entry fees: every player pays each pot's share (its total divided by
// PlayerCount, the amount entered "each") from Money.
void PayTournamentEntryFees(Game& game);

// Edits the session's TournamentSettings until "9. Settings OK, Fish Now!" or Escape.
void ShowTournamentOptions(Game& game);

// The three editors, each a loop over one list.
void EditDailyLimits(Game& game);
void EditMinLengths(Game& game);
void EditSpeciesAllowed(Game& game);

// The world's species slots 1..31 with the value of the given kind for each.
void ListTournamentSpecies(Game& game, int kind);

}  // namespace tanglefin
