#!/usr/bin/env bash
# The desktop program in the late-game scene and in a plain game on the Forest, in
# a real window under the virtual display at 1280 x 720 on software OpenGL: frames
# a second over 30 s each, draw calls a frame and resident memory at the end, as the
# program reports them after a run with a limit. It reports and never fails: without
# a display server or the program it says why and exits 0. LP_NUM_THREADS, when set,
# is the software driver's count of drawing threads.
#   bench/desktop_fps.sh [SECONDS [PROGRAM]]   (./dev bench runs it after the benchmarks
#   with the Release program it has just built)
cd "$(dirname "$0")/.."
seconds=${1:-30}
app=${2:-build/play/app/delvestead}
if [ ! -x "$app" ]; then
  cmake -S . -B build/play -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDV_TESTS=OFF -DDV_BENCH=OFF >/dev/null &&
    cmake --build build/play -j "${DV_JOBS:-6}" --target delvestead >/dev/null ||
    { echo "desktop fps: the program did not build; not measured"; exit 0; }
fi
command -v xvfb-run >/dev/null || { echo "desktop fps: no xvfb-run; not measured"; exit 0; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() { # name, then the program's flags
  local name=$1
  shift
  mkdir -p "$work/$name"
  echo "desktop fps: $name, 1280 x 720, software OpenGL (${LP_NUM_THREADS:-all} drawing threads), ${seconds} s" \
    "($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
  SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 timeout $((seconds + 120)) \
    xvfb-run -a -s "-screen 0 1280x720x24" "$app" "$@" --seconds "$seconds" --seed 1 --data-dir "$work/$name" \
    >"$work/$name/out.txt" 2>&1
  grep -E "^Ran " "$work/$name/out.txt" ||
    { echo "desktop fps: the run reported nothing; its last lines:"; tail -n 5 "$work/$name/out.txt"; }
}
run "late game" --late-game
run "Forest" --scene 4
exit 0
