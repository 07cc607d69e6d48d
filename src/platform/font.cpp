// Code page 437 and the loading of PSF console fonts through their Unicode tables.
#include "platform/font.h"

#if defined(__EMSCRIPTEN__)
#include <fstream>
#else
#include <zlib.h>
#endif

#include <map>

namespace tanglefin {

namespace {

constexpr char16_t kCp437[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Other code points a font may use for the same picture.
char32_t Alternative(uint8_t ch) {
  switch (ch) {
    case 0xE1:
      return 0x03B2;  // beta for sharp s
    case 0xE6:
      return 0x03BC;  // mu for micro
    case 0xEE:
      return 0x2208;  // element-of for epsilon
    case 0xED:
      return 0x2205;  // empty set for phi
    case 0xF9:
      return 0x00B7;
    case 0xFA:
      return 0x2219;
    case 0xFF:  // no-break space draws as a space
    case 0x00:
      return 0x0020;
    default:
      return 0;
  }
}

#if defined(__EMSCRIPTEN__)
// The browser build's fonts were unpacked when the page was built: "X.psf.gz" is read as "X.psf".
std::vector<uint8_t> ReadMaybeGzip(const std::string& path, size_t limit) {
  const bool packed = path.size() > 3 && path.compare(path.size() - 3, 3, ".gz") == 0;
  std::ifstream in(packed ? path.substr(0, path.size() - 3) : path, std::ios::binary);
  std::vector<uint8_t> out;
  char c = 0;
  while (out.size() <= limit && in.get(c)) out.push_back(static_cast<uint8_t>(c));
  if (out.size() > limit) out.clear();
  return out;
}
#else
std::vector<uint8_t> ReadMaybeGzip(const std::string& path, size_t limit) {
  std::vector<uint8_t> out;
  gzFile f = gzopen(path.c_str(), "rb");
  if (f == nullptr) return out;
  uint8_t buf[8192];
  for (;;) {
    int n = gzread(f, buf, sizeof buf);
    if (n <= 0) break;
    out.insert(out.end(), buf, buf + n);
    if (out.size() > limit) {
      out.clear();
      break;
    }
  }
  gzclose(f);
  return out;
}
#endif

bool DecodeUtf8(const std::vector<uint8_t>& data, size_t& pos, char32_t& cp) {
  uint8_t b = data[pos++];
  int extra = 0;
  if (b < 0x80) {
    cp = b;
  } else if ((b & 0xE0) == 0xC0) {
    cp = b & 0x1F;
    extra = 1;
  } else if ((b & 0xF0) == 0xE0) {
    cp = b & 0x0F;
    extra = 2;
  } else if ((b & 0xF8) == 0xF0) {
    cp = b & 0x07;
    extra = 3;
  } else {
    return false;
  }
  for (int i = 0; i < extra; ++i) {
    if (pos >= data.size() || (data[pos] & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (data[pos++] & 0x3F);
  }
  return true;
}

}  // namespace

char32_t Cp437ToUnicode(uint8_t ch) { return ch == 0 ? U' ' : kCp437[ch]; }

std::optional<uint8_t> UnicodeToCp437(char32_t cp) {
  if (cp >= 0x20 && cp < 0x7F) return static_cast<uint8_t>(cp);
  for (int i = 1; i < 256; ++i)
    if (kCp437[i] == cp) return static_cast<uint8_t>(i);
  for (int i = 1; i < 256; ++i)
    if (Alternative(static_cast<uint8_t>(i)) == cp && cp != U' ') return static_cast<uint8_t>(i);
  return std::nullopt;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::optional<Font> LoadPsfFont(const std::string& path) {
  const std::vector<uint8_t> data = ReadMaybeGzip(path, 1 << 20);
  if (data.size() < 4) return std::nullopt;
  size_t glyphCount = 0, glyphBytes = 0, height = 0, width = 8, headerSize = 0;
  bool hasTable = false, psf2 = false;
  if (data[0] == 0x36 && data[1] == 0x04) {
    glyphCount = (data[2] & 0x01) ? 512 : 256;
    hasTable = (data[2] & 0x06) != 0;
    glyphBytes = height = data[3];
    headerSize = 4;
  } else if (data.size() >= 32 && data[0] == 0x72 && data[1] == 0xB5 && data[2] == 0x4A &&
             data[3] == 0x86) {
    auto u32 = [&](size_t at) {
      return static_cast<size_t>(data[at]) | static_cast<size_t>(data[at + 1]) << 8 |
             static_cast<size_t>(data[at + 2]) << 16 | static_cast<size_t>(data[at + 3]) << 24;
    };
    psf2 = true;
    headerSize = u32(8);
    hasTable = (u32(12) & 1) != 0;
    glyphCount = u32(16);
    glyphBytes = u32(20);
    height = u32(24);
    width = u32(28);
  } else {
    return std::nullopt;
  }
  if (width != 8 || height == 0 || height > 32 || glyphBytes != height || glyphCount > 4096 ||
      headerSize + glyphCount * glyphBytes > data.size())
    return std::nullopt;

  // Code point -> glyph index, from the Unicode table (or the identity without one).
  std::map<char32_t, size_t> byCodePoint;
  size_t pos = headerSize + glyphCount * glyphBytes;
  if (hasTable) {
    for (size_t g = 0; g < glyphCount && pos < data.size(); ++g) {
      bool inSequence = false;
      while (pos < data.size()) {
        char32_t cp = 0;
        if (psf2) {
          if (data[pos] == 0xFF) {
            ++pos;
            break;
          }
          if (data[pos] == 0xFE) {
            inSequence = true;
            ++pos;
            continue;
          }
          if (!DecodeUtf8(data, pos, cp)) return std::nullopt;
        } else {
          if (pos + 1 >= data.size()) return std::nullopt;
          cp = data[pos] | data[pos + 1] << 8;
          pos += 2;
          if (cp == 0xFFFF) break;
          if (cp == 0xFFFE) {
            inSequence = true;
            continue;
          }
        }
        if (!inSequence) byCodePoint.emplace(cp, g);
      }
    }
  } else {
    for (size_t g = 0; g < glyphCount && g < 256; ++g) byCodePoint.emplace(kCp437[g], g);
  }

  Font font;
  font.height = static_cast<int>(height);
  font.rows.assign(256 * height, 0);
  for (int ch = 0; ch < 256; ++ch) {
    auto it = byCodePoint.find(Cp437ToUnicode(static_cast<uint8_t>(ch)));
    if (it == byCodePoint.end()) {
      char32_t alt = Alternative(static_cast<uint8_t>(ch));
      if (alt != 0) it = byCodePoint.find(alt);
    }
    if (it == byCodePoint.end()) continue;
    const uint8_t* src = data.data() + headerSize + it->second * glyphBytes;
    std::copy(src, src + height, font.rows.begin() + ch * height);
    font.present[ch] = true;
  }
  return font;
}

std::optional<FontSet> LoadSystemFonts(std::string& error) {
  const char* dirs[] = {"/usr/share/consolefonts/", "/usr/share/kbd/consolefonts/",
                        "/lib/kbd/consolefonts/"};
  FontSet set;
  bool have16 = false, have8 = false;
  for (const char* dir : dirs) {
    if (!have16) {
      std::string path = std::string(dir) + "default8x16.psf.gz";
      if (auto f = LoadPsfFont(path); f && f->height == 16) {
        set.text16 = *f;
        set.text16Path = path;
        have16 = true;
      }
    }
    if (!have8) {
      std::string path = std::string(dir) + "Uni2-VGA8.psf.gz";
      if (auto f = LoadPsfFont(path); f && f->height == 8) {
        set.graphics8 = *f;
        set.graphics8Path = path;
        have8 = true;
      }
    }
  }
  if (!have16 || !have8) {
    error = std::string("the VGA console fonts are missing (") +
            (have16 ? "" : "default8x16.psf.gz from console-data") +
            (!have16 && !have8 ? ", " : "") +
            (have8 ? "" : "Uni2-VGA8.psf.gz from console-setup-linux") + ")";
    return std::nullopt;
  }
  // The few pictures the 8x8 font lacks are taken from the 8x16 font, two rows into one.
  for (int ch = 0; ch < 256; ++ch) {
    if (set.graphics8.present[ch] || !set.text16.present[ch]) continue;
    const uint8_t* big = set.text16.Glyph(static_cast<uint8_t>(ch));
    for (int r = 0; r < 8; ++r)
      set.graphics8.rows[ch * 8 + r] = static_cast<uint8_t>(big[2 * r] | big[2 * r + 1]);
    set.graphics8.present[ch] = true;
  }
  return set;
}

}  // namespace tanglefin
