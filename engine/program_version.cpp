#include "engine/program_version.h"

namespace zorlan {

const char* ProgramVersion() { return ZORLAN_VERSION_TEXT; }
const char* ProgramVersionNumber() { return ZORLAN_VERSION_NUMBER; }

}  // namespace zorlan
