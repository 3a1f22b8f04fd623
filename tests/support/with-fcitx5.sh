#!/bin/sh
# Runs a test program beside a real fcitx5 of its own: a private D-Bus
# session, a virtual display and a fresh fcitx5 profile (the English
# keyboard, Pinyin and Wubi). Everything started here ends with it.
#   with-fcitx5.sh PROGRAM [ARGS...]
set -u
for tool in dbus-run-session dbus-send Xvfb fcitx5; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "with-fcitx5: $tool is missing (scripts/install-deps.sh installs it)" >&2
        exit 1
    fi
done
if [ -z "${MRY_FCITX5_BUS:-}" ]; then
    MRY_FCITX5_BUS=1 exec dbus-run-session -- sh "$0" "$@" </dev/null
fi

work=$(mktemp -d)
xvfb=""
fcitx=""
cleanup() {
    [ -n "$fcitx" ] && kill "$fcitx" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Waits up to $1 tenths of a second for the command after it to succeed.
await() {
    n=$1
    shift
    while ! "$@" >/dev/null 2>&1; do
        n=$((n - 1))
        [ "$n" -le 0 ] && return 1
        sleep 0.1
    done
}

# Xvfb chooses a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
if ! await 100 test -s "$work/display"; then
    echo "with-fcitx5: Xvfb did not start" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY

mkdir -p "$work/config/fcitx5" "$work/data" "$work/cache"
cat >"$work/config/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[Groups/0/Items/2]
Name=wbx
Layout=

[GroupOrder]
0=Default
PROFILE
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
# English names, whatever the machine's language.
LANG=C.UTF-8 LC_ALL=C.UTF-8 fcitx5 --disable=all --enable=dbus,dbusfrontend,keyboard,pinyin,table,xcb \
    >"$work/fcitx5.log" 2>&1 &
fcitx=$!
owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5 | grep -q "boolean true"
}
if ! await 300 owned; then
    echo "with-fcitx5: fcitx5 did not take its D-Bus name" >&2
    cat "$work/fcitx5.log" >&2
    exit 1
fi

QT_QPA_PLATFORM=xcb QT_IM_MODULE=fcitx MRY_FCITX5=1 "$@"
rc=$?
if [ "$rc" -ne 0 ]; then
    echo "with-fcitx5: fcitx5's log follows" >&2
    cat "$work/fcitx5.log" >&2
fi
exit "$rc"
