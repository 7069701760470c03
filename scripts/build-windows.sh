#!/usr/bin/env bash
# Builds the Windows release on a Debian 12 machine, in one command:
#   scripts/build-windows.sh            -> dist/Zintara-<version>-win64.zip
#                                          dist/Zintara-<version>-win64-setup.exe
#   scripts/build-windows.sh --cache    only the cross libraries (Qt, libmspack, GoogleTest)
#
# The cross libraries are built once into ${XDG_CACHE_HOME:-~/.cache}/zintara/win64/
# (qt/, mspack/, gtest/, each finished by a .complete stamp that holds what it was
# built from): a prefix is rebuilt only when its version, its configure line, the
# cross compiler or the toolchain file changes. Their sources come from Debian's source packages through a private apt
# configuration kept in that cache; the system's apt configuration is never changed.
#
# Environment: ZINTARA_JOBS (build jobs, default nproc), BUILD_DIR_WIN
# (default build-win64), DIST_DIR (default dist), ZINTARA_DEBIAN_MIRROR,
# ZINTARA_DEBIAN_SUITE.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"

JOBS=${ZINTARA_JOBS:-$(nproc)}
CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/zintara/win64
MIRROR=${ZINTARA_DEBIAN_MIRROR:-http://deb.debian.org/debian}
SUITE=${ZINTARA_DEBIAN_SUITE:-bookworm}
TOOLCHAIN=$ROOT/cmake/mingw-w64-x86_64.cmake
HOST=x86_64-w64-mingw32

QT_SRC_VERSION=6.4.2+dfsg-10
MSPACK_SRC_VERSION=0.11-1

echec() { echo "build-windows : $*" >&2; exit 1; }
etape() { echo "== $* ($(date +%H:%M:%S))"; }
trap 'echo "build-windows : échec à la ligne $LINENO (commande : $BASH_COMMAND)" >&2' ERR

# --- Packages -----------------------------------------------------------------
PACKAGES=(build-essential cmake ninja-build pkg-config dpkg-dev ca-certificates
          g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools
          binutils-mingw-w64-x86-64 qt6-base-dev qt6-base-dev-tools
          googletest libgtest-dev libmspack-dev libgcab-dev gcab wine64 nsis zip)

installer_paquets() {
  local manquants=() p
  for p in "${PACKAGES[@]}"; do
    [[ $(dpkg-query -W -f='${Status}' "$p" 2>/dev/null) == "install ok installed" ]] || manquants+=("$p")
  done
  ((${#manquants[@]})) || return 0
  etape "Installation de : ${manquants[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || echec "il manque ${manquants[*]} et ni root ni sudo pour les installer"
    sudo=sudo
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${manquants[@]}"
}

# --- Sources from Debian, through a private apt configuration --------------------
APT_DIR=$CACHE/apt
apt_prive() {
  # As root, apt would hand the downloads to its _apt user, who cannot write in
  # the user's cache: say it is root's own download.
  local bac=()
  [ "$(id -u)" -ne 0 ] || bac=(-o APT::Sandbox::User=root)
  apt-get -o Dir::Etc::SourceList="$APT_DIR/sources.list" -o Dir::Etc::SourceParts=- \
          -o Dir::State::Lists="$APT_DIR/lists" -o Dir::Cache="$APT_DIR/cache" \
          -o Debug::NoLocking=1 "${bac[@]}" "$@"
}

# $1 = force: read the list again even when one is there.
preparer_apt_prive() {
  [ "${1:-}" != force ] && [ -s "$APT_DIR/lists/.a-jour" ] && return 0
  mkdir -p "$APT_DIR/lists/partial" "$APT_DIR/cache/archives/partial"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $MIRROR $SUITE main" \
    >"$APT_DIR/sources.list"
  apt_prive update -qq || echec "impossible de lire la liste des sources de $MIRROR $SUITE"
  date -u >"$APT_DIR/lists/.a-jour"
}

# Unpacks source package $1 at version $2 into $CACHE/src/$1-$2 (Debian's patches
# applied) and prints that folder.
source_debian() {
  local paquet=$1 version=$2 dossier=$CACHE/src/$1-$2
  if [ ! -e "$dossier/.extrait" ]; then
    preparer_apt_prive >&2
    rm -rf "$dossier" "$CACHE/src/dl-$paquet"
    mkdir -p "$CACHE/src/dl-$paquet"
    # A list read long ago may miss the version: read it again once.
    (cd "$CACHE/src/dl-$paquet" && apt_prive source -qq --download-only "$paquet=$version") >&2 \
      || { preparer_apt_prive force >&2
           (cd "$CACHE/src/dl-$paquet" && apt_prive source -qq --download-only "$paquet=$version") >&2; } \
      || echec "impossible de télécharger la source $paquet=$version depuis $MIRROR $SUITE (si Debian l'a remplacée, mettre à jour la version dans ${BASH_SOURCE[0]})"
    # apt checked the files against the signed list of sources; the .dsc's own
    # signature would need Debian's developer keyring.
    dpkg-source --no-check -x "$CACHE/src/dl-$paquet"/*.dsc "$dossier" >&2 \
      || echec "impossible d'extraire la source $paquet=$version"
    rm -rf "$CACHE/src/dl-$paquet" "$CACHE/src/${paquet}_"*.orig.tar.*
    touch "$dossier/.extrait"
  fi
  echo "$dossier"
}

# A prefix is up to date when its stamp holds exactly the recipe it would be built
# from: the source version, the configure line, the compiler and the toolchain file.
a_jour() { [ -f "$1/.complete" ] && [ "$(cat "$1/.complete")" = "$2" ]; }
outils() {
  echo "$($HOST-g++-posix -dumpfullversion) | toolchain $(sha256sum <"$TOOLCHAIN" | cut -c1-16)"
}

# Installs the build folder $1 into the prefix $2 in one move: a prefix is either
# the old one or the new one, never half of each (another build may be reading it).
installer_prefixe() {
  local b=$1 prefixe=$2 recette=$3 etage=$CACHE/.etage
  rm -rf "$etage"
  DESTDIR="$etage" cmake --install "$b" >/dev/null || echec "l'installation dans $prefixe a échoué"
  remplacer_prefixe "$etage$prefixe" "$prefixe" "$recette"
  rm -rf "$etage" "$b"
}
remplacer_prefixe() {
  local neuf=$1 prefixe=$2 recette=$3
  echo "$recette" >"$neuf/.complete"
  rm -rf "$prefixe.ancien"
  [ -e "$prefixe" ] && mv "$prefixe" "$prefixe.ancien"
  mv "$neuf" "$prefixe"
  rm -rf "$prefixe.ancien"
}

# --- Qt base --------------------------------------------------------------------
QT_OPTIONS=(-DCMAKE_BUILD_TYPE=Release -DQT_QMAKE_TARGET_MKSPEC=win32-g++ -DBUILD_SHARED_LIBS=ON
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF -DQT_BUILD_MANUAL_TESTS=OFF
  -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DINPUT_opengl=no
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_tabletevent=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_pkg_config=OFF -DFEATURE_system_zlib=OFF)

construire_qt() {
  local prefixe=$CACHE/qt
  local recette="qt6-base $QT_SRC_VERSION | ${QT_OPTIONS[*]} | $(outils)"
  a_jour "$prefixe" "$recette" && return 0
  etape "Qt $QT_SRC_VERSION pour Windows (une fois, dans $prefixe)"
  local src; src=$(source_debian qt6-base "$QT_SRC_VERSION")
  local b=$CACHE/build-qt
  rm -rf "$b"
  cmake -G Ninja -S "$src" -B "$b" -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
        -DCMAKE_INSTALL_PREFIX="$prefixe" "${QT_OPTIONS[@]}" >"$CACHE/qt-configure.log" 2>&1 \
    || { tail -30 "$CACHE/qt-configure.log" >&2; echec "la configuration de Qt a échoué (voir $CACHE/qt-configure.log)"; }
  cmake --build "$b" --parallel "$JOBS" >"$CACHE/qt-build.log" 2>&1 \
    || { tail -30 "$CACHE/qt-build.log" >&2; echec "la compilation de Qt a échoué (voir $CACHE/qt-build.log)"; }
  installer_prefixe "$b" "$prefixe" "$recette"
  rm -rf "$src"
}

# --- libmspack ------------------------------------------------------------------
MSPACK_OPTIONS=(--host=$HOST --disable-static --enable-shared CC=$HOST-gcc-posix CFLAGS=-O2)

construire_mspack() {
  local prefixe=$CACHE/mspack
  local recette="libmspack $MSPACK_SRC_VERSION | ${MSPACK_OPTIONS[*]} | $(outils)"
  a_jour "$prefixe" "$recette" && return 0
  etape "libmspack $MSPACK_SRC_VERSION pour Windows"
  local src; src=$(source_debian libmspack "$MSPACK_SRC_VERSION")
  # The library lives in a subfolder of the Debian source in some versions.
  [ -x "$src/configure" ] || src=$src/libmspack
  local b=$CACHE/build-mspack etage=$CACHE/.etage
  rm -rf "$b" "$etage"; mkdir -p "$b"
  (cd "$b" && "$src/configure" --prefix="$prefixe" "${MSPACK_OPTIONS[@]}" && make -j"$JOBS" \
     && make install DESTDIR="$etage") >"$CACHE/mspack-build.log" 2>&1 \
    || { tail -30 "$CACHE/mspack-build.log" >&2; echec "la construction de libmspack a échoué (voir $CACHE/mspack-build.log)"; }
  [ -f "$etage$prefixe/bin/libmspack-0.dll" ] || echec "libmspack-0.dll manque dans $prefixe/bin"
  remplacer_prefixe "$etage$prefixe" "$prefixe" "$recette"
  rm -rf "$b" "$etage" "$CACHE/src/libmspack-$MSPACK_SRC_VERSION"
}

# --- GoogleTest -----------------------------------------------------------------
GTEST_OPTIONS=(-DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=OFF -DBUILD_SHARED_LIBS=OFF)

construire_gtest() {
  local prefixe=$CACHE/gtest
  local version; version=$(dpkg-query -W -f='${Version}' googletest)
  local recette="googletest $version | ${GTEST_OPTIONS[*]} | $(outils)"
  a_jour "$prefixe" "$recette" && return 0
  etape "GoogleTest $version pour Windows"
  local b=$CACHE/build-gtest
  rm -rf "$b"
  { cmake -G Ninja -S /usr/src/googletest -B "$b" -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
          -DCMAKE_INSTALL_PREFIX="$prefixe" "${GTEST_OPTIONS[@]}" \
    && cmake --build "$b" --parallel "$JOBS"; } >"$CACHE/gtest-build.log" 2>&1 \
    || { tail -30 "$CACHE/gtest-build.log" >&2; echec "la construction de GoogleTest a échoué (voir $CACHE/gtest-build.log)"; }
  installer_prefixe "$b" "$prefixe" "$recette"
}

construire_cache() {
  mkdir -p "$CACHE"
  construire_qt
  construire_mspack
  construire_gtest
}

# --- The program ------------------------------------------------------------------
BUILD_WIN=$ROOT/${BUILD_DIR_WIN:-build-win64}
NATIF=$BUILD_WIN/natif
CROISE=$BUILD_WIN/croise
DIST=$ROOT/${DIST_DIR:-dist}
VERSION=$(sed -n 's/^project(Zintara VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")
[ -n "$VERSION" ] || echec "version introuvable dans CMakeLists.txt"
NOM=Zintara-$VERSION-win64

# The build machine's own cabinet writer and, from it, the archive as Linux ships it.
construire_outils_natifs() {
  etape "Outils de construction natifs (zintara-cabinet)"
  cmake -G Ninja -S "$ROOT" -B "$NATIF" -DCMAKE_BUILD_TYPE=Release >"$BUILD_WIN/natif.log" 2>&1 \
    && cmake --build "$NATIF" --parallel "$JOBS" --target zintara-cabinet zintara_archive >>"$BUILD_WIN/natif.log" 2>&1 \
    || { tail -30 "$BUILD_WIN/natif.log" >&2; echec "les outils natifs n'ont pas pu être construits (voir $BUILD_WIN/natif.log)"; }
}

# The CMake line of the Windows build; also used by the tests under Wine.
configurer_croise() {
  cmake -G Ninja -S "$ROOT" -B "$CROISE" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$CACHE/qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_ADDITIONAL_PACKAGES_PREFIX_PATH="$CACHE/gtest" \
    -DZINTARA_MSPACK_WINDOWS="$CACHE/mspack" \
    -DZINTARA_CABINET_NATIF="$NATIF/tools/cabinet/zintara-cabinet" "$@"
}

construire_programme() {
  etape "Zintara $VERSION pour Windows"
  # CMake reads the toolchain file once, at the first configure: a build folder
  # made with another cache (another place, or libraries built anew) starts over.
  local empreinte; empreinte="$CACHE $(cat "$CACHE/qt/.complete" "$CACHE/mspack/.complete" "$CACHE/gtest/.complete")"
  if [ -d "$CROISE" ] && [ "$(cat "$CROISE/.bibliotheques" 2>/dev/null)" != "$empreinte" ]; then
    rm -rf "$CROISE"
  fi
  mkdir -p "$CROISE"
  echo "$empreinte" >"$CROISE/.bibliotheques"
  configurer_croise >"$BUILD_WIN/croise.log" 2>&1 \
    || { tail -30 "$BUILD_WIN/croise.log" >&2; echec "la configuration de la version Windows a échoué (voir $BUILD_WIN/croise.log)"; }
  cmake --build "$CROISE" --parallel "$JOBS" --target zintara zintara-cli zintara_archive >>"$BUILD_WIN/croise.log" 2>&1 \
    || { grep -E 'error:|FAILED:' "$BUILD_WIN/croise.log" | head -20 >&2; echec "la compilation de la version Windows a échoué (voir $BUILD_WIN/croise.log)"; }
  cmp -s "$NATIF/bin/Zintara.dat" "$CROISE/bin/Zintara.dat" \
    || echec "Zintara.dat de la version Windows diffère de celui de Linux"
}

# --- The release folder ---------------------------------------------------------------
# The compiler's own runtime, where that compiler keeps it.
MINGW_RUNTIME=(libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
QT_DLLS=(Qt6Core Qt6Gui Qt6Widgets Qt6PrintSupport Qt6Network)
QT_PLUGINS=(platforms/qwindows.dll styles/qwindowsvistastyle.dll)

# Licence texts of what the folder carries, as Debian packages them (same sources).
LICENCES=(
  "Zintara:$ROOT/packaging/copyright"
  "Qt:/usr/share/doc/libqt6core6/copyright"
  "libmspack:/usr/share/doc/libmspack0/copyright"
  "GCC-runtime:/usr/share/doc/gcc-mingw-w64-base/copyright"
  "mingw-w64-winpthreads:/usr/share/doc/mingw-w64-common/copyright"
  "LGPL-3:/usr/share/common-licenses/LGPL-3" "LGPL-2.1:/usr/share/common-licenses/LGPL-2.1"
  "GPL-3:/usr/share/common-licenses/GPL-3" "GPL-2:/usr/share/common-licenses/GPL-2")

dossier_publication() {
  etape "Dossier $NOM"
  local d=$BUILD_WIN/$NOM
  rm -rf "$d"
  cmake --install "$CROISE" --prefix "$d" >/dev/null || echec "l'installation dans $d a échoué"
  local f
  for f in "${QT_DLLS[@]}"; do cp "$CACHE/qt/bin/$f.dll" "$d/"; done
  for f in "${QT_PLUGINS[@]}"; do mkdir -p "$d/$(dirname "$f")"; cp "$CACHE/qt/plugins/$f" "$d/$f"; done
  cp "$CACHE/mspack/bin/libmspack-0.dll" "$d/"
  for f in "${MINGW_RUNTIME[@]}"; do
    local chemin; chemin=$($HOST-g++-posix -print-file-name="$f")
    [ -f "$chemin" ] || echec "$f introuvable auprès de $HOST-g++-posix"
    cp "$chemin" "$d/"
  done
  mkdir -p "$d/licences"
  local l
  for l in "${LICENCES[@]}"; do
    [ -f "${l#*:}" ] || echec "texte de licence manquant : ${l#*:}"
    cp "${l#*:}" "$d/licences/${l%%:*}.txt"
  done
  find "$d" -name '*.exe' -o -name '*.dll' | xargs $HOST-strip --strip-unneeded
  verifier_imports "$d"
}

# Every DLL a program or library of the folder imports is in the folder (the
# plugins' too: Windows finds them beside the program) or is one of Windows'
# own: those Wine also provides, and the API sets the loader maps itself.
verifier_imports() {
  local d=$1 manquants="" f dll
  local systeme
  systeme=" $(find /usr/lib/x86_64-linux-gnu/wine/x86_64-windows \( -name '*.dll' -o -name '*.drv' \) -printf '%f ' | tr A-Z a-z)"
  while IFS= read -r f; do
    while IFS= read -r dll; do
      [ -e "$d/$dll" ] && continue
      [[ ${dll,,} == api-ms-win-* || ${dll,,} == ext-ms-* ]] && continue
      [[ $systeme == *" ${dll,,} "* ]] && continue
      manquants+=" ${f#$d/}→$dll"
    done < <($HOST-objdump -p "$f" | sed -n 's/^[[:space:]]*DLL Name: //p')
  done < <(find "$d" -name '*.exe' -o -name '*.dll')
  [ -z "$manquants" ] || echec "DLL absentes du dossier :$manquants"
}

# Fixed dates and order, so that the same folder gives the same archive.
archive_zip() {
  etape "Archive portable $NOM.zip"
  mkdir -p "$DIST"
  local date; date=$(TZ=UTC git -C "$ROOT" log -1 --format=%cd --date=format-local:%Y%m%d%H%M.%S 2>/dev/null || echo 202601010000)
  find "$BUILD_WIN/$NOM" -exec env TZ=UTC touch -h -t "$date" {} +
  rm -f "$DIST/$NOM.zip"
  (cd "$BUILD_WIN" && find "$NOM" | LC_ALL=C sort | TZ=UTC zip -q -X -9 "$DIST/$NOM.zip" -@) \
    || echec "l'archive $DIST/$NOM.zip n'a pas pu être écrite"
}

installateur() {
  etape "Installateur $NOM-setup.exe"
  mkdir -p "$DIST"
  local d=$BUILD_WIN/$NOM liste=$BUILD_WIN/fichiers.nsh
  ecrire_liste_nsis "$d" >"$liste"
  makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$VERSION" -DVERSION_QUATRE="$(version_quatre)" \
           -DSOURCE="$d" -DLISTE="$liste" -DICONE="$ROOT/packaging/windows/zintara.ico" -DSORTIE="$DIST/$NOM-setup.exe" \
           "$ROOT/packaging/windows/zintara.nsi" >"$BUILD_WIN/nsis.log" 2>&1 \
    || { tail -20 "$BUILD_WIN/nsis.log" >&2; echec "l'installateur n'a pas pu être construit (voir $BUILD_WIN/nsis.log)"; }
}

version_quatre() { local v=$VERSION.0.0.0; echo "$v" | cut -d. -f1-4; }

# The installer's file list, and the uninstaller's, which removes exactly
# those files and then the folders left empty.
ecrire_liste_nsis() {
  local d=$1 f rel
  echo '!macro ZintaraFichiers'
  while IFS= read -r f; do
    rel=${f#$d/}
    echo "  SetOutPath \"\$INSTDIR\\${rel//\//\\}\""
  done < <(find "$d" -mindepth 1 -type d | LC_ALL=C sort)
  while IFS= read -r f; do
    rel=${f#$d/}
    echo "  File \"/oname=\$INSTDIR\\${rel//\//\\}\" \"$f\""
  done < <(find "$d" -type f | LC_ALL=C sort)
  echo '!macroend'
  echo '!macro ZintaraEffacer'
  while IFS= read -r f; do
    rel=${f#$d/}
    echo "  Delete \"\$INSTDIR\\${rel//\//\\}\""
  done < <(find "$d" -type f | LC_ALL=C sort)
  while IFS= read -r f; do
    rel=${f#$d/}
    echo "  RMDir \"\$INSTDIR\\${rel//\//\\}\""
  done < <(find "$d" -mindepth 1 -type d | LC_ALL=C sort -r)
  echo '!macroend'
}

# --- Main -----------------------------------------------------------------------
main() {
  local seulement_cache=0
  case "${1:-}" in
    --cache) seulement_cache=1 ;;
    -h|--help)
      cat <<'AIDE'
scripts/build-windows.sh
    Installe ce qui manque, construit une fois Qt, libmspack et GoogleTest
    pour Windows dans ~/.cache/zintara/win64/, puis Zintara, et écrit
    dist/Zintara-VERSION-win64.zip (dossier portable) et
    dist/Zintara-VERSION-win64-setup.exe (installateur).
scripts/build-windows.sh --cache
    Seulement les bibliothèques pour Windows, dans le cache.
AIDE
      return 0 ;;
    "") ;;
    *) echec "option inconnue : $1 (voir --help)" ;;
  esac
  installer_paquets
  construire_cache
  ((seulement_cache)) && { etape "Bibliothèques pour Windows prêtes dans $CACHE"; return 0; }
  mkdir -p "$BUILD_WIN"
  construire_outils_natifs
  construire_programme
  dossier_publication
  archive_zip
  installateur
  etape "Prêts : $DIST/$NOM.zip ($(du -h "$DIST/$NOM.zip" | cut -f1)), $DIST/$NOM-setup.exe ($(du -h "$DIST/$NOM-setup.exe" | cut -f1))"
}

# Sourced (by the CI stage), it only defines its functions.
[[ "${BASH_SOURCE[0]}" != "$0" ]] || main "$@"
