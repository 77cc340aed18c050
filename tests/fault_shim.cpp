// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded with LD_PRELOAD into the program (the script tool) by the tests of its data
// folder, this library gives the program the disk, the file system and the end that a
// test asks for, in one folder only:
//
//   CORVANIA_SHIM_FOLDER=PATH        the folder whose files (and the files below it) the
//                                    shim acts on; nothing is changed without it
//   CORVANIA_SHIM_SYNC_FIFO=PATH     with CORVANIA_SHIM_GO_FIFO: every flush of a file there
//   CORVANIA_SHIM_GO_FIFO=PATH       (fdatasync, fsync) first writes "sync PATH\n" to the
//                                    first FIFO and waits for one byte on the second: a disk
//                                    as slow as the test wants, while it edits the folder
//   CORVANIA_SHIM_NO_EXCHANGE=1      renameat2 with RENAME_EXCHANGE fails with EINVAL, as
//                                    on a file system that cannot exchange two names
//   CORVANIA_SHIM_NO_LINKS=1         link and linkat fail with EPERM and unnamed files
//                                    (O_TMPFILE) with EOPNOTSUPP, as on FAT
//   CORVANIA_SHIM_KILL_AT_BYTE=N     SIGKILL once N bytes were written to files there: the
//                                    write that reaches byte N writes only up to it
//   CORVANIA_SHIM_KILL_IN=NAME       with KILL_AT_BYTE: only the bytes written to files whose
//                                    path ends with NAME count (/changes.csv: a kill inside
//                                    the change log's lines)
//   CORVANIA_SHIM_KILL_AT_CALL=K     SIGKILL just before the K-th call that changes a file
//                                    there (a write, rename, link, unlink, flush, truncate)
//   CORVANIA_SHIM_COUNT_FILE=PATH    at a normal end, "BYTES CALLS NAMED\n" into PATH: how
//                                    many bytes and calls the run made there, and the bytes
//                                    to the files COUNT_IN (else KILL_IN) names, to choose N
//                                    and K
//   CORVANIA_SHIM_COUNT_IN=NAME      the files whose path ends with NAME, for NAMED alone
//                                    (a kill at a byte of all the run writes still counts
//                                    the bytes of the change log)
//   CORVANIA_SHIM_CLOCK_OFFSET=S     the wall clock S seconds ahead (or behind)

#include <dlfcn.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

template <typename F>
F Real(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

using WriteFn = ssize_t (*)(int, const void*, size_t);
using SyncFn = int (*)(int);
using RenameFn = int (*)(const char*, const char*);
using RenameatFn = int (*)(int, const char*, int, const char*);
using Renameat2Fn = int (*)(int, const char*, int, const char*, unsigned int);
using LinkFn = int (*)(const char*, const char*);
using LinkatFn = int (*)(int, const char*, int, const char*, int);
using UnlinkFn = int (*)(const char*);
using UnlinkatFn = int (*)(int, const char*, int);
using TruncateFn = int (*)(int, off_t);
using ClockFn = int (*)(clockid_t, struct timespec*);
using OpenatFn = int (*)(int, const char*, int, ...);
using TimeOfDayFn = int (*)(struct timeval*, void*);

struct Settings {
  std::string folder;
  std::string syncFifo, goFifo, countFile, killIn, countIn;
  bool noExchange = false;
  bool noLinks = false;
  long long killAtByte = -1;
  long long killAtCall = -1;
  long long clockOffset = 0;

  Settings() {
    const auto text = [](const char* name) {
      const char* value = std::getenv(name);
      return std::string(value != nullptr ? value : "");
    };
    const auto number = [&](const char* name, long long fallback) {
      const std::string value = text(name);
      return value.empty() ? fallback : std::strtoll(value.c_str(), nullptr, 10);
    };
    folder = text("CORVANIA_SHIM_FOLDER");
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    syncFifo = text("CORVANIA_SHIM_SYNC_FIFO");
    goFifo = text("CORVANIA_SHIM_GO_FIFO");
    countFile = text("CORVANIA_SHIM_COUNT_FILE");
    killIn = text("CORVANIA_SHIM_KILL_IN");
    countIn = text("CORVANIA_SHIM_COUNT_IN");
    if (countIn.empty()) countIn = killIn;
    noExchange = text("CORVANIA_SHIM_NO_EXCHANGE") == "1";
    noLinks = text("CORVANIA_SHIM_NO_LINKS") == "1";
    killAtByte = number("CORVANIA_SHIM_KILL_AT_BYTE", -1);
    killAtCall = number("CORVANIA_SHIM_KILL_AT_CALL", -1);
    clockOffset = number("CORVANIA_SHIM_CLOCK_OFFSET", 0);
  }
};

const Settings& Config() {
  static const Settings settings;
  return settings;
}

std::atomic<long long> bytesWritten{0};
std::atomic<long long> namedBytes{0};    // to the files CORVANIA_SHIM_KILL_IN names
std::atomic<long long> countedBytes{0};  // to the files CORVANIA_SHIM_COUNT_IN names
std::atomic<long long> calls{0};

std::string PathOfFd(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[4096];
  const ssize_t size = ::readlink(link, target, sizeof target - 1);
  return size > 0 ? std::string(target, static_cast<std::size_t>(size)) : std::string();
}

std::string PathAt(int dirfd, const char* path) {
  if (path == nullptr) return {};
  if (path[0] == '/') return path;
  std::string base;
  if (dirfd == AT_FDCWD) {
    char cwd[4096];
    if (::getcwd(cwd, sizeof cwd) != nullptr) base = cwd;
  } else {
    base = PathOfFd(dirfd);
  }
  return base + "/" + path;
}

bool InFolder(const std::string& path) {
  const std::string& folder = Config().folder;
  if (folder.empty() || path.size() < folder.size()) return false;
  return path.compare(0, folder.size(), folder) == 0 &&
         (path.size() == folder.size() || path[folder.size()] == '/');
}

[[noreturn]] void Die() {
  ::kill(::getpid(), SIGKILL);
  for (;;) ::pause();
}

// One call that changes the folder: the end comes before it when it is the chosen one.
void CountCall() {
  const long long number = ++calls;
  if (Config().killAtCall > 0 && number >= Config().killAtCall) Die();
}

bool EndsWith(const std::string& path, const std::string& name) {
  return !name.empty() && path.size() >= name.size() &&
         path.compare(path.size() - name.size(), name.size(), name) == 0;
}

bool Named(const std::string& path) { return EndsWith(path, Config().killIn); }

// How many of `size` bytes a write to `path` may write before the chosen byte ends the
// program.
std::size_t BytesAllowed(const std::string& path, std::size_t size) {
  const long long limit = Config().killAtByte;
  if (limit < 0 || (!Config().killIn.empty() && !Named(path))) return size;
  const long long before = Config().killIn.empty() ? bytesWritten.load() : namedBytes.load();
  if (before >= limit) Die();
  return static_cast<std::size_t>(
      std::min<long long>(static_cast<long long>(size), limit - before));
}

void AfterWrite(const std::string& path, ssize_t written, std::size_t allowed, std::size_t size) {
  if (written > 0) {
    bytesWritten += written;
    if (Named(path)) namedBytes += written;
    if (EndsWith(path, Config().countIn)) countedBytes += written;
  }
  if (allowed < size && written >= 0) Die();
}

// A flush waits for the test's go.
void SlowFlush(const std::string& path) {
  const Settings& config = Config();
  if (config.syncFifo.empty() || config.goFifo.empty()) return;
  static const WriteFn realWrite = Real<WriteFn>("write");
  const int out = ::open(config.syncFifo.c_str(), O_WRONLY | O_CLOEXEC);
  const int in = ::open(config.goFifo.c_str(), O_RDONLY | O_CLOEXEC);
  const std::string line = "sync " + path + "\n";
  if (out >= 0) realWrite(out, line.data(), line.size());
  char go = 0;
  if (in >= 0) {
    while (::read(in, &go, 1) < 0 && errno == EINTR) {
    }
  }
  if (out >= 0) ::close(out);
  if (in >= 0) ::close(in);
}

int Flush(int fd, SyncFn real) {
  const std::string path = PathOfFd(fd);
  if (InFolder(path)) {
    CountCall();
    SlowFlush(path);
  }
  return real(fd);
}

struct CountWriter {
  ~CountWriter() {
    const std::string& file = Config().countFile;
    if (file.empty()) return;
    if (std::FILE* out = std::fopen(file.c_str(), "w")) {
      std::fprintf(out, "%lld %lld %lld\n", bytesWritten.load(), calls.load(), countedBytes.load());
      std::fclose(out);
    }
  }
} countWriter;

}  // namespace

extern "C" {

ssize_t write(int fd, const void* data, size_t size) {
  static const WriteFn real = Real<WriteFn>("write");
  if (fd <= 2 || Config().folder.empty()) return real(fd, data, size);
  const std::string path = PathOfFd(fd);
  if (!InFolder(path)) return real(fd, data, size);
  CountCall();
  const std::size_t allowed = BytesAllowed(path, size);
  const ssize_t written = real(fd, data, allowed);
  AfterWrite(path, written, allowed, size);
  return written;
}

int fdatasync(int fd) {
  static const SyncFn real = Real<SyncFn>("fdatasync");
  return Flush(fd, real);
}
int fsync(int fd) {
  static const SyncFn real = Real<SyncFn>("fsync");
  return Flush(fd, real);
}

int ftruncate(int fd, off_t length) {
  if (InFolder(PathOfFd(fd))) CountCall();
  static const TruncateFn real = Real<TruncateFn>("ftruncate");
  return real(fd, length);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) {
  if (InFolder(PathAt(fromDir, from)) || InFolder(PathAt(toDir, to))) {
    if ((flags & RENAME_EXCHANGE) != 0 && Config().noExchange) {
      errno = EINVAL;
      return -1;
    }
    CountCall();
  }
  static const Renameat2Fn real = Real<Renameat2Fn>("renameat2");
  return real(fromDir, from, toDir, to, flags);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  if (InFolder(PathAt(fromDir, from)) || InFolder(PathAt(toDir, to))) CountCall();
  static const RenameatFn real = Real<RenameatFn>("renameat");
  return real(fromDir, from, toDir, to);
}

int rename(const char* from, const char* to) {
  if (InFolder(PathAt(AT_FDCWD, from)) || InFolder(PathAt(AT_FDCWD, to))) CountCall();
  static const RenameFn real = Real<RenameFn>("rename");
  return real(from, to);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  if (InFolder(PathAt(toDir, to))) {
    if (Config().noLinks) {
      errno = EPERM;
      return -1;
    }
    CountCall();
  }
  static const LinkatFn real = Real<LinkatFn>("linkat");
  return real(fromDir, from, toDir, to, flags);
}

int link(const char* from, const char* to) {
  if (InFolder(PathAt(AT_FDCWD, to))) {
    if (Config().noLinks) {
      errno = EPERM;
      return -1;
    }
    CountCall();
  }
  static const LinkFn real = Real<LinkFn>("link");
  return real(from, to);
}

int unlinkat(int dir, const char* name, int flags) {
  if (InFolder(PathAt(dir, name))) CountCall();
  static const UnlinkatFn real = Real<UnlinkatFn>("unlinkat");
  return real(dir, name, flags);
}

int unlink(const char* name) {
  if (InFolder(PathAt(AT_FDCWD, name))) CountCall();
  static const UnlinkFn real = Real<UnlinkFn>("unlink");
  return real(name);
}

int openat(int dir, const char* name, int flags, ...) {
  static const OpenatFn real = Real<OpenatFn>("openat");
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list arguments;
    va_start(arguments, flags);
    mode = static_cast<mode_t>(va_arg(arguments, int));
    va_end(arguments);
  }
  if ((flags & O_TMPFILE) == O_TMPFILE && Config().noLinks && InFolder(PathAt(dir, name))) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return real(dir, name, flags, mode);
}

int clock_gettime(clockid_t clock, struct timespec* time) {
  static const ClockFn real = Real<ClockFn>("clock_gettime");
  const int result = real(clock, time);
  if (result == 0 && (clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE)) {
    time->tv_sec += static_cast<time_t>(Config().clockOffset);
  }
  return result;
}

int gettimeofday(struct timeval* time, void* zone) {
  static const TimeOfDayFn real = Real<TimeOfDayFn>("gettimeofday");
  const int result = real(time, zone);
  if (result == 0) time->tv_sec += static_cast<time_t>(Config().clockOffset);
  return result;
}

}  // extern "C"
