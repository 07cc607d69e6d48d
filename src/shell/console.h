// The console toolkit every screen is built from, on the text screen and the graphics screen.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace tanglefin {

struct Game;
struct PlayerSession;

// --- the console's own text output (the text screen) ---
// Sets the console's current colours.
void TextColor(const Game& game, uint8_t fg);
void TextBackground(const Game& game, uint8_t bg);
// Clears the text screen in the current colours and homes the cursor.
void ClrScr(const Game& game);
void GotoXY(const Game& game, int col, int row);
// Writes text at the cursor in the current colours (code page 437 bytes).
void Write(const Game& game, const std::string& text);
void WriteLn(const Game& game, const std::string& text = "");

// --- keys ---
// The next key byte (an extended key gives 0 first, then its code).
uint8_t ReadKeyByte(Game& game);
bool KeyWaiting(Game& game);
// Reads one key; an extended key is read whole and its code dropped.
void WaitKey(Game& game);
// Reads keys until Y, y, N or n; 1 for yes, 0 for no. No echo.
uint8_t AskYesNo(Game& game);
// Reads and drops keys (extended keys whole) while any is waiting.
void FlushKeys(Game& game);
// Reads a line typed at the console with echo and Backspace, ending with Enter (at most
// `maxLength` characters are kept).
std::string ReadLine(Game& game, size_t maxLength = 127);
// A typed number 1..255, or 0 for anything else (empty, not a number, 0, negative, over 255).
uint8_t ReadSmallNumber(Game& game);

// --- writing and menus on either screen ---
// Writes LineBuffer at a character position.
void WriteAt(const Game& game, int col, int row, uint8_t fg, uint8_t bg);
// On the graphics screen: LineBuffer in fg over a bar of bg behind its own cells, leaving the
// screen-wide background colour alone (menus draw their lines so).
void WriteOnBar(const Game& game, int col, int row, uint8_t fg, uint8_t bg);
// LineBuffer := text, then WriteAt.
void WriteTextAt(const Game& game, int col, int row, const std::string& text, uint8_t fg,
                 uint8_t bg);
// MenuLines 1.. := `lines`, in order; returns how many (the count for Menu or ShowMessageLines).
uint8_t SetMenuLines(Game& game, std::initializer_list<std::string> lines);
// Draws MenuLines 1..count and lets the user choose; selection ends as 1..count, or 0 for Esc.
// `eightSelects`, when not 0, is the line that the key 8 also moves to.
void Menu(Game& game, uint8_t count, uint8_t col, uint8_t row, uint8_t twoColumns,
          uint8_t& selection, uint8_t eightSelects = 0);
// The screen position (column, row) of menu line i.
void MenuLinePosition(uint8_t count, uint8_t col, uint8_t row, uint8_t twoColumns, int i,
                      int& lineCol, int& lineRow);
void ShowMessageLines(Game& game, uint8_t count, uint8_t colour);
void ApplyColourMode(const Game& game);
// The screen's colours become fg on bg, as the colour mode shows them, and the console writes in
// them.
void SetColours(const Game& game, uint8_t fg, uint8_t bg);
void ResetColours(const Game& game);
void ClearGameScreen(const Game& game);
uint8_t Clamp(uint8_t low, uint8_t high, long value);
bool NeedsHook(uint8_t item);
void CloseDataFile(Game& game);
// The status bar of the graphics screen for a player (1..4): name, title, time left, motor, world;
// the minutes it shows become the player's minutes last shown (NoteMinutesShown).
void ShowStatusBar(Game& game, int player, bool shortBar);
// The status bar drawn, as a view draws it: the game only read.
void DrawStatusBar(const Game& game, int player, bool shortBar);
// The whole minutes of the player's clock become those last shown (what the time panel and the
// status bar compare with).
void NoteMinutesShown(PlayerSession& player);
// The first three lines of the status bar only.
void ShowPlayerLine(const Game& game, int player, bool shortBar);
// The pixel position of a character position on the graphics screen.
void GraphicsPosition(const Game& game, int col, int row, int& x, int& y);

}  // namespace tanglefin
