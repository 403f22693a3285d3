#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed game
# headless for a few frames, as a player's desktop would start it.
# Usage: installed_game_test.sh BUILD_DIR
set -euo pipefail
build="$1"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
prefix="$root/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/ideora share/ideora/assets/project.json share/ideora/assets/scenes/Start.json \
            share/ideora/generated/sprites/Icon_Menu.png share/ideora/generated/sounds/Click.wav \
            share/applications/ideora.desktop share/icons/hicolor/256x256/apps/ideora.png; do
  [ -f "$prefix/$file" ] || { echo "not installed: $file" >&2; exit 1; }
done
desktop-file-validate "$prefix/share/applications/ideora.desktop"

# No variable points the game anywhere: it finds its content beside itself
# and keeps its data in the XDG data folder.
output="$(env -u IDEORA_DATA_DIR -u IDEORA_ASSETS_DIR HOME="$root/home" XDG_DATA_HOME="$root/xdg" \
          "$prefix/bin/ideora" --headless --frames 5 --screenshot "$root/shot.png" 2>&1)"
if [ -n "$output" ]; then
  echo "the installed game reported problems:" >&2
  echo "$output" >&2
  exit 1
fi
[ -s "$root/shot.png" ] || { echo "no screenshot" >&2; exit 1; }
[ -f "$root/xdg/ideora/IdeoraData.data" ] || { echo "no progress file in the XDG data folder" >&2; exit 1; }
log="$root/xdg/ideora/ideora.log"
grep -qF "content from $prefix/share/ideora/assets and $prefix/share/ideora/generated" "$log" || {
  echo "the installed game did not read its installed content:" >&2
  cat "$log" >&2
  exit 1
}
echo "installed into $prefix and ran"
