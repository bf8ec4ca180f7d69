#!/bin/sh
# The program's smoke test.
#   smoke.sh window   APP CHECK WORKDIR SCENE  a real window (under Xvfb when there is no display),
#                                              300 frames, a screenshot that must show more than a few colours
#   smoke.sh headless APP CHECK WORKDIR SCENE  the same scene without a window
#   smoke.sh usage    APP CHECK WORKDIR SCENE  a wrong flag prints the usage and exits 2, and so
#                                              does a scene that is not built
#   smoke.sh night    APP CHECK WORKDIR SCENE  the late night in a window, its fog on: the lit
#                                              base round the player shows, hardly any of it black
#   smoke.sh contrast-day   APP CHECK WORKDIR SCENE  the level by day (SCENE "easy": the Easy level on
#   smoke.sh contrast-night APP CHECK WORKDIR SCENE  scene 4) or in the late night, with its text report:
#                                              CHECK (dv_text_contrast) measures every text's contrast
set -u
mode=$1 app=$2 check=$3 work=$4 scene=$5
rm -rf "$work"
mkdir -p "$work/data"
# No sound card on a build machine; the mixer still runs against SDL's silent device.
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export SDL_AUDIODRIVER

case "$mode" in
  headless)
    "$app" --headless --scene "$scene" --frames 300 --seed 12345 --data-dir "$work/data"
    status=$?
    [ $status -eq 0 ] || { echo "smoke: the headless run exited $status" >&2; exit 1; }
    exit 0
    ;;
  usage)
    "$app" --no-such-flag >"$work/out.txt" 2>&1
    status=$?
    [ $status -eq 2 ] || { echo "smoke: a wrong flag exited $status, not 2" >&2; exit 1; }
    grep -q "usage:" "$work/out.txt" || { echo "smoke: a wrong flag printed no usage" >&2; exit 1; }
    # A scene the game has not built is a wrong value too, with or without a window.
    for window in --headless ""; do
      "$app" $window --scene 9 --frames 1 --data-dir "$work/data" >"$work/out.txt" 2>&1
      status=$?
      [ $status -eq 2 ] || { echo "smoke: --scene 9 ${window:-in a window} exited $status, not 2" >&2; exit 1; }
      grep -q "Scene 9 is not built yet" "$work/out.txt" || { echo "smoke: --scene 9 said nothing" >&2; exit 1; }
    done
    exit 0
    ;;
  window | night | contrast-day | contrast-night) ;;
  *) echo "smoke: unknown mode $mode" >&2; exit 2 ;;
esac

level="--scene $scene"
[ "$scene" = easy ] && level="--scene 4 --easy"
if [ "$mode" = night ]; then
  set -- "$app" --scene "$scene" --late-game --frames 60 --seed 12345 --data-dir "$work/data" --screenshot "$work/shot.png"
elif [ "$mode" = contrast-night ]; then
  # Three seconds of play: the level's fade from black is over.
  set -- "$app" $level --late-game --frames 180 --seed 12345 --data-dir "$work/data" --screenshot "$work/shot.png" --text-report
elif [ "$mode" = contrast-day ]; then
  set -- "$app" $level --frames 240 --seed 12345 --data-dir "$work/data" --screenshot "$work/shot.png" --text-report
else
  set -- "$app" --scene "$scene" --frames 300 --seed 12345 --data-dir "$work/data" --screenshot "$work/shot.png"
fi
if [ -n "${DISPLAY:-}" ]; then
  "$@"
elif command -v xvfb-run >/dev/null 2>&1; then
  xvfb-run -a -s "-screen 0 1280x720x24" "$@"
else
  echo "smoke: no display and no xvfb-run (./dev installs xvfb and xauth)" >&2
  exit 1
fi
status=$?
[ $status -eq 0 ] || { echo "smoke: the program exited $status" >&2; exit 1; }
[ -s "$work/shot.png" ] || { echo "smoke: no screenshot at $work/shot.png" >&2; exit 1; }
if [ "$mode" = night ]; then
  "$check" "$work/shot.png" 8 5
elif [ "$mode" = contrast-day ] || [ "$mode" = contrast-night ]; then
  # The clock, the day, the counters and the gauge's number at the least.
  "$check" "$work/shot.png" 8
else
  "$check" "$work/shot.png" 8
fi
