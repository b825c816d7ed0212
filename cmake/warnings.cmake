# Warnings on and as errors, for every compiler the project builds with. MSVC and clang-cl read
# the sources as UTF-8 (the demo's and the tests' strings in other scripts): without /utf-8 MSVC
# reads them in the machine's code page and stops on C4819.
function(velmorak_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /utf-8 /permissive- /W4 /WX)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                               -Wno-sign-conversion -Werror)
    endif()
endfunction()
