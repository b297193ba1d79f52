// Which network file system a folder lies on, and whether its mount keeps file attributes.
#pragma once

#include <optional>
#include <string>

namespace platform {

// Whether a mount keeps attributes (size, time, existence) of files for a while instead of
// asking the server each time: then a machine may see a file as it was before another machine
// changed it. Unknown where the system does not show the options that decide it (FUSE mounts
// show none of their caching options in /proc/self/mountinfo).
enum class AttributeCache { Off, On, Unknown };

// A folder's mount on a network file system.
struct NetworkMount {
  std::string FileSystem;  // as the system names it: "cifs", "fuse.smbnetfs", "nfs4", ...
  std::string Source;      // the server's side: "//server/share", "user@host:/path", ...
  std::string MountPoint;
  AttributeCache Attributes = AttributeCache::Unknown;
  // The options that told, as the mount shows them ("cache=strict,actimeo=1"); empty when
  // none could.
  std::string Seen;
};

// The network mount that holds path (a file or folder), or nothing for a local file system or
// a path that cannot be examined. SMB through the kernel (cifs, smb3) keeps attributes unless
// mounted with cache=none or actimeo=0; NFS unless with noac (acregmax=0 and acdirmax=0);
// smbnetfs and sshfs count as unknown.
std::optional<NetworkMount> NetworkMountOf(const std::string& path);

// The same judged from the text of a mountinfo file for the device major:minor, so that the
// rules can be tried on mounts this machine does not have.
std::optional<NetworkMount> NetworkMountIn(const std::string& mountinfo, unsigned major,
                                           unsigned minor);

}  // namespace platform
