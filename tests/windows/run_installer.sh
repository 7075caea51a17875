#!/usr/bin/env bash
# Goes through the installer's pages under Wine in a private X server, as a user
# does, into a new Wine folder: the caption names the program in its case, Enter
# takes the licence, installs into the folder offered, and on the last page, whose
# "Запустить программу" is ticked, "Готово" starts the program.
#   run_installer.sh SETUP.exe
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
setup=$(realpath "$1")
source "$here/../smoke/session.sh"
start_run "installer's pages under Wine"
WINEPREFIX=$(mktemp -d)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
at_end 'wineserver -k 2>/dev/null; rm -rf "$WINEPREFIX"'
/usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1

/usr/lib/wine/wine64 "$setup" >"$log" 2>&1 &
pid=$!
wait_for "$installer" "the installer"
keys "$installer" Return # the licence's "Принимаю"
folder="$WINEPREFIX/drive_c/Program Files/Leontief Balance"
keys "$installer" Return # "Установить" in the folder offered
wait_until "the installed files" test -f "$folder/uninstall.exe"
[ -f "$folder/leontief-balance.exe" ] || fail "the program was not installed"
# The last page comes once the files are in; Enter is its "Готово" with the program
# ticked, and is lost on the page of the files until then: Enter once a second
# while the installer is there.
finished() {
    window_shown "$form5" && return 0
    local id
    id=$(window "$installer")
    [ -z "$id" ] || ! window_active "$id" || xdotool key Return || true
    sleep 1
    return 1
}
wait_until "the program started by \"Готово\", a window \"$form5\"" finished
echo "installer's pages under Wine: caption, licence, folder, install, \"Готово\" starting the program: all good"
