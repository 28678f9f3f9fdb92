/*
 * Checks that a handle finds its own object while that object lives and is refused afterwards,
 * even once its slot has been filled again. Each test builds its own tables, inserts counted
 * objects and judges the table by the handles it returns and by the live count. A table takes
 * ownership through Insert and destroys the object on Erase or Clear.
 */
#include "platform/detail/handle_table.h"

#include <gtest/gtest.h>

#include <set>

namespace platform::detail {
namespace {

// Counts the live objects, to see that the table destroys what it drops.
struct Tracked {
  explicit Tracked(int* live) : live(live) { ++*live; }
  ~Tracked() { --*live; }
  int* live;
};

TEST(HandleTable, RefusesHandlesOfObjectsThatAreGone) {
  int live = 0;
  HandleTable<Tracked> table(3, 4);
  const int first = table.Insert(std::make_unique<Tracked>(&live));
  const int second = table.Insert(std::make_unique<Tracked>(&live));
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  EXPECT_NE(first, second);
  EXPECT_TRUE(table.Erase(first));
  EXPECT_EQ(live, 1);
  EXPECT_FALSE(table.Erase(first));
  // The freed slot is taken again, under a handle of its own.
  const int third = table.Insert(std::make_unique<Tracked>(&live));
  EXPECT_NE(third, first);
  EXPECT_EQ(table.Find(first), nullptr);
  EXPECT_NE(table.Find(third), nullptr);
  EXPECT_NE(table.Find(second), nullptr);
  table.Clear();
  EXPECT_EQ(live, 0);
  for (int handle : {first, second, third}) EXPECT_EQ(table.Find(handle), nullptr);
}

TEST(HandleTable, RefusesForeignAndMadeUpHandles) {
  // Declared before both tables because the objects still in them lower this counter when the
  // tables are destroyed at the end of the test.
  int live = 0;
  HandleTable<Tracked> table(3, 4);
  HandleTable<Tracked> other(4, 4);
  const int mine = table.Insert(std::make_unique<Tracked>(&live));
  const int theirs = other.Insert(std::make_unique<Tracked>(&live));
  ASSERT_GT(mine, 0);
  ASSERT_GT(theirs, 0);
  // Besides the other table's handle, the list bends a valid one: adding 1 changes the index bits,
  // adding 1 << kIndexBits keeps them and changes the bits above, and the last entry sets bit 30.
  for (int handle : {theirs, -1, 0, mine + 1, mine + (1 << HandleTable<Tracked>::kIndexBits), mine | (1 << 30)}) {
    EXPECT_EQ(table.Find(handle), nullptr) << handle;
    EXPECT_FALSE(table.Erase(handle)) << handle;
  }
  EXPECT_NE(table.Find(mine), nullptr);
}

TEST(HandleTable, AFullTableRefusesMore) {
  int live = 0;
  HandleTable<Tracked> table(1, 3);
  std::set<int> handles;
  for (int i = 0; i < 3; ++i) handles.insert(table.Insert(std::make_unique<Tracked>(&live)));
  EXPECT_EQ(handles.size(), 3u);
  // The refused object has to be destroyed: its constructor raises live to 4, and the next line
  // expects 3 again.
  EXPECT_EQ(table.Insert(std::make_unique<Tracked>(&live)), -1);
  EXPECT_EQ(live, 3);
  EXPECT_EQ(table.Insert(nullptr), -1);
  ASSERT_TRUE(table.Erase(*handles.begin()));
  EXPECT_GT(table.Insert(std::make_unique<Tracked>(&live)), 0);
}

TEST(HandleTable, HandlesStayUniqueOverManyReuses) {
  // One slot used again and again: every handle differs from the last
  // 2^15 - 1 handles of that slot.
  int live = 0;
  HandleTable<Tracked> table(15, 1);
  std::set<int> seen;
  for (int i = 0; i < (1 << HandleTable<Tracked>::kGenerationBits); ++i) {
    const int handle = table.Insert(std::make_unique<Tracked>(&live));
    ASSERT_GT(handle, 0);
    EXPECT_TRUE(seen.insert(handle).second) << i;
    // The table has a single slot, so the next Insert can succeed only after this erase.
    ASSERT_TRUE(table.Erase(handle));
  }
}

}  // namespace
}  // namespace platform::detail
