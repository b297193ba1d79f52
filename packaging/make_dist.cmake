# Writes the distribution into a folder: the installer and the archives it unpacks,
# zep1.tar.gz with the programs and zep2.tar.gz with the data files, whose last entry is the
# marker ZEPW.VER with the checksum of every file, which tells the installer that everything
# is there and whole.
#
#   cmake -DPROGRAM_DIR=build/bin -DOUT=build/dist -DVERSION=1.0 [-DSTRIP=strip] -P make_dist.cmake
#
# The data files are those of the build's program directory: every shipped calendar (the
# default calendar Z_KAL.KDF is made by the installer, so it is left out), the user-defined
# kinds, the user file, the help file, the manual with its pictures and example file, and the
# icon.
foreach(var PROGRAM_DIR OUT VERSION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "make_dist.cmake needs -D${var}=...")
  endif()
endforeach()

set(stage ${OUT}/.stage)
file(REMOVE_RECURSE ${stage} ${OUT}/zep1.tar.gz ${OUT}/zep2.tar.gz ${OUT}/zepw-setup)
file(MAKE_DIRECTORY ${stage})

file(GLOB calendars RELATIVE ${PROGRAM_DIR} ${PROGRAM_DIR}/Z_*.KDF)
list(REMOVE_ITEM calendars Z_KAL.KDF)
list(SORT calendars)
# zep-print.so holds the tool's commands that need Qt; the tool loads it from its own folder.
set(programs zepw zep zep-print.so)
file(GLOB pictures RELATIVE ${PROGRAM_DIR} ${PROGRAM_DIR}/handbuch-*.png)
list(SORT pictures)
set(data ${calendars} userdata.zep PASSWORT.ZEP ZEPW.HLP HANDBUCH.HTML ${pictures} BEISPIEL.CSV
    zepw.svg)
foreach(name ${programs} ${data} zepw-setup)
  if(NOT EXISTS ${PROGRAM_DIR}/${name})
    message(FATAL_ERROR "${PROGRAM_DIR}/${name} is missing")
  endif()
endforeach()
foreach(name ${programs} ${data})
  file(COPY ${PROGRAM_DIR}/${name} DESTINATION ${stage})
endforeach()
# The programs ship without their debugging information.
if(STRIP)
  foreach(name ${programs})
    execute_process(COMMAND ${STRIP} --strip-debug ${stage}/${name} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "${STRIP} ${name} failed")
    endif()
  endforeach()
endif()

# The marker names the version and lists the SHA-256 checksum of every other file, as
# sha256sum writes them; the installer checks every file against it before it writes one.
set(marker "ZEP ${VERSION}\n")
foreach(name ${programs} ${data})
  file(SHA256 ${stage}/${name} sum)
  string(APPEND marker "${sum}  ${name}\n")
endforeach()
file(WRITE ${stage}/ZEPW.VER "${marker}")

# The archive keeps the order of the names given, so the marker is its last entry.
execute_process(COMMAND ${CMAKE_COMMAND} -E tar czf ${OUT}/zep1.tar.gz ${programs}
                WORKING_DIRECTORY ${stage} RESULT_VARIABLE failed1)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar czf ${OUT}/zep2.tar.gz ${data} ZEPW.VER
                WORKING_DIRECTORY ${stage} RESULT_VARIABLE failed2)
if(failed1 OR failed2)
  message(FATAL_ERROR "the archives could not be made")
endif()
file(COPY ${PROGRAM_DIR}/zepw-setup DESTINATION ${OUT})
if(STRIP)
  execute_process(COMMAND ${STRIP} --strip-debug ${OUT}/zepw-setup)
endif()
file(REMOVE_RECURSE ${stage})
