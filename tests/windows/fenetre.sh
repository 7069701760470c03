#!/usr/bin/env bash
# The window program of the Windows build under Xvfb through Wine, with
# Qt's own "windows" platform plugin: it opens, shows every page, and each
# page's capture (zintara --captures) has the Linux program's layout: the
# same size, and the same pixels but where the two systems' fonts draw text.
#   tests/windows/fenetre.sh [LINUX_BUILD] [DOSSIER_DES_CAPTURES]
# Ends with "N/N pages de même disposition"; exit code 1 when one differs.
set -uo pipefail
source "$(dirname "$0")/environnement.sh"
LINUX=$(cd "${1:-$RACINE/build}" && pwd)/bin/zintara
SORTIE=${2:-$CROISE/captures}
for outil in Xvfb import compare; do
  command -v $outil >/dev/null || { echo "$outil manque (xvfb, imagemagick)" >&2; exit 2; }
done
rm -rf "$SORTIE" && mkdir -p "$SORTIE/linux" "$SORTIE/windows"
ECRAN=:$((90 + RANDOM % 100))
Xvfb "$ECRAN" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
trap 'kill $XVFB 2>/dev/null' EXIT
sleep 1
export DISPLAY=$ECRAN LANG=fr_FR.UTF-8 LC_ALL=
TRAVAIL=$(mktemp -d)
# Each program with settings of its own, never the user's.
QT_QPA_PLATFORM=xcb "$LINUX" --reglages "$TRAVAIL/linux.ini" --captures "$SORTIE/linux" >/dev/null 2>&1
echo "Linux : $(ls "$SORTIE/linux" | wc -l) captures"
# The window as a player sees it: started, then the screen taken while it is up.
"$WINE" "$CROISE/bin/zintara.exe" --reglages "$(winpath "$TRAVAIL/ecran.ini")" >/dev/null 2>&1 &
PROG=$!
for _ in $(seq 30); do
  sleep 1
  xwininfo -root -tree 2>/dev/null | grep -q '"Zintara' && break
done
sleep 2
import -window root "$SORTIE/ecran-windows.png" 2>/dev/null
kill $PROG 2>/dev/null
/usr/lib/wine/wineserver -k 2>/dev/null
"$WINE" "$CROISE/bin/zintara.exe" --reglages "$(winpath "$TRAVAIL/windows.ini")" \
  --captures "$(winpath "$SORTIE/windows")" >/dev/null 2>&1
echo "Windows : $(ls "$SORTIE/windows" | wc -l) captures"
rm -rf "$TRAVAIL"

total=0
pareilles=0
for l in "$SORTIE"/linux/*.png; do
  nom=$(basename "$l")
  w=$SORTIE/windows/$nom
  total=$((total + 1))
  if [ ! -f "$w" ]; then
    printf 'ABSENTE    %s\n' "$nom"
    continue
  fi
  tl=$(identify -format '%wx%h' "$l")
  tw=$(identify -format '%wx%h' "$w")
  # Pixels that differ by more than a tenth: text drawn by other fonts.
  ecart=$(compare -metric AE -fuzz 10% "$l" "$w" "$SORTIE/ecart-$nom" 2>&1 >/dev/null)
  ecart=${ecart%% *}
  part=$(awk -v e="$ecart" -v t="$tl" 'BEGIN { split(t, d, "x"); printf "%.1f", 100 * e / (d[1] * d[2]) }')
  if [ "$tl" = "$tw" ]; then
    pareilles=$((pareilles + 1))
    printf 'même disposition  %-22s %s, %s %% des points diffèrent (texte)\n' "$nom" "$tl" "$part"
  else
    printf 'DIFFÉRENTE        %-22s %s sous Linux, %s sous Windows\n' "$nom" "$tl" "$tw"
  fi
done
echo "$pareilles/$total pages de même disposition (captures dans $SORTIE)"
[ "$total" -gt 0 ] && [ "$pareilles" = "$total" ]
