# cmake --install: the program, its desktop entry, its icons in the hicolor theme and its
# AppStream metainfo, all at paths relative to the install prefix.
include(GNUInstallDirs)

set(CORVANIA_APP_ID org.corvania.LotteryAnalyzer)
set(CORVANIA_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/resources/desktop)

install(TARGETS corvania RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${CORVANIA_DESKTOP_DIR}/${CORVANIA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The release in the metainfo is the project's version.
configure_file(${CORVANIA_DESKTOP_DIR}/${CORVANIA_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${CORVANIA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${CORVANIA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Made from the icon KR by tools/make_icons.py.
foreach(size 32x32 48x48)
  install(FILES ${CORVANIA_DESKTOP_DIR}/icons/${size}/${CORVANIA_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps)
endforeach()
install(FILES ${CORVANIA_DESKTOP_DIR}/icons/scalable/${CORVANIA_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
        FILES_MATCHING PATTERN "*.png")

if(CORVANIA_BUILD_TESTS)
  # Installs into a temporary prefix and checks what lands there.
  add_test(NAME install
           COMMAND ${CMAKE_SOURCE_DIR}/tests/install_test.sh
                   ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR} ${CORVANIA_APP_ID})
endif()

if(CORVANIA_BUILD_TESTS)
  # The program as a user meets it, on a virtual X display without a window manager and
  # under two of Debian's; each is skipped without Xvfb or that window manager.
  foreach(wm none openbox xfwm4)
    if(wm STREQUAL "none")
      set(session_test desktop_session)
    else()
      set(session_test desktop_session_${wm})
    endif()
    add_test(NAME ${session_test}
             COMMAND ${CMAKE_SOURCE_DIR}/tests/desktop_session_test.sh
                     $<TARGET_FILE:corvania> ${CMAKE_SOURCE_DIR}/resources/draws.csv ${wm})
    set_tests_properties(${session_test} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
  endforeach()
endif()
