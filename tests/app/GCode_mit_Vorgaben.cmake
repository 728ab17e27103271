# nc-zam-cli gcode with the defaults (a fresh settings folder: the first start's footer), on a job
# with an arc, two tools whose names hold brackets and a negative depth; rs274 of LinuxCNC reads
# the file with exit code 0 and no message.
# Called as: cmake -DCLI=<nc-zam-cli> -DRS274=<rs274> -DORDNER=<empty folder> -P GCode_mit_Vorgaben.cmake
if(NOT EXISTS "${RS274}")
  message(FATAL_ERROR "rs274 fehlt (Paket linuxcnc-uspace, scripts/setup installiert es)")
endif()
file(REMOVE_RECURSE "${ORDNER}")
file(MAKE_DIRECTORY "${ORDNER}")
set(rest "I0 J0 K0 R0 T")
file(WRITE "${ORDNER}/job.ZMG"
  "%100 P0 FA1 G40 X0 Y0 Z0 F10000 FZ50000 Zm50000 D0 I0 J0 K0 R0 T 1 (Fräser)\r\n"
  "G00 P1 FA1 G40 X0 Y0 Z2500 F300 FZ100 Zm1000 D3000 ${rest} 1 (Fräser)\r\n"
  "G01 P1 FA1 G40 X20000 Y0 Z2500 F300 FZ100 Zm1000 D3000 ${rest} 1 (Fräser)\r\n"
  "G03 P1 FA1 G40 X20000 Y10000 Z2500 F300 FZ100 Zm1000 D3000 I20000 J5000 K0 R5000 T 1 (Fräser)\r\n"
  "G00 P2 FA2 G40 X30000 Y0 Z-990 F200 FZ80 Zm500 D6000 ${rest} 2 (Fräser 6)\r\n"
  "G01 P2 FA2 G40 X40000 Y0 Z-990 F200 FZ80 Zm500 D6000 ${rest} 2 (Fräser 6)\r\n"
  "M30 P3 FA0 G40 X0 Y0 Z0 F0 FZ0 Zm0 D0 I0 J0 K0 R0 T \r\n")
execute_process(COMMAND "${CLI}" --einstellungen "${ORDNER}" gcode "${ORDNER}/job.ZMG" -o "${ORDNER}/aus.nc"
  RESULT_VARIABLE ergebnis OUTPUT_VARIABLE ausgabe ERROR_VARIABLE fehler)
if(NOT ergebnis EQUAL 0)
  message(FATAL_ERROR "gcode: Rückgabe ${ergebnis}\n${ausgabe}${fehler}")
endif()
execute_process(COMMAND "${RS274}" -g "${ORDNER}/aus.nc" /dev/null INPUT_FILE /dev/null
  RESULT_VARIABLE ergebnis OUTPUT_VARIABLE ausgabe ERROR_VARIABLE fehler)
string(REGEX REPLACE "executing\n?" "" meldungen "${ausgabe}${fehler}")
if(NOT ergebnis EQUAL 0 OR NOT meldungen STREQUAL "")
  file(READ "${ORDNER}/aus.nc" datei)
  message(FATAL_ERROR "rs274: Rückgabe ${ergebnis}\n${meldungen}\n${datei}")
endif()
file(READ "${ORDNER}/aus.nc" datei)
string(FIND "${datei}" "G03 " bogen)
string(REGEX MATCH "M30\r?\n%\r?\n$" ende "${datei}")
if(bogen EQUAL -1 OR ende STREQUAL "")
  message(FATAL_ERROR "aus.nc ohne Bogen oder ohne Programmende:\n${datei}")
endif()
