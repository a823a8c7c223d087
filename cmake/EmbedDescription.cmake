# Form descriptions compiled into the code as text, for forms that live in
# libraries (a resource in a static library would not reach the program):
#   prbw_embed_description(target Progress.frm ProgressFormDescription framework/Progress_frm.h)
# makes the header <build>/generated/framework/Progress_frm.h with
#   inline constexpr char ProgressFormDescription[] = "...";
# remade whenever the .frm changes.
if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${IN}" content)
  file(WRITE "${OUT}.tmp"
    "// Generated from ${IN}; edit that file.\n#pragma once\n"
    "inline constexpr char ${SYMBOL}[] = R\"prbwfrm(${content})prbwfrm\";\n")
  file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${OUT}.tmp")
  return()
endif()

set(PRBW_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_FILE} CACHE INTERNAL "")

function(prbw_embed_description target frm symbol header)
  get_filename_component(in ${frm} ABSOLUTE)
  set(out ${CMAKE_BINARY_DIR}/generated/${header})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${in} -DOUT=${out} -DSYMBOL=${symbol} -P ${PRBW_EMBED_SCRIPT}
    DEPENDS ${in} ${PRBW_EMBED_SCRIPT}
    COMMENT "Embedding ${frm}")
  target_sources(${target} PRIVATE ${out})
  target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated)
endfunction()
