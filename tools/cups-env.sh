# Sourced by prbw.sh and test.sh: a private CUPS scheduler with one PDF
# queue, so printing is real (Wine prints through CUPS) without touching the
# machine's own CUPS. Everything lives under one folder of the build tree;
# only the PDF backend's per-queue settings must sit in /etc/cups (its one
# configuration folder), under a name of this queue's own.
#
#   cups_env_start DIR [lasting SESSION]
#                          exports CUPS_SERVER (the scheduler's socket),
#                          PRBW_PRINTER (the queue, the default printer) and
#                          PRBW_PDF_OUT (where the queue writes its PDFs).
#                          A scheduler already serving DIR is joined, never
#                          restarted: another run may be printing through it.
#                          "lasting": the scheduler outlives this script and
#                          belongs to the Wine session whose watcher has the
#                          process id SESSION (prbw.sh's), which stops it.
#   cups_env_stop          stops the scheduler this script started (not a
#                          joined or lasting one) and removes the queue's file
#   tools/cups-env.sh stop DIR [SESSION]
#                          stops DIR's scheduler (the end of a Wine session):
#                          with SESSION only the one that session owns, and
#                          only its files go
#
# DIR/cupsd.pid holds the scheduler's process id and its session ("-" for
# none); DIR/queue-added the process id and the queue it added.

_prbw_cupsd_pid=""
_prbw_cups_pdf_conf=""

# The queue's name, from a hash of DIR (FNV-1a over its bytes) into the
# variable named first: done in the shell, since every run asks for it.
_cups_env_queue() {
  local -n _out=$1
  local LC_ALL=C s=$2 h=2166136261 i c
  for ((i = 0; i < ${#s}; i++)); do
    printf -v c '%d' "'${s:i:1}"
    h=$(( ((h ^ (c & 255)) * 16777619) & 0xFFFFFFFF ))
  done
  printf -v _out 'PRBW_PDF_%08x' "$h"
}

# The process id of the scheduler serving DIR into the variable named
# second, when it still runs (the id read back from its file must be a
# cupsd of DIR's configuration); else it fails, the variable empty. The
# session owning it goes into the variable named third, when given.
_cups_env_pid() {
  local dir=$1 args=() _none
  local -n _pid=$2 _owner=${3:-_none}
  _pid="" _owner=""
  [ -f "$dir/cupsd.pid" ] && read -r _pid _owner <"$dir/cupsd.pid"
  [ -n "$_pid" ] && { mapfile -d '' args <"/proc/$_pid/cmdline"; } 2>/dev/null &&
    [ "${args[0]:-}" = /usr/sbin/cupsd ] && [ "${args[3]:-}" = "$dir/conf/cupsd.conf" ] && return 0
  _pid=""
  return 1
}

# True while SESSION is a running session's watcher (wine-env.sh's
# wine_env_session names it so in its arguments).
_cups_env_session_runs() {
  local args=()
  case $1 in '' | - | *[!0-9]*) return 1 ;; esac
  { mapfile -d '' args <"/proc/$1/cmdline"; } 2>/dev/null && [ "${args[3]:-}" = prbw-session-watch ]
}

# The PDF backend's settings for the queue (it reads them from /etc/cups).
_cups_env_pdf_conf() {
  local dir=$1 conf=$2
  mkdir -p /etc/cups
  cat >"$conf" <<EOF
Out $dir/out
AnonDirName $dir/out
Spool $dir/pdf-spool
Log $dir/log
EOF
}

cups_env_start() {
  local dir=$1 lasting=${2:-} session=${3:--}
  [ -n "$lasting" ] || session=-
  if [ ! -x /usr/sbin/cupsd ] || [ ! -x /usr/lib/cups/backend/cups-pdf ]; then
    echo "cups: cupsd or the cups-pdf backend is missing; run tools/setup.sh" >&2
    return 1
  fi
  [ -d "$dir" ] || mkdir -p "$dir"
  # As cd and pwd name it: a plain absolute name is that already.
  case $dir/ in
    /*//* | */./* | */../*) dir=$(cd "$dir" && pwd) ;;
    /*) ;;
    *) dir=$(cd "$dir" && pwd) ;;
  esac
  # One queue per build tree, named after its path, so worktrees never share one.
  local queue pid owner ready="" i
  _cups_env_queue queue "$dir"
  # A scheduler of an ending session is stopped by that session's watcher
  # any moment now: joined, it would leave this run without a printer, and
  # one started beside it must not lose its files to that stop.
  for ((i = 0; i < 150; i++)); do
    _cups_env_pid "$dir" pid owner && [ "$owner" != "$session" ] && _cups_env_session_runs "$owner" || break
    sleep 0.1
  done
  # Joined as it is while the scheduler that added the queue still runs;
  # one started by something else is asked whether it has the queue.
  if [ -n "$pid" ]; then
    [ -f "$dir/queue-added" ] && read -r ready <"$dir/queue-added"
  fi
  if [ -n "$pid" ] && [ -S "$dir/cups.sock" ] &&
     { [ "$ready" = "$pid $queue" ] || CUPS_SERVER=$dir/cups.sock lpstat -p "$queue" >/dev/null 2>&1; }; then
    [ -f "/etc/cups/cups-pdf-$queue.conf" ] || _cups_env_pdf_conf "$dir" "/etc/cups/cups-pdf-$queue.conf"
    # One whose session has ended (a watcher killed before its stop) is
    # this session's to stop now.
    if [ "$session" != - ] && [ "$owner" != "$session" ] && ! _cups_env_session_runs "$owner"; then
      echo "$pid $session" >"$dir/cupsd.pid"
    fi
    export CUPS_SERVER=$dir/cups.sock PRBW_PRINTER=$queue PRBW_PDF_OUT=$dir/out
    return 0
  fi
  # A scheduler that no longer answers for its queue goes before a new one
  # takes its socket.
  _cups_env_stop_dir "$dir"
  mkdir -p "$dir/conf" "$dir/spool" "$dir/tmp" "$dir/cache" "$dir/state" "$dir/log" "$dir/out" "$dir/pdf-spool"
  # Filters run as lp: they need the spool and temporary folders.
  chown root:lp "$dir/spool" "$dir/tmp" 2>/dev/null || true
  chmod 0710 "$dir/spool"
  chmod 1770 "$dir/tmp"
  cat >"$dir/conf/cups-files.conf" <<EOF
ServerRoot $dir/conf
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
SystemGroup root
Sandboxing relaxed
EOF
  cat >"$dir/conf/cupsd.conf" <<EOF
Listen $dir/cups.sock
LogLevel warn
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
EOF
  _prbw_cups_pdf_conf=/etc/cups/cups-pdf-$queue.conf
  _cups_env_pdf_conf "$dir" "$_prbw_cups_pdf_conf"
  rm -f "$dir/cups.sock"
  # The one queue is added below at every start: a queue an earlier start
  # left in the scheduler's state (another name, another version of this
  # script) would show as a second printer.
  rm -rf "$dir/conf/printers.conf" "$dir/conf/printers.conf.O" "$dir/conf/ppd"
  setsid /usr/sbin/cupsd -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" </dev/null >"$dir/log/cupsd.out" 2>&1 &
  _prbw_cupsd_pid=$!
  echo "$_prbw_cupsd_pid $session" >"$dir/cupsd.pid"
  local i
  for i in $(seq 1 100); do
    [ -S "$dir/cups.sock" ] && CUPS_SERVER=$dir/cups.sock lpstat -r >/dev/null 2>&1 && break
    sleep 0.1
  done
  export CUPS_SERVER=$dir/cups.sock
  if ! lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>"$dir/log/lpadmin.err" ||
     ! lpadmin -d "$queue" 2>>"$dir/log/lpadmin.err"; then
    echo "cups: the PDF queue could not be added:" >&2
    cat "$dir/log/lpadmin.err" >&2
    cups_env_stop
    return 1
  fi
  export PRBW_PRINTER=$queue
  export PRBW_PDF_OUT=$dir/out
  # A later start joins this scheduler without asking it (lpstat).
  echo "$_prbw_cupsd_pid $queue" >"$dir/queue-added"
  # Handed over: whoever ends the session stops it (tools/cups-env.sh stop).
  if [ -n "$lasting" ]; then
    _prbw_cupsd_pid=""
    _prbw_cups_pdf_conf=""
  fi
}

# Stops DIR's scheduler; with SESSION only the one that session owns: a
# later session's scheduler, and the files naming it, stay.
#   _cups_env_stop_dir DIR [SESSION]
_cups_env_stop_dir() {
  local dir=$1 session=${2:-} pid owner i queue ready=""
  if _cups_env_pid "$dir" pid owner; then
    [ -n "$session" ] && [ "$owner" != "$session" ] && return 0
    kill "$pid" 2>/dev/null || true
    for i in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  elif [ -n "$session" ]; then
    # Gone already: its files go only while they still name this session.
    [ -f "$dir/cupsd.pid" ] && read -r pid owner <"$dir/cupsd.pid"
    [ -n "$pid" ] && [ "$owner" != "$session" ] && return 0
  fi
  # The id read first: a scheduler started meanwhile keeps its files.
  [ -f "$dir/queue-added" ] && read -r ready _ <"$dir/queue-added"
  [ -z "$ready" ] || [ -z "$pid" ] || [ "$ready" = "$pid" ] && rm -f "$dir/queue-added"
  local now=""
  [ -f "$dir/cupsd.pid" ] && read -r now _ <"$dir/cupsd.pid"
  [ -z "$pid" ] || [ "$now" = "$pid" ] && rm -f "$dir/cupsd.pid"
  _cups_env_queue queue "$dir"
  _cups_env_pid "$dir" pid || rm -f "/etc/cups/cups-pdf-$queue.conf"
}

cups_env_stop() {
  if [ -n "$_prbw_cupsd_pid" ]; then
    kill "$_prbw_cupsd_pid" 2>/dev/null || true
    wait "$_prbw_cupsd_pid" 2>/dev/null || true
    _prbw_cupsd_pid=""
  fi
  if [ -n "$_prbw_cups_pdf_conf" ]; then
    rm -f "$_prbw_cups_pdf_conf"
    _prbw_cups_pdf_conf=""
  fi
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  case "${1:-}" in
    stop) [ -n "${2:-}" ] && _cups_env_stop_dir "$(cd "$2" 2>/dev/null && pwd || echo "$2")" "${3:-}" ;;
    *) echo "usage: tools/cups-env.sh stop DIR [SESSION]" >&2; exit 2 ;;
  esac
fi
