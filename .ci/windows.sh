#!/usr/bin/env bash
# The Windows stage of CI: builds the release with scripts/build-windows.sh
# (the cross libraries come from the cache when it holds them, and are built
# into it when not), runs the test suite and the comparisons with Linux under
# Wine (tests/windows/lancer.sh), then, in a new Wine prefix: the portable zip
# unpacked into a folder whose name has spaces and accents, the installer run
# silently, the installed programs run on a forecast, an update over the
# installed copy, and the silent uninstall. Each step prints its time.
# Run after ./check.sh: the Linux zintara-cli gives the reference outputs.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD_DIR=${BUILD_DIR:-build}
DIST=$ROOT/${DIST_DIR:-dist}
W=/usr/lib/wine/wine64
WS=/usr/lib/wine/wineserver

echec() { echo "windows : ÉCHEC : $*" >&2; exit 1; }
debut=$(date +%s)
t_etape=
etape() {
  local t; t=$(date +%s)
  [ -z "$t_etape" ] || echo "   ($((t - t_etape)) s)"
  t_etape=$t
  echo "== windows : $*"
}

# What the checks need beside what the build installs.
manquants=()
for p in unzip xvfb xauth xdotool; do
  [[ $(dpkg-query -W -f='${Status}' "$p" 2>/dev/null) == "install ok installed" ]] || manquants+=("$p")
done
if ((${#manquants[@]})); then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq || echec "apt-get update a échoué"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${manquants[@]}" \
    || echec "impossible d'installer ${manquants[*]}"
fi

etape "construction (scripts/build-windows.sh)"
scripts/build-windows.sh || echec "la construction de la version Windows a échoué"
VERSION=$(sed -n 's/^project(Zintara VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
ZIP=$DIST/Zintara-$VERSION-win64.zip
SETUP=$DIST/Zintara-$VERSION-win64-setup.exe
[ -f "$ZIP" ] && [ -f "$SETUP" ] || echec "les fichiers de la version $VERSION manquent dans $DIST"
CLI_LINUX=$ROOT/$BUILD_DIR/bin/zintara-cli
[ -x "$CLI_LINUX" ] || echec "$CLI_LINUX manque : lancer ./check.sh d'abord"

etape "tests et comparaisons avec Linux sous Wine (tests/windows/lancer.sh)"
# The rest of the cross build (tests, benchmarks), then the whole suite under
# Wine, zintara-cli.exe against zintara-cli, the printed slips and the window
# compared with Linux's.
CROISE=$ROOT/${BUILD_DIR_WIN:-build-win64}/croise
cmake --build "$CROISE" --parallel "$(nproc)" >"$CROISE/../tout.log" 2>&1 \
  || { grep -E 'error:|FAILED:' "$CROISE/../tout.log" | head -20 >&2
       echec "la compilation des tests pour Windows a échoué (voir $CROISE/../tout.log)"; }
CROISE=$CROISE tests/windows/lancer.sh "$ROOT/$BUILD_DIR" || echec "tests/windows/lancer.sh a trouvé une différence avec Linux"

etape "préfixe Wine neuf"
scratch=$(mktemp -d)
export WINEPREFIX=$scratch/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap '"$WS" -k 2>/dev/null || true; rm -rf "$scratch"' EXIT
"$W" wineboot -i >/dev/null 2>&1 || echec "wineboot n'a pas pu créer le préfixe Wine"
"$WS" -w
C=$WINEPREFIX/drive_c
UTILISATEUR=$C/users/$(id -un)
FIX=$ROOT/tests/fixtures/defaut
# Windows' name of a file of the build machine.
win() { echo "Z:${1//\//\\}"; }
# Runs a Windows program and waits until every process it started is gone.
lancer() { local rc=0; "$W" "$@" || rc=$?; "$WS" -w; return $rc; }

# zintara-cli.exe of folder $1 reduces the forecast in the stored-system mode
# and into a text file; both outputs must be those of Linux, byte for byte.
verifier_cli() {
  local dossier=$1 quoi=$2 sortie=$scratch/sortie-$RANDOM
  mkdir -p "$sortie"
  lancer "$dossier/zintara-cli.exe" reduire "$(win "$FIX/moyen.pro")" --garantie 11 --mode systeme \
         --sortie "$(win "$sortie/grilles.jeu")" >/dev/null \
    || echec "$quoi : zintara-cli.exe reduire a échoué"
  cmp "$sortie/grilles.jeu" "$FIX/moyen_systeme_11.jeu" \
    || echec "$quoi : les grilles diffèrent de celles de Linux (moyen_systeme_11.jeu)"
  lancer "$dossier/zintara-cli.exe" reduire "$(win "$FIX/moyen.pro")" --garantie 12 \
         --conditions "$(win "$FIX/moyen.cdt")" --sortie "$(win "$sortie/grilles.txt")" >/dev/null \
    || echec "$quoi : zintara-cli.exe reduire vers .txt a échoué"
  "$CLI_LINUX" reduire "$FIX/moyen.pro" --garantie 12 --conditions "$FIX/moyen.cdt" \
               --sortie "$sortie/linux.txt" >/dev/null
  cmp "$sortie/grilles.txt" "$sortie/linux.txt" \
    || echec "$quoi : le fichier .txt diffère de celui de Linux"
}

# The window program, on Windows' own platform plugin through Wine's X11
# driver, opens the forecast, renders its pages and ends.
verifier_fenetre() {
  local exe=$1 quoi=$2 captures=$scratch/captures-$RANDOM
  mkdir -p "$captures"
  local rc=0
  "$WS" -k 2>/dev/null || true
  "$WS" -w
  xvfb-run -a -s "-screen 0 1024x768x24" "$W" "$exe" --reglages "$(win "$scratch/essai.ini")" \
           --captures "$(win "$captures")" "$(win "$FIX/moyen.pro")" >/dev/null 2>&1 || rc=$?
  "$WS" -w
  [ "$rc" = 0 ] || echec "$quoi : zintara.exe --captures a échoué (code $rc)"
  compgen -G "$captures/*.png" >/dev/null || echec "$quoi : zintara.exe n'a rendu aucune page"
}

# A registry key's listing, or one value of it; empty when absent.
cle() { "$W" reg query "$1" ${2:+/v "$2"} 2>/dev/null | tr -d '\r' || true; }
# The default value of a key.
defaut() { cle "$1" | sed -n 's/.*(Default)[[:space:]]*REG_SZ[[:space:]]*//p'; }

etape "dossier portable dans un chemin avec espaces et accents"
portable="$UTILISATEUR/Mes essais à Zintara été"
mkdir -p "$portable"
(cd "$portable" && unzip -q "$ZIP") || echec "l'archive $ZIP ne s'extrait pas"
dossier_portable="$portable/Zintara-$VERSION-win64"
verifier_cli "$dossier_portable" "dossier portable"
verifier_fenetre "$(win "$dossier_portable")\\zintara.exe" "dossier portable"

etape "installation silencieuse (/S)"
lancer "$SETUP" /S || echec "l'installateur a échoué"
installe="$C/Program Files/Zintara"
for f in zintara.exe zintara-cli.exe Zintara.dat desinstaller.exe platforms/qwindows.dll licences/Qt.txt; do
  [ -f "$installe/$f" ] || echec "installation : $f manque dans Program Files\\Zintara"
done
[ -f "$C/ProgramData/Microsoft/Windows/Start Menu/Programs/Zintara.lnk" ] \
  || echec "installation : pas d'entrée dans le menu Démarrer"
DESINST='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zintara'
inscrit=$(cle "$DESINST")
for v in DisplayName Publisher DisplayVersion EstimatedSize UninstallString; do
  [[ $inscrit == *"$v"* ]] || echec "installation : $v manque dans la liste des programmes"
done
[[ $(cle "$DESINST" DisplayVersion) == *"REG_SZ    $VERSION"* ]] \
  || echec "installation : la version inscrite n'est pas $VERSION"
for ext in .pro .cdt .jeu .res; do
  type=$(defaut "HKLM\\Software\\Classes\\$ext")
  [[ $type == Zintara.* ]] || echec "installation : $ext n'est pas associé à Zintara"
  [[ $(defaut "HKLM\\Software\\Classes\\$type\\shell\\open\\command") == *'Zintara\zintara.exe" "%1"' ]] \
    || echec "installation : $ext ne s'ouvre pas dans Zintara"
done
[[ $(defaut 'HKLM\Software\Classes\.txt') != Zintara* ]] \
  || echec "installation : .txt ne doit pas s'ouvrir dans Zintara par défaut"
[[ $(cle 'HKLM\Software\Classes\.txt\OpenWithProgids') == *Zintara.Texte* ]] \
  || echec "installation : Zintara n'est pas proposé dans « Ouvrir avec » pour .txt"

etape "programmes installés sur un pronostic"
verifier_cli "$installe" "copie installée"
verifier_fenetre 'C:\Program Files\Zintara\zintara.exe' "copie installée"

etape "double clic sur un fichier .pro"
# Explorer's way: the shell looks the type up and starts its program. The
# window must appear, started on that file.
mkdir -p "$UTILISATEUR/Documents"
cp "$FIX/moyen.pro" "$UTILISATEUR/Documents/Pronostics du jour.pro"
# Wine's desktop takes the display it starts with: start it on this one.
"$WS" -k 2>/dev/null || true
"$WS" -w
rc=0
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1" start "$2" >/dev/null 2>&1
  if ! timeout 60 xdotool search --sync --onlyvisible --name "^Zintara" >/dev/null; then
    echo "Fenêtres ouvertes :" >&2
    for w in $(xdotool search --name "." 2>/dev/null); do xdotool getwindowname "$w"; done >&2
    exit 3
  fi
  # Wine shows a Windows process by its command line.
  pgrep -a -f "zintara[.]exe" | grep -F "Pronostics du jour.pro" | grep -q "^[0-9]* C:" || exit 4
  "$3" -k' _ "$W" 'C:\users\'"$(id -un)"'\Documents\Pronostics du jour.pro' "$WS" || rc=$?
"$WS" -k 2>/dev/null || true
case $rc in
  0) ;;
  3) echec "double clic : la fenêtre de Zintara n'est pas apparue" ;;
  4) echec "double clic : Zintara n'a pas reçu le fichier .pro" ;;
  *) echec "double clic : échec (code $rc)" ;;
esac

etape "mise à jour par-dessus la copie installée"
reglages="$UTILISATEUR/AppData/Roaming/Zintara/Zintara.ini"
session="$UTILISATEUR/AppData/Local/Zintara/session"
mkdir -p "$(dirname "$reglages")" "$session"
printf '[Essai]\r\nGarde=1\r\n' >"$reglages"
printf 'session\r\n' >"$session/essai"
lancer "$SETUP" /S || echec "la mise à jour a échoué"
[ -f "$installe/zintara.exe" ] || echec "mise à jour : zintara.exe manque"
grep -q "Garde=1" "$reglages" || echec "mise à jour : les réglages de l'utilisateur sont perdus"

etape "désinstallation silencieuse"
lancer "$installe/desinstaller.exe" /S || echec "le désinstallateur a échoué"
[ ! -e "$installe" ] || echec "désinstallation : il reste $(find "$installe" | head -3 | tr '\n' ' ')"
[ ! -e "$C/ProgramData/Microsoft/Windows/Start Menu/Programs/Zintara.lnk" ] \
  || echec "désinstallation : l'entrée du menu Démarrer reste"
[[ $(cle "$DESINST") != *DisplayName* ]] || echec "désinstallation : Zintara reste dans la liste des programmes"
[[ $(defaut 'HKLM\Software\Classes\.pro') != Zintara* ]] || echec "désinstallation : .pro reste associé à Zintara"
[ -f "$reglages" ] && [ -f "$session/essai" ] \
  || echec "désinstallation : les réglages ou la session de l'utilisateur ont été effacés"

etape "terminé"
echo "== windows : $(du -h "$ZIP" | cut -f1) $(basename "$ZIP"), $(du -h "$SETUP" | cut -f1) $(basename "$SETUP"), $(( $(date +%s) - debut )) s en tout"
