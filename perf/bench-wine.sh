# Sourced by the benchmark scripts that run programs under Wine, with the
# build targets they need as arguments: set-up, those targets built, a
# display, and the benchmarks' own prefix (PREFIX) with its server, all
# stopped again when the script exits.
#   source "$ROOT/perf/bench-wine.sh" TARGET...
"$ROOT/tools/setup.sh"
source "$ROOT/tools/build.sh"
build_win --target "$@" >/dev/null
source "$ROOT/tools/wine-env.sh"
trap wine_env_stop EXIT
wine_env_display
PREFIX=$BUILD_WIN/wine-bench
wine_env_prefix "$PREFIX"
wine_env_server "$PREFIX"
