// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/core/data_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdio.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

namespace corvania {
namespace {

// A name of the folder as the system calls take it.
std::string Name(std::string_view name) { return std::string(name); }

// Makes the names of the open folder durable: after a call that made, moved or exchanged
// one of them. A folder the system cannot flush (EINVAL on some file systems) is left as
// it is; a disk that fails here fails the next write too, which says so.
void SyncFolder(const Folder& folder) { Calls().fsync(folder.Fd()); }

// The same for the folder of `path`, a path of the program's data folder.
void SyncFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string parent = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  Calls().fsync(fd);
  ::close(fd);
}

FileSignature SignatureOfStat(const struct stat& st) {
  return {st.st_dev, st.st_ino, static_cast<std::int64_t>(st.st_size),
          static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

std::string Megabytes(std::int64_t bytes) {
  return std::to_string((bytes + 1024 * 1024 - 1) / (1024 * 1024)) + " MB";
}

// Writes all of `bytes`, however the system splits the writing. An empty text, or why not.
std::string WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = Calls().write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return PlainError(errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

// Six letters and digits for a temporary name.
std::string RandomLetters() {
  static std::mt19937_64 random(std::random_device{}());
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string letters;
  for (int i = 0; i < 6; ++i) letters += kLetters[random() % (sizeof kLetters - 1)];
  return letters;
}

// Opens a new file under a temporary name beside `name`; sets `tempName`.
int OpenNamedTemporary(const Folder& folder, std::string_view name, mode_t mode,
                       std::string& tempName) {
  for (;;) {
    tempName = Name(name) + Name(kTemporaryInfix) + RandomLetters();
    const int fd =
        ::openat(folder.Fd(), tempName.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
}

// Gives the unnamed file `fd` the name `name` of the folder, never over an existing entry
// (a hard link made through /proc, as linkat with AT_EMPTY_PATH needs a privilege). False
// with errno set.
bool NameUnnamedFile(const Folder& folder, int fd, const std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  return Calls().linkat(AT_FDCWD, self.c_str(), folder.Fd(), name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Where an unnamed file cannot be named, a named one is written instead: a file system
// without unnamed files or without links, or no /proc.
bool CannotName(int error) {
  return error == ENOENT || error == EPERM || error == EOPNOTSUPP || error == EMLINK ||
         error == EXDEV;
}

// A file of `bytes` written and flushed, open as `fd`: an empty text, or why not.
std::string FillAndFlush(int fd, std::string_view bytes, const struct stat* like) {
  std::string fault = WriteAll(fd, bytes);
  if (fault.empty() && like != nullptr && ::fchmod(fd, like->st_mode & 07777) != 0) {
    fault = PlainError(errno);
  }
  if (fault.empty() && Calls().fdatasync(fd) != 0) fault = PlainError(errno);
  return fault;
}

// A new file of `bytes`, flushed and given a name by `give` (called with the open unnamed
// file, or with the temporary name it was written under, and returning false with errno set
// when it fails). `unnamed` false: written under a temporary name from the start.
struct NewFile {
  std::string fault;  // "unnamed": try again with `unnamed` false
  FileSignature signature;
};
template <typename GiveUnnamed, typename GiveNamed>
NewFile WriteNew(const Folder& folder, std::string_view name, std::string_view bytes, bool unnamed,
                 GiveUnnamed giveUnnamed, GiveNamed giveNamed) {
  NewFile result;
  struct stat old {};
  const bool replacing = ::fstatat(folder.Fd(), Name(name).c_str(), &old, 0) == 0;
  const mode_t mode = 0666;  // less the user's umask
  std::string tempName;
  const int fd = unnamed ? ::openat(folder.Fd(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode)
                         : OpenNamedTemporary(folder, name, mode, tempName);
  if (fd < 0) {
    result.fault = unnamed ? "unnamed" : PlainError(errno);
    return result;
  }
  std::string fault = FillAndFlush(fd, bytes, replacing ? &old : nullptr);
  struct stat written {};
  if (fault.empty() && ::fstat(fd, &written) != 0) fault = PlainError(errno);
  if (fault.empty() && unnamed && !giveUnnamed(fd)) {
    fault = CannotName(errno) ? "unnamed" : PlainError(errno);
  }
  ::close(fd);
  if (fault.empty() && !unnamed) fault = giveNamed(tempName);
  if (!fault.empty()) {
    if (!tempName.empty()) Calls().unlinkat(folder.Fd(), tempName.c_str(), 0);
    result.fault = fault;
    return result;
  }
  result.signature = SignatureOfStat(written);
  return result;
}

}  // namespace

std::string DataFolderPath() {
  std::string base;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && dataHome[0] == '/') {
    base = dataHome;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
      const passwd* user = ::getpwuid(::getuid());
      home = user != nullptr ? user->pw_dir : "/";
    }
    base = std::string(home) + "/.local/share";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base + "/corvania";
}

std::string PlainError(int error) {
  switch (error) {
    case ENOSPC: return "the disk is full";
    case EDQUOT: return "your disk quota is used up";
    case EACCES:
    case EPERM: return "permission denied";
    case ENOENT: return "it does not exist (it may have been moved or deleted)";
    case EROFS: return "the disk is read-only";
    case EIO: return "the disk reported a fault (input/output error)";
    case EFBIG: return "the file would be larger than this system allows";
    case ENOTDIR: return "a file stands where a folder should be";
    case EISDIR: return "it is a folder";
    case ENAMETOOLONG: return "the path is too long";
    case ELOOP: return "it is a loop of symbolic links";
    case EMFILE:
    case ENFILE: return "too many files are open";
    case ENOMEM: return "the system is out of memory";
    case ENOLCK: return "the system has no locks left";
    case ENXIO:
    case ENODEV: return "it is a device that is not there";
    default: break;
  }
  std::string text = std::strerror(error);
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] + 32);
  return text;
}

Folder& Folder::operator=(Folder&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

Folder::~Folder() {
  if (fd_ >= 0) ::close(fd_);
}

Folder OpenFolder(const std::string& path, bool create, std::string& fault, mode_t newFolders) {
  if (create) {
    // Each missing folder of the path, from the top down, made for the user alone.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
      const std::string part = path.substr(0, slash);
      if (!part.empty()) {
        if (Calls().mkdirat(AT_FDCWD, part.c_str(), newFolders) == 0) {
          SyncFolderOf(part);
        } else if (errno != EEXIST) {
          fault = PlainError(errno);
          return {};
        }
      }
      if (slash == std::string::npos) break;
    }
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    fault = PlainError(errno);
    return {};
  }
  return Folder(fd);
}

namespace {

// `result` made Unusable for `fault`, set aside under a name with `kind`.
ReadFile& Unusable(ReadFile& result, std::string fault, const char* kind) {
  result.status = ReadFile::Status::Unusable;
  result.fault = std::move(fault);
  result.kind = kind;
  return result;
}

// Opens `name` of `folder` for reading if it is a regular file, without blocking in case it
// has become something else since the look at it; -1 with `result` saying why otherwise
// (Missing for no file at all). `opened` is what the open file is.
int OpenRegular(const Folder& folder, const std::string& file, const char* what, ReadFile& result,
                struct stat& opened) {
  struct stat st {};
  if (::fstatat(folder.Fd(), file.c_str(), &st, 0) != 0) {
    if (errno != ENOENT) Unusable(result, "cannot be read: " + PlainError(errno), "unreadable");
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    Unusable(result, "is " + KindOf(st.st_mode) + ", not " + what, "not-a-file");
    return -1;
  }
  const int fd = ::openat(folder.Fd(), file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    Unusable(result, "cannot be read: " + PlainError(errno), "unreadable");
    return -1;
  }
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    ::close(fd);
    Unusable(result, "is " + KindOf(opened.st_mode) + ", not " + what, "not-a-file");
    return -1;
  }
  return fd;
}

}  // namespace

ReadFile ReadFolderFile(const Folder& folder, std::string_view name, std::int64_t limit) {
  ReadFile result;
  struct stat opened {};
  const int fd = OpenRegular(folder, Name(name), "a file", result, opened);
  if (fd < 0) return result;
  if (opened.st_size > limit) {
    ::close(fd);
    return Unusable(result,
                    "is " + Megabytes(opened.st_size) + " large, more than the " +
                        Megabytes(limit) + " a file of the data folder may be",
                    "too-large");
  }
  result.signature = SignatureOfStat(opened);
  std::string bytes(static_cast<std::size_t>(opened.st_size), '\0');
  std::size_t have = 0;
  for (;;) {
    if (have == bytes.size()) {
      if (static_cast<std::int64_t>(bytes.size()) > limit) break;
      bytes.resize(bytes.size() + 4096);  // the file grew since the look at its size
    }
    const ssize_t got = ::read(fd, bytes.data() + have, bytes.size() - have);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return Unusable(result, "cannot be read: " + PlainError(error), "unreadable");
    }
    if (got == 0) break;
    have += static_cast<std::size_t>(got);
  }
  ::close(fd);
  if (static_cast<std::int64_t>(have) > limit) {
    return Unusable(result,
                    "is more than the " + Megabytes(limit) + " a file of the data folder may be",
                    "too-large");
  }
  bytes.resize(have);
  result.status = ReadFile::Status::Read;
  result.bytes = std::move(bytes);
  return result;
}

namespace {

// Up to `take` bytes of the open file from `from` on.
std::string ReadRange(int fd, std::int64_t from, std::int64_t take) {
  std::string bytes(static_cast<std::size_t>(take), '\0');
  std::size_t have = 0;
  while (have < bytes.size()) {
    const ssize_t got = ::pread(fd, bytes.data() + have, bytes.size() - have,
                                static_cast<off_t>(from + static_cast<std::int64_t>(have)));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    have += static_cast<std::size_t>(got);
  }
  bytes.resize(have);
  return bytes;
}

}  // namespace

ReadFile ReadFolderFilePart(const Folder& folder, std::string_view name, bool fromEnd,
                            std::int64_t maxBytes) {
  ReadFile result;
  struct stat opened {};
  const int fd = OpenRegular(folder, Name(name), "a file", result, opened);
  if (fd < 0) return result;
  const std::int64_t size = opened.st_size;
  const std::int64_t take = size < maxBytes ? size : maxBytes;
  result.bytes = ReadRange(fd, fromEnd ? size - take : 0, take);
  ::close(fd);
  result.status = ReadFile::Status::Read;
  result.signature = SignatureOfStat(opened);
  return result;
}

FileEnds ReadFolderFileEnds(const Folder& folder, std::string_view name, std::int64_t maxBytes) {
  FileEnds ends;
  ReadFile opening;
  struct stat opened {};
  const int fd = OpenRegular(folder, Name(name), "a file", opening, opened);
  if (fd < 0) {
    ends.status = opening.status;
    ends.fault = opening.fault;
    return ends;
  }
  ends.size = opened.st_size;
  const std::int64_t take = ends.size < maxBytes ? ends.size : maxBytes;
  ends.head = ReadRange(fd, 0, take);
  ends.tail = ends.size <= maxBytes ? ends.head : ReadRange(fd, ends.size - take, take);
  ::close(fd);
  ends.status = ReadFile::Status::Read;
  return ends;
}

std::optional<FileSignature> SignatureOf(const Folder& folder, std::string_view name) {
  struct stat st {};
  if (::fstatat(folder.Fd(), Name(name).c_str(), &st, 0) != 0 || !S_ISREG(st.st_mode)) {
    return std::nullopt;
  }
  return SignatureOfStat(st);
}

bool EntryExists(const Folder& folder, std::string_view name) {
  struct stat st {};
  return ::fstatat(folder.Fd(), Name(name).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

std::string RenameEntry(const Folder& folder, std::string_view from, std::string_view to) {
  if (Calls().renameat2(folder.Fd(), Name(from).c_str(), folder.Fd(), Name(to).c_str(),
                        RENAME_NOREPLACE) == 0) {
    SyncFolder(folder);
    return {};
  }
  if (errno == EEXIST) return std::string(kNameTaken);
  if (errno != EINVAL && errno != ENOSYS) return PlainError(errno);
  // A file system that cannot refuse to replace: looked at just before.
  if (EntryExists(folder, to)) return std::string(kNameTaken);
  if (Calls().renameat(folder.Fd(), Name(from).c_str(), folder.Fd(), Name(to).c_str()) != 0) {
    return PlainError(errno);
  }
  SyncFolder(folder);
  return {};
}

std::string AppendLines(const Folder& folder, std::string_view name, std::string_view header,
                        std::string lines) {
  const ReadFile end = ReadFolderFilePart(folder, name, true, 1);
  if (end.status == ReadFile::Status::Unusable) return end.fault;
  if (end.bytes.empty()) {
    lines.insert(0, Name(header) + "\n");
  } else if (end.bytes.back() != '\n') {
    lines.insert(0, "\n");
  }
  return AppendToFile(folder, name, lines);
}

ExchangeResult ExchangeEntries(const Folder& folder, std::string_view a, std::string_view b,
                               std::string& fault) {
  if (Calls().renameat2(folder.Fd(), Name(a).c_str(), folder.Fd(), Name(b).c_str(),
                        RENAME_EXCHANGE) == 0) {
    SyncFolder(folder);
    return ExchangeResult::Exchanged;
  }
  if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) return ExchangeResult::Unsupported;
  if (errno == ENOENT) return ExchangeResult::Missing;
  fault = PlainError(errno);
  return ExchangeResult::Failed;
}

LinkResult LinkEntry(const Folder& folder, std::string_view from, std::string_view to,
                     std::string& fault) {
  if (Calls().linkat(folder.Fd(), Name(from).c_str(), folder.Fd(), Name(to).c_str(), 0) == 0) {
    SyncFolder(folder);
    return LinkResult::Linked;
  }
  if (errno == EEXIST) return LinkResult::Taken;
  if (errno == EPERM || errno == EOPNOTSUPP || errno == EMLINK || errno == EXDEV) {
    return LinkResult::Unsupported;
  }
  fault = PlainError(errno);
  return LinkResult::Failed;
}

namespace {

// The path the system knows the open folder by.
std::string PathOf(const Folder& folder) {
  char path[4096];
  const std::string self = "/proc/self/fd/" + std::to_string(folder.Fd());
  const ssize_t size = ::readlink(self.c_str(), path, sizeof path - 1);
  return size > 0 ? std::string(path, static_cast<std::size_t>(size)) : std::string();
}

Folder Reopen(const Folder& folder, const std::string& path) {
  return Folder(::openat(folder.Fd(), path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

}  // namespace

FileLocation LocateFile(const Folder& folder, std::string_view name) {
  // The system follows at most 40 links in a path; so does this.
  constexpr int kMostLinks = 40;
  FileLocation location;
  location.folder = Reopen(folder, ".");
  location.name = Name(name);
  for (int links = 0;; ++links) {
    const auto done = [&] {
      location.path = PathOf(location.folder) + "/" + location.name;
      return std::move(location);
    };
    if (!location.folder.IsOpen()) {
      location.fault = PlainError(errno);
      return location;
    }
    struct stat st {};
    if (::fstatat(location.folder.Fd(), location.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      location.dangling = location.throughLink && errno == ENOENT;
      return done();
    }
    if (!S_ISLNK(st.st_mode)) return done();
    if (links == kMostLinks) {
      location.fault = PlainError(ELOOP);
      return location;
    }
    char target[4096];
    const ssize_t size =
        ::readlinkat(location.folder.Fd(), location.name.c_str(), target, sizeof target - 1);
    if (size <= 0) {
      location.fault = PlainError(size < 0 ? errno : ENOENT);
      return location;
    }
    std::string leads(target, static_cast<std::size_t>(size));
    location.throughLink = true;
    const std::size_t slash = leads.rfind('/');
    const std::string into =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : leads.substr(0, slash));
    location.name = slash == std::string::npos ? leads : leads.substr(slash + 1);
    Folder next = Reopen(location.folder, into);
    if (!next.IsOpen() && errno == ENOENT) {
      // The folder the link leads into is not there (a drive not mounted): a dangling link.
      location.dangling = true;
      location.path = (into.starts_with('/') ? into : PathOf(location.folder) + "/" + into) + "/" +
                      location.name;
      return location;
    }
    location.folder = std::move(next);
    if (location.name.empty()) {
      location.fault = PlainError(EISDIR);
      return location;
    }
  }
}

std::string RemoveFile(const Folder& folder, std::string_view name) {
  if (Calls().unlinkat(folder.Fd(), Name(name).c_str(), 0) != 0) return PlainError(errno);
  return {};
}

std::vector<std::string> EntryNames(const Folder& folder) {
  std::vector<std::string> names;
  const int fd = ::openat(folder.Fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return names;
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    ::close(fd);
    return names;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(dir);
  return names;
}

Folder OpenSubfolder(const Folder& folder, std::string_view name, std::string& fault, bool create) {
  const std::string sub = Name(name);
  if (create) {
    if (Calls().mkdirat(folder.Fd(), sub.c_str(), 0700) == 0) {
      SyncFolder(folder);
    } else if (errno != EEXIST) {
      fault = PlainError(errno);
      return {};
    }
  }
  const int fd = ::openat(folder.Fd(), sub.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    fault = PlainError(errno);
    return {};
  }
  return Folder(fd);
}

std::string AppendToFile(const Folder& folder, std::string_view name, std::string_view text) {
  const std::string file = Name(name);
  struct stat st {};
  const bool existed = ::fstatat(folder.Fd(), file.c_str(), &st, 0) == 0;
  if (existed && !S_ISREG(st.st_mode)) return "it is " + KindOf(st.st_mode) + ", not a file";
  const int fd = ::openat(folder.Fd(), file.c_str(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return PlainError(errno);
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    ::close(fd);
    return "it is " + KindOf(opened.st_mode) + ", not a file";
  }
  std::string fault = WriteAll(fd, text);
  if (fault.empty() && Calls().fdatasync(fd) != 0) fault = PlainError(errno);
  // Lines that were written in part, or whose flush failed, are taken back: a caller told
  // of the fault says nothing was recorded, and the file must not say otherwise.
  if (!fault.empty() && Calls().ftruncate(fd, opened.st_size) == 0) Calls().fdatasync(fd);
  if (::close(fd) != 0 && fault.empty()) fault = PlainError(errno);
  if (!existed) SyncFolder(folder);
  return fault;
}

TemporaryFile WriteTemporaryFile(const Folder& folder, std::string_view name,
                                 std::string_view bytes) {
  TemporaryFile temporary;
  const auto giveUnnamed = [&](int fd) {
    for (;;) {
      temporary.name = FreeName(folder, name, kTemporaryInfix);
      if (NameUnnamedFile(folder, fd, temporary.name)) return true;
      if (errno != EEXIST) return false;
    }
  };
  const auto giveNamed = [&](const std::string& tempName) {
    temporary.name = tempName;
    return std::string();
  };
  NewFile written = WriteNew(folder, name, bytes, true, giveUnnamed, giveNamed);
  if (written.fault == "unnamed") {
    written = WriteNew(folder, name, bytes, false, giveUnnamed, giveNamed);
  }
  if (!written.fault.empty()) return {{}, {}, written.fault};
  temporary.signature = written.signature;
  return temporary;
}

std::string FreeName(const Folder& folder, std::string_view name, std::string_view infix) {
  for (;;) {
    std::string free = Name(name) + Name(infix) + RandomLetters();
    if (!EntryExists(folder, free)) return free;
  }
}

ReplaceResult ReplaceFile(const Folder& folder, std::string_view name, std::string_view bytes,
                          const std::function<std::string()>& beforeReplace) {
  ReplaceResult result;
  const TemporaryFile temporary = WriteTemporaryFile(folder, name, bytes);
  if (!temporary.fault.empty()) {
    result.fault = temporary.fault;
    return result;
  }
  if (beforeReplace) {
    if (std::string fault = beforeReplace(); !fault.empty()) {
      Calls().unlinkat(folder.Fd(), temporary.name.c_str(), 0);
      result.fault = fault;
      return result;
    }
  }
  if (Calls().renameat(folder.Fd(), temporary.name.c_str(), folder.Fd(), Name(name).c_str()) != 0) {
    result.fault = PlainError(errno);
    Calls().unlinkat(folder.Fd(), temporary.name.c_str(), 0);
    return result;
  }
  SyncFolder(folder);
  result.signature = temporary.signature;
  return result;
}

std::string WriteNewFile(const Folder& folder, std::string_view name, std::string_view bytes) {
  // Named only once it is whole: straight from unnamed to its name, or from a temporary
  // name to it; either way never over an existing file.
  const std::string target = Name(name);
  const auto giveUnnamed = [&](int fd) {
    if (!NameUnnamedFile(folder, fd, target)) return false;
    SyncFolder(folder);
    return true;
  };
  const auto giveNamed = [&](const std::string& tempName) {
    const std::string fault = RenameEntry(folder, tempName, target);
    return fault == kNameTaken ? PlainError(EEXIST) : fault;
  };
  NewFile written = WriteNew(folder, name, bytes, true, giveUnnamed, giveNamed);
  if (written.fault == "unnamed" && !EntryExists(folder, target)) {
    written = WriteNew(folder, name, bytes, false, giveUnnamed, giveNamed);
  }
  return written.fault == "unnamed" ? PlainError(EEXIST) : written.fault;
}

std::string KeepCopy(const Folder& folder, std::string_view from, const Folder& toFolder,
                     std::string_view to) {
  // A symbolic link is copied from the file it names: a second name of the link itself
  // would name another file, or none, from the other folder.
  struct stat st {};
  const bool isLink = ::fstatat(folder.Fd(), Name(from).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                      S_ISLNK(st.st_mode);
  if (!isLink) {
    if (Calls().linkat(folder.Fd(), Name(from).c_str(), toFolder.Fd(), Name(to).c_str(), 0) == 0) {
      SyncFolder(toFolder);
      return {};
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK && errno != EXDEV) {
      return PlainError(errno);
    }
  }
  const ReadFile old = ReadFolderFile(folder, from);
  if (old.status != ReadFile::Status::Read) return old.fault;
  return WriteNewFile(toFolder, to, old.bytes);
}

namespace {

// The path with every link followed, as far as it exists: the file's folder resolved, and
// the file itself too when it is there (a link to nothing stays the name it is).
std::string Resolved(const std::string& path) {
  if (char* whole = ::realpath(path.c_str(), nullptr)) {
    std::string resolved = whole;
    std::free(whole);
    return resolved;
  }
  const std::size_t slash = path.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  const std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
  char* resolvedFolder = ::realpath(folder.c_str(), nullptr);
  if (resolvedFolder == nullptr) return path;
  std::string resolved = std::string(resolvedFolder) + "/" + leaf;
  std::free(resolvedFolder);
  return resolved;
}

// The data folder's own folders, as the system knows them, with their paths.
std::vector<std::pair<std::string, std::pair<dev_t, ino_t>>> DataFolders() {
  std::vector<std::pair<std::string, std::pair<dev_t, ino_t>>> folders;
  const std::string data = DataFolderPath();
  for (const std::string& path : {data, data + "/backups"}) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) folders.push_back({path, {st.st_dev, st.st_ino}});
  }
  std::string fault;
  const Folder folder = OpenFolder(data, false, fault);
  if (!folder.IsOpen()) return folders;
  // Each kept file may be a link into a folder of its own (a synced one): saves write there.
  for (const char* kept : {"draws.csv", "tickets.csv", "prizes.csv"}) {
    const FileLocation at = LocateFile(folder, kept);
    struct stat st {};
    if (at.throughLink && at.folder.IsOpen() && ::fstat(at.folder.Fd(), &st) == 0) {
      folders.push_back({at.path.substr(0, at.path.rfind('/')), {st.st_dev, st.st_ino}});
    }
  }
  return folders;
}

}  // namespace

std::string DataFolderItself(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  for (const auto& [shown, folder] : DataFolders()) {
    if (folder == std::pair{st.st_dev, st.st_ino}) return shown;
  }
  return {};
}

std::string DataFolderBeside(const std::string& path) {
  const std::string resolved = Resolved(path);
  const std::size_t slash = resolved.rfind('/');
  return DataFolderItself(slash == std::string::npos ? "."
                                                     : resolved.substr(0, slash == 0 ? 1 : slash));
}

FolderLock::Result FolderLock::Take(const std::string& path, std::string& fault) {
  if (HoldsFolderAt(path)) return Result::Locked;
  Folder folder = OpenFolder(path, true, fault);
  if (!folder.IsOpen()) return Result::Failed;
  if (::flock(folder.Fd(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return Result::HeldByAnother;
    fault = PlainError(errno);
    return Result::Unsupported;
  }
  struct stat st {};
  if (::fstat(folder.Fd(), &st) != 0) {
    fault = PlainError(errno);
    return Result::Failed;
  }
  folder_ = std::move(folder);
  device_ = st.st_dev;
  inode_ = st.st_ino;
  return Result::Locked;
}

bool FolderLock::HoldsFolderAt(const std::string& path) const {
  struct stat st {};
  return folder_.IsOpen() && ::stat(path.c_str(), &st) == 0 && st.st_dev == device_ &&
         st.st_ino == inode_;
}

void FolderLock::Release() { folder_ = Folder(); }

SystemCalls RealSystemCalls() {
  return {::write,  ::fdatasync, ::fsync,   ::renameat, ::renameat2,
          ::linkat, ::unlinkat,  ::mkdirat, ::ftruncate};
}

SystemCalls& Calls() {
  static SystemCalls calls = RealSystemCalls();
  return calls;
}

FolderLock& ProgramFolderLock() {
  static FolderLock lock;
  return lock;
}

}  // namespace corvania
