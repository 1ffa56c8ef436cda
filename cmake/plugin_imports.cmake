# cmake -DNM=... -DPLUGIN=... -DLIST=... -P plugin_imports.cmake
# Writes what the plug-in leaves undefined, which the program that loads it must export, as a dynamic list for the
# linker. Each name is written as a pattern that matches that name alone ("Clock::NowU[s]"): the linker warns of a plain
# name that the program does not define, and most of the names are the system libraries' or belong to code that some
# programs leave out. The list is rewritten only when it changes, so that the programs are not linked again for nothing.
execute_process(COMMAND ${NM} --dynamic --undefined-only --format=posix ${PLUGIN}
                OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "@[^ \n]*" "" symbols "${symbols}")                 # symbol versions
string(REGEX REPLACE "([^ \n])( [^\n]*)?\n" "[\\1];\n" symbols "${symbols}") # the kind and the value
file(WRITE ${LIST}.new "{\n${symbols}};\n")
file(COPY_FILE ${LIST}.new ${LIST} ONLY_IF_DIFFERENT)
file(REMOVE ${LIST}.new)
