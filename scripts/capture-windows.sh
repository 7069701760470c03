#!/usr/bin/env bash
# A capture of the Windows build at work: the portable folder made by
# scripts/build-windows.sh runs under Wine on a virtual X screen (Qt's
# Windows platform plugin through Wine's X11 driver), opens the demonstration
# forecast, and its window is saved as a PNG:
#   scripts/capture-windows.sh [docs/captures/windows.png]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
SORTIE=$(realpath -m "${1:-$ROOT/docs/captures/windows.png}")
echec() { echo "capture-windows : $*" >&2; exit 1; }
VERSION=$(sed -n 's/^project(Zintara VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")
DOSSIER=$ROOT/${BUILD_DIR_WIN:-build-win64}/Zintara-$VERSION-win64
[ -f "$DOSSIER/zintara.exe" ] || echec "$DOSSIER/zintara.exe manque : lancer scripts/build-windows.sh d'abord"
for outil in xvfb-run xdotool import; do
  command -v "$outil" >/dev/null || echec "il manque $outil (paquets xvfb, xdotool, imagemagick)"
done

if [ -z "${ZINTARA_DANS_XVFB:-}" ]; then
  exec env ZINTARA_DANS_XVFB=1 xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$SORTIE"
fi

scratch=$(mktemp -d)
export WINEPREFIX=$scratch/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true; rm -rf "$scratch"' EXIT
/usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1 || echec "wineboot a échoué"
/usr/lib/wine/wineserver -w
/usr/lib/wine/wine64 "$DOSSIER/zintara.exe" --reglages "Z:${scratch//\//\\}\\z.ini" \
  "Z:${ROOT//\//\\}\\tests\\fixtures\\defaut\\moyen.pro" >/dev/null 2>&1 &
# Waits for the window itself (xdotool --sync), at most a minute.
fenetre=$(timeout 60 xdotool search --sync --onlyvisible --name '^Zintara' | head -1) \
  || echec "la fenêtre de Zintara n'est pas apparue"
# Without a window manager every window opens at the same corner: the other
# windows of the program (the forecast summary) go beside the main one.
x=$(( $(xdotool getwindowgeometry "$fenetre" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p') + 20 ))
for autre in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
  [ "$autre" = "$fenetre" ] && continue
  nom=$(xdotool getwindowname "$autre" 2>/dev/null || true)
  if [ -n "$nom" ]; then xdotool windowmove "$autre" "$x" 10; fi
done
# Let the moved windows repaint.
sleep 3
mkdir -p "$(dirname "$SORTIE")"
import -window root -trim +repage "$SORTIE" || echec "la capture de l'écran a échoué"
echo "$SORTIE"
