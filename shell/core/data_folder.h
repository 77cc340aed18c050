// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's folder in the user's data directory and the file operations the saved
// history needs, on the system's own calls: the folder is known by the bytes of its path
// (which a QString cannot always carry: a folder name that is not UTF-8 would turn into
// another folder), reads never block and never take more than a bound, a file is replaced
// atomically with the file it replaces kept as a backup, and every failure is said in
// plain words from the system's error number.
//
// What survives a power loss: a file is flushed to disk (fdatasync) before it is given a
// name, a line appended to a file is flushed before the call returns, and every call that
// makes, moves or exchanges a name (a rename, an exchange, a link, a new folder) is followed
// by a flush of the folder that holds the name (fsync of the folder), so that once one of
// these calls has returned, what it did is on the disk.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvania {

// $XDG_DATA_HOME/corvania when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/corvania (a relative XDG_DATA_HOME is ignored, as the XDG rules
// say). Bytes, exactly as the environment gives them.
std::string DataFolderPath();

// A system error number in plain words: "the disk is full", "permission denied".
std::string PlainError(int error);

// The most a data file may hold to be read: far above the largest history the program
// keeps (32,767 draws, about 1.3 MB in any of the forms it reads).
inline constexpr std::int64_t kDataFileLimit = 64 * 1024 * 1024;

// A file of the folder, as the system knows it at one moment.
struct FileSignature {
  dev_t device = 0;
  ino_t inode = 0;
  std::int64_t size = -1;
  std::int64_t modifiedNs = 0;
  friend bool operator==(const FileSignature&, const FileSignature&) = default;
};

// An open folder: every file in it is reached by its name through this handle, so the
// folder's path is resolved once. Move-only; closes the folder.
class Folder {
 public:
  Folder() = default;
  explicit Folder(int fd) : fd_(fd) {}
  Folder(Folder&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Folder& operator=(Folder&& other) noexcept;
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  ~Folder();

  bool IsOpen() const { return fd_ >= 0; }
  int Fd() const { return fd_; }

 private:
  int fd_ = -1;
};

// Opens the folder at `path`, creating it and its missing parents first when `create`
// (new folders only for the user, as the XDG rules ask, unless `newFolders` says otherwise). On
// failure the folder is not open and `fault` says why.
Folder OpenFolder(const std::string& path, bool create, std::string& fault,
                  mode_t newFolders = 0700);

// What reading a file of a folder found.
struct ReadFile {
  enum class Status {
    Read,      // bytes holds the whole file
    Missing,   // no file of that name (or a link to nothing)
    Unusable,  // not a regular file, too large, or not readable: fault says why
  };
  Status status = Status::Missing;
  std::string bytes;
  std::string fault;
  // For Unusable: a word for the name the file is set aside under ("not-a-file",
  // "too-large", "unreadable").
  std::string kind;
  FileSignature signature;
};

// Reads `name` of `folder`, following a symbolic link; a FIFO, a device, a socket or a
// folder is not opened at all, and a regular file larger than `limit` is not read.
ReadFile ReadFolderFile(const Folder& folder, std::string_view name,
                        std::int64_t limit = kDataFileLimit);

// At most `maxBytes` of `name`: its start, or its end when `fromEnd`. Reads what a regular
// file holds there, whatever its size; a name that is no regular file is Unusable.
ReadFile ReadFolderFilePart(const Folder& folder, std::string_view name, bool fromEnd,
                            std::int64_t maxBytes);

// The first and the last `maxBytes` of `name` (each all of it when it is smaller), read
// through one open: enough to tell what a large file is without reading it whole.
struct FileEnds {
  ReadFile::Status status = ReadFile::Status::Missing;
  std::string fault;  // Unusable: why
  std::string head, tail;
  std::int64_t size = 0;
};
FileEnds ReadFolderFileEnds(const Folder& folder, std::string_view name, std::int64_t maxBytes);

// The file's signature now; nothing when there is no regular file of that name.
std::optional<FileSignature> SignatureOf(const Folder& folder, std::string_view name);
// Whether the folder holds an entry of that name (of any kind, a link to nothing too).
bool EntryExists(const Folder& folder, std::string_view name);

// Moves an entry of the folder to a new name in it, never over an existing one (where the
// file system cannot refuse to replace, it looks just before). An empty text, or why it
// failed ("a file of that name is there already" when it is).
std::string RenameEntry(const Folder& folder, std::string_view from, std::string_view to);
inline constexpr std::string_view kNameTaken = "a file of that name is there already";

// Exchanges the entries `a` and `b` of the folder at once (renameat2's RENAME_EXCHANGE),
// so that each name holds what the other held and neither is ever missing.
enum class ExchangeResult {
  Exchanged,
  Unsupported,  // the file system cannot exchange two names
  Missing,      // one of them is not there
  Failed,       // `fault` says why
};
ExchangeResult ExchangeEntries(const Folder& folder, std::string_view a, std::string_view b,
                               std::string& fault);

// Gives the file `from` of the folder the second name `to` (a hard link), never over an
// existing entry.
enum class LinkResult {
  Linked,
  Taken,        // an entry of that name is there already
  Unsupported,  // the file system has no hard links
  Failed,       // `fault` says why
};
LinkResult LinkEntry(const Folder& folder, std::string_view from, std::string_view to,
                     std::string& fault);

// Where the file `name` of `folder` really is: at the end of its symbolic links (relative
// ones from the folder of the link), or `name` itself when it is no link.
struct FileLocation {
  Folder folder;     // the folder the file is in
  std::string name;  // its name there
  bool throughLink = false;
  bool dangling = false;  // a link that leads to nothing (or into a folder that is not there)
  std::string path;       // the file's whole path, for messages (its folder as the system names it)
  std::string fault;      // the links could not be followed (a loop, a folder not readable)
};
FileLocation LocateFile(const Folder& folder, std::string_view name);
std::string RemoveFile(const Folder& folder, std::string_view name);
// The names of the folder's entries (no "." and "..").
std::vector<std::string> EntryNames(const Folder& folder);
// Opens the subfolder `name`, creating it when missing unless `create` is false.
Folder OpenSubfolder(const Folder& folder, std::string_view name, std::string& fault,
                     bool create = true);

// Appends `text` to `name` (created when missing), without blocking; a name that is not a
// regular file is not opened. An empty text, or why it failed.
std::string AppendToFile(const Folder& folder, std::string_view name, std::string_view text);
// Appends `lines` (each ending with a line end) to `name` in one write: after `header` and
// its line end when the file is new or empty, after a line end when its last line has none
// (a line cut short), so that they start on lines of their own.
std::string AppendLines(const Folder& folder, std::string_view name, std::string_view header,
                        std::string lines);

// Replaces `name` of `folder` by a file of `bytes`, atomically: the new file is written
// and flushed to disk unnamed (or, where the file system has no unnamed files, under a
// temporary name), then given the temporary name kTemporaryPrefix + six letters, and
// renamed over `name`, so a crash at any moment leaves the old or the new file. Between
// the naming and the rename `beforeReplace` runs; when it returns a fault (non-empty),
// the replace stops there and the temporary file is removed. The new file keeps the
// permissions of the file it replaces. An empty text, or why it failed.
inline constexpr std::string_view kTemporaryInfix = ".saving-";
struct ReplaceResult {
  std::string fault;
  FileSignature signature;  // of the new file, when it was written
};
ReplaceResult ReplaceFile(const Folder& folder, std::string_view name, std::string_view bytes,
                          const std::function<std::string()>& beforeReplace);

// The first step of a replace: a file of `bytes` written and flushed to disk unnamed (or,
// where the file system has no unnamed files or cannot name them, under the temporary
// name), then given the temporary name `name` + kTemporaryInfix + six letters, with the
// permissions of the file `name` when there is one.
struct TemporaryFile {
  std::string name;  // empty when it could not be written
  FileSignature signature;
  std::string fault;
};
TemporaryFile WriteTemporaryFile(const Folder& folder, std::string_view name,
                                 std::string_view bytes);
// A name `name` + `infix` + six letters that the folder has no entry of.
std::string FreeName(const Folder& folder, std::string_view name, std::string_view infix);

// Writes `bytes` as the new file `name` of `folder`, flushed, never over an existing file;
// the name holds the whole file or nothing, whenever the program stops.
std::string WriteNewFile(const Folder& folder, std::string_view name, std::string_view bytes);

// Makes `to` in `toFolder` a second name of the file `from` of `folder` (a hard link), or,
// where the file system has none or `from` is a symbolic link, a copy of it. An empty
// text, or why it failed.
std::string KeepCopy(const Folder& folder, std::string_view from, const Folder& toFolder,
                     std::string_view to);

// Whether the file `path` (to be written; it need not exist), once the links of its folder
// and its own are followed, would be one of the data folder's own files or beside them: in
// the data folder, in its backups, or in the folder of the file that draws.csv, tickets.csv
// or prizes.csv leads to. That folder's path, or an empty text.
std::string DataFolderBeside(const std::string& path);
// Whether the folder `path` (its links followed) is one of those folders: its path, or an
// empty text.
std::string DataFolderItself(const std::string& path);

// The system calls by which the files of the data folder are written, named and made
// durable. Every one of them goes through this table, so that a test can record them in
// order, or make one fail, without touching the system; the program never changes it.
struct SystemCalls {
  ssize_t (*write)(int fd, const void* bytes, std::size_t size);
  int (*fdatasync)(int fd);
  int (*fsync)(int fd);
  int (*renameat)(int fromFolder, const char* from, int toFolder, const char* to);
  int (*renameat2)(int fromFolder, const char* from, int toFolder, const char* to,
                   unsigned int flags);
  int (*linkat)(int fromFolder, const char* from, int toFolder, const char* to, int flags);
  int (*unlinkat)(int folder, const char* name, int flags);
  int (*mkdirat)(int folder, const char* name, mode_t mode);
  int (*ftruncate)(int fd, off_t size);
};
// The system's own calls.
SystemCalls RealSystemCalls();
// The table in use.
SystemCalls& Calls();

// The lock that keeps a second copy of the program from writing to the folder: an
// exclusive lock on the folder itself (flock), held as long as the program runs and let go
// by the system when the program ends in any way, so no lock is ever left behind, and no
// file in the folder (empty, garbage, a folder in its place) can stand in its way.
class FolderLock {
 public:
  enum class Result {
    Locked,         // this program holds the lock
    HeldByAnother,  // another process holds it
    Failed,         // the folder cannot be made or opened: fault says why
    Unsupported,    // the folder's file system refuses the lock: fault says why
  };
  // Takes the lock of the folder at `path`, creating the folder when missing. Holding the
  // lock of that folder already is Locked; the lock of any other folder is let go.
  Result Take(const std::string& path, std::string& fault);
  // Whether the lock is held on the folder that `path` names now.
  bool HoldsFolderAt(const std::string& path) const;
  void Release();

 private:
  Folder folder_;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

// The one lock of this program.
FolderLock& ProgramFolderLock();

}  // namespace corvania
