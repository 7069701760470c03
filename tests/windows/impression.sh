#!/usr/bin/env bash
# The printed slips of zintara-cli.exe imprimer under Wine against Linux's:
# the same pages, and every text drawn (a name, a number, a cross) starting
# at the same place, to a hundredth of a point (pdftotext -bbox-layout). The
# widths inside a text are the font engine's: Windows' hinting rounds some
# advances otherwise, so the points of the pages are counted, not required.
# Wine's Windows has no font files: the Windows program is given Linux's
# sans-serif family, as its fonts folder, so that the layout is compared
# and not the two systems' fonts.
#   tests/windows/impression.sh [LINUX_BUILD]
set -uo pipefail
export LANG=fr_FR.UTF-8 LC_ALL=
source "$(dirname "$0")/environnement.sh"
LINUX=$(cd "${1:-$RACINE/build}" && pwd)/bin/zintara-cli
for outil in pdftotext pdftoppm compare; do
  command -v $outil >/dev/null || { echo "$outil manque (poppler-utils, imagemagick)" >&2; exit 2; }
done
TRAVAIL=$(mktemp -d)
trap 'rm -rf "$TRAVAIL"' EXIT
POLICES=$TRAVAIL/polices
mkdir -p "$POLICES"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$POLICES"/
cp "$RACINE"/tests/fixtures/files/{petit,exemple}.pro "$RACINE"/tests/fixtures/defaut/moyen.pro "$TRAVAIL"/
cd "$TRAVAIL"
"$LINUX" reduire moyen.pro --garantie 11 --sortie m.jeu >/dev/null
"$LINUX" reduire petit.pro --garantie 11 --sortie p.jeu >/dev/null

# Each text drawn: its words, then where it starts.
lignes() {
  pdftotext -bbox-layout "$1" - | awk '
    /<line / { match($0, /xMin="[0-9.]*"/); x = substr($0, RSTART + 6, RLENGTH - 7)
               match($0, /yMin="[0-9.]*"/); y = substr($0, RSTART + 6, RLENGTH - 7); texte = "" }
    /<word / { w = $0; sub(/.*">/, "", w); sub(/<\/word>.*/, "", w); texte = texte " " w }
    /<\/line>/ { printf "%s @ %.2f %.2f\n", texte, x, y }'
}
total=0
pareils=0
points=0
cas() {
  local nom=$1
  shift
  QT_QPA_PLATFORM=offscreen "$LINUX" imprimer "$@" --pdf l.pdf >/dev/null 2>&1
  printf '@echo off\r\nset "QT_QPA_FONTDIR=%s"\r\n"%s"' "$(winpath "$POLICES")" "$(winpath "$CROISE/bin/zintara-cli.exe")" >lot.bat
  printf ' "%s"' imprimer "$@" --pdf w.pdf >>lot.bat
  printf '\r\n' >>lot.bat
  rm -f w.pdf
  "$WINE" cmd /c "$(winpath "$TRAVAIL/lot.bat")" >sortie.txt 2>&1 || cat sortie.txt >&2
  total=$((total + 1))
  local ecarts=()
  if [ ! -f w.pdf ]; then
    ecarts+=("pas de PDF")
  else
    [ "$(pdfinfo l.pdf | grep -E '^(Pages|Page size)')" = "$(pdfinfo w.pdf | grep -E '^(Pages|Page size)')" ] \
      || ecarts+=("pages")
    cmp -s <(lignes l.pdf) <(lignes w.pdf) || ecarts+=("place des textes")
    pdftoppm -r 150 -png l.pdf l >/dev/null 2>&1
    pdftoppm -r 150 -png w.pdf w >/dev/null 2>&1
    local page ecart
    points=0
    for page in l-*.png; do
      ecart=$(compare -metric AE -fuzz 20% "$page" "w${page#l}" null: 2>&1)
      points=$((points + ${ecart%% *}))
    done
    rm -f l-*.png w-*.png
  fi
  if ((${#ecarts[@]})); then
    printf 'DIFFÉRENT  %-40s %s\n' "$nom" "$(IFS=,; echo "${ecarts[*]}")"
  else
    pareils=$((pareils + 1))
    printf 'identique  %-40s %s textes à leur place (%s points de 150 dpi diffèrent)\n' "$nom" "$(lignes l.pdf | wc -l)" "$points"
  fi
}
cas "bulletins seuls"                 p.jeu
cas "noms des équipes et numéros"     p.jeu --noms petit.pro --numeros
cas "décalés"                         m.jeu --noms exemple.pro --decalage-x 35 --decalage-y -20
cas "une plage de grilles"            m.jeu --numeros --de 7 --a 30
echo "$pareils/$total impressions à la même place"
[ "$pareils" = "$total" ]
