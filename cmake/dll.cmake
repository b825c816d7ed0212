# VELMORAK.DLL: no exports, no runtime DLL of the compiler's, the four bitmaps as resources.
enable_language(RC)

add_library(velmorak SHARED
    module/dllmain.cpp
    spin/spinlife.cpp
    spin/spinproc.cpp
    spin/spintext.cpp
    spin/spinrange.cpp
    spin/spinget.cpp
    spin/spinlayout.cpp
    spin/spindpi.cpp
    spin/spintheme.cpp
    spin/spincolours.cpp
    spin/retrybox.cpp
    keyboard/editsub.cpp
    keyboard/editpaste.cpp
    keyboard/tabnav.cpp
    keyboard/stepkeys.cpp
    keyboard/keytimer.cpp
    keyboard/spinlink.cpp
    keyboard/wheel.cpp
    arrows/arrowproc.cpp
    arrows/arrowpaint.cpp
    arrows/arrowmouse.cpp
    arrows/arrowscale.cpp
    arrows/arrowtheme.cpp
    arrows/arrowcache.cpp
    access/accload.cpp
    access/accobject.cpp
    access/accthread.cpp
    access/accserve.cpp
    access/accself.cpp
    access/accname.cpp
    access/accchildren.cpp
    res/velmorak.rc)
set_target_properties(velmorak PROPERTIES OUTPUT_NAME VELMORAK PREFIX "" SUFFIX ".DLL")
target_include_directories(velmorak PRIVATE include spin ${CMAKE_SOURCE_DIR})
target_link_libraries(velmorak PRIVATE valuelogic user32 gdi32 kernel32)
velmorak_warnings(velmorak)
if(MSVC)
    target_compile_definitions(velmorak PRIVATE _CRT_SECURE_NO_WARNINGS)
else()
    target_compile_options(velmorak PRIVATE -fno-exceptions -fno-rtti)
    target_compile_options(valuelogic PRIVATE -fno-exceptions -fno-rtti)
    target_link_options(velmorak PRIVATE -static -static-libgcc -static-libstdc++ -Wl,--exclude-all-symbols)
endif()
set_source_files_properties(res/velmorak.rc PROPERTIES OBJECT_DEPENDS
    "${CMAKE_SOURCE_DIR}/res/up.bmp;${CMAKE_SOURCE_DIR}/res/down.bmp;${CMAKE_SOURCE_DIR}/res/updisabled.bmp;${CMAKE_SOURCE_DIR}/res/downdisabled.bmp")
