// SPDX-License-Identifier: GPL-3.0-or-later
// What a save leaves on the disk when the power goes: the system calls a save makes,
// recorded in order through the data folder's table of calls, must flush each file before
// it is named, flush each line of changes.csv before the new file takes draws.csv's place,
// and flush the folder after every call that makes, moves or exchanges a name. A flush, a
// rename or a folder flush left out changes the record, and the case fails. The same table
// makes a call fail, as a failing disk would.

#include <fcntl.h>
#include <linux/fs.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "history/draw_store.h"
#include "shell/core/data_folder.h"
#include "shell/userdata/user_data.h"
#include "tests/user_data_fixture.h"

namespace corvania {
namespace {

using namespace testing_support;

// The calls made while a recorder is installed, each as "call name" with the names made
// plain: relative to the data folder, a file not yet named "(new file)", the six letters
// of a temporary name and the time of a backup's name as "*".
std::vector<std::string>& Record() {
  static std::vector<std::string> record;
  return record;
}
// Makes a call fail: the first call whose record starts with this text fails with EIO.
std::string& FailingCall() {
  static std::string failing;
  return failing;
}
bool& NoExchange() {
  static bool none = false;
  return none;
}
// A file system whose renames cannot refuse to replace (RENAME_NOREPLACE unknown).
bool& NoRefusal() {
  static bool none = false;
  return none;
}

std::string PathOfFd(int fd) {
  char target[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t size = ::readlink(link.c_str(), target, sizeof target - 1);
  return size > 0 ? std::string(target, static_cast<std::size_t>(size)) : std::string();
}

std::string Plain(std::string path) {
  const std::string folder = DataFolderPath();
  if (path.starts_with("/proc/self/fd/")) path = PathOfFd(std::stoi(path.substr(14)));
  if (path == folder) return ".";
  if (path + "/corvania" == folder) return "..";
  if (path.starts_with(folder + "/")) path = path.substr(folder.size() + 1);
  if (path.ends_with(" (deleted)")) return "(new file)";
  static const QRegularExpression letters(QStringLiteral("\\.(saving|replaced)-[A-Za-z0-9]{6}$"));
  static const QRegularExpression time(QStringLiteral("-\\d{4}-\\d\\d-\\d\\dT[-\\d.]+Z\\.csv$"));
  QString plain = QString::fromStdString(path);
  plain.replace(letters, QStringLiteral(".\\1-*"));
  plain.replace(time, QStringLiteral("-*.csv"));
  return plain.toStdString();
}

std::string At(int folder, const char* name) {
  if (name[0] == '/') return Plain(name);
  return Plain((folder == AT_FDCWD ? QDir::currentPath().toStdString() : PathOfFd(folder)) + "/" +
               name);
}

// Records `entry` and says whether the call is to fail; a write that goes on in several
// pieces is one entry.
bool Note(const std::string& entry) {
  if (!FailingCall().empty() && entry.starts_with(FailingCall())) {
    FailingCall().clear();
    errno = EIO;
    return true;
  }
  if (Record().empty() || Record().back() != entry || !entry.starts_with("write ")) {
    Record().push_back(entry);
  }
  return false;
}

// Makes the call; only a call that did something is recorded (one that fails leaves
// nothing to flush), and one chosen to fail returns -1 after it.
template <typename Call, typename... Args>
auto Done(const std::string& entry, Call call, Args... args) {
  const auto result = call(args...);
  if (result >= 0 && Note(entry)) return static_cast<decltype(result)>(-1);
  return result;
}

const SystemCalls kReal = RealSystemCalls();

SystemCalls Recorder() {
  SystemCalls calls;
  calls.write = [](int fd, const void* bytes, std::size_t size) -> ssize_t {
    return Done("write " + Plain(PathOfFd(fd)), kReal.write, fd, bytes, size);
  };
  calls.fdatasync = [](int fd) {
    return Done("fdatasync " + Plain(PathOfFd(fd)), kReal.fdatasync, fd);
  };
  calls.fsync = [](int fd) { return Done("fsync " + Plain(PathOfFd(fd)), kReal.fsync, fd); };
  calls.renameat = [](int a, const char* from, int b, const char* to) {
    return Done("rename " + At(a, from) + " -> " + At(b, to), kReal.renameat, a, from, b, to);
  };
  calls.renameat2 = [](int a, const char* from, int b, const char* to, unsigned int flags) {
    const bool exchange = (flags & RENAME_EXCHANGE) != 0;
    if ((exchange && NoExchange()) || ((flags & RENAME_NOREPLACE) != 0 && NoRefusal())) {
      errno = EINVAL;
      return -1;
    }
    const std::string entry = exchange ? "exchange " + At(a, from) + " <-> " + At(b, to)
                                       : "rename " + At(a, from) + " -> " + At(b, to);
    return Done(entry, kReal.renameat2, a, from, b, to, flags);
  };
  calls.linkat = [](int a, const char* from, int b, const char* to, int flags) {
    return Done("link " + At(a, from) + " -> " + At(b, to), kReal.linkat, a, from, b, to, flags);
  };
  calls.unlinkat = [](int folder, const char* name, int flags) {
    return Done("unlink " + At(folder, name), kReal.unlinkat, folder, name, flags);
  };
  calls.mkdirat = [](int folder, const char* name, mode_t mode) {
    return Done("mkdir " + At(folder, name), kReal.mkdirat, folder, name, mode);
  };
  calls.ftruncate = [](int fd, off_t size) {
    return Done("truncate " + Plain(PathOfFd(fd)), kReal.ftruncate, fd, size);
  };
  return calls;
}

class SaveCallsTest : public UserDataTest {
 protected:
  void TearDown() override {
    Calls() = kReal;
    FailingCall().clear();
    NoExchange() = false;
    NoRefusal() = false;
    UserDataTest::TearDown();
  }
  // The calls `save` makes.
  static std::vector<std::string> Recorded(const std::function<void()>& save) {
    Record().clear();
    Calls() = Recorder();
    save();
    Calls() = kReal;
    return Record();
  }
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }
};

// The new file flushed before it is named, and the line of changes.csv flushed before the
// new file takes draws.csv's place.
const std::vector<std::string> kNewFileAndItsLine = {
    "write (new file)",  "fdatasync (new file)",  "link (new file) -> draws.csv.saving-*",
    "write changes.csv", "fdatasync changes.csv",
};

// The same after the backup, flushed and its name made durable by a flush of its folder.
std::vector<std::string> BackupAndNewFile() {
  std::vector<std::string> calls = {"write backups/index.csv", "fdatasync backups/index.csv",
                                    "link draws.csv -> backups/draws-*.csv", "fsync backups"};
  calls.insert(calls.end(), kNewFileAndItsLine.begin(), kNewFileAndItsLine.end());
  return calls;
}

struct SaveCase {
  const char* what;
  bool exchange, refusal;
  std::vector<std::string> calls;  // after the backup and the new file
};

TEST_F(SaveCallsTest, ASaveFlushesEachFileBeforeItIsNamedAndEachFolderAfterANameChanges) {
  const std::vector<std::string> movedOut = {"rename draws.csv -> draws.csv.replaced-*",
                                             "fsync .",
                                             "link draws.csv.saving-* -> draws.csv",
                                             "fsync .",
                                             "unlink draws.csv.saving-*",
                                             "unlink draws.csv.replaced-*"};
  const SaveCase cases[] = {
      {"a save over the program's own draws.csv",
       true,
       true,
       {"exchange draws.csv.saving-* <-> draws.csv", "fsync .", "unlink draws.csv.saving-*"}},
      {"where the file system cannot exchange two names", false, true, movedOut},
      {"where its renames cannot refuse to replace either", false, false, movedOut},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(SaveDraw(History(), 208, kCorrected).saved());
    NoExchange() = !c.exchange;
    NoRefusal() = !c.refusal;
    const std::vector<std::string> calls =
        Recorded([] { ASSERT_TRUE(SaveDraw(History(), 208, kNewest).saved()); });
    std::vector<std::string> expected = BackupAndNewFile();
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(Joined(calls), Joined(expected));
    NoExchange() = false;
    NoRefusal() = false;
  }
}

TEST_F(SaveCallsTest, TheFirstSaveMakesTheFoldersAndFilesDurableToo) {
  const std::vector<std::string> calls =
      Recorded([] { ASSERT_TRUE(SaveDraw(History(), 208, kCorrected).saved()); });
  std::vector<std::string> expected = {
      "mkdir .",
      "fsync ..",
      "mkdir backups",
      "fsync .",
      "write backups/index.csv",
      "fdatasync backups/index.csv",
      "fsync backups",
      "write (new file)",
      "fdatasync (new file)",
      "link (new file) -> backups/draws-*.csv",
      "fsync backups",
  };
  expected.insert(expected.end(), kNewFileAndItsLine.begin(), kNewFileAndItsLine.end());
  for (const char* call : {"fsync .", "link draws.csv.saving-* -> draws.csv", "fsync .",
                           "unlink draws.csv.saving-*"}) {
    expected.push_back(call);
  }
  EXPECT_EQ(Joined(calls), Joined(expected));
}

// The prune after a save removes the oldest backup and writes the index anew, as a whole
// file renamed over the old one.
TEST_F(SaveCallsTest, ThePruneReplacesTheIndexOfBackupsDurably) {
  for (int save = 0; save <= kBackupsKept; ++save) {
    ASSERT_TRUE(SaveDraw(History(), 208, save % 2 == 0 ? kCorrected : kNewest).saved());
  }
  const std::vector<std::string> calls = Recorded([] { FinishSaves(); });
  const std::vector<std::string> expected = {
      "unlink backups/draws-*.csv",
      "write (new file)",
      "fdatasync (new file)",
      "link (new file) -> backups/index.csv.saving-*",
      "rename backups/index.csv.saving-* -> backups/index.csv",
      "fsync backups",
  };
  EXPECT_EQ(Joined(calls), Joined(expected));
}

// A disk that fails a write or a flush: the save is not made and says why; draws.csv stays
// as it was, and so does changes.csv, which records no save that was not made (a line
// written before its flush failed would read as a save made).
TEST_F(SaveCallsTest, AFlushThatFailsStopsTheSaveWithTheReason) {
  ASSERT_TRUE(SaveDraw(History(), 208, kCorrected).saved());
  const QByteArray before = ReadBytes(DrawsFile());
  const QByteArray logBefore = ReadBytes(ChangesFile());
  for (const char* call : {"fdatasync (new file)", "write changes.csv", "fdatasync changes.csv"}) {
    SCOPED_TRACE(call);
    FailingCall() = call;
    SaveResult result;
    Recorded([&] { result = SaveDraw(History(), 208, kNewest); });
    EXPECT_FALSE(result.saved());
    EXPECT_TRUE(result.why.contains("the disk reported a fault")) << result.why.toStdString();
    EXPECT_EQ(ReadBytes(DrawsFile()), before);
    EXPECT_EQ(History().DrawArchive[822], kCorrected);
    EXPECT_EQ(ReadBytes(ChangesFile()), logBefore);
  }
}

}  // namespace
}  // namespace corvania
