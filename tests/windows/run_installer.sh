#!/usr/bin/env bash
# Goes through the installer's pages under Wine in a private X server, as a user
# does, into a new Wine folder: the caption names the program in its case, Enter
# takes the licence, installs into the folder offered, and on the last page, whose
# "Запустить программу" is ticked, "Готово" starts the program.
#   run_installer.sh SETUP.exe
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
setup=$(realpath "$1")
source "$here/../smoke/x_session.sh"
source "$here/../smoke/program_run.sh"
start_program_run "installer's pages under Wine"
WINEPREFIX=$(mktemp -d)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"; end_x_session; rm -f "$log"' EXIT
/usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1

caption="^Установка программы «Балансовая модель Леонтьева»"
/usr/lib/wine/wine64 "$setup" >"$log" 2>&1 &
pid=$!
wait_for "$caption" 60
keys "$caption" Return # the licence's "Принимаю"
program="$WINEPREFIX/drive_c/Program Files/Leontief Balance/leontief-balance.exe"
keys "$caption" Return # "Установить" in the folder offered
for _ in $(seq 600); do [ -f "$WINEPREFIX/drive_c/Program Files/Leontief Balance/uninstall.exe" ] && break; sleep 0.1; done
[ -f "$program" ] || fail "nothing installed after 60 s"
# The last page comes once the files are in; Enter is its "Готово" with the program
# ticked, and is lost on the page of the files until then.
for _ in $(seq 60); do
    [ -n "$(window "^Form5$")" ] && break
    [ -z "$(window "$caption")" ] || press_keys "$caption" Return || true
    sleep 1
done
wait_for "^Form5$" 60
echo "installer's pages under Wine: caption, licence, folder, install, \"Готово\" starting the program: all good"
