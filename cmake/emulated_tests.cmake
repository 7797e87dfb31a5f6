# Tests of a cross build run through CMAKE_CROSSCOMPILING_EMULATOR, which for Windows is Wine.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  message(FATAL_ERROR "A cross build runs its tests through CMAKE_CROSSCOMPILING_EMULATOR (wine64).")
endif()

# Wine keeps its own Windows installation in a prefix; this one lives in the build folder so a
# test run touches nothing of the user's. No display and no questions: Mono and Gecko are never
# offered, and Wine's own messages are silenced.
set(KEZ_EMULATOR_ENVIRONMENT
    "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix"
    "WINEDEBUG=-all"
    "WINEDLLOVERRIDES=mscoree,mshtml="
    "DISPLAY=")
# The game's build links the C++ runtime as DLLs, shared with Qt's, and puts them all in the
# program folder (cmake/windows.cmake); every program of that build finds them there.
if(KEZ_BUILD_UI)
  string(REPLACE "/" "\\" kez_wine_program_dir "Z:${KEZ_PROGRAM_DIR}")
  list(APPEND KEZ_EMULATOR_ENVIRONMENT "WINEPATH=${kez_wine_program_dir}")
endif()

# The prefix is made once, before the first test that needs it; later runs find it up to date.
add_test(NAME wine_prefix COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init)
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP emulator TIMEOUT 300
                     ENVIRONMENT "${KEZ_EMULATOR_ENVIRONMENT}")

# One test that runs a whole program of this build under the emulator.
# A program that hangs under the emulator fails after 15 minutes rather than holding the run.
function(kez_emulated_test name target label)
  add_test(NAME ${name} COMMAND ${target} ${ARGN})
  set_tests_properties(${name} PROPERTIES LABELS "${label}" FIXTURES_REQUIRED emulator TIMEOUT 900
                       ENVIRONMENT "${KEZ_EMULATOR_ENVIRONMENT}")
endfunction()
