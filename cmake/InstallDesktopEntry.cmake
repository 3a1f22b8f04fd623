# Writes the menu entry at install time, when the prefix is known: the entry
# starts the program by its full path (quoted when the path has blanks).
set(bin "${CMAKE_INSTALL_PREFIX}/${MRY_BINDIR}/mry")
if(bin MATCHES "[ \t]")
  set(MRY_EXEC "\"${bin}\"")
else()
  set(MRY_EXEC "${bin}")
endif()
set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${MRY_DATADIR}/applications/mry.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${MRY_DESKTOP_IN}" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
