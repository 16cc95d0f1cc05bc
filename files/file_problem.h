#pragma once
// Why a file was refused or only partly taken, in words for a message box or a terminal.
#include <string>

#include "files/text_encoding.h"

namespace zorlan {

struct FileProblem {
  std::string file;  // the name the file was opened under
  int line = 0;      // 1-based; 0 when the problem is not on one line
  std::string what;
};

// "mundo.dpt:12: SearchByte 300 does not fit an 8-bit field", or without the line. The file's
// name is shown whole, its control characters escaped as any input a message quotes.
inline std::string Describe(const FileProblem& p) {
  std::string text = ShownInput(p.file, std::string::npos);
  if (p.line > 0) text.append(":").append(std::to_string(p.line));
  return text.append(": ").append(p.what);
}

}  // namespace zorlan
