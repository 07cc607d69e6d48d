// What the page's script (web_library.js) gives the browser backend.
#pragma once

#include <cstdint>

extern "C" {
// Sleeps in the page's event loop until a key or another event arrives, or `ms` milliseconds
// have passed (-1: no time limit); `forKey` when the game waits for a key (rather than for the
// clock alone). Suspends the game through Asyncify.
int tf_web_wait(int ms, int forKey);
// The next key the page queued (kind << 24 | value), or -1 when there is none.
int tf_web_next_key();
// The size in device pixels the canvas should have now (the 4:3 picture that fits the page).
void tf_web_output_size(int* width, int* height);
// Whether the page asked for the picture at its own size, unscaled ("view=native").
int tf_web_native_view();
// Copies a rectangle of an RGBA picture of width x height pixels to the canvas.
void tf_web_blit(const uint32_t* rgba, int width, int height, int x, int y, int w, int h);
// What the screen shows now: its mode (ScreenMode's number) and, on a text screen, its rows as
// UTF-8 lines (empty on a graphics screen).
void tf_web_screen_text(const char* utf8, int mode);
// Copies a saved file to the browser's storage and waits for the browser to keep it: 1 when it
// did, 0 when it refused (no storage, quota). Suspends the game through Asyncify.
int tf_web_persist(const char* path);
// Starts the page's audio; its sample rate, or 0 when the browser has no Web Audio.
int tf_web_audio_start();
// Queues `count` mono samples, sample number `first` of the stream since the last start.
void tf_web_audio_play(const float* samples, int count, double first);
// The stream has ended: everything the speaker said has been queued.
void tf_web_audio_stop();
// The hint of the keys that act where the game waits (UTF-8; empty: none), for the page's legend.
void tf_web_hint(const char* utf8);
// The script of keys the page was given (its script mode), in memory from malloc that the caller
// frees; null without one.
char* tf_web_script();
// The game has ended with an exit code.
void tf_web_exit(int code);
}
