#!/usr/bin/env bash
# layout-sheet.sh [BUILD_DIR]: a picture of every committed layout by layout-preview
# (BUILD_DIR/preview/layouts/<Name>.png, off screen) and all of them on one contact sheet,
# BUILD_DIR/contact/layouts.png. Exits 1 when a layout cannot be shown.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
pictures="$build/preview/layouts"
mkdir -p "$pictures" "$build/contact"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
status=0
shots=()
for layout in "$root"/Resources/UI/*/*.ExportJson; do
  name="$(basename "$layout" .ExportJson)"
  if "$build/bin/layout-preview" "$layout" --out "$pictures/$name.png"; then
    shots+=("$pictures/$name.png")
  else
    echo "layout-sheet: $name cannot be shown" >&2
    status=1
  fi
done
"$build/bin/contact_sheet" pictures "$build/contact/layouts.png" "Every layout as layout-preview shows it" "${shots[@]}"
exit $status
