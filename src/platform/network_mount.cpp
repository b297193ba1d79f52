// Which network file system a folder lies on, read from /proc/self/mountinfo.
#include "platform/network_mount.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <map>
#include <sstream>
#include <vector>

#include "platform/files.h"

namespace platform {

namespace {

// A field of mountinfo with its octal escapes ("\040" for a space) turned back.
std::string Unescape(const std::string& field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3' &&
        field[i + 2] >= '0' && field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7') {
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                               (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

// The comma-separated options "a,b=c" as a map; an option without a value maps to "".
std::map<std::string, std::string> Options(const std::string& text) {
  std::map<std::string, std::string> options;
  std::stringstream in(text);
  std::string option;
  while (std::getline(in, option, ',')) {
    const size_t equals = option.find('=');
    if (equals == std::string::npos) {
      options[option] = "";
    } else {
      options[option.substr(0, equals)] = option.substr(equals + 1);
    }
  }
  return options;
}

// The value of an option, or fallback when the mount does not show it.
std::string Value(const std::map<std::string, std::string>& options, const std::string& name,
                  const std::string& fallback = std::string()) {
  const auto found = options.find(name);
  return found == options.end() ? fallback : found->second;
}

// The named options as the mount shows them, in the order given, those it shows only.
std::string Shown(const std::map<std::string, std::string>& options,
                  const std::vector<std::string>& names) {
  std::string seen;
  for (const std::string& name : names) {
    const auto found = options.find(name);
    if (found == options.end()) continue;
    if (!seen.empty()) seen += ',';
    seen += found->second.empty() ? name : name + "=" + found->second;
  }
  return seen;
}

// SMB through the kernel: attributes are kept for actimeo seconds (acregmax and acdirmax
// where they differ), 1 unless told otherwise; cache=none reads and writes past the page cache.
void JudgeCifs(const std::map<std::string, std::string>& options, NetworkMount& mount) {
  const bool uncached = Value(options, "cache") == "none";
  const bool noTimeout =
      Value(options, "actimeo", "1") == "0" ||
      (Value(options, "acregmax", "1") == "0" && Value(options, "acdirmax", "1") == "0");
  mount.Attributes = uncached || noTimeout ? AttributeCache::Off : AttributeCache::On;
  mount.Seen = Shown(options, {"cache", "actimeo", "acregmax", "acdirmax"});
}

// NFS keeps attributes from acregmin to acregmax seconds (acdirmin to acdirmax for folders)
// unless mounted with noac.
void JudgeNfs(const std::map<std::string, std::string>& options, NetworkMount& mount) {
  const bool noac = options.count("noac") != 0 || (Value(options, "acregmax", "60") == "0" &&
                                                   Value(options, "acdirmax", "60") == "0");
  mount.Attributes = noac ? AttributeCache::Off : AttributeCache::On;
  mount.Seen = Shown(options, {"noac", "actimeo", "acregmax", "acdirmax", "lookupcache"});
}

}  // namespace

std::optional<NetworkMount> NetworkMountIn(const std::string& mountinfo, unsigned major,
                                           unsigned minor) {
  const std::string device = std::to_string(major) + ":" + std::to_string(minor);
  std::stringstream lines(mountinfo);
  std::string line;
  while (std::getline(lines, line)) {
    // ID PARENT MAJOR:MINOR ROOT MOUNTPOINT OPTIONS [OPTIONAL...] - TYPE SOURCE SUPEROPTIONS
    std::stringstream in(line);
    std::vector<std::string> fields;
    std::string field;
    while (in >> field) fields.push_back(field);
    if (fields.size() < 7 || fields[2] != device) continue;
    size_t dash = 6;
    while (dash < fields.size() && fields[dash] != "-") ++dash;
    if (dash + 2 >= fields.size()) continue;
    NetworkMount mount;
    mount.FileSystem = fields[dash + 1];
    mount.Source = Unescape(fields[dash + 2]);
    mount.MountPoint = Unescape(fields[4]);
    const std::string superOptions = dash + 3 < fields.size() ? fields[dash + 3] : std::string();
    const std::map<std::string, std::string> options = Options(superOptions);
    const std::string& type = mount.FileSystem;
    if (type == "cifs" || type == "smb3") {
      JudgeCifs(options, mount);
    } else if (type == "nfs" || type == "nfs4") {
      JudgeNfs(options, mount);
    } else if (type == "fuse.smbnetfs" || type == "fuse.sshfs") {
      mount.Attributes = AttributeCache::Unknown;
    } else {
      return std::nullopt;
    }
    return mount;
  }
  return std::nullopt;
}

std::optional<NetworkMount> NetworkMountOf(const std::string& path) {
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
  std::string mountinfo;
  if (ReadWholeFile("/proc/self/mountinfo", mountinfo, 16u << 20) != dos::kOk) return std::nullopt;
  return NetworkMountIn(mountinfo, major(st.st_dev), minor(st.st_dev));
}

}  // namespace platform
