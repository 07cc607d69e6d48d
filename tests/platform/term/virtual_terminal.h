// A small model of an xterm-like terminal for the tests: cells, cursor, colours, both screens.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tanglefin::test {

// Understands what the terminal backend sends: printable UTF-8, CR, LF, CAN, cursor position,
// erase display, SGR (whole or in part), cursor forward, the cursor, autowrap and alternate-screen
// modes, and cursor-style codes. Anything else is recorded in `unknown`, so a test sees when the
// backend sends something new.
class VirtualTerminal {
 public:
  struct Cell {
    std::string glyph = " ";
    std::string sgr;  // the parameters of the SGR in force when the cell was written

    // The PC colour number of each ANSI one (ANSI puts red in bit 0, the PC blue).
    static constexpr int kPcOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    // What the cell looks like (the colours as PC colour numbers): a blank, a full block and the
    // half blocks by the colours of their top and bottom halves (a blank's foreground shows
    // nowhere, so "  on blue" and "█ in blue" look the same); any other glyph by itself and its
    // colours.
    std::string Look() const {
      std::string fg, bg;
      bool blink = false;
      std::vector<std::string> parts;
      std::string part;
      for (char c : sgr + ";") {
        if (c != ';') {
          part += c;
          continue;
        }
        parts.push_back(part);
        part.clear();
      }
      for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        if (p == "5") {
          blink = true;
        } else if ((p == "38" || p == "48") && i + 4 < parts.size()) {
          (p == "38" ? fg : bg) = parts[i + 2] + "," + parts[i + 3] + "," + parts[i + 4];
          i += 4;
        } else if (p.size() == 2 && (p[0] == '3' || p[0] == '9')) {
          fg = std::to_string(kPcOfAnsi[(p[1] - '0') & 7] + (p[0] == '9' ? 8 : 0));
        } else if (p.size() == 2 && p[0] == '4') {
          bg = std::to_string(kPcOfAnsi[(p[1] - '0') & 7]);
        }
      }
      if (!blink) {
        if (glyph == " ") return "top " + bg + " bottom " + bg;
        if (glyph == "\xe2\x96\x88") return "top " + fg + " bottom " + fg;
        if (glyph == "\xe2\x96\x84") return "top " + bg + " bottom " + fg;
        if (glyph == "\xe2\x96\x80") return "top " + fg + " bottom " + bg;
      }
      return glyph + " in " + sgr;
    }
  };

  VirtualTerminal(int columns, int rows) : columns_(columns), rows_(rows) {
    main_.assign(kMainRows * columns, Cell{});
    alt_.assign(rows * columns, Cell{});
  }

  void Feed(std::string_view bytes) {
    for (char c : bytes) Byte(static_cast<unsigned char>(c));
  }

  bool AltScreen() const { return altOn_; }
  bool CursorVisible() const { return cursorVisible_; }
  bool Autowrap() const { return autowrap_; }
  int CursorCol() const { return col_; }
  int CursorRow() const { return row_; }
  // Characters written beyond the last column (which a real terminal would lose or wrap).
  int Overflow() const { return overflow_; }
  const std::vector<std::string>& Unknown() const { return unknown_; }

  // The screen now showing (the alternate one while it is on).
  const Cell& At(int col, int row) const { return Screen()[(row - 1) * columns_ + (col - 1)]; }
  std::string RowText(int row) const { return Text(Screen(), row); }
  // The normal screen, which keeps what is written after the alternate screen is left.
  std::string MainRowText(int row) const { return Text(main_, row); }
  std::string MainText() const {
    std::string all;
    for (int row = 1; row <= kMainRows; ++row) all += Trimmed(MainRowText(row)) + "\n";
    return Trimmed(all);
  }
  const Cell& MainAt(int col, int row) const { return main_[(row - 1) * columns_ + (col - 1)]; }
  // Every row of the showing screen, for failure messages.
  std::string Dump() const {
    std::string all;
    for (int row = 1; row <= rows_; ++row) all += RowText(row) + "|\n";
    return all;
  }

 private:
  static constexpr int kMainRows = 200;

  static std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n')) s.pop_back();
    return s;
  }
  std::string Text(const std::vector<Cell>& cells, int row) const {
    std::string s;
    for (int col = 1; col <= columns_; ++col) s += cells[(row - 1) * columns_ + (col - 1)].glyph;
    return s;
  }
  std::vector<Cell>& Screen() { return altOn_ ? alt_ : main_; }
  const std::vector<Cell>& Screen() const { return altOn_ ? alt_ : main_; }
  int Rows() const { return altOn_ ? rows_ : kMainRows; }

  void Byte(unsigned char b) {
    if (state_ == State::kEsc) {
      if (b == '[') {
        state_ = State::kCsi;
        seq_.clear();
      } else {
        unknown_.push_back(std::string("ESC ") + static_cast<char>(b));
        state_ = State::kText;
      }
      return;
    }
    if (state_ == State::kCsi) {
      if (b == 0x18) {  // CAN ends a sequence
        state_ = State::kText;
        return;
      }
      if (b >= 0x40 && b <= 0x7e) {
        Csi(seq_, static_cast<char>(b));
        state_ = State::kText;
      } else {
        seq_ += static_cast<char>(b);
      }
      return;
    }
    if (utf8Need_ > 0) {
      utf8_ += static_cast<char>(b);
      if (--utf8Need_ == 0) Put(utf8_);
      return;
    }
    if (b == 0x1b) {
      state_ = State::kEsc;
    } else if (b == '\r') {
      col_ = 1;
      atEdge_ = false;
    } else if (b == '\n') {
      if (row_ < Rows()) ++row_;
    } else if (b == 0x18) {
      // CAN outside a sequence does nothing
    } else if (b < 0x20 || b == 0x7f) {
      unknown_.push_back("control " + std::to_string(b));
    } else if (b < 0x80) {
      Put(std::string(1, static_cast<char>(b)));
    } else {
      utf8_ = std::string(1, static_cast<char>(b));
      utf8Need_ = b >= 0xf0 ? 3 : b >= 0xe0 ? 2 : 1;
    }
  }

  void Put(const std::string& glyph) {
    if (col_ > columns_) {  // a wrap is pending (autowrap on)
      if (row_ < Rows()) {
        col_ = 1;
        ++row_;
      } else {
        ++overflow_;
        col_ = columns_;
      }
    } else if (atEdge_) {
      ++overflow_;  // autowrap off: the last column is written over
    }
    Screen()[(row_ - 1) * columns_ + (col_ - 1)] = Cell{glyph, sgr_};
    atEdge_ = false;
    if (col_ < columns_) {
      ++col_;
    } else if (autowrap_) {
      col_ = columns_ + 1;
    } else {
      atEdge_ = true;
    }
  }

  static std::vector<int> Numbers(const std::string& params) {
    std::vector<int> out;
    int n = 0;
    bool any = false;
    for (char c : params) {
      if (c >= '0' && c <= '9') {
        n = n * 10 + (c - '0');
        any = true;
      } else if (c == ';') {
        out.push_back(any ? n : 0);
        n = 0;
        any = false;
      }
    }
    out.push_back(any ? n : 0);
    return out;
  }

  void Csi(const std::string& params, char final) {
    if (final == 'H') {
      std::vector<int> n = Numbers(params);
      row_ = n.size() > 0 && n[0] > 0 ? n[0] : 1;
      col_ = n.size() > 1 && n[1] > 0 ? n[1] : 1;
      if (row_ > Rows()) row_ = Rows();
      if (col_ > columns_) col_ = columns_;
      atEdge_ = false;
    } else if (final == 'C') {
      std::vector<int> n = Numbers(params);
      col_ += n[0] > 0 ? n[0] : 1;
      if (col_ > columns_) col_ = columns_;
      atEdge_ = false;
    } else if (final == 'J' && params == "2") {
      for (Cell& cell : Screen()) cell = Cell{" ", sgr_};
    } else if (final == 'm') {
      Sgr(params);
    } else if (final == 'q' && !params.empty() && params.back() == ' ') {
      // cursor style
    } else if ((final == 'h' || final == 'l') && !params.empty() && params[0] == '?') {
      const bool on = final == 'h';
      const std::string mode = params.substr(1);
      if (mode == "25") {
        cursorVisible_ = on;
      } else if (mode == "7") {
        autowrap_ = on;
      } else if (mode == "1049") {
        if (on && !altOn_) {
          savedCol_ = col_;
          savedRow_ = row_;
          alt_.assign(rows_ * columns_, Cell{});
          altOn_ = true;
        } else if (!on && altOn_) {
          altOn_ = false;
          col_ = savedCol_;
          row_ = savedRow_;
        }
      } else {
        unknown_.push_back("mode " + params + final);
      }
    } else {
      unknown_.push_back("CSI " + params + final);
    }
  }

  // Select graphic rendition: the colours and the blink in force, whether a sequence sets them
  // all ("0;97;44") or changes only some ("94", "25;40"); `sgr_` names them as a whole setting.
  void Sgr(const std::string& params) {
    std::vector<int> n = Numbers(params);
    for (size_t i = 0; i < n.size(); ++i) {
      const int p = n[i];
      auto colour = [&](std::string& into) {
        if (i + 4 < n.size() && n[i + 1] == 2) {
          into = std::to_string(p) + ";2;" + std::to_string(n[i + 2]) + ";" +
                 std::to_string(n[i + 3]) + ";" + std::to_string(n[i + 4]);
          i += 4;
        } else {
          unknown_.push_back("SGR " + params);
        }
      };
      if (p == 0) {
        fg_.clear();
        bg_.clear();
        blink_ = false;
      } else if (p == 5) {
        blink_ = true;
      } else if (p == 25) {
        blink_ = false;
      } else if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97)) {
        fg_ = std::to_string(p);
      } else if (p >= 40 && p <= 47) {
        bg_ = std::to_string(p);
      } else if (p == 38) {
        colour(fg_);
      } else if (p == 48) {
        colour(bg_);
      } else {
        unknown_.push_back("SGR " + params);
      }
    }
    sgr_ = "0";
    if (blink_) sgr_ += ";5";
    if (!fg_.empty()) sgr_ += ";" + fg_;
    if (!bg_.empty()) sgr_ += ";" + bg_;
  }

  enum class State { kText, kEsc, kCsi };
  int columns_;
  int rows_;
  std::vector<Cell> main_;
  std::vector<Cell> alt_;
  bool altOn_ = false;
  int col_ = 1;
  int row_ = 1;
  int savedCol_ = 1;
  int savedRow_ = 1;
  bool cursorVisible_ = true;
  bool autowrap_ = true;
  bool atEdge_ = false;
  int overflow_ = 0;
  std::string sgr_;
  std::string fg_;
  std::string bg_;
  bool blink_ = false;
  State state_ = State::kText;
  std::string seq_;
  std::string utf8_;
  int utf8Need_ = 0;
  std::vector<std::string> unknown_;
};

}  // namespace tanglefin::test
