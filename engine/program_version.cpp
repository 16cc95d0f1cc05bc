#include "engine/program_version.h"

#include "program_version_text.h"  // written at every build

namespace zorlan {

const char* ProgramVersion() { return ZORLAN_VERSION_TEXT; }
const char* ProgramVersionNumber() { return ZORLAN_VERSION_NUMBER; }

}  // namespace zorlan
