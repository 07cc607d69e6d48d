// A visit to a fishing hole: the hole menu is built here.
#include "fishing/hole_visit.h"

namespace tanglefin {

// The hole menu is built here; until then a visit leaves the hole at once.
void VisitHole(Game&, int) {}

}  // namespace tanglefin
