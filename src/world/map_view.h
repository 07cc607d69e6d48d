// The map view: the window of the map around the player, the close-ups of holes and rapids, the
// other anglers, the icons, the text forms of the tiles, and the drawings the map rules ask for.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "seam/seam.h"
#include "shell/table.h"
#include "shell/view_state.h"
#include "world/map_draw.h"
#include "world/world_codec.h"  // kTileTextFile, kTileTextRecord

namespace tanglefin {

struct Game;
struct TurnHistory;
struct World;

// Reads the text forms of the tiles into the view state (a missing or short file leaves the
// tiles it lacks without a form; they show as "??"). Called at the session start.
void LoadTileTexts(const Game& game);
// The records of the file, read back (bounded: at most 135 records).
void DecodeTileTexts(const std::vector<uint8_t>& bytes, Table<TileText, 1, 135>& texts);

// The phase of a current on the map (seconds) and in the close-up (hundredths of a second).
int MapPhase(uint8_t c, int seconds);
int CloseUpPhase(uint8_t c, int hundredths);

// Draws the window around map position (x, y) for player 1..4: only the cells whose tile changed
// since this page last showed them (night: only the 3 x 3 around the player). With two pages it
// draws on the hidden page and then shows it.
void DrawMapView(const Game& game, int x, int y, int player);
// Clears the screen (both pages), draws the view on both pages and shows the status bar.
void RedrawMap(const Game& game, int x, int y, int player);
// Forgets what every cell shows, so the next frame draws the whole window.
void ClearViewCache(const Game& game);
// Draws another player's marker at window cell (column, row) unless it is the player's own
// (8, 5): in a boat or on foot now (step 1), or as `history` records at step s. The cell is
// repainted by the next frame.
void DrawOtherAngler(const Game& game, int column, int row, int player, int step,
                     const TurnHistory* history = nullptr);
// Draws the 10 x 10 close-up of the current hole (rapids 0) or rapids record `rapids`, with the
// player at grid cell (x, y); at night only the 3 x 3 around it.
void DrawCloseUp(const Game& game, int rapids, int x, int y, int player);
// Draws every icon at (50, 150), colour 13 shown black, and keeps each as a screen image.
void PrepareIcons(const Game& game);

// The incident's flood rising over the screen from the bottom, a pixel line (graphics) or a text
// row at a time: Next() draws the next one and says false once the screen is flooded. The driver
// that owns the screen waits FrameMs() after each.
class FloodRise {
 public:
  explicit FloodRise(const Game& game);
  bool Next();
  int FrameMs() const;

 private:
  const Game& game_;
  int next_ = 0;
};

// Answers a drawing the map rules asked for, for `player` (the flood drawn whole at once: a
// driver paces it with FloodRise).
void DrawWorldRequest(const Game& game, int player, const WorldDrawing& drawing);
// The same for any request; false for one that is not the map's.
bool DrawWorldRequest(const Game& game, int player, const DrawRequest& request);

}  // namespace tanglefin
