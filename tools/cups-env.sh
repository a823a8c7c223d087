# Sourced by prbw.sh and test.sh: a private CUPS scheduler with one PDF
# queue, so printing is real (Wine prints through CUPS) without touching the
# machine's own CUPS. Everything lives under one folder of the build tree;
# only the PDF backend's per-queue settings must sit in /etc/cups (its one
# configuration folder), under a name of this queue's own.
#
#   cups_env_start DIR     exports CUPS_SERVER (the scheduler's socket),
#                          PRBW_PRINTER (the queue, the default printer) and
#                          PRBW_PDF_OUT (where the queue writes its PDFs)
#   cups_env_stop          stops the scheduler and removes the queue's file

_prbw_cupsd_pid=""
_prbw_cups_pdf_conf=""

cups_env_start() {
  local dir=$1
  if [ ! -x /usr/sbin/cupsd ] || [ ! -x /usr/lib/cups/backend/cups-pdf ]; then
    echo "cups: cupsd or the cups-pdf backend is missing; run tools/setup.sh" >&2
    return 1
  fi
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  # One queue per build tree, named after its path, so worktrees never share one.
  local queue="PRBW_PDF_$(printf '%s' "$dir" | md5sum | cut -c1-8)"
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
  mkdir -p /etc/cups
  cat >"$_prbw_cups_pdf_conf" <<EOF
Out $dir/out
AnonDirName $dir/out
Spool $dir/pdf-spool
Log $dir/log
EOF
  rm -f "$dir/cups.sock"
  setsid /usr/sbin/cupsd -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" </dev/null >"$dir/log/cupsd.out" 2>&1 &
  _prbw_cupsd_pid=$!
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
