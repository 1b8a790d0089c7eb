#include "console/program_end.h"

namespace console {

void EndProgram(Toolkit& tk, int exitCode) {
  tk.con.setCursorVisible(true);
  tk.con.present();
  throw ProgramEnd{exitCode};
}

}  // namespace console
