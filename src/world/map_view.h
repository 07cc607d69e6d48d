// The map view's pieces that the session set-up needs: the icons as screen images.
#pragma once

namespace tanglefin {

struct Game;

// Draws every icon at (50, 150), colour 13 shown black, and keeps each as a screen image;
// IconsReady becomes 1.
void PrepareIcons(Game& game);

}  // namespace tanglefin
