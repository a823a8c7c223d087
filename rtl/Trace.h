// Phase timestamps for the start-up benchmark (perf/startup_bench.sh).
// Silent unless the environment has PRBW_TRACE set; then every point
// writes one line to standard error:
//   prbw-trace <wall clock, microseconds since 1970> <name>
// and the first line is the process's creation time ("process"). Off, a
// point costs one test of a flag read once.
#pragma once

void TracePointOn(const char* Name);

namespace trace_detail {
bool ReadEnabled();
}

inline bool TraceEnabled() {
  static const bool on = trace_detail::ReadEnabled();
  return on;
}

inline void TracePoint(const char* Name) {
  if (TraceEnabled()) TracePointOn(Name);
}
