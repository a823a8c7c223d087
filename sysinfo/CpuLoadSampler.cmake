# The CPU usage sampler: Windows only (a window-message timer, ntdll and
# the registry). Its load arithmetic is inline in the header, so portable
# tests use it without this source.
if(PRBW_WINDOWS)
  target_sources(prbw_sysinfo_win PRIVATE ${CMAKE_CURRENT_LIST_DIR}/CpuLoadSampler.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CpuLoadSampler.h)
endif()
