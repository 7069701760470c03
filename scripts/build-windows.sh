#!/usr/bin/env bash
# Builds the Windows release on a Debian 12 machine, in one command:
#   scripts/build-windows.sh            -> dist/Zintara-<version>-win64.zip
#                                          dist/Zintara-<version>-win64-setup.exe
#   scripts/build-windows.sh --cache    only the cross libraries (Qt, libmspack, GoogleTest)
#
# The cross libraries are built once into ${XDG_CACHE_HOME:-~/.cache}/zintara/win64/
# (qt/, mspack/, gtest/, each finished by a .complete stamp that holds what it was
# built from): a prefix is rebuilt only when its version or its configure line
# changes. Their sources come from Debian's source packages through a private apt
# configuration kept in that cache; the system's apt configuration is never changed.
#
# Environment: ZINTARA_JOBS (build jobs, default nproc), BUILD_DIR_WIN
# (default build-win64), DIST_DIR (default dist), ZINTARA_DEBIAN_MIRROR,
# ZINTARA_DEBIAN_SUITE.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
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
          googletest libmspack-dev libgcab-dev gcab wine64 nsis zip)

installer_paquets() {
  local manquants=() p
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || manquants+=("$p")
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
  apt-get -o Dir::Etc::SourceList="$APT_DIR/sources.list" -o Dir::Etc::SourceParts=- \
          -o Dir::State::Lists="$APT_DIR/lists" -o Dir::Cache="$APT_DIR/cache" \
          -o Debug::NoLocking=1 "$@"
}

preparer_apt_prive() {
  [ -s "$APT_DIR/lists/.a-jour" ] && return 0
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
    (cd "$CACHE/src/dl-$paquet" && apt_prive source -qq --download-only "$paquet=$version") >&2 \
      || echec "impossible de télécharger la source $paquet=$version"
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

# --- Main -----------------------------------------------------------------------
main() {
  local seulement_cache=0
  case "${1:-}" in
    --cache) seulement_cache=1 ;;
    "") ;;
    *) echec "option inconnue : $1 (seule --cache est admise)" ;;
  esac
  installer_paquets
  construire_cache
  ((seulement_cache)) && { etape "Bibliothèques pour Windows prêtes dans $CACHE"; return 0; }
  echec "la suite n'est pas encore écrite"
}

main "$@"
