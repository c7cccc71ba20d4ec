# The fuzz targets by name, with the source in fuzz/ of each; shared by the
# fuzz configuration (cmake/FuzzTargets.cmake) and the one that runs them
# (cmake/Fuzz.cmake). scripts/fuzz knows the seeds of each name.
set(KORVO_FUZZERS_LIST json tga level persons skin sounds console-line console-script lua net-packet replay)

function(korvo_fuzzer_source name variable)
    set(sources json JsonFuzzer.cpp tga TargaFuzzer.cpp level LevelFuzzer.cpp persons PersonsFuzzer.cpp
                skin SkinFuzzer.cpp sounds SoundsFuzzer.cpp console-line ConsoleLineFuzzer.cpp
                console-script ConsoleScriptFuzzer.cpp lua LuaScriptFuzzer.cpp net-packet NetPacketFuzzer.cpp
                replay ReplayFuzzer.cpp)
    list(FIND sources ${name} at)
    math(EXPR at "${at} + 1")
    list(GET sources ${at} source)
    set(${variable} ${source} PARENT_SCOPE)
endfunction()
