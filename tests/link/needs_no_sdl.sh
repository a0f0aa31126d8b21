#!/usr/bin/env bash
# The game links no SDL: no library the program needs, nor any that those
# need, is SDL's, so a headless start maps none of them. The window module
# beside it is where SDL comes in.
#
#   tests/link/needs_no_sdl.sh build-test/app/cookery build-test/app/libcookery_sdl.so
set -uo pipefail
game="$1"
module="$2"
if ! needed="$(ldd "$game")"; then
  echo "ldd cannot read $game"
  exit 1
fi
if sdl="$(grep -i 'sdl' <<<"$needed")"; then
  echo "$game needs SDL:"
  echo "$sdl"
  exit 1
fi
if ! ldd "$module" | grep -q 'libSDL2-2\.0\.so'; then
  echo "the window module $module does not need SDL (is it the module?)"
  exit 1
fi
echo "$game needs $(wc -l <<<"$needed") libraries, none of them SDL's; $module needs SDL"
