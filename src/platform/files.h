// Paths and files: the program directory, names without regard to case, atomic saving, DOS codes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

struct stat;

namespace platform {

// The DOS error codes the system reports. Anything that maps to none of
// them keeps its own number (see DosErrorFromErrno).
namespace dos {
constexpr int kOk = 0;
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kTooManyOpenFiles = 4;
constexpr int kAccessDenied = 5;
constexpr int kInvalidHandle = 6;
constexpr int kNotSameDevice = 17;
constexpr int kDiskFull = 39;
constexpr int kReadError = 100;
constexpr int kWriteError = 101;
constexpr int kWriteProtected = 150;
constexpr int kDriveNotReady = 152;
constexpr int kHardwareFailure = 162;
// Codes of DOS beyond those of its runtime library, for what a network share or the
// system can answer: too little memory, a file that another machine holds open (the
// "sharing violation" of DOS), a feature the file system lacks, a connection to the server
// that broke, a file on a server that is no longer there, a parameter (often a name) that the
// file system refuses, a server that did not answer in time, a name that exists already, a
// file in use, a name too long, a file too large, and an operation cut short.
constexpr int kNotEnoughMemory = 8;
constexpr int kSharingViolation = 32;
constexpr int kNotSupported = 50;
constexpr int kNetworkError = 59;
constexpr int kNetworkNameGone = 64;
constexpr int kFileExists = 80;
constexpr int kInvalidParameter = 87;
constexpr int kTimeout = 121;
constexpr int kBusy = 170;
constexpr int kNameTooLong = 206;
constexpr int kFileTooBig = 223;
constexpr int kInterrupted = 995;
// Codes of this system beyond those of DOS: a name that is a folder, a pipe or
// a device where a file is to be read, and a chain of symbolic links that
// does not end (ELOOP).
constexpr int kNotRegularFile = 200;
constexpr int kTooManyLinks = 201;
// A pipe that nobody reads from, where a program that must not wait writes (ENXIO).
constexpr int kNoReader = 202;
// A write, rename or removal refused because the change it belongs to is no longer this
// process's own: another machine took the writer for gone and undid the change.
constexpr int kChangeLost = 203;
}  // namespace dos

// Maps errno to a DOS error code: ENOENT 2, ENOTDIR 3, EMFILE/ENFILE 4,
// EACCES/EPERM/EISDIR 5, EBADF 6, ENOMEM 8, EXDEV 17, ENOSPC/EDQUOT 39, EOPNOTSUPP/ENOSYS 50,
// a broken connection (ENOTCONN, ECONNRESET, EHOSTUNREACH, ...) 59, ESTALE 64, EEXIST 80,
// EINVAL 87, EIO 100, ETIMEDOUT 121, EROFS 150, EBUSY/ETXTBSY/EAGAIN 170, ENAMETOOLONG 206,
// EFBIG/EOVERFLOW 223, EINTR/ECANCELED 995, ELOOP kTooManyLinks; any other error gives
// 1000 + errno.
int DosErrorFromErrno(int err);

// The directory of the running executable, ending in "/"; for an executable in a
// folder "bin" beside which "share/zep" exists (a system installation, /usr/bin and
// /usr/share/zep), that folder of the shipped data instead. Tests and the tool
// may point it elsewhere, for the engine context bound on the thread; dir gets a
// final "/" when it lacks one, and an empty dir goes back to the executable's directory.
std::string ProgramDirectory();
void SetProgramDirectory(const std::string& dir);

// True when a regular file of that name exists, the name taken as given.
bool FileExists(const std::string& name);
bool DirectoryExists(const std::string& name);
// Whether this process may write into the existing file or folder, as AtomicWriteFile judges
// it: for root only something without any write permission is refused.
bool MayWriteTo(const std::string& path);

// Finds the existing file or directory whose name matches path without
// regard to case, component by component (an exact match wins). Components
// that match nothing are kept as given. An empty path stays empty.
std::string ResolvePath(const std::string& path);

// An empty name stays empty; otherwise the name made absolute against the
// current directory, "." and ".." removed, and resolved without regard to case.
std::string ExpandPath(const std::string& name);

// The canonical path of an existing file (links and case resolved), for
// telling whether two names mean one file; for a missing file ExpandPath.
std::string CanonicalPath(const std::string& name);

// The last component of a path, its directory (ending in "/"), and its
// extension without the dot ("" when none).
std::string FileNamePart(const std::string& path);
std::string DirectoryPart(const std::string& path);
std::string ExtensionPart(const std::string& path);
// The path with its extension replaced (ext without dot; "" removes it).
std::string ReplaceExtension(const std::string& path, const std::string& ext);

// The name under which the system makes a new file: in upper case, unless a
// file whose name matches it without regard to case exists already, whose
// spelling is then used.
std::string SystemFileName(const std::string& path);

// The largest file ReadWholeFile takes unless told otherwise; no file of the
// system comes near it.
constexpr uint64_t kDefaultMaxFileSize = 64ull << 20;

// Reads a whole file; returns a DOS code (0 on success). Only a regular file
// is read: a directory, FIFO, device or socket gives kNotRegularFile, without
// ever waiting on it. A file larger than maxSize is
// refused before anything is read, with kFileTooLarge.
// Reads that end short of the file's size are taken again, up to kShortReadAttempts times in
// all with a short pause between, the file opened and its size asked for afresh each time: a
// network mount that keeps an old size of a file another machine has just replaced ends its
// reads at that old size. When every attempt comes up short the result is kReadError, never
// the first part of the file as if it were the whole.
constexpr int kFileTooLarge = -1;
int ReadWholeFile(const std::string& name, std::string& bytes,
                  uint64_t maxSize = kDefaultMaxFileSize);
constexpr int kShortReadAttempts = 4;

// Opens a regular file for reading (as ReadWholeFile refuses everything
// else); the descriptor, or -1 with the DOS code in code.
// info, when given, receives the file's status as the opening found it. That status is asked
// of the file system afresh (statx with AT_STATX_FORCE_SYNC): a network mount that caches
// attributes would otherwise give the size the file had before another machine replaced it,
// and every read of the open file would end there.
int OpenForReading(const std::string& name, int& code, struct stat* info = nullptr);
// The same as a stream; nullptr with the DOS code in code.
std::FILE* OpenStreamForReading(const std::string& name, int& code);

// Replaces the file atomically: writes a temporary file in the same
// directory, flushes it to disk, then renames it over name. At every moment
// the file under its name is the complete old or the complete new content.
// The permissions of an existing file are kept. Returns a DOS code; on any
// failure the old file is left untouched and no temporary file remains.
// A file without any write permission, or in a folder without one, is
// refused with kAccessDenied even for root, who could replace it anyway; a
// pipe or a device is refused with kNotRegularFile.
// The temporary file is named ".NAME.HOST.PID.XXXXXX"; those of the same
// target whose writer on this host has ended (a killed save) are removed first.
// The write fences of this thread are asked before the temporary file is written and again
// before it is renamed over name; a refusal gives kChangeLost.
// The rename waits a moment for a target that is held open elsewhere (see RenameFileRaw).
int AtomicWriteFile(const std::string& name, const std::string& bytes);

// Removes the temporary files of saves of name whose writer is gone: on this
// host its process has ended, on another one the file has not been written to
// for ten minutes by the folder's clock. Returns how many were removed. Those of goneHost's
// process gonePid are removed whatever their age, for a caller who knows that writer is gone
// (its change has been recovered).
int RemoveStaleTemporaries(const std::string& name, const std::string& goneHost = std::string(),
                           long gonePid = 0);

// Whether the file may be written: its mode bits decide for root as well, so
// that a file marked read-only stays read-only for everyone.
bool MayWriteFile(const std::string& name);
// Gives target the permission bits of source; false when that failed.
bool CopyFileMode(const std::string& source, const std::string& target);

// What tells whether a file changed on disk since it was read: its size and
// modification time. A file system that keeps whole seconds (SFTP, FAT) would
// not show a change of the same size within the same second; there a hash of
// the bytes is taken as well. Where the time has a fraction of a second, the
// bytes are not read. Inode numbers take no part: mounts through FUSE or SMB
// without server inode numbers may give an unchanged file a new one.
struct FileStamp {
  bool Exists = false;
  uint64_t Size = 0;
  int64_t ModifiedNs = 0;
  uint64_t ContentHash = 0;
  bool operator==(const FileStamp&) const = default;
};
FileStamp StampOfFile(const std::string& name);
// The same of a file open for reading, without moving its read position; known is its status
// when the caller has it already.
FileStamp StampOfOpenFile(int fd, const struct stat* known = nullptr);

// Whether the process of that id runs on this machine.
bool ProcessAlive(long pid);
// The name of this machine.
std::string HostName();

// Test hook: after this many bytes of a temporary file, every further write of
// AtomicWriteFile fails with kWriteError, as on a full disk. A negative count
// (the default) switches the hook off again.
void SetAtomicWriteFailAfter(long bytes);

// Test hook: the n-th file operation from now on (n counting from 1; an open,
// write, fsync, rename or remove of this layer) fails with errno err, and so do the
// times - 1 operations after it; n <= 0 switches it off. FileOperationCount tells how many
// operations ran since the hook was set, so that a test can walk n = 1, 2, … until one succeeds.
void SetFileFault(long n, int err, long times = 1);
long FileOperationCount();
// Whether the fault has been used.
bool FileFaultHit();
// Test hook: the n-th file operation from now on ends the process at once, as
// a kill would (a write is cut in half first); n <= 0 switches it off.
void SetFileKill(long n);
// Test hook: the reads of the next `opens` attempts of ReadWholeFile end `bytes` before the
// file's end, as on a network mount that keeps the size a file had before another machine
// wrote it. 0 switches it off.
void SetStaleSize(uint64_t bytes, int opens);

// Low-level file operations, each returning a DOS code. Both ask the write fences of this
// thread first (about the target of a rename) and give kChangeLost when refused.
// An SMB server refuses to replace or remove a file that a client has open, even only for
// reading: through smbnetfs a rename gives EEXIST while another machine holds the target and
// EBUSY while this machine does, a CIFS mount gives EBUSY. A reader closes within moments, so
// both are tried again for up to kBusyRetryMs; a rename that still meets EEXIST then gives
// kSharingViolation, one that meets EBUSY kBusy.
int RenameFileRaw(const std::string& source, const std::string& target);
int DeleteFileRaw(const std::string& name);
constexpr int kBusyRetryMs = 2000;
// Flushes a folder's entries (renames and removals) to disk; false on failure.
bool SyncDirectory(const std::string& dir);
int FileSize(const std::string& name, uint64_t& size);
// Free bytes on the file system holding path (or its directory); nothing when
// it cannot be told, also when the file system gives no size at all, as some
// network mounts (SMB through smbnetfs) do: their zero free blocks mean unknown.
std::optional<uint64_t> FreeSpace(const std::string& path);

// The modification time of a file as a DOS packed date (high word) and
// time (low word) in local time; empty when the file cannot be examined.
std::optional<uint32_t> FileDosDateTime(const std::string& name);
// Sets the modification time of a file from a DOS packed date/time.
bool SetFileDosDateTime(const std::string& name, uint32_t dosDateTime);
// Copies the modification time of source to target.
bool CopyFileTime(const std::string& source, const std::string& target);
// Packs a broken-down local time the DOS way and back.
uint32_t PackDosDateTime(int year, int month, int day, int hour, int minute, int second);
struct DosDateTime {
  int Year = 1980;
  int Month = 1;
  int Day = 1;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;  // even: the packed form keeps two-second steps
  bool operator==(const DosDateTime&) const = default;
};
DosDateTime UnpackDosDateTime(uint32_t dosDateTime);

// A name for a temporary file in dir that does not exist yet.
std::string TempFileName(const std::string& dir, const std::string& prefix);

}  // namespace platform
