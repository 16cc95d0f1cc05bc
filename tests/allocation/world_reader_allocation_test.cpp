// The memory a world file makes the reader ask for, counted by this program's own operator new:
// a file's header may declare a world of millions of players, and only the records the file
// holds may be paid for.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/startup.h"
#include "engine/world_limits.h"
#include "files/world_file.h"

namespace {

std::atomic<size_t> requestedBytes{0};

void* CountedMalloc(std::size_t size) {
  requestedBytes.fetch_add(size, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* p = CountedMalloc(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedMalloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedMalloc(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace zorlan {
namespace {

struct CountedReading {
  WorldReading reading;
  size_t bytes = 0;
};

CountedReading ReadCounted(const PopulationStore& current, const std::string& text) {
  const size_t before = requestedBytes.load();
  CountedReading out{ReadWorld(current, text, "w.dpt")};
  out.bytes = requestedBytes.load() - before;
  return out;
}

// A world's file from its second line to the end of line `last`, after a first line declaring
// `columns` x `rows`.
std::string Declaring(const std::string& text, int last, int columns, int rows) {
  size_t end = 0;
  for (int k = 0; k < last; ++k) end = text.find("\r\n", end) + 2;
  const size_t second = text.find("\r\n");
  std::string out(" ");
  out.append(std::to_string(columns)).append("  ").append(std::to_string(rows)).append(" ");
  return out.append(text, second, end - second);
}

// What the reader may ask for beyond the records it read: the copy of the current store, the
// decoded text and the messages.
constexpr size_t kOverhead = 1 << 20;

TEST(WorldReaderAllocation, ADeclaredWorldIsPaidForOnlyAsItsRecordsArrive) {
  PopulationStore s = StartUpStore(3);
  ASSERT_TRUE(CreateLatticeWorld(s, {3, 3, 2, 2}, kNoObservers));
  const std::string text = WorldText(s);
  ASSERT_EQ(s.playerCount, 81);

  // The whole file: the counter sees the world's arrays being made.
  const CountedReading whole = ReadCounted(s, text);
  ASSERT_TRUE(whole.reading.world && !whole.reading.problem);
  EXPECT_GE(whole.bytes, 2 * (81 + 1) * sizeof(Genome) + (81 + 1) * sizeof(SlotRow));

  const int most = kLargeWorlds.columns.max;
  const size_t declaredGenomes = static_cast<size_t>(most) * most * sizeof(Genome);
  ASSERT_GT(declaredGenomes, 30 * kOverhead);
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      // The header alone, then the header and the 81 records of the world the file was.
      {Declaring(text, 6, most, most),
       "w.dpt:7: the file ends where SearchByte of player 1 was expected; the world was not loaded"},
      {Declaring(text, 818, most, most),
       "w.dpt:818: expected SearchByte of player 82, a number, but found \"[Estrategias]\"; the world was not "
       "loaded"},
  };
  for (const Case& c : cases) {
    const CountedReading refused = ReadCounted(s, c.text);
    EXPECT_FALSE(refused.reading.world);
    ASSERT_TRUE(refused.reading.problem);
    EXPECT_EQ(Describe(*refused.reading.problem), c.message);
    EXPECT_LT(refused.bytes, kOverhead);
  }
}

}  // namespace
}  // namespace zorlan
