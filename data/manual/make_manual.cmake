# Puts the table of the state calendars into the manual: cmake -DSOURCE=... -DTABLE=...
# -DOUTPUT=... -P make_manual.cmake
file(READ ${SOURCE} manual)
file(READ ${TABLE} table)
string(FIND "${manual}" "<!-- STATE-TABLE -->" at)
if(at LESS 0)
  message(FATAL_ERROR "${SOURCE}: the place of the state table is missing")
endif()
string(REPLACE "<!-- STATE-TABLE -->" "${table}" manual "${manual}")
file(WRITE ${OUTPUT}.tmp "${manual}")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
