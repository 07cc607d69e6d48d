#!/usr/bin/env bash
# The browser version: builds it (scripts/build_web.sh, in build-web/) and drives its page in the
# machine's own headless Chromium through puppeteer-core (tests/web/, installed from the npm
# registry by its lockfile; no browser is downloaded).
set -euo pipefail
ROOT=${ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}
"$ROOT/scripts/build_web.sh"
# npm comes with some builds of node; Debian's node has it as a package of its own.
if ! command -v npm >/dev/null; then
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
    echo "== installing: npm"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q npm >/dev/null
  else
    echo "The browser test needs npm. Install it with:  sudo apt-get install npm" >&2
    exit 1
  fi
fi
echo "== the browser test's packages (npm ci)"
(cd "$ROOT/tests/web" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
echo "== the page in headless Chromium"
node "$ROOT/tests/web/browser_test.js" "$ROOT/build-web/site" "$ROOT/build/tanglefin" "$ROOT/build/game"
