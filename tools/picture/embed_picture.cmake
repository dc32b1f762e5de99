# Writes a compiled picture record as a C++ array of the program's data.
# Arguments: -DINPUT=record file -DOUTPUT=.cpp file -DNAME=array name
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
file(WRITE ${OUTPUT}
  "// Generated at build time from the picture source; do not edit.\n"
  "extern const unsigned char ${NAME}[];\n"
  "const unsigned char ${NAME}[] = {${bytes}};\n")
