// Fuzzes the headless script reader: any text as a script, and its keys typed to the end.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/headless/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tanglefin;
  static HeadlessPlatform* p = new HeadlessPlatform("/nonexistent");
  p->ClearScript();
  std::string error;
  if (!p->LoadScript(std::string(reinterpret_cast<const char*>(data), size), error)) {
    if (error.rfind("script line ", 0) != 0) std::abort();
    return 0;
  }
  // Dumps would write where the script says, so only a script without them is typed to the end,
  // the clock jumping over its waits.
  std::string lower(reinterpret_cast<const char*>(data), size);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.find("dump") != std::string::npos) return 0;
  const size_t keys = p->KeysLeft();
  size_t typed = 0;
  try {
    for (;;) {
      p->WaitKeyUntil(p->NowUs() + 1000);
      p->ReadKey();
      ++typed;
    }
  } catch (const ScriptEnded&) {
  } catch (const HeadlessPlatform::Diverged&) {
    // A script with a recording's `look` and `check` lines that the loop above does not follow:
    // refused as a replay that went its own way, which the program reports and ends on.
    return 0;
  }
  if (typed != keys || p->NowUs() < 0) std::abort();
  return 0;
}
