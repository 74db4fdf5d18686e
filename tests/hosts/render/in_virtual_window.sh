#!/bin/sh
# Runs a command on a virtual X server of its own. The server picks a free display number itself
# (-displayfd), so that many of these can start at once without racing for the same one.
set -u
fifo_dir=$(mktemp -d) || exit 1
mkfifo "$fifo_dir/display" || exit 1
Xvfb -displayfd 3 -screen 0 1600x1000x24 -noreset -nolisten tcp 3>"$fifo_dir/display" 2>"$fifo_dir/xvfb.log" &
server=$!
read -r number <"$fifo_dir/display"
if [ -z "${number:-}" ]; then
    echo "in_virtual_window: the virtual X server did not start:" >&2
    cat "$fifo_dir/xvfb.log" >&2
    kill "$server" 2>/dev/null
    rm -rf "$fifo_dir"
    exit 1
fi
DISPLAY=":$number" "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$fifo_dir"
exit "$status"
