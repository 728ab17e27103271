# nc-zam-cli on a job file broken off after its third line: umwandeln, gcode, fraesen and konturen
# each end with exit code 1 and the message "Datei unvollständig (Zeile 3)".
# Called as: cmake -DCLI=<nc-zam-cli> -DORDNER=<empty folder> -P Unvollstaendiger_Auftrag.cmake
file(REMOVE_RECURSE "${ORDNER}")
file(MAKE_DIRECTORY "${ORDNER}")
set(zeile "P1 FA1 G40 X0 Y0 Z1000 F300 FZ100 Zm1000 D3000 I0 J0 K0 R0 T 1 Fraeser\r\n")
file(WRITE "${ORDNER}/halb.ZMG"
  "%100 P0 FA1 G40 X0 Y0 Z0 F0 FZ0 Zm0 D0 I0 J0 K0 R0 T \r\nG00 ${zeile}G01 ${zeile}")
foreach(befehl umwandeln gcode fraesen konturen)
  set(argumente "${ORDNER}/halb.ZMG")
  if(NOT befehl STREQUAL "fraesen")
    list(APPEND argumente -o "${ORDNER}/aus.${befehl}.ZMW")
  endif()
  if(befehl STREQUAL "gcode")
    set(argumente "${ORDNER}/halb.ZMG" -o "${ORDNER}/aus.nc")
  endif()
  execute_process(COMMAND "${CLI}" --einstellungen "${ORDNER}" ${befehl} ${argumente}
    RESULT_VARIABLE ergebnis OUTPUT_VARIABLE ausgabe ERROR_VARIABLE fehler)
  if(NOT ergebnis EQUAL 1)
    message(FATAL_ERROR "${befehl}: Rückgabe ${ergebnis} statt 1\n${ausgabe}${fehler}")
  endif()
  string(FIND "${ausgabe}${fehler}" "Datei unvollständig (Zeile 3)" stelle)
  if(stelle EQUAL -1)
    message(FATAL_ERROR "${befehl}: keine Meldung \"Datei unvollständig (Zeile 3)\"\n${ausgabe}${fehler}")
  endif()
endforeach()
