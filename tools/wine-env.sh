# Sourced by prbw.sh and test.sh: Wine prefixes, the X display and the
# persistent wineserver. Whatever is started here is stopped by wine_env_stop.

WINE64=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono/Gecko install prompts: they cannot be fetched here.
# No sound device here: keep the ALSA driver from printing its failures.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml=;winealsa.drv="}

_prbw_xvfb_pid=""
_prbw_servers=()

# Start Xvfb on a free display when none is set: Wine hangs creating a
# window without one.
wine_env_display() {
  [ -n "${DISPLAY:-}" ] && return 0
  local n=90
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  # -noreset: the resource database set below stays when clients come and go.
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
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
  [ -f "$prefix/.prbw-ready" ] && { wine_env_fonts "$prefix"; return 0; }
  rm -rf "$prefix"
  mkdir -p "$(dirname "$prefix")"
  echo "wine: creating prefix $prefix" >&2
  WINEPREFIX=$prefix "$WINE64" wineboot -i >/dev/null 2>&1
  WINEPREFIX=$prefix "$WINE64" reg add 'HKCU\Software\Wine' /v Version /d winxp /f >/dev/null 2>&1
  WINEPREFIX=$prefix "$WINE64" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
  WINEPREFIX=$prefix "$WINE64" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f >/dev/null 2>&1
  WINEPREFIX=$prefix "$WINESERVER" -w
  wine_env_fonts "$prefix"
  touch "$prefix/.prbw-ready"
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
  mkdir -p "$fonts"
  cp -u "${ttf[@]}" "$fonts/"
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

# Our spreadsheet automation server (reports/xlserver) under the ProgID
# "Excel.Application" in the prefix, registered again on every run so that
# it names this build's DLL; "unregister" removes it. A spreadsheet
# application registered there already is left alone: the server refuses
# to register over it, and removes only its own registration.
# Usage: wine_env_xlserver PREFIX DLL [register|unregister]
wine_env_xlserver() {
  local prefix=$1 dll=$2 action=${3:-register}
  if [ ! -f "$dll" ]; then
    echo "wine: $dll is not built; \"Excel.Application\" is not registered" >&2
    return 0
  fi
  local args=(/s)
  [ "$action" = unregister ] && args=(/s /u)
  if ! WINEPREFIX=$prefix "$WINE64" regsvr32 "${args[@]}" "Z:${dll//\//\\}" </dev/null >/dev/null 2>&1; then
    if [ "$action" = register ]; then
      echo "wine: \"Excel.Application\" is registered to another server in $prefix; left as it is" >&2
    else
      echo "wine: unregistering $dll failed" >&2
    fi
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
