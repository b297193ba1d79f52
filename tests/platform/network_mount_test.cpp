// Telling from the system's table of mounts whether a folder lies on a network file system that
// keeps file attributes, on mounts as Linux shows them.
#include "platform/network_mount.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// One line of /proc/self/mountinfo for the device 0:NN.
std::string Line(int minor, const std::string& mountPoint, const std::string& type,
                 const std::string& source, const std::string& superOptions) {
  // The id before the device is "1" plus the minor number, so minor 47 gives "147 1 0:47". The
  // lone hyphen ends the optional fields such as shared:7; type, source and options follow it.
  // Names go in unescaped, so a mount point or source with a space would shift the fields.
  return "1" + std::to_string(minor) + " 1 0:" + std::to_string(minor) + " / " + mountPoint +
         " rw,relatime shared:7 - " + type + " " + source + " " + superOptions + "\n";
}

TEST(NetworkMount, TellsFromTheMountWhetherAttributesAreKept) {
  struct Case {
    const char* what;
    std::string type;
    std::string source;
    std::string superOptions;
    // Where this is false the lookup must give no value, and the row's attributes and seen are not
    // compared.
    bool network;
    // On needs one nonzero lifetime: acregmax=0 with acdirmax=30 is still On, while both at 0 are
    // Off. cache=none gives Off even beside actimeo=1. The FUSE rows name no such option and
    // expect Unknown.
    AttributeCache attributes;
    // The options the verdict rests on, in mount order and joined by commas; acregmin and acdirmin
    // are left out.
    std::string seen;
  };
  const Case cases[] = {
      {"local disk", "ext4", "/dev/sda1", "rw,errors=remount-ro", false, AttributeCache::Off, ""},
      {"tmpfs", "tmpfs", "tmpfs", "rw,size=1024k", false, AttributeCache::Off, ""},
      {"cifs as mounted by default", "cifs", "//server/planung",
       "rw,vers=3.1.1,cache=strict,username=anna,uid=1000,actimeo=1", true, AttributeCache::On,
       "cache=strict,actimeo=1"},
      {"cifs with cache=none", "cifs", "//server/planung", "rw,vers=3.1.1,cache=none,actimeo=1",
       true, AttributeCache::Off, "cache=none,actimeo=1"},
      {"cifs with actimeo=0", "cifs", "//server/planung", "rw,vers=3.1.1,cache=strict,actimeo=0",
       true, AttributeCache::Off, "cache=strict,actimeo=0"},
      {"cifs with acregmax and acdirmax of their own", "smb3", "//server/planung",
       "rw,cache=strict,acregmax=0,acdirmax=0", true, AttributeCache::Off,
       "cache=strict,acregmax=0,acdirmax=0"},
      {"cifs keeping folders only", "cifs", "//server/planung",
       "rw,cache=strict,acregmax=0,acdirmax=30", true, AttributeCache::On,
       "cache=strict,acregmax=0,acdirmax=30"},
      {"nfs as mounted by default", "nfs4", "server:/planung",
       "rw,vers=4.2,acregmin=3,acregmax=60,acdirmin=30,acdirmax=60,hard", true, AttributeCache::On,
       "acregmax=60,acdirmax=60"},
      {"nfs with noac", "nfs", "server:/planung",
       "rw,vers=3,sync,acregmin=0,acregmax=0,acdirmin=0,acdirmax=0,hard", true, AttributeCache::Off,
       "acregmax=0,acdirmax=0"},
      {"smbnetfs", "fuse.smbnetfs", "smbnetfs", "rw,user_id=0,group_id=0", true,
       AttributeCache::Unknown, ""},
      {"sshfs", "fuse.sshfs", "anna@server:/planung", "rw,user_id=0,group_id=0", true,
       AttributeCache::Unknown, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The mount asked about lies between two others of other devices.
    const std::string mountinfo = Line(20, "/", "ext4", "/dev/sda1", "rw") +
                                  Line(47, "/mnt/planung", c.type, c.source, c.superOptions) +
                                  Line(48, "/mnt/andere", "cifs", "//x/y", "rw,actimeo=1");
    // Device 0:47 picks the middle line. Taking the first would find a local disk, taking the last
    // a cifs mount with actimeo=1.
    const std::optional<NetworkMount> mount = NetworkMountIn(mountinfo, 0, 47);
    // A mismatch ends the whole test here, since the lines below dereference the result.
    ASSERT_EQ(mount.has_value(), c.network);
    if (!mount) continue;
    EXPECT_EQ(mount->FileSystem, c.type);
    EXPECT_EQ(mount->Source, c.source);
    EXPECT_EQ(mount->MountPoint, "/mnt/planung");
    EXPECT_EQ(mount->Attributes, c.attributes);
    EXPECT_EQ(mount->Seen, c.seen);
  }
}

TEST(NetworkMount, ReadsEscapedNamesAndFindsNothingForAnotherDevice) {
  // The doubled backslash puts \040 into the text, the octal escape for a space. Two optional
  // fields stand before the hyphen here, so the type has no fixed column.
  const std::string mountinfo =
      "36 35 0:51 / /mnt/Abteilung\\040Verkauf rw,nosuid shared:9 master:2 - cifs "
      "//server/Abteilung\\040Verkauf rw,cache=strict,actimeo=1\n";
  const std::optional<NetworkMount> mount = NetworkMountIn(mountinfo, 0, 51);
  ASSERT_TRUE(mount);
  EXPECT_EQ(mount->MountPoint, "/mnt/Abteilung Verkauf");
  EXPECT_EQ(mount->Source, "//server/Abteilung Verkauf");
  EXPECT_EQ(mount->Attributes, AttributeCache::On);
  EXPECT_FALSE(NetworkMountIn(mountinfo, 0, 52));
  EXPECT_FALSE(NetworkMountIn("", 0, 51));
}

TEST(NetworkMount, AFolderOfThisMachineIsNoNetworkMount) {
  EXPECT_FALSE(NetworkMountOf("/proc"));
  // A path that does not exist gives the same empty result as a local folder, so callers cannot
  // tell the two apart.
  EXPECT_FALSE(NetworkMountOf("/nonexistent/folder"));
}

}  // namespace
}  // namespace platform
