# Sourced by the scripts of this folder: Wine set up for the Windows build.
#   CROISE   the cross build folder (default build-win64/croise)
#   CACHE    the cross libraries (default ~/.cache/zintara/win64)
# Gives WINE (the 64-bit loader), a private WINEPREFIX inside CROISE, and
# WINEPATH with the folders of the DLLs the programs load.
RACINE=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
CROISE=$(cd "${CROISE:-$RACINE/build-win64/croise}" && pwd)
CACHE=${CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zintara/win64}
# What the checks use beside the cross build, installed when missing.
PAQUETS_WINDOWS=(wine64 xvfb x11-utils imagemagick poppler-utils locales g++-mingw-w64-x86-64-posix)
manquants=()
for p in "${PAQUETS_WINDOWS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || manquants+=("$p")
done
if ((${#manquants[@]})); then
  echo "Installation de : ${manquants[*]}" >&2
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${manquants[@]}" >&2
fi
WINE=/usr/lib/wine/wine64
[ -x "$WINE" ] || { echo "wine64 manque (apt-get install wine64)" >&2; exit 1; }
export WINEPREFIX=${WINEPREFIX:-$CROISE/wine}
export WINEDEBUG=${WINEDEBUG:--all}
# No Gecko or Mono: no dialog offers to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine takes its locale and the code page of Unix file names from LANG: the
# tests' fr_FR.UTF-8 must exist, or names in other scripts cannot be made.
if ! locale -a 2>/dev/null | grep -qix 'fr_FR.utf8'; then
  localedef -i fr_FR -f UTF-8 fr_FR.UTF-8 2>/dev/null \
    || echo "attention : la locale fr_FR.UTF-8 manque (localedef -i fr_FR -f UTF-8 fr_FR.UTF-8)" >&2
fi
MINGW_GCC=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
winpath() { echo "Z:${1//\//\\}"; }
export WINEPATH="$(winpath "$CACHE/qt/bin");$(winpath "$CACHE/mspack/bin");$(winpath "$CACHE/gtest/bin");$(winpath "$MINGW_GCC");$(winpath /usr/x86_64-w64-mingw32/lib)"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  "$WINE" wineboot -i >/dev/null 2>&1 || true
  /usr/lib/wine/wineserver -w
fi
