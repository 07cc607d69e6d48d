// A player's persistent character.
#pragma once

namespace tanglefin {

struct Character {};

}  // namespace tanglefin
