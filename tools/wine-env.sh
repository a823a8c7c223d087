# Sourced by prbw.sh and test.sh: Wine prefixes, the X display and the
# persistent wineserver. Whatever is started here is stopped by wine_env_stop.

WINE64=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono/Gecko install prompts: they cannot be fetched here.
# No sound device here: keep the ALSA driver from printing its failures,
# and the PulseAudio one from looking for a server at every start of the
# sound system (a few hundred milliseconds of each inventory; no device
# either way).
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml=;winealsa.drv=;winepulse.drv="}

_prbw_xvfb_pid=""
_prbw_servers=()
_prbw_session=""

# Start Xvfb on a free display when none is set: Wine hangs creating a
# window without one.
wine_env_display() {
  [ -n "${DISPLAY:-}" ] && return 0
  local n=90
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  # -noreset: the resource database set below stays when clients come and go.
  if [ -n "${_prbw_detach:-}" ]; then
    setsid Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset </dev/null >/dev/null 2>&1 &
  else
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  fi
  _prbw_xvfb_pid=$!
  local i
  for i in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.05
  done
  export DISPLAY=":$n"
  # A resource database on the display, empty, as a desktop session sets
  # one: without any, libX11 looks for the ~/.Xdefaults files again at
  # every lookup, and Wine looks up two font settings at every font
  # selection (some 17,000 times in one start of prbw.exe).
  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "" >/dev/null 2>&1 || true
}

# Make a prefix once: booted, pinned to Windows XP, with a virtual desktop
# (a bare X server makes every top-level window close wait about 2 s).
wine_env_prefix() {
  local prefix=$1
  [ -f "$prefix/.prbw-ready" ] && {
    wine_env_fonts "$prefix" && wine_env_no_gecko "$prefix" && wine_env_font_map "$prefix"
    return
  }
  rm -rf "$prefix"
  mkdir -p "$(dirname "$prefix")"
  echo "wine: creating prefix $prefix" >&2
  WINEPREFIX=$prefix "$WINE64" wineboot -i >/dev/null 2>&1
  WINEPREFIX=$prefix "$WINE64" reg add 'HKCU\Software\Wine' /v Version /d winxp /f >/dev/null 2>&1
  WINEPREFIX=$prefix "$WINE64" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
  WINEPREFIX=$prefix "$WINE64" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f >/dev/null 2>&1
  WINEPREFIX=$prefix "$WINE64" reg add 'HKCU\Software\Wine\DllOverrides' /v mshtml /d "" /f >/dev/null 2>&1 &&
    touch "$prefix/.prbw-no-gecko"
  WINEPREFIX=$prefix "$WINE64" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "Times New Roman" \
    /d "Liberation Serif" /f >/dev/null 2>&1 && touch "$prefix/.prbw-font-map"
  WINEPREFIX=$prefix "$WINESERVER" -w
  wine_env_fonts "$prefix"
  touch "$prefix/.prbw-ready"
}

# The HTML engine stays off in the prefix itself, not only while
# WINEDLLOVERRIDES says so. A prefix booted with mshtml off has no HTML
# document class, and the browser control's navigation fails at once; one
# booted without (by hand) would load mshtml whenever a run's own
# WINEDLLOVERRIDES leaves it out, and its missing Gecko makes Wine offer
# a download and wait on the dialog. Done once per prefix.
wine_env_no_gecko() {
  _wine_env_reg_once "$1" .prbw-no-gecko "the HTML engine could not be turned off" \
    'HKCU\Software\Wine\DllOverrides' mshtml ""
}

# Printouts are set in "Times New Roman", which the prefix lacks: without
# a replacement Wine falls back to a sans face. Liberation Serif
# (fonts-liberation) has its metrics; the URW faces with them are no
# TrueType, which Wine's PostScript driver fails on. Done once per prefix.
wine_env_font_map() {
  _wine_env_reg_once "$1" .prbw-font-map "\"Times New Roman\" could not be mapped" \
    'HKCU\Software\Wine\Fonts\Replacements' "Times New Roman" "Liberation Serif"
}

# A registry value set once in a prefix, remembered by a marker file there.
#   _wine_env_reg_once PREFIX MARKER FAILURE KEY NAME DATA
_wine_env_reg_once() {
  local prefix=$1 marker=$2 failure=$3 watcher=""
  [ -f "$prefix/$marker" ] && return 0
  [ -f "$prefix/.prbw-session" ] && read -r _ _ watcher <"$prefix/.prbw-session"
  if ! WINEPREFIX=$prefix "$WINE64" reg add "$4" /v "$5" /d "$6" /f >/dev/null 2>&1; then
    echo "wine: $failure in $prefix" >&2
    return 0
  fi
  # The server the command started must be gone before a session starts
  # its own; a running session's server (it never ends by itself) served it.
  if [ -z "$watcher" ] || ! kill -0 "$watcher" 2>/dev/null; then WINEPREFIX=$prefix "$WINESERVER" -w; fi
  touch "$prefix/$marker"
}

# Wine's own fonts (Tahoma, MS Sans Serif, Marlett for the caption buttons)
# are not found where this package installs them; the prefix's Fonts folder
# is always searched.
wine_env_fonts() {
  local fonts=$1/drive_c/windows/Fonts
  local ttf=(/usr/share/wine/fonts/*.ttf)
  if [ ! -e "${ttf[0]}" ]; then
    echo "wine: no TrueType fonts in /usr/share/wine/fonts (package fonts-wine); run tools/setup.sh" >&2
    return 1
  fi
  # Copied already and none newer since: nothing to start a process for.
  local f copied=$fonts/.prbw-copied
  if [ -f "$copied" ]; then
    for f in "${ttf[@]}"; do [ "$f" -nt "$copied" ] && copied=; done
    [ -n "$copied" ] && return 0
  fi
  mkdir -p "$fonts"
  cp -u "${ttf[@]}" "$fonts/"
  : >"$fonts/.prbw-copied"
}

# Keep one wineserver alive for the prefix so each test process starts fast.
wine_env_server() {
  local prefix=$1
  WINEPREFIX=$prefix "$WINESERVER" -p
  _prbw_servers+=("$prefix")
  # Start the virtual desktop now, detached from our output: the first
  # windowed process would otherwise spawn it holding that process's stdout,
  # and whoever reads the pipe (ctest) would wait for it forever.
  WINEPREFIX=$prefix setsid "$WINE64" explorer /desktop=Default,1280x1024 </dev/null >/dev/null 2>&1 &
  local i
  for i in $(seq 1 100); do
    WINEPREFIX=$prefix "$WINE64" cmd /c exit 0 </dev/null >/dev/null 2>&1 && break
    sleep 0.1
  done
}

# True while the Xvfb a session started for DISPLAY still runs and has its
# socket: known to answer without asking it (a process).
#   _wine_env_own_display DISPLAY XVFB_PID
_wine_env_own_display() {
  local display=$1 pid=$2 args=()
  [ -n "$pid" ] && [ -S "/tmp/.X11-unix/X${display#:}" ] || return 1
  { mapfile -d '' args <"/proc/$pid/cmdline"; } 2>/dev/null || return 1
  [ "${args[0]:-}" = Xvfb ] && [ "${args[1]:-}" = "$display" ]
}

# prbw.sh keeps its display, wineserver and desktop between runs, so a
# run finds them ready instead of starting and stopping all three. The
# desktop keeper (tools/desktop_keeper.cpp) holds the desktop and the
# server until PRBW_LINGER seconds (default 600) after the last program
# of the prefix ends; the server then ends, writing the registry back and
# taking the desktop with it; a watcher then stops the display if it is ours and runs
# the given command (prbw.sh stops its printer there). A run joins the
# session while that watcher (and so the server) lives and its display
# answers, whatever DISPLAY says: the programs running there (an open
# window with unsaved work) are never ended by a later run. Only a session
# whose watcher or display is gone is cleared away.
# The session file holds the display, the Xvfb we started for it or "-",
# and the watcher's process id, the session's id: it is left in
# _prbw_session, and the watcher's closing command gets it as its last
# argument (what the session started is what it stops).
# Usage: wine_env_session PREFIX [COMMAND...]
wine_env_session() {
  local prefix=$1 file=$1/.prbw-session
  shift
  local display="" xvfb="" watcher="" args=()
  if [ -f "$file" ]; then
    read -r display xvfb watcher <"$file" || true
    [ "$xvfb" = - ] && xvfb=""
    # A watcher that is gone has no command line: no arguments, not a stop
    # of the caller's set -e.
    if [ -n "$watcher" ]; then { mapfile -d '' args <"/proc/$watcher/cmdline"; } 2>/dev/null || args=(); fi
    if [ "${args[3]:-}" = prbw-session-watch ] && [ "${args[4]:-}" = "$prefix" ] && [ -n "$display" ] &&
        { [ "${DISPLAY:-}" = "$display" ] || _wine_env_own_display "$display" "$xvfb" ||
          xprop -display "$display" -root -len 0 RESOURCE_MANAGER >/dev/null 2>&1; }; then
      [ -n "${DISPLAY:-}" ] && [ "$DISPLAY" != "$display" ] &&
        echo "wine: $prefix runs on display $display; its windows show there" >&2
      export DISPLAY=$display
      _prbw_session=$watcher
      return 0
    fi
    # Gone, or its display is: whatever is left of it goes.
    WINEPREFIX=$prefix "$WINESERVER" -k >/dev/null 2>&1 || true
    WINEPREFIX=$prefix "$WINESERVER" -w >/dev/null 2>&1 || true
    # Its watcher's closing command (stopping a printer) is over before
    # anything of the new session starts.
    local i
    for i in $(seq 1 100); do
      [ "${args[3]:-}" = prbw-session-watch ] && [ -d "/proc/$watcher" ] || break
      sleep 0.05
    done
    rm -f "$file"
  fi
  local ours=""
  if [ -z "${DISPLAY:-}" ]; then
    # In a session of its own: the terminal's signals do not reach it.
    _prbw_detach=1 wine_env_display
    ours=$_prbw_xvfb_pid
  fi
  # The desktop ends a second after its last program: the keeper holds it
  # (and so the server) until no program has run for the linger time; the
  # server then ends a moment after. Without a keeper the server lingers.
  local linger=${PRBW_LINGER:-600} keeper=${BUILD_WIN:-}/tools/desktop_keeper.exe persist
  persist=$linger
  [ -f "$keeper" ] && persist=2
  # Detached from our output: whoever reads it (a pipe, tee) would wait
  # for the server's end.
  WINEPREFIX=$prefix "$WINESERVER" -p"$persist" </dev/null >/dev/null 2>&1
  WINEPREFIX=$prefix setsid "$WINE64" explorer /desktop=Default,1280x1024 </dev/null >/dev/null 2>&1 &
  # A simple command in the background: a list would leave a subshell
  # holding our output for as long as the keeper runs.
  if [ -f "$keeper" ]; then
    WINEPREFIX=$prefix setsid "$WINE64" "$keeper" "$linger" </dev/null >/dev/null 2>&1 &
  fi
  # The watcher names itself in its arguments and writes the session file
  # with its own process id; it waits for the server's end.
  setsid bash -c 'printf "%s %s %s\n" "$DISPLAY" "${3:--}" "$$" >"$1/.prbw-session"
      WINEPREFIX=$1 "$2" -w; [ -n "$3" ] && kill "$3"
      read -r _ _ w <"$1/.prbw-session" && [ "$w" = $$ ] && rm -f "$1/.prbw-session"
      shift 3; [ $# -gt 0 ] && "$@" $$' \
      prbw-session-watch "$prefix" "$WINESERVER" "$ours" "$@" </dev/null >/dev/null 2>&1 &
  # The display now belongs to the session, not to this script.
  _prbw_xvfb_pid=""
  local i
  for i in $(seq 1 100); do
    WINEPREFIX=$prefix "$WINE64" cmd /c exit 0 </dev/null >/dev/null 2>&1 && break
    sleep 0.1
  done
  for i in $(seq 1 100); do
    [ -s "$file" ] && break
    sleep 0.02
  done
  _prbw_session=""
  [ -s "$file" ] && read -r _ _ _prbw_session <"$file"
}

# Our spreadsheet automation server (reports/xlserver) under the ProgID
# "Excel.Application" in the prefix, registered again on every run so that
# it names this build's DLL; "unregister" removes it. A spreadsheet
# application registered there already is left alone: the server refuses
# to register over it, and removes only its own registration. "current"
# registers only where needed: not when this DLL was registered after it
# was built and the registry holds it, in the running session's memory
# (registered during it) or in the prefix's files.
# Usage: wine_env_xlserver PREFIX DLL [register|unregister|current]
wine_env_xlserver() {
  local prefix=$1 dll=$2 action=${3:-register}
  if [ ! -f "$dll" ]; then
    echo "wine: $dll is not built; \"Excel.Application\" is not registered" >&2
    return 0
  fi
  local path="Z:${dll//\//\\}" stamp=$prefix/.prbw-xlserver session="" done_in=""
  if [ "$action" = current ]; then
    [ -f "$prefix/.prbw-session" ] && read -r _ _ session <"$prefix/.prbw-session"
    if [ "$stamp" -nt "$dll" ]; then
      read -r done_in <"$stamp" || true
      if [ -n "$session" ] && [ "$done_in" = "$session" ]; then return 0; fi
      # As the registry files write it: backslashes doubled, in quotes.
      # Found there, the session has it too: its runs need not look again.
      if grep -qsF "\"${path//\\/\\\\}\"" "$prefix/system.reg" "$prefix/user.reg"; then
        [ -n "$session" ] && echo "$session" >"$stamp"
        return 0
      fi
    fi
    action=register
    rm -f "$stamp"
  fi
  local args=(/s)
  [ "$action" = unregister ] && args=(/s /u)
  if WINEPREFIX=$prefix "$WINE64" regsvr32 "${args[@]}" "$path" </dev/null >/dev/null 2>&1; then
    [ "${3:-}" = current ] && echo "$session" >"$stamp"
  elif [ "$action" = register ]; then
    echo "wine: \"Excel.Application\" is registered to another server in $prefix; left as it is" >&2
  else
    echo "wine: unregistering $dll failed" >&2
  fi
  return 0
}

wine_env_stop() {
  local p
  for p in "${_prbw_servers[@]}"; do
    WINEPREFIX=$p "$WINESERVER" -k >/dev/null 2>&1 || true
  done
  _prbw_servers=()
  if [ -n "$_prbw_xvfb_pid" ]; then
    kill "$_prbw_xvfb_pid" 2>/dev/null || true
    wait "$_prbw_xvfb_pid" 2>/dev/null || true
    _prbw_xvfb_pid=""
  fi
}
