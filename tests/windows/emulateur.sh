#!/usr/bin/env bash
# CMAKE_CROSSCOMPILING_EMULATOR of the Windows build: runs one test program
# under Wine as CTest would run it natively.
# - Wine passes no variable whose name starts with QT_ to Windows programs:
#   they are set inside the Windows process, through cmd.
# - A QtTest report does not reach a Unix pipe: QtTest programs write it to a
#   file (-o FILE,txt), printed here once the program ends.
set -u
source "$(dirname "$0")/environnement.sh"
programme=$1
shift
# The variables and the command go through a batch file: quotes given on
# Wine's command line reach cmd escaped in a way it does not read.
lot=$(mktemp --suffix=.bat)
rapport=""
{
  printf '@echo off\r\n'
  env | grep '^QT_' | while IFS='=' read -r nom valeur; do
    printf 'set "%s=%s"\r\n' "$nom" "$valeur"
  done
  if LC_ALL=C x86_64-w64-mingw32-objdump -p "$programme" 2>/dev/null | grep -q 'DLL Name: Qt6Test.dll'; then
    rapport=$(mktemp --suffix=.txt)
    set -- "$@" -o "$(winpath "$rapport"),txt"
    echo "$rapport" >"$lot.rapport"
  fi
  printf '"%s"' "$(winpath "$(realpath "$programme")")"
  for a in "$@"; do
    printf ' "%s"' "$a"
  done
  printf '\r\nexit /b %%errorlevel%%\r\n'
} >"$lot"
[ -f "$lot.rapport" ] && rapport=$(cat "$lot.rapport")
"$WINE" cmd /c "$(winpath "$lot")"
code=$?
if [ -n "$rapport" ]; then
  cat "$rapport" 2>/dev/null
  rm -f "$rapport"
fi
rm -f "$lot" "$lot.rapport"
exit $code
