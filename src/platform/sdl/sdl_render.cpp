// The screen model drawn as pixels: text cells with glyphs, cursor and blink; graphics pages.
#include "platform/sdl/sdl_render.h"

#include <algorithm>
#include <array>

namespace tanglefin {

namespace {

constexpr int kCellHeight = 16;
constexpr int kCursorTop = 14;  // the underline cursor covers the cell's two bottom rows

uint32_t PaletteColour(int index) {
  const Rgb& c = PcPalette()[index & 15];
  return (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) | c.b;
}

int CellWidth(const Screen& screen) { return 640 / screen.Columns(); }  // 8, or 16 for 40 columns

void RenderText(const Screen& screen, BlinkPhase phase, Frame& frame, ScreenRect region) {
  const int columns = screen.Columns();
  const int cellWidth = CellWidth(screen);
  const int scaleX = cellWidth / 8;
  const Font* font = screen.TextFont();
  const bool cursor = phase.cursorShown && screen.CursorOnScreen();
  const int firstCol = std::max(1, region.x / cellWidth + 1);
  const int lastCol = std::min(columns, (region.x + region.w - 1) / cellWidth + 1);
  const int firstRow = std::max(1, region.y / kCellHeight + 1);
  const int lastRow = std::min(Screen::kRows, (region.y + region.h - 1) / kCellHeight + 1);
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int col = firstCol; col <= lastCol; ++col) {
      const TextCell& cell = screen.Cell(col, row);
      const uint32_t fg = PaletteColour(cell.attr & 15);
      const uint32_t bg = PaletteColour((cell.attr >> 4) & 7);
      const bool hidden = (cell.attr & 0x80) != 0 && !phase.blinkingTextShown;
      const bool cursorHere = cursor && col == screen.CursorCol() && row == screen.CursorRow();
      const uint8_t* glyph = font != nullptr && font->height > 0 ? font->Glyph(cell.ch) : nullptr;
      const int left = (col - 1) * cellWidth;
      for (int y = 0; y < kCellHeight; ++y) {
        uint8_t bits = 0;
        if (glyph != nullptr && !hidden) bits = glyph[y * font->height / kCellHeight];
        if (cursorHere && y >= kCursorTop) bits = 0xFF;
        uint32_t* out =
            &frame.pixels[static_cast<size_t>((row - 1) * kCellHeight + y) * frame.width + left];
        for (int x = 0; x < 8; ++x) {
          const uint32_t colour = (bits & (0x80 >> x)) != 0 ? fg : bg;
          for (int s = 0; s < scaleX; ++s) *out++ = colour;
        }
      }
    }
  }
}

void RenderGraphics(const Screen& screen, Frame& frame, ScreenRect region) {
  std::array<uint32_t, 16> colours;
  for (int i = 0; i < 16; ++i) colours[i] = PaletteColour(i);
  // Pixel value 0 is shown in the background colour, as the VGA's palette register 0 was set.
  colours[0] = PaletteColour(screen.BackgroundColour());
  const int page = screen.VisualPage();
  const int x1 = std::max(0, region.x), x2 = std::min(frame.width, region.x + region.w);
  const int y1 = std::max(0, region.y), y2 = std::min(frame.height, region.y + region.h);
  for (int y = y1; y < y2; ++y) {
    uint32_t* out = &frame.pixels[static_cast<size_t>(y) * frame.width];
    const uint8_t* in = screen.PageRow(page, y);
    if (in == nullptr) continue;
    for (int x = x1; x < x2; ++x) out[x] = colours[in[x] & 15];
  }
}

ScreenRect Intersect(ScreenRect a, ScreenRect b) {
  const int x1 = std::max(a.x, b.x), y1 = std::max(a.y, b.y);
  const int x2 = std::min(a.x + a.w, b.x + b.w), y2 = std::min(a.y + a.h, b.y + b.h);
  if (x2 <= x1 || y2 <= y1) return {};
  return {x1, y1, x2 - x1, y2 - y1};
}

ScreenRect Union(ScreenRect a, ScreenRect b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int x1 = std::min(a.x, b.x), y1 = std::min(a.y, b.y);
  const int x2 = std::max(a.x + a.w, b.x + b.w), y2 = std::max(a.y + a.h, b.y + b.h);
  return {x1, y1, x2 - x1, y2 - y1};
}

}  // namespace

void FrameSize(ScreenMode mode, int& width, int& height) {
  width = 640;
  switch (mode) {
    case ScreenMode::kVga350:
      height = 350;
      break;
    case ScreenMode::kVga480:
      height = 480;
      break;
    default:
      height = Screen::kRows * kCellHeight;
      break;
  }
}

void RenderScreen(const Screen& screen, BlinkPhase phase, Frame& frame) {
  FrameSize(screen.Mode(), frame.width, frame.height);
  frame.pixels.resize(static_cast<size_t>(frame.width) * frame.height);
  RenderRegion(screen, phase, frame, ScreenRect{0, 0, frame.width, frame.height});
}

void RenderRegion(const Screen& screen, BlinkPhase phase, Frame& frame, ScreenRect region) {
  region = Intersect(region, ScreenRect{0, 0, frame.width, frame.height});
  if (region.Empty()) return;
  if (screen.IsGraphics())
    RenderGraphics(screen, frame, region);
  else
    RenderText(screen, phase, frame, region);
}

// --- what changed ---

std::vector<ScreenRect> FrameTracker::Update(Screen& screen, BlinkPhase phase) {
  const ScreenChanges changes = screen.TakeChanges();
  int width = 0, height = 0;
  FrameSize(screen.Mode(), width, height);
  const bool text = !screen.IsGraphics();
  const bool cursorNow = text && phase.cursorShown && screen.CursorOnScreen();
  const int cursorCol = cursorNow ? screen.CursorCol() : 0;
  const int cursorRow = cursorNow ? screen.CursorRow() : 0;
  const ScreenRect all{0, 0, width, height};

  std::vector<ScreenRect> result;
  if (!valid_ || mode_ != screen.Mode() || frame_.width != width || frame_.height != height) {
    RenderScreen(screen, phase, frame_);
    scratch_ = frame_;
    valid_ = true;
    mode_ = screen.Mode();
    phase_ = phase;
    cursorCol_ = cursorCol;
    cursorRow_ = cursorRow;
    result.push_back(all);
    return result;
  }

  std::vector<ScreenRect> regions;
  if (changes.whole) {
    regions.push_back(all);
  } else if (text) {
    const int cellWidth = CellWidth(screen);
    for (const ScreenRect& r : changes.rects)
      regions.push_back(ScreenRect{(r.x - 1) * cellWidth, (r.y - 1) * kCellHeight, r.w * cellWidth,
                                   r.h * kCellHeight});
  } else {
    regions = changes.rects;  // pixels already
  }
  if (text && !changes.whole) {
    const int cellWidth = CellWidth(screen);
    auto cellRect = [&](int col, int row) {
      return ScreenRect{(col - 1) * cellWidth, (row - 1) * kCellHeight, cellWidth, kCellHeight};
    };
    if (cursorCol != cursorCol_ || cursorRow != cursorRow_) {
      if (cursorCol_ != 0) regions.push_back(cellRect(cursorCol_, cursorRow_));
      if (cursorCol != 0) regions.push_back(cellRect(cursorCol, cursorRow));
    }
    if (phase.blinkingTextShown != phase_.blinkingTextShown) {
      for (int row = 1; row <= Screen::kRows; ++row)
        for (int col = 1; col <= screen.Columns(); ++col)
          if (screen.Cell(col, row).attr & 0x80) regions.push_back(cellRect(col, row));
    }
  }
  phase_ = phase;
  cursorCol_ = cursorCol;
  cursorRow_ = cursorRow;
  if (regions.empty()) return result;

  // The box of changed pixels of every square, then boxes joined along rows and down columns.
  const int squaresX = (width + kSquare - 1) / kSquare;
  const int squaresY = (height + kSquare - 1) / kSquare;
  std::vector<ScreenRect> boxes(static_cast<size_t>(squaresX) * squaresY);
  for (const ScreenRect& region : regions) {
    RenderRegion(screen, phase, scratch_, region);
    Compare(Intersect(region, all), boxes);
  }
  struct Run {
    int first, last;  // squares
    ScreenRect box;
  };
  std::vector<Run> open;  // runs of the row above that may still grow downwards
  for (int sy = 0; sy < squaresY; ++sy) {
    std::vector<Run> row;
    for (int sx = 0; sx < squaresX;) {
      if (boxes[static_cast<size_t>(sy) * squaresX + sx].Empty()) {
        ++sx;
        continue;
      }
      Run run{sx, sx, {}};
      while (sx < squaresX && !boxes[static_cast<size_t>(sy) * squaresX + sx].Empty()) {
        run.box = Union(run.box, boxes[static_cast<size_t>(sy) * squaresX + sx]);
        run.last = sx++;
      }
      row.push_back(run);
    }
    std::vector<Run> next;
    for (Run& run : row) {
      bool joined = false;
      for (Run& above : open) {
        if (above.first == run.first && above.last == run.last && !above.box.Empty()) {
          run.box = Union(run.box, above.box);
          above.box = {};  // taken into this run
          joined = true;
          break;
        }
      }
      (void)joined;
      next.push_back(run);
    }
    for (const Run& above : open)
      if (!above.box.Empty()) result.push_back(above.box);
    open = std::move(next);
  }
  for (const Run& run : open) result.push_back(run.box);
  return result;
}

void FrameTracker::Compare(ScreenRect region, std::vector<ScreenRect>& boxes) {
  if (region.Empty()) return;
  const int squaresX = (frame_.width + kSquare - 1) / kSquare;
  for (int y = region.y; y < region.y + region.h; ++y) {
    const size_t rowStart = static_cast<size_t>(y) * frame_.width;
    uint32_t* shown = &frame_.pixels[rowStart];
    const uint32_t* fresh = &scratch_.pixels[rowStart];
    for (int x = region.x; x < region.x + region.w;) {
      // Whole runs of equal pixels are skipped quickly; a changed pixel widens its square's box.
      if (shown[x] == fresh[x]) {
        ++x;
        continue;
      }
      shown[x] = fresh[x];
      ScreenRect& box = boxes[static_cast<size_t>(y / kSquare) * squaresX + x / kSquare];
      box = Union(box, ScreenRect{x, y, 1, 1});
      ++x;
    }
  }
}

// --- scaling ---

std::vector<Scaler::Tap> Scaler::Taps(int src, int dst) {
  std::vector<Tap> taps(static_cast<size_t>(std::max(dst, 0)));
  if (src <= 0 || dst <= 0) return taps;
  const int factor = std::max(1, (dst + src - 1) / src);
  const int64_t big = static_cast<int64_t>(src) * factor;  // the enlarged picture's length
  for (int d = 0; d < dst; ++d) {
    // The centre of target pixel d in the enlarged picture, in 1/256ths of its pixels:
    // (d + 0.5) * big / dst - 0.5.
    const int64_t pos256 = ((2 * d + 1) * big * 256 / dst - 256) / 2;
    int64_t i0 = pos256 >> 8;
    uint32_t frac = static_cast<uint32_t>(pos256 & 255);
    if (pos256 < 0) {
      i0 = 0;
      frac = 0;
    }
    const int64_t i1 = std::min(i0 + 1, big - 1);
    Tap& t = taps[static_cast<size_t>(d)];
    t.first = static_cast<int>(std::min(i0, big - 1) / factor);
    t.second = static_cast<int>(i1 / factor);
    t.weight = t.first == t.second ? 0 : frac;
    if (t.weight == 0) t.second = t.first;
  }
  return taps;
}

void Scaler::Reach(const std::vector<Tap>& taps, int src, std::vector<int>& firstUse,
                   std::vector<int>& lastUse) {
  firstUse.assign(static_cast<size_t>(src), -1);
  lastUse.assign(static_cast<size_t>(src), -1);
  for (int d = 0; d < static_cast<int>(taps.size()); ++d) {
    for (int s : {taps[static_cast<size_t>(d)].first, taps[static_cast<size_t>(d)].second}) {
      if (firstUse[static_cast<size_t>(s)] < 0) firstUse[static_cast<size_t>(s)] = d;
      lastUse[static_cast<size_t>(s)] = d;
    }
  }
  // A source pixel no target pixel uses (a picture shrunk) reaches as far as its neighbours.
  for (int s = 0; s < src; ++s)
    if (firstUse[static_cast<size_t>(s)] < 0) {
      const int prev = s > 0 ? lastUse[static_cast<size_t>(s - 1)] : 0;
      firstUse[static_cast<size_t>(s)] = lastUse[static_cast<size_t>(s)] = std::max(prev, 0);
    }
}

void Scaler::Configure(int srcWidth, int srcHeight, int dstWidth, int dstHeight) {
  if (srcWidth == srcW_ && srcHeight == srcH_ && dstWidth == DstWidth() && dstHeight == DstHeight())
    return;
  srcW_ = srcWidth;
  srcH_ = srcHeight;
  cols_ = Taps(srcWidth, dstWidth);
  rows_ = Taps(srcHeight, dstHeight);
  Reach(cols_, srcWidth, colFirst_, colLast_);
  Reach(rows_, srcHeight, rowFirst_, rowLast_);
}

ScreenRect Scaler::Covering(ScreenRect srcRect) const {
  srcRect = Intersect(srcRect, ScreenRect{0, 0, srcW_, srcH_});
  if (srcRect.Empty() || cols_.empty() || rows_.empty()) return {};
  const int x1 = colFirst_[static_cast<size_t>(srcRect.x)];
  const int x2 = colLast_[static_cast<size_t>(srcRect.x + srcRect.w - 1)];
  const int y1 = rowFirst_[static_cast<size_t>(srcRect.y)];
  const int y2 = rowLast_[static_cast<size_t>(srcRect.y + srcRect.h - 1)];
  return ScreenRect{x1, y1, x2 - x1 + 1, y2 - y1 + 1};
}

ScreenRect Scaler::Scale(const Frame& src, ScreenRect srcRect, uint32_t* dst, int pitch) const {
  const ScreenRect out = Covering(srcRect);
  if (out.Empty() || src.width != srcW_ || src.height != srcH_) return {};
  for (int y = out.y; y < out.y + out.h; ++y) {
    const Tap& ty = rows_[static_cast<size_t>(y)];
    const uint32_t* r0 = &src.pixels[static_cast<size_t>(ty.first) * src.width];
    const uint32_t* r1 = &src.pixels[static_cast<size_t>(ty.second) * src.width];
    uint32_t* o = dst + static_cast<size_t>(y) * pitch;
    if (ty.weight == 0) {
      for (int x = out.x; x < out.x + out.w; ++x) {
        const Tap& tx = cols_[static_cast<size_t>(x)];
        o[x] = tx.weight == 0 ? r0[tx.first] : MixColour(r0[tx.first], r0[tx.second], tx.weight);
      }
    } else {
      for (int x = out.x; x < out.x + out.w; ++x) {
        const Tap& tx = cols_[static_cast<size_t>(x)];
        const uint32_t a =
            tx.weight == 0 ? r0[tx.first] : MixColour(r0[tx.first], r0[tx.second], tx.weight);
        const uint32_t b =
            tx.weight == 0 ? r1[tx.first] : MixColour(r1[tx.first], r1[tx.second], tx.weight);
        o[x] = MixColour(a, b, ty.weight);
      }
    }
  }
  return out;
}

ScreenRect AspectRect(int outputWidth, int outputHeight) {
  if (outputWidth <= 0 || outputHeight <= 0) return {};
  ScreenRect r;
  if (static_cast<int64_t>(outputWidth) * 3 > static_cast<int64_t>(outputHeight) * 4) {
    // Wider than 4:3: bars left and right.
    r.h = outputHeight;
    r.w = std::max(1, outputHeight * 4 / 3);
  } else {
    r.w = outputWidth;
    r.h = std::max(1, outputWidth * 3 / 4);
  }
  r.x = (outputWidth - r.w) / 2;
  r.y = (outputHeight - r.h) / 2;
  return r;
}

int UpscaleFactor(int native, int target, int limit) {
  if (native <= 0) return 1;
  const int wanted = (target + native - 1) / native;
  return std::clamp(wanted, 1, std::max(1, limit / native));
}

}  // namespace tanglefin
