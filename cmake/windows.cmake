# The game for Windows, cross-built with MinGW-w64 against Qt for Windows
# (scripts/package-windows.sh sets it all up):
#   - kez.exe: a windowed program with its icon, manifest and version information;
#   - the program folder in the build folder, complete: Qt's DLLs and plugins, the MinGW
#     runtime and Qt's German texts beside the game's own files, so that the build folder runs
#     under Wine as it is, and the window tests find everything there;
#   - install rules that lay out the same program folder at the prefix, for the installer and
#     the archive.

# --- kez.exe ----------------------------------------------------------------------------------
set(kez_windows_dir ${CMAKE_BINARY_DIR}/windows)
set(kez_ico ${kez_windows_dir}/kez.ico)
set(kez_icon_pngs)
foreach(size ${kez_icon_sizes})
  list(APPEND kez_icon_pngs ${kez_icon_dir}/${size}.png)
endforeach()
find_program(KEZ_PYTHON3 python3 REQUIRED)
add_custom_command(OUTPUT ${kez_ico}
  COMMAND ${KEZ_PYTHON3} ${PROJECT_SOURCE_DIR}/packaging/windows/make_ico.py ${kez_ico} ${kez_icon_pngs}
  DEPENDS ${kez_icon_pngs} ${PROJECT_SOURCE_DIR}/packaging/windows/make_ico.py
  COMMENT "Packing the application icon into kez.ico"
  VERBATIM)
add_custom_target(kez_windows_icon DEPENDS ${kez_ico})

set(KEZ_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
set(KEZ_ICO ${kez_ico})
set(KEZ_MANIFEST ${kez_windows_dir}/kez.exe.manifest)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/kez.exe.manifest ${KEZ_MANIFEST} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/kez.rc.in ${kez_windows_dir}/kez.rc @ONLY)
target_sources(kez PRIVATE ${kez_windows_dir}/kez.rc)
set_source_files_properties(${kez_windows_dir}/kez.rc PROPERTIES OBJECT_DEPENDS "${kez_ico};${KEZ_MANIFEST}")
add_dependencies(kez kez_windows_icon)
# No console window of its own; main() lends it the console of a command prompt it is run from.
set_target_properties(kez PROPERTIES WIN32_EXECUTABLE TRUE)

# --- What runs beside it ------------------------------------------------------------------------
# The C++ runtime is shared with Qt's DLLs rather than linked into each: one runtime in the
# process, whose exceptions and allocations cross between the game and Qt.
set(kez_runtime_dlls)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
    message(FATAL_ERROR "The MinGW-w64 runtime ${dll} was not found beside ${CMAKE_CXX_COMPILER}")
  endif()
  get_filename_component(found "${found}" REALPATH)
  list(APPEND kez_runtime_dlls ${found})
endforeach()
list(APPEND kez_runtime_dlls $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>)

# The window system, the offscreen platform (the demo and self-test without a display), the
# native look, and JPEG reading for the pictures; PNG is built into QtGui.
set(kez_plugin_folders platforms platforms styles imageformats)
set(kez_plugins Qt6::QWindowsIntegrationPlugin Qt6::QOffscreenIntegrationPlugin
                Qt6::QWindowsVistaStylePlugin Qt6::QJpegPlugin)

# Qt's own texts (the standard buttons) in each language the game speaks besides English.
set(kez_qt_translations)
foreach(language de)
  find_file(KEZ_QTBASE_${language} qtbase_${language}.qm
            PATHS ${QT_HOST_PATH}/share/qt6/translations /usr/share/qt6/translations
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  list(APPEND kez_qt_translations ${KEZ_QTBASE_${language}})
endforeach()

# The window tests, which run from the build folder only, need Qt Test as well.
set(kez_copy_commands)
foreach(file ${kez_runtime_dlls} ${kez_qt_translations} $<TARGET_FILE:Qt6::Test>)
  list(APPEND kez_copy_commands COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${KEZ_PROGRAM_DIR}/)
endforeach()
foreach(folder plugin IN ZIP_LISTS kez_plugin_folders kez_plugins)
  list(APPEND kez_copy_commands
       COMMAND ${CMAKE_COMMAND} -E make_directory ${KEZ_PROGRAM_DIR}/${folder}
       COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${plugin}> ${KEZ_PROGRAM_DIR}/${folder}/)
endforeach()
add_custom_target(kez_windows_runtime ALL ${kez_copy_commands}
  COMMENT "Putting Qt's DLLs and plugins and the MinGW runtime into the program folder"
  VERBATIM)

# --- The program folder at the install prefix ---------------------------------------------------
install(TARGETS kez RUNTIME DESTINATION .)
list(TRANSFORM KEZ_PROGRAM_FILES PREPEND ${KEZ_PROGRAM_DIR}/ OUTPUT_VARIABLE kez_program_paths)
# SDL's two DLLs too, when the build plays sound (sound/CMakeLists.txt).
install(FILES ${kez_program_paths} ${kez_runtime_dlls} ${kez_qt_translations} ${KEZ_SDL_DLLS} DESTINATION .)
foreach(folder plugin IN ZIP_LISTS kez_plugin_folders kez_plugins)
  install(FILES $<TARGET_FILE:${plugin}> DESTINATION ${folder})
endforeach()
