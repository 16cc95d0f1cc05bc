#pragma once
// The program's version: the project's version, then `git describe` of the tree it was built
// from where that is known ("1.0.0 (v1.0.0-12-gabc1234)"). One text for every front end.
namespace zorlan {

const char* ProgramVersion();
// Its first part alone, major.minor.revision ("1.0.0").
const char* ProgramVersionNumber();

}  // namespace zorlan
