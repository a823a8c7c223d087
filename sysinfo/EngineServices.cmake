# Engine services beside the inventory areas: device resources, the NT
# services list, NT performance data, proxy settings and the Internet
# Explorer version. Their parsers and texts are portable; the readers that
# call the system are Windows only.
target_sources(prbw_sysinfo PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DevResourceLists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PerfDataBlock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NTServiceNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProxyLists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BrowserVersionText.cpp)
if(PRBW_WINDOWS)
  target_sources(prbw_sysinfo_win PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DevResourceReader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NTServices.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NTPerformance.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProxySettingInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BrowserVersionProbe.cpp)
  target_link_libraries(prbw_sysinfo_win PUBLIC wininet version)
endif()
