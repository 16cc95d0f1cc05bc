/*
 * Converts a strategy between its unpacked record and the text of a strategy file. Saving packs
 * the record into a Genome and writes its fields line by line; loading reads them back in the same
 * order, then unpacks. The two sequences must stay in step, because a field is known only by its
 * position.
 */
#include "strategies/strategy_file.h"

#include "engine/number_text.h"
#include "files/file_bytes.h"
#include "files/genome_fields.h"
#include "files/safe_save.h"
#include "files/text_encoding.h"
#include "strategies/strategy_library.h"

namespace zorlan {

namespace {

constexpr std::string_view kOwner = "the strategy";

}  // namespace

// The name written is the argument; record.name is not used.
std::string StrategyFileText(const StrategyRecord& record, const std::string& name) {
  Genome g;
  RecordToGenome(record, g);
  TextLines out;
  WriteGenomeHead(out, g);
  out.Line(PlainNumber(g.irregularBits));
  out.Line(PlainNumber(g.neighbourMask));
  WriteColours(out, g);
  out.Line(StringFieldText(name));
  return EncodeFileText(out.Text());
}

std::optional<FileProblem> SaveStrategyFile(const std::filesystem::path& path, const StrategyRecord& record,
                                            const std::string& name) {
  return SaveFileSafely(path, StrategyFileText(record, name));
}

std::variant<StrategyFile, FileProblem> ReadStrategyFile(std::string_view bytes, const std::string& fileName) {
  const std::string text = DecodeFileText(bytes);
  FieldReader r(text);
  Genome g;
  // Captures the reader by reference, so it reports the error that stands when a read has just
  // failed.
  const auto refused = [&] {
    return FileProblem{fileName, r.Error().line, r.Error().what + "; the strategy was not loaded"};
  };
  if (!ReadGenomeHead(r, kOwner, g)) return refused();
  // Two flag bits allow 0..3, a tighter limit than the byte itself.
  const auto irregular = ReadBounded(r, "IrregularBits of the strategy", Width::U8, {0, 3});
  if (!irregular) return refused();
  g.irregularBits = static_cast<uint8_t>(*irregular);
  const auto mask = r.Integer("NeighbourMask of the strategy", Width::I32);
  if (!mask) return refused();
  g.neighbourMask = *mask;
  if (!ReadColours(r, kOwner, g)) return refused();
  const auto name = r.String("the name of the strategy");
  if (!name) return refused();
  // Built only after every field was read, so a refusal never hands out a half-filled strategy.
  return StrategyFile{GenomeToRecord(g), name->text};
}

std::variant<StrategyFile, FileProblem> LoadStrategyFile(const std::filesystem::path& path) {
  auto bytes = ReadFileBytes(path);
  // get_if points into bytes, so the text is extended in place before the problem is moved out.
  if (auto* problem = std::get_if<FileProblem>(&bytes)) {
    problem->what += "; the strategy was not loaded";
    return std::move(*problem);
  }
  return ReadStrategyFile(std::get<std::string>(bytes), path.string());
}

}  // namespace zorlan
