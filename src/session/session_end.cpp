// The session end on the text screen: it drives the settling rules and shows their reports.
#include "session/session_end.h"

#include "character/character_file.h"
#include "extras/sound.h"
#include "records/records.h"
#include "seam/screen_seam.h"
#include "session/session_report.h"
#include "session/settlement.h"
#include "shell/console.h"
#include "shell/game.h"

namespace tanglefin {

namespace {

int PlayerCountOf(const Game& game) {
  const int n = game.Session.TournamentSettings.PlayerCount;
  return n < 1 ? 1 : n > 4 ? 4 : n;
}

// "Want a transcript of this session (Y/N):" and, on yes, the file beside the path typed.
void OfferTranscript(Game& game, int player) {
  ClrScr(game);
  Write(game, "Want a transcript of this session (Y/N):");
  const bool wanted = AskYesNo(game) == 1;
  // The answer ends the question's line, so what follows (the path, or the floppy reminder)
  // starts on a line of its own.
  WriteLn(game);
  if (!wanted) return;
  WriteLn(game, "Path for transcript file (just press <Enter> if none):");
  const std::string path = ReadLine(game);
  if (!path.empty()) {
    WriteLn(game, "Press any key when disk is ready...");
    WaitKey(game);
  }
  const Character& c = game.CharacterSlots[player];
  const std::string name = TranscriptFileName(c.FileName, c.HoursFished);
  // The path is taken as a directory the way a character's path is, so a typed path can place
  // the file but its name stays the transcript's own.
  const std::string file = CharacterFilePath(path, name);
  if (file.empty()) return;
  if (!TranscriptFits(game.files().FreeSpace(), game.Players[player].CatchCount)) return;
  // Written once, whole and atomically: a transcript of the same name stays as it was until the
  // new one has replaced it.
  std::string text;
  WriteSessionReport(game, player, &text);
  if (!game.files().WriteAtomic(file, std::vector<uint8_t>(text.begin(), text.end()))) return;
  WriteLn(game);
  WriteLn(game, "Filename is: " + name);
  WaitKey(game);
}

}  // namespace

void EndSession(Game& game) {
  ScreenSeam seam(game);
  FishingSession& s = game.Session;
  const TournamentSettings& rules = s.TournamentSettings;
  const int n = PlayerCountOf(game);

  ClrScr(game);
  WriteLn(game, "The fishing session is over!");
  SoundAlarm(game);
  SoundAlarm(game);
  FlushKeys(game);

  const World& w = game.world;
  // A world with a weigh-in to come back to is one with a recorded takeout tour (NOT-BUGS.md).
  const TakeoutPoint takeout{w.HasTakeoutTour == 1, w.TakeoutX, w.TakeoutY};
  for (int p = 1; p <= n; ++p)
    SettlePlayer(seam, game.Players[p], game.CharacterSlots[p], rules, game.catalogue,
                 s.SessionHours, takeout, game.rng);

  // The records; a records file that cannot be read or written skips the rest of this step.
  game.FailureFlag = 0;
  UpdateRecords(game);

  for (int p = 1; p <= n; ++p) {
    WriteSessionReport(game, p);
    OfferTranscript(game, p);
  }

  WriteLn(game, "If game disk on floppy and not in drive, put it back in now.");
  WriteLn(game, "Press any key to continue...");
  WaitKey(game);
  ClrScr(game);

  const int winner = SessionWinner(game.Players, n);
  if (rules.IsTournament == 1) {
    ClrScr(game);
    SoundFanfare(game);
    const uint8_t attr = game.console.TextAttr;
    TextColor(game, 15);
    WriteLn(game, "The winner of the tournament is: " + game.CharacterSlots[winner].Name);
    game.console.TextAttr = attr;
    WriteLn(game);
  }
  PayWinnings(seam, game.Players, game.CharacterSlots, rules, winner, game.rng);
  PayPots(seam, game.Players, game.CharacterSlots, rules, winner);

  for (int p = 1; p <= n; ++p) {
    SaveCharacter(game, p);
    game.Players[p] = PlayerSession{};
    game.CharacterSlots[p] = Character{};
  }

  GotoXY(game, 1, 20);
  Write(game, "Press any key to return to main menu...");
  WaitKey(game);
}

}  // namespace tanglefin
