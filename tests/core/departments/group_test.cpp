// Group members stay ascending and unique, whatever the order they are added or read in.
#include "core/departments/group.h"

#include <gtest/gtest.h>

#include "department_bytes.h"

namespace zep {
namespace {

TEST(GroupMembers, AddAndRemoveKeepAscendingUniqueMembers) {
  TGroup g("Team");
  // The second 3 must be dropped, and 0 and 65535 are the two ends of uint16_t, so members go in
  // at the front, in the middle and at the back.
  for (uint16_t m : {7, 3, 12, 3, 65535, 0}) g.AddMember(m);
  EXPECT_EQ(g.Members, (std::vector<uint16_t>{0, 3, 7, 12, 65535}));
  EXPECT_TRUE(g.IsMember(65535));
  EXPECT_FALSE(g.IsMember(8));
  g.RemoveMember(7);
  g.RemoveMember(8);
  EXPECT_EQ(g.Members, (std::vector<uint16_t>{0, 3, 12, 65535}));
}

TEST(GroupMembers, ReadMembersArePutInOrderAndTheCacheIsCleared) {
  const std::string list = department_bytes::GroupList({{"Büro", -2, {12, 3, 12, 7}}});
  platform::ByteReader in(list);
  in.Skip(6 + 2);
  TGroup g;
  // Both cache fields are filled first, because a fresh group could not show that Load clears
  // them.
  g.StaffedYear = 1996;
  g.StaffedDays[5] = true;
  ASSERT_TRUE(g.Load(in));
  EXPECT_EQ(g.MinStaff, -2);
  EXPECT_EQ(g.Members, (std::vector<uint16_t>{3, 7, 12}));
  EXPECT_EQ(g.StaffedYear, 0);
  EXPECT_FALSE(g.StaffedDays[5]);

  platform::ByteWriter out;
  g.Store(out);
  platform::ByteReader again(out.Data());
  TGroup back;
  ASSERT_TRUE(back.Load(again));
  EXPECT_EQ(back.Name, g.Name);
  EXPECT_EQ(back.Members, g.Members);
  // Load must use up exactly the bytes Store wrote, or the next group in a list would be read from
  // the wrong place.
  EXPECT_TRUE(again.AtEnd());
}

}  // namespace
}  // namespace zep
