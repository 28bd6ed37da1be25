# Helpers for scripts that run a program under an X server of their own
# (Xvfb) with a scratch home. Source this file, then:
#   xvfb_need_tools CODE    exit with CODE (77: a skipped test) when Xvfb or
#                           xdotool is missing
#   xvfb_scratch_home DIR   a home, configuration and runtime folder of their
#                           own under DIR, so the user's settings stay untouched
#   wait_until TRIES CMD... run CMD every 0.1 s until it succeeds, at most
#                           TRIES times; fails when it never did
#   xvfb_start [SCREEN]     start Xvfb on a free display and export DISPLAY;
#                           its process id is left in $xvfb (kill it when done).
#                           Returns 1 when no server could be started.

xvfb_need_tools() {
  local tool
  for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      [ "$1" -eq 77 ] && printf 'SKIP: '
      echo "$tool is not installed (scripts/install-deps installs it)"
      exit "$1"
    fi
  done
}

xvfb_scratch_home() {
  export HOME=$1/home XDG_CONFIG_HOME=$1/config XDG_RUNTIME_DIR=$1/runtime
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}

# A free display number in a random high range (so that parallel runs and
# other servers on this machine do not meet), retried until our own server
# answers: the display's lock file must name our process, or two runs that
# picked the same number at once would share one server and lose it when the
# other run ends. -noreset keeps the server accepting connections between two
# programs (a reset after the last client leaves refuses the next one).
xvfb_start() {
  local screen=${1:-1024x768x24} try display
  xvfb=""
  for try in $(seq 20); do
    display=$((100 + RANDOM % 800))
    [ -e "/tmp/.X${display}-lock" ] && continue
    Xvfb ":$display" -screen 0 "$screen" -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
      if DISPLAY=":$display" xdotool getmouselocation >/dev/null 2>&1 && kill -0 "$xvfb" 2>/dev/null &&
         [ "$(tr -d ' \n' <"/tmp/.X${display}-lock" 2>/dev/null)" = "$xvfb" ]; then
        export DISPLAY=":$display"
        return 0
      fi
      kill -0 "$xvfb" 2>/dev/null || break
      sleep 0.05
    done
    kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    xvfb=""
  done
  return 1
}

wait_until() {
  local tries=$1
  shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
