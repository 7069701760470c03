#!/usr/bin/env bash
# Writes the figures that the README and the French guide quote, as
# zintara-cli computes them now, so that no figure is ever typed by hand:
#  - the table of the four ways to play the example forecast, between the
#    markers <!-- chiffres:quatre-facons --> and <!-- /chiffres:quatre-facons -->
#    of each file;
#  - each <span data-chiffre="CLE">…</span> of both.
#
#   scripts/chiffres.sh [--verifier] [DOSSIER_DU_PROGRAMME]
#
# DOSSIER_DU_PROGRAMME holds zintara-cli and Zintara.dat (build/bin by
# default). With --verifier nothing is written: the script says which quoted
# figure differs and ends with 1, so a figure that has gone stale fails CI.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)

verifier=false
if [ "${1:-}" = --verifier ]; then
  verifier=true
  shift
fi
bin=${1:-$racine/build/bin}
cli=$bin/zintara-cli
[ -x "$cli" ] || { echo "chiffres.sh : $cli introuvable (construire d'abord)" >&2; exit 2; }

readme=$racine/README.md
guide=$racine/resources/aide/Zintara.html
pro=$racine/tests/fixtures/defaut/moyen.pro
garantie=11
# The optimising pass by a number of moves, not seconds: its result then
# depends on the seed alone, the same on every computer.
coups=20000
petitBudget=63

travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
# Figures are parsed with a dot, whatever the user's locale.
export LC_ALL=C.UTF-8

executer() { "$cli" "$@" >/dev/null 2>"$travail/erreurs" || { cat "$travail/erreurs" >&2; exit 2; }; }

executer reduire "$pro" --garantie $garantie --sortie "$travail/habituelle.jeu"
executer reduire "$pro" --garantie $garantie --mode systeme --sortie "$travail/systeme.jeu"
executer reduire "$pro" --garantie $garantie --optimiser 0 --coups $coups --sortie "$travail/optimisee.jeu"
executer reduire "$pro" --garantie $garantie --mode systeme --orienter --sortie "$travail/orientee.jeu"

# "CLE=valeur" lines: for each list, its tickets, its odds and its worst case.
declare -A chiffre
chances() {
  local nom=$1
  "$cli" chances "$travail/$nom.jeu" "$pro" >"$travail/$nom.chances"
  chiffre[$nom.grilles]=$(sed -n 's/^Grilles : \([0-9]*\)$/\1/p' "$travail/$nom.chances")
  chiffre[$nom.13]=$(sed -n 's/^13 bons : \([0-9.]*\) %.*/\1/p' "$travail/$nom.chances")
  local b
  for b in 12 11 10; do
    chiffre[$nom.$b]=$(sed -n "s/^$b bons ou plus : \([0-9.]*\) %.*/\1/p" "$travail/$nom.chances")
  done
  chiffre[$nom.pire]=$(sed -n 's/^Pire cas : \([0-9]*\) bons$/\1/p' "$travail/$nom.chances")
}
for nom in habituelle systeme optimisee orientee; do chances $nom; done
# The budget of the best-chance way: the price of the stored system, then a
# smaller one.
budget=${chiffre[systeme.grilles]}
executer meilleures-chances "$pro" --grilles "$budget" --sortie "$travail/budget.jeu"
executer meilleures-chances "$pro" --grilles $petitBudget --sortie "$travail/petit.jeu"
chances budget
chances petit

# The example forecast itself.
"$cli" resume "$pro" >"$travail/resume"
for genre in Simples Doubles Triples; do
  chiffre[exemple.${genre,,}]=$(sed -n "s/^$genre : \([0-9]*\)$/\1/p" "$travail/resume")
done
chiffre[exemple.base]=$(sed -n 's/^Bulletins de base : \([0-9]*\)$/\1/p' "$travail/resume")

# The catalogue's sizes that the guide's explanation of a guarantee quotes.
"$cli" systemes >"$travail/systemes"
while read -r cle taille _; do
  chiffre[catalogue.$cle]=$taille
done < <(grep -E '^[0-9]{2}T[0-9]{2}D[0-9]{2} ' "$travail/systemes")

# Formats: the README in English (dot, two decimals for 13), the guide in
# French (comma, one decimal, "100 %" for a certainty).
en() { printf '%.*f %%' "$2" "$1"; }
fr() {
  if [ "$1" = 100.0000 ]; then printf '100 %%'; else printf '%.1f %%' "$1" | tr . ,; fi
}
milliers() { echo "$1" | sed -e ':a' -e "s/\([0-9]\)\([0-9]\{3\}\)\(\$\|$2\)/\1$2\2\3/" -e 'ta'; }
euros() { printf '%d,%02d €' $(($1 / 2)) $((($1 % 2) * 50)); }
eurosCli() { printf '%d,%d €' $(($1 / 2)) $((($1 % 2) * 5)); }

garantieDe() { if [ "$1" = budget ] || [ "$1" = petit ]; then echo aucune; else echo $garantie; fi; }

# name, README label, command, guide label
lignes=(
  "habituelle|conditions, plain greedy|reduire moyen.pro --garantie $garantie --sortie g.jeu|Réduction habituelle, mode conditions"
  "systeme|stored system|reduire moyen.pro --garantie $garantie --mode systeme --sortie s.jeu|Système réducteur (mode système)"
  "optimisee|optimising pass, $(milliers $coups ,) moves|reduire moyen.pro --garantie $garantie --optimiser 0 --coups $coups --sortie o.jeu|Optimisation, $(milliers $coups ' ') coups"
  "orientee|system turned toward the classes|reduire moyen.pro --garantie $garantie --mode systeme --orienter --sortie t.jeu|Système orienté vers les signes probables"
  "budget|best chance for $budget tickets (the system's price), **no guarantee**|meilleures-chances moyen.pro --grilles $budget --sortie m.jeu|Meilleures chances, budget $budget"
  "petit|best chance for $petitBudget tickets, **no guarantee**|meilleures-chances moyen.pro --grilles $petitBudget --sortie m.jeu|Meilleures chances, budget $petitBudget"
)

{
  echo '| way | command | tickets | 13 right | 12 or more | worst case |'
  echo '|---|---|---|---|---|---|'
  for l in "${lignes[@]}"; do
    IFS='|' read -r nom libelle commande _ <<<"$l"
    printf '| %s | `%s` | %s | %s | %s | %s |\n' "$libelle" "$commande" "${chiffre[$nom.grilles]}" \
      "$(en "${chiffre[$nom.13]}" 2)" "$(en "${chiffre[$nom.12]}" 1)" "${chiffre[$nom.pire]}"
  done
} >"$travail/table.md"

{
  echo '<table>'
  echo '<tr><th>Façon</th><th>Grilles</th><th>Garantie</th><th>13</th><th>12+</th><th>11+</th><th>10+</th><th>Pire cas</th></tr>'
  for l in "${lignes[@]}"; do
    IFS='|' read -r nom _ _ libelle <<<"$l"
    g=$(garantieDe "$nom")
    [ "$g" = aucune ] && g='<b>aucune</b>'
    printf '<tr><td>%s</td><td>%s (%s)</td><td>%s</td><td>%s</td><td>%s</td><td>%s</td><td>%s</td><td>%s</td></tr>\n' \
      "$libelle" "${chiffre[$nom.grilles]}" "$(euros "${chiffre[$nom.grilles]}")" "$g" "$(fr "${chiffre[$nom.13]}")" \
      "$(fr "${chiffre[$nom.12]}")" "$(fr "${chiffre[$nom.11]}")" "$(fr "${chiffre[$nom.10]}")" "${chiffre[$nom.pire]}"
  done
  echo '</table>'
} >"$travail/table.html"

# The guide's inline figures, by key.
{
  for nom in habituelle systeme optimisee orientee budget petit; do
    for b in 13 12 11 10; do echo "$nom.$b=$(fr "${chiffre[$nom.$b]}")"; done
    echo "$nom.grilles=${chiffre[$nom.grilles]}"
    echo "$nom.pire=${chiffre[$nom.pire]}"
    echo "$nom.cout=$(eurosCli "${chiffre[$nom.grilles]}")"
  done
  for cle in "${!chiffre[@]}"; do
    case $cle in exemple.base) ;; catalogue.* | exemple.*) echo "$cle=${chiffre[$cle]}" ;; esac
  done
  # Thousands apart: a thin space in French, a comma in English.
  echo "exemple.base=$(milliers "${chiffre[exemple.base]}" ' ')"
  echo "exemple.base.en=$(milliers "${chiffre[exemple.base]}" ,)"
  echo "coups=$(milliers $coups ' ')"
} >"$travail/valeurs"

# Replaces the lines between the markers of `bloc` with the file `contenu`.
remplacerBloc() {
  local fichier=$1 bloc=$2 contenu=$3
  grep -q "<!-- chiffres:$bloc -->" "$fichier" || { echo "chiffres.sh : pas de marque $bloc dans $fichier" >&2; exit 2; }
  awk -v debut="<!-- chiffres:$bloc -->" -v fin="<!-- /chiffres:$bloc -->" -v contenu="$contenu" '
    index($0, debut) { print; while ((getline l < contenu) > 0) print l; dedans = 1; next }
    index($0, fin) { dedans = 0 }
    !dedans { print }' "$fichier"
}

# Fills every <span data-chiffre="CLE">…</span> from the values; an unknown key
# stops the script.
remplirSpans() {
  awk -v valeurs="$travail/valeurs" '
    BEGIN { while ((getline l < valeurs) > 0) { i = index(l, "="); v[substr(l, 1, i - 1)] = substr(l, i + 1) } }
    {
      ligne = $0; sortie = ""
      while (match(ligne, /<span data-chiffre="[^"]*">[^<]*<\/span>/)) {
        morceau = substr(ligne, RSTART, RLENGTH)
        cle = morceau; sub(/^<span data-chiffre="/, "", cle); sub(/".*/, "", cle)
        if (!(cle in v)) { print "chiffres.sh : clé inconnue " cle > "/dev/stderr"; exit 2 }
        sortie = sortie substr(ligne, 1, RSTART - 1) "<span data-chiffre=\"" cle "\">" v[cle] "</span>"
        ligne = substr(ligne, RSTART + RLENGTH)
      }
      print sortie ligne
    }' "$1"
}

remplacerBloc "$readme" quatre-facons "$travail/table.md" >"$travail/README.1"
remplirSpans "$travail/README.1" >"$travail/README.md"
remplacerBloc "$guide" quatre-facons "$travail/table.html" >"$travail/guide.1"
remplirSpans "$travail/guide.1" >"$travail/Zintara.html"

etat=0
for paire in "$readme:$travail/README.md" "$guide:$travail/Zintara.html"; do
  actuel=${paire%%:*}
  nouveau=${paire#*:}
  if cmp -s "$actuel" "$nouveau"; then
    continue
  fi
  if $verifier; then
    echo "Chiffres périmés dans ${actuel#"$racine"/} (scripts/chiffres.sh les réécrit) :" >&2
    diff -u "$actuel" "$nouveau" | sed -n '3,$p' | grep '^[-+]' >&2 || true
    etat=1
  else
    cp "$nouveau" "$actuel"
    echo "Réécrit : ${actuel#"$racine"/}"
  fi
done
exit $etat
