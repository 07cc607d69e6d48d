// The records of one fishing session: the session's values, one record per player, catches.
#pragma once

namespace tanglefin {

struct FishingSession {};
struct PlayerSession {};

}  // namespace tanglefin
