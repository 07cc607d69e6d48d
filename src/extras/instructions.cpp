// The manual pager: arrows one line, PgUp and PgDn a page, Home and End, Esc to leave.
#include "extras/instructions.h"

#include "catalogue/datafile.h"
#include "extras/sound.h"
#include "shell/console.h"
#include "shell/game.h"

namespace tanglefin {

namespace {

constexpr int kMaxLines = 469;
constexpr int kPageLines = 23;

}  // namespace

std::vector<std::string> ReadInstructionLines(Game& game, bool& found) {
  std::vector<std::string> lines;
  // The viewer's buffer holds 469 lines of 80 characters; nothing past that is read.
  found = OpenInputFile(game, "brack2.doc");
  if (!found) return lines;
  ByteStream& in = *game.SharedInput.file;
  while (!in.AtEnd() && static_cast<int>(lines.size()) < kMaxLines) {
    std::string line;
    while (!in.AtEnd()) {
      const uint8_t b = in.Next();
      if (b == '\n') break;
      if (b == '\r') {
        continue;  // the DOS line end is CR LF; a CR alone ends nothing
      }
      if (line.size() < 80) line.push_back(static_cast<char>(b));
    }
    lines.push_back(line);
  }
  CloseDataFile(game);
  return lines;
}

int PageAfterKey(int top, int lineCount, uint8_t key) {
  int t = top;
  switch (key) {
    case 80:
    case 13:
      t += 1;
      break;
    case 72:
      t -= 1;
      break;
    case 81:
      t += kPageLines;
      break;
    case 73:
      t = t > kPageLines ? t - kPageLines : 1;
      break;
    case 71:
      t = 1;
      break;
    case 79:
      t = lineCount - 22;
      break;
    case 27:
      return 0;
    default:
      break;
  }
  if (t > lineCount - 22) t = lineCount - 22;
  if (t < 1) t = 1;
  return t;
}

void ShowInstructions(Game& game) {
  // The two heading rows keep the colours the viewer was called in; the manual is light green.
  ClrScr(game);
  GotoXY(game, 1, 1);
  Write(game, "          TangleFin Instructions - this is the file BRACK2.DOC");
  GotoXY(game, 1, 25);
  Write(game, "   Arrows up/down 1 line, PgUp PgDn up/down 1 page, Home/End, <Esc> exits...");
  game.display.TextFg = 10;
  ApplyColourMode(game);
  TextColor(game, game.display.TextFg);
  TextBackground(game, game.display.TextBg);
  const uint8_t attr = game.console.TextAttr;
  bool found = false;
  const std::vector<std::string> lines = ReadInstructionLines(game, found);
  if (!found) {
    GotoXY(game, 1, 2);
    WriteLn(game, "File BRACK2.DOC not found!");
    SoundError(game);
    WaitKey(game);
    CloseDataFile(game);
    return;
  }
  const int count = static_cast<int>(lines.size());
  int top = 1;
  Screen& screen = game.screen();
  for (;;) {
    for (int row = 2; row <= 24; ++row) {
      const int index = top + row - 2;
      const std::string text = index <= count ? lines[index - 1] : std::string();
      // Every byte of the manual shows as its character, control bytes included.
      for (int col = 1; col <= 80; ++col) {
        const uint8_t ch =
            col <= static_cast<int>(text.size()) ? static_cast<uint8_t>(text[col - 1]) : ' ';
        screen.SetCell(col, row, TextCell{ch, attr});
      }
    }
    screen.GotoXY(81, 26);
    uint8_t key = ReadKeyByte(game);
    if (key == 0) key = ReadKeyByte(game);
    if (key == 27) return;
    top = PageAfterKey(top, count, key);
  }
}

}  // namespace tanglefin
