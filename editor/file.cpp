// Placeholders: the picture files arrive with their own module; until then every command
// returns at once, and the set on screen is the only one there is.
#include "editor/file.h"

namespace zq2 {

int16_t ConMax = 0;

void ShawFileData() {}
void ConFileChange() {}
void DelConFile(int) {}
void SaveToFile(int) {}
void FileLoader() {}
void NewFileSet() {}
void WriteToFile() {}

}  // namespace zq2
