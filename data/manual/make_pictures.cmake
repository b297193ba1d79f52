# Makes the manual's pictures from the planner's own windows: a demonstration department from
# BEISPIEL.CSV with a plan for 2027 made by the command-line tool, then the picture program over
# it. cmake -DPROGRAM_DIR=... -DDEMO=... -DTOOL=... -DPICTURES=... -DCSV=... -P make_pictures.cmake
file(REMOVE_RECURSE ${DEMO})
file(MAKE_DIRECTORY ${DEMO})
foreach(name Z_KAL.KDF userdata.zep PASSWORT.ZEP)
  file(COPY ${PROGRAM_DIR}/${name} DESTINATION ${DEMO})
endforeach()
# Some leave already planned; the picture program adds two groups.
set(steps
  "department import ${DEMO}/VERKAUF.ABT ${CSV}"
  "plan new ${DEMO}/VERKAUF.ABT 2027"
  "plan mark ${DEMO}/VERKAUF.027 urlaub 1 1 2027-07-19 2027-07-30"
  "plan mark ${DEMO}/VERKAUF.027 urlaub 2 2 2027-08-09 2027-08-20"
  "plan mark ${DEMO}/VERKAUF.027 urlaub 4 4 2027-08-09 2027-08-13"
  "plan mark ${DEMO}/VERKAUF.027 halbtag 3 3 2027-08-13 2027-08-13"
  "plan mark ${DEMO}/VERKAUF.027 fehltag 6 6 2027-08-03 2027-08-04"
  "plan mark ${DEMO}/VERKAUF.027 sonderurlaub 5 5 2027-08-16 2027-08-16"
  "plan mark ${DEMO}/VERKAUF.027 sperre 1 6 2027-12-20 2027-12-23")
foreach(step ${steps})
  separate_arguments(words UNIX_COMMAND "${step}")
  execute_process(COMMAND ${TOOL} --program-dir ${DEMO} ${words} RESULT_VARIABLE failed
                  OUTPUT_QUIET)
  if(failed)
    message(WARNING "zep ${step} failed; the pictures show less")
  endif()
endforeach()
execute_process(COMMAND ${PICTURES} ${DEMO} ${PROGRAM_DIR} TIMEOUT 90)
