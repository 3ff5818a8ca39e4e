# The real window from a shell test, on the X server that DISPLAY names: sourced by the
# install and package tests. Each function returns false, with the reason on standard
# error, when the window does not do what a player expects.

# The mean brightness of what a window shows, 0 to 1.
brightness() { # window
    import -window "$1" png:- 2>/dev/null | convert - -format '%[fx:mean]' info: 2>/dev/null
}

# The window lights up with the logo, goes black as the logo fades out and lights up again
# with the main menu; a second more for the rest of its fade.
wait_for_menu() { # window
    local stage=0 mean
    for _ in $(seq 600); do
        mean=$(brightness "$1") || mean=0
        case $stage in
        0) awk "BEGIN { exit !(${mean:-0} > 0.06) }" && stage=1 ;;
        1) awk "BEGIN { exit !(${mean:-0} < 0.02) }" && stage=2 ;;
        2) awk "BEGIN { exit !(${mean:-0} > 0.1) }" && sleep 1 && return 0 ;;
        esac
        sleep 0.1
    done
    return 1
}

# A game started in the background, as process `game`, with its output in `log`: its window
# is found, it is left through its menu (Up from the first entry wraps round to Exit, Space
# takes it) and the finish screen, which stays until a key, by Return. Sets Status to the
# game's exit status.
play_to_the_exit() { # game, log
    local game=$1 log=$2 window='' title=''
    for _ in $(seq 100); do
        window=$(xdotool search --name 'ZuMbRaK v2.0' 2>/dev/null | head -n 1) || true
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { kill "$game"; echo "no window: $(cat "$log")" >&2; return 1; }
    wait_for_menu "$window" || { kill "$game"; echo "no menu: $(cat "$log")" >&2; return 1; }
    xdotool windowfocus --sync "$window"
    xdotool key --delay 250 Up space
    # The finish screen stays until a key: the title says so.
    for _ in $(seq 300); do
        title=$(xdotool getwindowname "$window" 2>/dev/null) || true
        [[ $title == *"press a key"* ]] && break
        sleep 0.1
    done
    [[ $title == *"press a key"* ]] || { kill "$game"; echo "the finish screen does not wait" >&2; return 1; }
    xdotool windowfocus --sync "$window"
    xdotool key Return
    timeout 30 tail --pid="$game" -f /dev/null || { kill "$game"; echo "the game did not end" >&2; return 1; }
    Status=0
    wait "$game" || Status=$?
}
