#!/usr/bin/env bash
# The layering check: rules files include only rules headers (never the game context, the
# console, the sound effects, a view or the platform, except its memory-only byte stream), and
# views draw their looks from the looks generator, never from the rules' one. Run by test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

failures=0
fail() {
  echo "layering: $*" >&2
  failures=$((failures + 1))
}

# The rules libraries are the tf_<subsystem>_rules libraries and the seam's interface library
# tf_seam; their sources (.cpp and .h) are listed in their add_library.
rules=()
for cmake in src/*/CMakeLists.txt; do
  dir=$(dirname "$cmake")
  # One add_library(...) a line, however many lines it spans in the file.
  while read -r name sources; do
    for source in $sources; do
      case "$source" in
        *.cpp | *.h) rules+=("$dir/$source") ;;
      esac
    done
  done < <(tr '\n' ' ' < "$cmake" | grep -oE 'add_library\([^)]*\)' |
           sed -E 's/^add_library\(//; s/\)$//' |
           awk '$1 ~ /^tf_[a-z_]+_rules$/ || $1 == "tf_seam" { $2 = ""; print }')
done
[ "${#rules[@]}" -gt 0 ] || fail "no rules libraries found in src/*/CMakeLists.txt"

declare -A isRules=()
for f in "${rules[@]}"; do
  [ -f "$f" ] || fail "$f is listed in a rules library but does not exist"
  isRules["${f#src/}"]=1
done
# The one header of the platform that holds no host code.
isRules["platform/byte_stream.h"]=1

for f in "${rules[@]}"; do
  [ -f "$f" ] || continue
  while IFS= read -r line; do
    number=${line%%:*}
    include=$(sed -E 's/^[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*//' <<< "$line")
    case "$include" in
      \"*\")
        header=${include#\"}
        header=${header%\"}
        [ -n "${isRules[$header]:-}" ] ||
          fail "$f:$number includes $header, which is not a rules header (game context, console, sound, views and platform stay out of the rules)"
        ;;
      \<SDL* | \<curses* | \<ncurses* | \<term* | \<unistd.h\> | \<poll.h\> | \<sys/*)
        fail "$f:$number includes the host header $include"
        ;;
    esac
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include' "$f" || true)
done

# Views: the files that draw the game's pictures. Their randomness is for looks only.
while IFS= read -r f; do
  while IFS= read -r hit; do
    fail "$f:${hit%%:*} draws from the rules' generator; views use game.lookRng"
  done < <(grep -nE '\bgame\.(Random[[:space:]]*\(|rng\b)' "$f" || true)
done < <(find src -type f \( -name '*_view.*' -o -name '*_pictures.*' -o -name '*_panels.*' \
                            -o -name 'depth_finder.*' \) | sort)

if [ "$failures" -gt 0 ]; then
  echo "layering: $failures problem(s); HACKING.md says where rules, views and screens go" >&2
  exit 1
fi
echo "layering: ${#rules[@]} rules files include only rules headers; views use the looks generator"
