#!/usr/bin/env bash
# A short windowed run of the sanitizer build under a virtual X display: the
# game must exit 0 with no leak report. Skipped (77) without xvfb-run.
#
#   tests/sanitizer/windowed_run.sh build-test/app/cookery
set -uo pipefail
game="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is not installed (scripts/install-deps installs it): skipped"
  exit 77
fi
data="$(mktemp -d)"
log="$(mktemp)"
trap 'rm -rf "$data" "$log"' EXIT
# A real window and the system's sound drivers: not the offscreen and dummy
# drivers the other tests use.
env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER xvfb-run -a "$game" --root "$root" --frames 30 --data-dir "$data" >"$log" 2>&1
rc=$?
if [ "$rc" -ne 0 ] || grep -q "LeakSanitizer\|ERROR: AddressSanitizer\|runtime error:" "$log"; then
  grep -v '^\[info\]' "$log"
  echo "the windowed run exited $rc"
  exit 1
fi
echo "30 windowed frames, no leak reported"
