#!/usr/bin/env bash
# zintara-cli.exe under Wine against the Linux zintara-cli, byte for byte:
# exit code, standard output, and every file each run leaves, over every
# command and file form. Both run the same cases in order, each in its own
# folder holding the same input files.
#   tests/windows/comparer_cli.sh [LINUX_BUILD]   (default build; CROISE as in environnement.sh)
# Ends with "N/N cas identiques"; exit code 1 when one differs.
set -uo pipefail
# One locale for both: the counts are printed in the French way.
export LANG=fr_FR.UTF-8 LC_ALL=
source "$(dirname "$0")/environnement.sh"
LINUX=$(cd "${1:-$RACINE/build}" && pwd)/bin/zintara-cli
EXE=$CROISE/bin/zintara-cli.exe
[ -x "$LINUX" ] && [ -f "$EXE" ] || { echo "zintara-cli manque ($LINUX, $EXE)" >&2; exit 2; }
TRAVAIL=$(mktemp -d)
trap 'rm -rf "$TRAVAIL"' EXIT
L=$TRAVAIL/linux
W=$TRAVAIL/windows
for d in "$L" "$W"; do
  mkdir -p "$d/sous/dossier" "$d/Документы/日本"
  cp "$RACINE"/tests/fixtures/files/{petit,exemple,court}.pro "$RACINE"/tests/fixtures/files/resultats.res \
     "$RACINE"/tests/fixtures/defaut/moyen.{pro,cdt} "$d"/
done

total=0
identiques=0
presque=0
# cas NAME FLAGS ARGS...  FLAGS: b = '/' in names becomes '\' for Windows;
# e = standard error compared too (messages without folder names);
# g = amounts over 999: Windows' regional settings give the thousands
#     separator (U+00A0 where the toolkit's own French data has U+202F), so
#     the standard output is also compared with that one character mapped;
# @ in an argument is the run's own folder (absolute: a drive letter on Windows).
cas() {
  local nom=$1 drapeaux=$2
  shift 2
  local argsL=() argsW=() a aw
  for a in "$@"; do
    argsL+=("${a//@/$L}")
    aw=$a
    [[ $drapeaux == *b* ]] && aw=${aw//\//\\}
    aw=${aw//@/$(winpath "$W")}
    argsW+=("$aw")
  done
  local rl rw
  (cd "$L" && "$LINUX" "${argsL[@]}" >"$TRAVAIL/l.out" 2>"$TRAVAIL/l.err"); rl=$?
  (cd "$W" && "$WINE" "$EXE" "${argsW[@]}" >"$TRAVAIL/w.out" 2>"$TRAVAIL/w.err"); rw=$?
  total=$((total + 1))
  local ecarts=()
  [ "$rl" = "$rw" ] || ecarts+=("code $rl / $rw")
  local separateur=""
  if ! cmp -s "$TRAVAIL/l.out" "$TRAVAIL/w.out"; then
    if [[ $drapeaux == *g* ]] && cmp -s "$TRAVAIL/l.out" <(sed 's/\xc2\xa0/\xe2\x80\xaf/g' "$TRAVAIL/w.out"); then
      separateur=" (au séparateur des milliers près)"
    else
      ecarts+=("sortie standard")
    fi
  fi
  if [[ $drapeaux == *e* ]]; then
    cmp -s "$TRAVAIL/l.err" "$TRAVAIL/w.err" || ecarts+=("sortie d'erreur")
  fi
  local f
  while IFS= read -r f; do
    cmp -s "$L/$f" "$W/$f" || ecarts+=("fichier $f")
  done < <(cd "$L" && find . -type f | sort; cd "$W" && find . -type f | sort) 
  if ((${#ecarts[@]})); then
    printf 'DIFFÉRENT  %-44s %s\n' "$nom" "$(IFS=,; echo "${ecarts[*]}")"
    diff <(od -c "$TRAVAIL/l.out" | head -5) <(od -c "$TRAVAIL/w.out" | head -5) | head -6
    head -3 "$TRAVAIL/w.err"
  elif [ -n "$separateur" ]; then
    presque=$((presque + 1))
    printf 'identique  %-44s code %s%s\n' "$nom" "$rl" "$separateur"
  else
    identiques=$((identiques + 1))
    printf 'identique  %-44s code %s\n' "$nom" "$rl"
  fi
}

cas "resume petit.pro"                     e resume petit.pro
cas "resume exemple.pro"                   e resume exemple.pro
cas "reduire .jeu"                         e reduire petit.pro --garantie 11 --sortie g.jeu
cas "reduire .txt"                         e reduire petit.pro --garantie 11 --sortie g.txt
cas "reduire .csv"                         e reduire petit.pro --garantie 12 --sortie g.csv
cas "reduire avec conditions .cdt"         e reduire moyen.pro --garantie 12 --conditions moyen.cdt --sortie m.jeu
cas "reduire mode systeme"                 e reduire moyen.pro --garantie 11 --mode systeme --sortie s.txt
cas "reduire sortie standard"              e reduire petit.pro --garantie 13 --sortie -
cas "reduire orienter"                     e reduire moyen.pro --garantie 12 --mode systeme --orienter --sortie o.csv
cas "reduire remplace un fichier"          e reduire petit.pro --garantie 12 --sortie g.jeu
cas "convertir .jeu vers .txt"             e convertir g.jeu g2.txt
cas "convertir .txt vers .csv"             e convertir g2.txt g3.csv
cas "convertir .csv vers .jeu"             e convertir g3.csv g4.jeu
cas "convertir vers sortie standard"       e convertir m.jeu -
cas "gains"                                eg gains g.jeu resultats.res
cas "verifier garantie tenue"              e verifier g.jeu petit.pro --garantie 12
cas "verifier garantie non tenue"          e verifier g.jeu petit.pro --garantie 13
cas "chances"                              e chances m.jeu moyen.pro
cas "chances poids"                        e chances g.txt petit.pro --poids 50,30,20
cas "optimiser"                            e optimiser m.jeu moyen.pro --garantie 12 --conditions moyen.cdt --secondes 0 --coups 300 --graine 7 --sortie opt.jeu
cas "meilleures-chances"                   e meilleures-chances moyen.pro --grilles 12 --sortie mc.txt
cas "systemes"                             e systemes
cas "chemins avec \\"                      b reduire petit.pro --garantie 11 --sortie sous/dossier/g.jeu
cas "convertir dans un sous-dossier \\"    b convertir sous/dossier/g.jeu sous/dossier/g.csv
cas "chemin absolu (lettre de lecteur)"    b reduire @/moyen.pro --garantie 11 --conditions @/moyen.cdt --sortie @/sous/abs.txt
cas "dossier en cyrillique et japonais"    b reduire petit.pro --garantie 11 --sortie "Документы/日本/grilles é.txt"
cas "relire le dossier non latin"          b convertir "Документы/日本/grilles é.txt" "Документы/日本/copie ü.jeu"
cas "fichier absent"                       e resume absent.pro
cas "garantie manquante"                   e reduire petit.pro --sortie x.jeu
cas "commande inconnue"                    e inconnue
cas "aide générale"                        e --help
cas "aide de reduire"                      e reduire --help
echo "$identiques/$total cas identiques octet pour octet, $presque au séparateur des milliers près"
[ $((identiques + presque)) = "$total" ]
