/*
 * Builds the whole text of a world file in memory and hands it on for saving. The lines follow the
 * order in which the reader consumes them: the header, a block for each player, the strategy list,
 * then the trailing sections. The reader finds fields by position, so a field added, dropped or
 * moved here needs the same change there.
 */
#include "engine/number_text.h"
#include "files/field_writer.h"
#include "files/genome_fields.h"
#include "files/safe_save.h"
#include "files/text_encoding.h"
#include "files/world_file.h"
#include "files/world_layout.h"

namespace zorlan {

namespace {

std::string Str(float x) { return StrNumber(static_cast<double>(x)); }
std::string PlainFloat(float x) { return PlainNumber(static_cast<double>(x)); }

void WriteHeader(TextLines& out, const PopulationStore& s) {
  const PayoffMatrix& m = s.matrix;
  const SimulationParameters& p = s.parameters;
  const Settings& st = s.settings;
  out.Line(PlainNumber(s.worldColumns), PlainNumber(s.worldRows));
  out.Line(Str(m.T[0]), Str(m.R[0]), Str(m.P[0]), Str(m.S[0]), Str(m.T[1]), Str(m.R[1]), Str(m.P[1]), Str(m.S[1]));
  out.Line(Str(p.minSurviveGeneration), Str(p.minReproduce), Str(p.minSurviveToday), Str(p.mutationFrequency),
           PlainNumber(s.gameIndex));
  out.Line(PlainNumber(st.neighbourhoodInForce), PlainNumber(st.neighbourhoodSelected));
  out.Line(PlainNumber(st.pairMemoryLength), PlainNumber(st.repeatReserve), PlainNumber(st.neighbourCount));
  // Goes out as stored, so EncodeOptionsWord must have run first for menu changes to reach the
  // file.
  out.Line(Str(st.optionsWord));
}

void WritePlayer(TextLines& out, const Genome& g) {
  WriteGenomeHead(out, g);
  out.Line(PlainNumber(g.neighbourMask));
  WriteColours(out, g);
}

void WriteStrategy(TextLines& out, const StrategyRecord& r, uint16_t portionWord) {
  // An empty name becomes the word that ends the list on reading, so named entries behind it are
  // written but not taken back.
  out.Line(r.name.empty() ? std::string(kNoName) : StringFieldText(r.name));
  out.Line(PlainNumber(portionWord));
  WriteSearchAndPoints(out, r.searchByte, r.ego);
  out.Line(PlainFloat(r.senIC), PlainFloat(r.senIA), PlainFloat(r.senIP));
  out.Line(PlainFloat(r.valIC), PlainFloat(r.valIA), PlainFloat(r.valIP));
  out.Line(PlainFloat(r.uncerCi), PlainFloat(r.uncerEi), PlainNumber(r.copyLook));
  out.Line(PlainNumber(r.neighbourMask));
  out.Line(PlainNumber(r.colour[0]), PlainNumber(r.colour[1]), PlainNumber(r.colour[2]));
  out.Line(PlainNumber(r.colour[3]), PlainNumber(r.colour[4]), PlainNumber(r.colour[5]));
}

}  // namespace

std::string WorldText(const PopulationStore& s) {
  TextLines out;
  WriteHeader(out, s);
  // Genome 0 and the Previous genomes are not written; loading fills them from a fixed baseline.
  for (int p = 1; p <= s.playerCount; ++p) WritePlayer(out, s.genome[Current][p]);
  out.Line();
  out.Line(kStrategiesHeader);
  out.Line();
  // Unnamed entries are written in full too, because the reader steps over their records to reach
  // the sections.
  for (int k = 0; k < kLibrarySize; ++k) WriteStrategy(out, s.library.entries[k], s.library.portionWord[k]);
  WriteSections(out, s);
  return EncodeFileText(out.Text());
}

std::optional<FileProblem> SaveWorld(const PopulationStore& s, const std::filesystem::path& path) {
  return SaveFileSafely(path, WorldText(s));
}

}  // namespace zorlan
