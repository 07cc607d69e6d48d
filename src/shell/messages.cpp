// The message catalogue, word for word, and the routine that shows and erases messages.
#include "shell/messages.h"

#include "shell/console.h"
#include "shell/game.h"

namespace tanglefin {

// Turns message numbers into fixed texts and puts them on the screen through the shared
// LineBuffer. MessageText is a pure lookup that changes no state; ShowMessage copies its result
// into LineBuffer and hands over to WriteAt, which prints whatever that buffer holds. A number
// without a text therefore lets a caller compose its own line in LineBuffer first and still show
// and erase it like the others. The returned pointers are string literals, so they stay valid for
// the whole run and must not be freed.
const char* MessageText(uint8_t n) {
  switch (n) {
    case 1:
      return "There's nothing at the end of your line!";
    case 2:
      return "You set the hook! He's on!";
    case 3:
      return "You fail to set the hook!";
    case 5:
      return "YOU LANDED HIM!";
    case 6:
      return "HE BROKE THE LINE!";
    case 7:
      return "OOOOOOOOOOOOOOOOOOOHHHH!!! HE GOT OFF!!!";
    case 8:
      return "You catch a Stinkpot Turtle!";
    case 10:
      return "Looks like you caucherself a Tree Bass!";
    case 11:
      return "He leaps!";
    case 12:
      return "Oh no! He swallowed the hook!";
    case 13:
      return "Action seems to have terminated!";
    case 14:
      return "Your rig feels suspiciously light.";
    case 15:
      return "The bait fell off!";
    case 16:
      return "You lucky stiff! The bait is still on!";
    case 17:
      return "Want to use jet motor (Y/N):";
    // The (Y/N) entries are only text: nothing here waits for a key, so the caller has to read the
    // answer itself.
    case 18:
      return "Want this fish to count (Y/N): ";
    case 19:
      return "YOUR ROD GOT PULLED IN!!!";
    case 20:
      return "Your line gets tangled up!";
    case 21:
      return "YEEOOWWW!!! YOU HOOK YOURSELF!!!";
    case 22:
      return "Want LCR fish alarm on (Y/N):";
    case 23:
      return "You have no LCR!";
    case 24:
      return "You have no S-O-A-LCR!";
    case 25:
      return "Fish Alarm is now On";
    case 26:
      return "Fish Alarm is now Off";
    case 27:
      return "Dare use the Mother-O-All-Boats? (Y/N):";
    case 64:
      return "YOUR ROD BROKE!!!";
    case 65:
      return "Try casting in the water!";
    case 66:
      return "You do the right thing and cut the line.";
    case 67:
      return "What luck! It came free!";
    case 69:
      return "He stole the bait!";
    case 70:
      return "The line broke!";
    case 71:
      return "Want to know what he was (Y/N):";
    case 72:
      return "You cut the line in disgust!";
    case 74:
      return "Uh-oh! The drag seems stuck!";
    case 75:
      return "The motor is having trouble starting!";
    case 76:
      return "The motor is up and running!";
    case 77:
      return "Press any key to run the rapids!";
    case 78:
      return "You made it through without incident!";
    case 79:
      return "CHICKEN!!!";
    case 80:
      return "Want to keep minnow for bait (Y/N):";
    case 81:
      return "However, you lost the bait!";
    case 83:
      return "You lost 'Hook, Line, and Sinker!'";
    case 84:
      return "You lost the entire rig!";
    case 87:
      return "However, it's not a fish!";
    case 88:
      return "You catch an unusual species!";
    case 89:
      return "Your reel has no antireverse switch!";
    case 90:
      return "Your bobber cracks on the rock!";
    case 91:
      return "Want to view depths (Y/N):";
    case 92:
      return "Move to the weigh-in area to end session!";
    case 93:
      return "Cast to same spot (Y/N):";
    case 94:
      return "Press <Space> to continue...";
    // Callers must be ready for nullptr: the numbering has gaps, such as 4, 9 and 28 to 63, and 0
    // has no text either.
    default:
      return nullptr;  // 73 and every other number show LineBuffer as it stands
  }
}

// Erasing is the same call with colour 0, which writes the text again in black on black. It
// reaches only as far as its own text, so the number must match: "He leaps!" (11) has 9 characters
// and cannot cover the 25 of "You fail to set the hook!" (3).
void ShowMessage(Game& game, uint8_t n, uint8_t row, uint8_t colour) {
  // Overwrites whatever the caller had in LineBuffer. When the number has no text the buffer is
  // left alone, so erasing such a message works only while LineBuffer still holds the line that
  // was shown.
  if (const char* text = MessageText(n)) game.console.LineBuffer = text;
  WriteAt(game, 1, row, colour, 0);
}

}  // namespace tanglefin
