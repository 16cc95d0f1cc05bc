#include "engine/program_version.h"

namespace zorlan {

const char* ProgramVersion() { return ZORLAN_VERSION_TEXT; }

}  // namespace zorlan
