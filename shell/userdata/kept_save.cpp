// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/userdata/kept_save.h"

#include <sys/stat.h>

#include <functional>
#include <utility>

#include "shell/core/save_plan.h"
#include "shell/userdata/backups.h"
#include "shell/userdata/kept_file.h"

namespace corvania {

// Carries out the save of one kept file and the look for outside changes between saves. SaveKept
// drives a save through one shared Save object: look and plan, move aside what is in the way, keep
// a backup, write a temporary file, record the lines, swap the file in, then settle what came out.
// Steps that return an optional result give nullopt to go on and a SaveResult to stop. Known(kind)
// is the state that saves and CheckKept share: both compare the disk with it, and it has to keep
// the old version until that version's backup is settled.
std::function<bool()>& BeforeReplaceHook() {
  // Built at the first call, so the hook can be set from another file's static initialiser
  // whatever the order of start-up. The setter and BeforeReplace both reach this one object
  // through the returned reference.
  static std::function<bool()> hook;
  return hook;
}

// An empty function takes the hook away again, since BeforeReplace reads an empty hook as leave to
// go on.
void SetBeforeReplaceHook(std::function<bool()> hook) { BeforeReplaceHook() = std::move(hook); }

namespace userdata {
namespace {

QString Word(const char* text) { return QString::fromUtf8(text); }

// Opens the folder for a save, creating it when missing.
Folder OpenFolderForSave(QString& why) {
  const std::string path = DataFolderPath();
  std::string fault;
  Folder folder = OpenFolder(path, true, fault);
  if (!folder.IsOpen()) {
    struct stat st {};
    // stat follows links, so a link to a real folder is not called a file here. When stat itself
    // fails, the reason OpenFolder gave is shown instead.
    if (::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
      why = QStringLiteral("%1 is a file, not a folder, so your data cannot be kept there.")
                .arg(Shown(path));
    } else {
      // Both values go into one arg call, which fills all places in a single pass. With two
      // chained calls, a path that happens to contain "%2" would have that part replaced by the
      // fault.
      why =
          QStringLiteral("The folder %1 could not be created: %2.").arg(Shown(path), Plain(fault));
    }
  }
  return folder;
}

// What changes.csv is, for the save's line.
LogState LogStateOf(const Folder& folder) {
  const ReadFile changes = ReadFolderFilePart(folder, kChangesFile, false, 0);
  // Only this kind of unusable file gets a state of its own. A changes.csv that is unusable for
  // another reason goes on to the look at its form below.
  if (changes.status == ReadFile::Status::Unusable && changes.kind == "not-a-file") {
    return LogState::NotAFile;
  }
  std::string fault;
  // The fault is dropped: every form but Foreign counts as Usable. If the record then cannot take
  // the lines, Replace finds out when it appends them and stops the save before the file is
  // swapped.
  return LookAtChangeLog(folder, fault) == ChangeLogForm::Foreign ? LogState::Foreign
                                                                  : LogState::Usable;
}

// A save under way: what it writes and what it has done so far.
struct Save {
  // The four arguments are kept as references, not copied, so a Save must not outlive the SaveKept
  // call that was given them.
  Save(const KeptKind& of, const std::string& written, const std::function<std::string()>& heldNow,
       const std::vector<ChangeLine>& changes)
      : kind(of), bytes(written), held(heldNow), lines(changes) {}

  const KeptKind& kind;
  const std::string& bytes;
  const std::function<std::string()>& held;
  const std::vector<ChangeLine>& lines;
  Folder folder;    // the data folder
  // Not fixed for the whole save: SetAside looks the place up again after it has moved a link
  // away.
  FileLocation at;  // where the kept file really is
  QString path;     // as the user is shown it
  SavePlan plan;
  // Filled only when the signature did not already show the file to be the known one; otherwise it
  // stays as constructed. TakeInBeforeSave moves it out, so it must not be read after that.
  DiskFile found;  // what the save found in the file's place, when it looked
  Folder backups;
  // Set by KeepBackup. The later steps delete or rewrite exactly this name when the save fails or
  // the backup has to be separated.
  std::string backupName;  // the backup this save made
  KeptSaveResult out;

  QString File() const { return Plain(std::string(kind.file)); }
  QString Contents(const DiskFile& disk) const { return Plain(kind.contents(disk.own)); }
  const KnownFile& Knows() const { return Known(kind); }
  // The version before the save, as the backup keeps it.
  std::string Before() const {
    // Reads the shared known version at the moment of the call, so it gives the old contents only
    // until Remember has run for this save. If the known state is Missing, for example, there are
    // no good bytes to use and held() supplies them.
    return Knows().state == DiskFile::State::Good ? Knows().bytes : held();
  }
};

// The lock, the folder, where the file really is, and what the save finds there.
std::optional<SaveResult> LookBeforeSave(Save& save) {
  std::string fault;
  // Asked before the folder is opened, because opening it for a save may create it, and a program
  // without leave to write must not do that.
  if (!MayWrite(fault)) return NotSaved(Plain(fault));
  QString why;
  save.folder = OpenFolderForSave(why);
  if (!save.folder.IsOpen()) return NotSaved(why);
  save.path = ShownFile(save.kind.file);
  save.at = LocateKept(save.folder, save.kind);
  SaveScene scene;
  scene.danglingLink = save.at.dangling;
  scene.cannotLocate = !save.at.fault.empty();
  scene.throughLink = save.at.throughLink;
  scene.known = save.Knows().state;
  // A matching signature is taken as proof that the file is still the known version, so its
  // contents are not read. If SignatureOf gives nothing, the comparison is false and the file is
  // looked at in full.
  scene.untouched = !scene.danglingLink && !scene.cannotLocate &&
                    scene.known == DiskFile::State::Good &&
                    SignatureOf(save.at.folder, save.at.name) == save.Knows().signature;
  // A different signature need not mean different contents: a file written again unchanged can
  // still be the known one, which IsKnown decides. A dangling link or a place that cannot be found
  // leaves nothing to read.
  if (!scene.untouched && !scene.danglingLink && !scene.cannotLocate) {
    save.found = LookAt(save.kind, save.at);
    scene.found = save.found.state;
    scene.foundIsKnown = IsKnown(save.kind, save.found);
    scene.unusableKind = save.found.kind;
  }
  scene.log = LogStateOf(save.folder);
  save.plan = PlanSave(scene);
  return std::nullopt;
}

// `disk`, a valid version changed outside the program, becomes the version it knows.
void TakeIn(Save& save, DiskFile disk) {
  // The line is added before the version is remembered, and the taking in goes ahead whatever
  // becomes of the line.
  AppendChange(save.folder,
               NoteLine("taken in: " + std::string(save.kind.file) +
                        " was changed outside the program (" + save.kind.contents(disk.own) + ")"));
  // Remember has to see the version before the next line moves it into the result. The other way
  // round, the known version would be a moved-from object.
  Remember(save.kind, disk);
  save.out.takenIn = std::move(disk);
  save.out.result.outcome = SaveResult::Outcome::TookInChange;
}

SaveResult Stopped(const Save& save) {
  // The dangling link has a text of its own; any other stop is explained by the fault that
  // LocateKept left in save.at.
  if (save.plan.stop == SavePlan::Stop::DanglingLink) {
    return NotSaved(QStringLiteral("%1 is a link to %2, which is not there (is the drive or the "
                                   "synced folder it is on there?). The program leaves the link "
                                   "as it is and writes nothing through it until it leads to a "
                                   "file, or is removed.")
                        .arg(save.path, Shown(save.at.path)));
  }
  return NotSaved(QStringLiteral("%1 cannot be written: %2.").arg(save.path, Plain(save.at.fault)));
}

SaveResult TakeInBeforeSave(Save& save) {
  // The known version is backed up before TakeIn, because TakeIn makes the changed file the known
  // one and the older bytes would no longer be there to keep.
  const QString notKept = NotKeptAsBackup(KeepKnownAsBackup(save.folder, save.kind));
  // Worked out while save.found still holds the file; the next line moves it away.
  const QString contents = save.Contents(save.found);
  TakeIn(save, std::move(save.found));
  save.out.result.why = QStringLiteral(
                            "%1 was changed outside the program (in a text editor or a "
                            "spreadsheet?) since the program last read or wrote it. So that "
                            "this change is not lost, the program has taken the changed file in "
                            "as its %2 (%3).")
                            .arg(save.path, Word(save.kind.holding), contents);
  // A backup that failed does not prevent the taking in. It is only told to the user after the
  // main text.
  if (!notKept.isEmpty()) save.out.result.why += QStringLiteral(" ") + notKept;
  return save.out.result;
}

// The file found in the way, and a changes.csv that cannot take the line, moved aside.
std::optional<SaveResult> SetAside(Save& save) {
  const SavePlan& plan = save.plan;
  if (!plan.setAside.empty()) {
    const std::string fault = FoundFault(save.found);
    const bool link = plan.setAsideLink;
    std::string moveFault;
    // With setAsideLink, the link itself is moved, under its name in the data folder, and its
    // target is left alone. Otherwise the real file is moved, in the folder and under the name
    // where it was located, which may lie outside the data folder.
    const std::string aside = KeepBeside(link ? save.folder : save.at.folder,
                                         link ? std::string(save.kind.file) : save.at.name,
                                         std::string(save.kind.stem), plan.setAside, moveFault);
    // An empty name means the move failed. The save ends here, since going on would put the new
    // file over one that has no other copy.
    if (aside.empty()) {
      return NotSaved(
          QStringLiteral("%1 cannot be used (%2), and it could not be moved aside: "
                         "%3. It is not overwritten, so %4.")
              .arg(save.path, Plain(fault), Plain(moveFault), Word(save.kind.notSaved)));
    }
    // save.at still points at the target of the link that has just gone. Without a new look, the
    // save would write to that target instead of to the data folder.
    if (link) save.at = LocateKept(save.folder, save.kind);
    AppendChange(save.folder, NoteLine("set aside: " + std::string(save.kind.file) +
                                       " could not be used and was kept as " + aside));
    save.out.result.notes << QStringLiteral(
                                 "The %1 found on disk could not be used (%2). It was kept as %3 "
                                 "beside it, so nothing of it is lost, and the %4 was written "
                                 "anew.")
                                 .arg(save.File(), Plain(fault), Plain(aside),
                                      Word(save.kind.holding));
  }
  if (plan.sayRemoved) {
    save.out.result.notes << QStringLiteral(
                                 "%1 had been removed or moved away; the %2 was written to it "
                                 "anew.")
                                 .arg(save.path, Word(save.kind.holding));
  }
  if (plan.logAside.empty()) return std::nullopt;
  // The reason has to be read before KeepBeside moves changes.csv, for afterwards there is nothing
  // left under that name to explain.
  const QString what = plan.logAside == "not-a-file"
                           ? Plain(ReadFolderFilePart(save.folder, kChangesFile, false, 0).fault)
                           : QStringLiteral(
                                 "is not a record the program wrote (its first line "
                                 "is not its header)");
  std::string moveFault;
  const std::string aside =
      KeepBeside(save.folder, kChangesFile, "changes", plan.logAside, moveFault);
  if (aside.empty()) {
    return NotSaved(QStringLiteral("%1 %2, and it could not be moved aside: %3.")
                        .arg(ShownFile(kChangesFile), what, Plain(moveFault)));
  }
  save.out.result.notes << QStringLiteral(
                               "%1 %2; it was kept as %3 and a new changes.csv was started.")
                               .arg(ShownFile(kChangesFile), what, Plain(aside));
  return std::nullopt;
}

// The version the save replaces, kept as a backup.
std::optional<SaveResult> KeepBackup(Save& save) {
  std::string fault;
  save.backups = OpenSubfolder(save.folder, kBackupsFolder, fault);
  // One string carries the failure of either step: if the subfolder does not open, its fault
  // stands, and if it does, the fault is replaced by that of the write or the copy.
  if (save.backups.IsOpen()) {
    save.backupName = NewBackupName(save.backups, save.kind);
    RecordBackup(save.backups, save.backupName);
    // From memory, the backup is written from Before(). Otherwise it is kept from the file on disk
    // at its real place, and may then be the same file under a second name, which SceneAfter
    // checks for later.
    fault = save.plan.backupFromMemory
                ? WriteNewFile(save.backups, save.backupName, save.Before())
                : KeepCopy(save.at.folder, save.at.name, save.backups, save.backupName);
  }
  // The swap has not begun, so a save whose backup fails stops with the kept file still in place.
  if (fault.empty()) return std::nullopt;
  return NotSaved(QStringLiteral("The %1 before this save could not be kept as a backup in %2: "
                                 "%3. Nothing was changed.")
                      .arg(Word(save.kind.holding), ShownFile(kBackupsFolder), Plain(fault)));
}

// The save's lines, each again with a note that says what became of it: "not saved: why".
void RecordNotSaved(const Save& save, const std::string& why) {
  std::string note = "not saved: ";
  // A line names the file it is about, unless it is about draws.csv (as the first lines
  // were).
  if (&save.kind != &kDrawsKind && !why.starts_with(save.kind.file)) {
    // For tickets.csv an interrupted save gives "not saved: tickets.csv: interrupted", while a
    // reason that already starts with the file name is not given it twice. The kind is compared by
    // address, so callers must pass kDrawsKind itself and not a copy.
    note += std::string(save.kind.file) + ": ";
  }
  // Replace has already appended these lines as if the save would succeed. They are repeated with
  // a note, and the first ones are not edited, so the record is only ever added to here.
  std::vector<ChangeLine> lines = save.lines;
  for (ChangeLine& line : lines) line.note = note + why;
  AppendChanges(save.folder, lines);
}

std::string ChangedDuringSave(const KeptKind& kind) {
  return std::string(kind.file) + " was changed outside the program during the save";
}

// The backup is kept as a second name of the file it replaced; when another program wrote
// into that very file during the save, the backup is written anew from what the program
// holds.
void WriteBackupApart(const Save& save) {
  // The name goes first so that the backup becomes a file of its own. Writing through the shared
  // name would change the other program's file as well.
  RemoveFile(save.backups, save.backupName);
  WriteNewFile(save.backups, save.backupName, save.Before());
}

// What came out of the file's place, and what stands there now.
PlacedScene SceneAfter(const Save& save, const PutInPlaceResult& placed, DiskFile& outgoing,
                       DiskFile& inPlace) {
  PlacedScene scene;
  switch (placed.outcome) {
    case PutInPlaceResult::Outcome::Replaced: scene.placing = Placing::Replaced; break;
    case PutInPlaceResult::Outcome::Placed: scene.placing = Placing::Placed; break;
    case PutInPlaceResult::Outcome::Superseded: scene.placing = Placing::Superseded; break;
    case PutInPlaceResult::Outcome::Failed: scene.placing = Placing::Failed; break;
  }
  scene.backupFromMemory = save.plan.backupFromMemory;
  // Without an outgoing name nothing came out of the place, and the outgoing fields keep their
  // defaults.
  if (!placed.outgoing.empty()) {
    ReadFile read = ReadFolderFile(save.at.folder, placed.outgoing);
    scene.outgoing = true;
    // The bytes are compared in full, not the signature, to learn whether another program wrote to
    // the file between the look and the swap. This must come before FileOf, which is handed the
    // read by move.
    scene.outgoingIsKnown = save.Knows().state == DiskFile::State::Good &&
                            read.status == ReadFile::Status::Read &&
                            read.bytes == save.Knows().bytes;
    outgoing = FileOf(save.kind, std::move(read));
    scene.outgoingState = outgoing.state;
    scene.outgoingKind = outgoing.kind;
    const std::optional<FileSignature> backup = SignatureOf(save.backups, save.backupName);
    // The same device and inode mean that the backup and the outgoing file are one file under two
    // names. Whatever was written into the one then stands in the other, and the backup no longer
    // holds the old version.
    scene.backupIsOutgoing = backup && backup->device == outgoing.signature.device &&
                             backup->inode == outgoing.signature.inode;
  }
  // Only here is another program's file standing in the place, so only here is the place looked at
  // again.
  if (scene.placing == Placing::Superseded) {
    inPlace = LookAt(save.kind, save.at);
    scene.inPlace = inPlace.state;
  }
  return scene;
}

QString WhyNotPlaced(const Save& save, const std::string& fault) {
  // This is the fault Replace passes when the hook refuses, not one from the file system, so it
  // gets a sentence of its own.
  if (fault == "interrupted") {
    return QStringLiteral("Writing %1 was interrupted before the new file replaced the old one.")
        .arg(save.path);
  }
  std::string why = fault;
  // When the data folder is gone, that is told in place of the fault of the single call that
  // failed because of it.
  if (!EntryExists(save.folder, ".")) why = "the folder is missing (was it moved or deleted?)";
  return QStringLiteral("%1 could not be written: %2.").arg(save.path, Plain(why));
}

// `disk`, another program's valid version in the file's place as the save ends, taken in.
void TakeInChangedDuringSave(Save& save, DiskFile disk) {
  // Described before the move into TakeIn, which leaves `disk` empty.
  const QString contents = save.Contents(disk);
  TakeIn(save, std::move(disk));
  save.out.result.why = QStringLiteral(
                            "%1 was changed outside the program while the program was saving it "
                            "(in a text editor or a spreadsheet?). So that this change is not "
                            "lost, the changed file stays %2 and is now the %3 (%4).")
                            .arg(save.path, save.File(), Word(save.kind.holding), contents);
}

SaveResult Saved(Save& save, const FileSignature& signature) {
  DiskFile written;
  written.state = DiskFile::State::Good;
  // The signature was taken when the temporary file was written. Remembering it with the bytes
  // lets the next save or check recognise the program's own file without reading it.
  written.signature = signature;
  written.bytes = save.bytes;
  Remember(save.kind, std::move(written));
  PruneAfterSave();
  save.out.result.outcome = SaveResult::Outcome::Saved;
  return save.out.result;
}

// What came out of the file's place, as the plan says: removed, put back or kept beside.
// A version that could not be put back stops the save with the reason.
std::optional<SaveResult> SettleOutgoing(Save& save, const SettlePlan& plan,
                                         const PutInPlaceResult& placed, const NewVersion& version,
                                         PutBackResult& back, std::string& aside) {
  // What is done here is handed back through `back` and `aside`, which Settle passes on to the
  // steps after it.
  std::string fault;
  switch (plan.outgoing) {
    case SettlePlan::Outgoing::None: break;
    case SettlePlan::Outgoing::Remove: RemoveFile(save.at.folder, placed.outgoing); break;
    case SettlePlan::Outgoing::PutBack:
      back = PutBack(save.at, placed.outgoing, version, std::string(save.kind.stem));
      // When the other version is back in place, the rest of the plan still runs. When it is not,
      // the return below ends the whole settling, and the message names the file in which that
      // version can be found.
      if (back.done) break;
      return NotSaved(QStringLiteral("%1 was changed outside the program while the program was "
                                     "saving it, and the changed file could not be put back: "
                                     "%2. It is kept as %3 beside it.")
                          .arg(save.path, Plain(back.fault), Shown(placed.outgoing)));
    case SettlePlan::Outgoing::KeepBeside:
      // A failed move leaves `aside` empty. The outgoing file then keeps its present name,
      // CarryOut writes no line about it, and NoteSaved gives that name instead.
      aside = KeepBeside(save.at.folder, placed.outgoing, std::string(save.kind.stem),
                         plan.asideWord, fault);
      break;
  }
  return std::nullopt;
}

// The rest of the plan: the backup, the record, the files of the save that go.
void CarryOut(const Save& save, const SettlePlan& plan, const PutInPlaceResult& placed,
              const NewVersion& version, const std::string& aside) {
  // Runs while the known version is still the old one, because the bytes come from Before().
  if (plan.writeBackupApart) WriteBackupApart(save);
  if (plan.logSetAside && !aside.empty()) {
    AppendChange(save.folder, NoteLine("set aside: " + ChangedDuringSave(save.kind) +
                                       " and could not be used; it was kept as " + aside));
  }
  // The lines are in the record before the swap is tried, so a save that is not made needs this
  // second entry to contradict them.
  if (plan.recordNotSaved) {
    RecordNotSaved(save, plan.why == SettlePlan::Why::CouldNotPlace ? placed.fault
                                                                    : ChangedDuringSave(save.kind));
  }
  // This is the temporary name, not the name of the kept file, so the version now in place is not
  // touched.
  if (plan.removeNewFile) RemoveFile(save.at.folder, version.name);
  if (plan.removeBackup) RemoveFile(save.backups, save.backupName);
}

// What the user must know of a save that was made.
void NoteSaved(Save& save, SettlePlan::Why why, const PutInPlaceResult& placed,
               const DiskFile& outgoing, const std::string& aside) {
  // Only two reasons lead to a note; for any other the save is reported without one.
  if (why == SettlePlan::Why::RemovedWhileSaving) {
    save.out.result.notes << QStringLiteral(
                                 "%1 had been removed or moved away while the program saved; "
                                 "the %2 was written to it anew.")
                                 .arg(save.path, Word(save.kind.holding));
  } else if (why == SettlePlan::Why::OutgoingUnusable) {
    // The outgoing file may itself vanish before it is read. FoundFault has no words for a missing
    // file, so that case is worded here.
    const std::string fault = outgoing.state == DiskFile::State::Missing
                                  ? std::string("it was removed")
                                  : FoundFault(outgoing);
    save.out.result.notes << QStringLiteral(
                                 "%1 was changed outside the program while the program was "
                                 "saving it, and the changed file cannot be used (%2). It was "
                                 "kept as %3 beside it, so nothing of it is lost, and the %4 was "
                                 "written anew.")
                                 .arg(save.path, Plain(fault),
                                      Plain(aside.empty() ? placed.outgoing : aside),
                                      Word(save.kind.holding));
  }
}

// Another program's version stays in the file's place: taken in, the save not made.
SaveResult TakeInInstead(Save& save, DiskFile found, const PutBackResult& back) {
  TakeInChangedDuringSave(save, std::move(found));
  // After a put-back, this is the program's own new file, taken out of the place again. If no
  // put-back ran, `back` is as constructed and both of its names are empty.
  if (!back.ours.empty()) RemoveFile(save.at.folder, back.ours);
  if (!back.keptAside.empty()) {
    save.out.result.why += QStringLiteral(
                               " Another version, written at the same moment, was kept as %1 "
                               "beside it.")
                               .arg(Plain(back.keptAside));
  }
  return save.out.result;
}

// The new file put in place (or not), and the plan for what came out carried out.
SaveResult Settle(Save& save, const NewVersion& version, const PutInPlaceResult& placed) {
  DiskFile outgoing, inPlace;
  const SettlePlan plan = PlanSettle(SceneAfter(save, placed, outgoing, inPlace));
  PutBackResult back;
  std::string aside;
  if (auto stopped = SettleOutgoing(save, plan, placed, version, back, aside)) return *stopped;
  // Has to come before TakeInInstead and Saved: both call Remember, after which Before() would
  // give the new version for a backup meant to hold the old one.
  CarryOut(save, plan, placed, version, aside);
  switch (plan.outcome) {
    case SettlePlan::Outcome::NotSaved:
      if (plan.why == SettlePlan::Why::CouldNotPlace) {
        return NotSaved(WhyNotPlaced(save, placed.fault));
      }
      return NotSaved(QStringLiteral("%1 was changed outside the program while the program was "
                                     "saving it, so %2.")
                          .arg(save.path, Word(save.kind.notSaved)));
    case SettlePlan::Outcome::TakenIn:
      return TakeInInstead(
          save,
          std::move(placed.outcome == PutInPlaceResult::Outcome::Superseded ? inPlace : outgoing),
          back);
    case SettlePlan::Outcome::Saved: break;
  }
  // Saved returns a copy of the result, which SaveKept then stores over the original, so a note
  // added any later would be lost.
  NoteSaved(save, plan.why, placed, outgoing, aside);
  return Saved(save, version.signature);
}

// The new file written beside the old one, the save's lines recorded, and the new file put
// in the old one's place.
SaveResult Replace(Save& save) {
  // Written in the folder where the real file lies, so that a file kept elsewhere through a link
  // is replaced at its target and the link stays.
  const TemporaryFile temporary = WriteTemporaryFile(save.at.folder, save.at.name, save.bytes);
  if (!temporary.fault.empty()) {
    // No line has been recorded yet, so the unneeded backup is all there is to take back.
    RemoveFile(save.backups, save.backupName);
    return NotSaved(WhyNotPlaced(save, temporary.fault));
  }
  const NewVersion version{temporary.name, temporary.signature, save.bytes};
  // Recorded before the swap: a crash in between leaves lines for a save that was not made, which
  // can be found out, rather than a changed file with no record.
  if (std::string fault = AppendChanges(save.folder, save.lines); !fault.empty()) {
    RemoveFile(save.at.folder, version.name);
    RemoveFile(save.backups, save.backupName);
    return NotSaved(QStringLiteral("The save could not be recorded in %1: %2. A save is made "
                                   "only together with its record, so nothing was changed.")
                        .arg(ShownFile(kChangesFile), Plain(fault)));
  }
  if (!BeforeReplace()) {
    // A refusal goes through Settle like any failed swap, because the lines already stand in the
    // record and the temporary file and the backup exist. The empty outgoing name says that
    // nothing left the place.
    return Settle(save, version, {PutInPlaceResult::Outcome::Failed, {}, "interrupted"});
  }
  return Settle(save, version, PutInPlace(save.at, version));
}

// A change behind the program's back that leaves the file unusable, in words.
OutsideChange UnusableChange(const KeptKind& kind, const DiskFile& disk, const QString& keeps) {
  OutsideChange change;
  const QString path = ShownFile(kind.file);
  change.kind = OutsideChange::Kind::Removed;
  // Tested before the plain case, since a dangling link also has the state Missing and would
  // otherwise be called removed.
  if (disk.state == DiskFile::State::Missing && !disk.dangling.empty()) {
    change.text = QStringLiteral(
                      "%1 is a link to %2, which is not there any more (is the drive or the "
                      "synced folder it is on there?).\n\n%3. It leaves the link as it is and "
                      "writes nothing through it until it leads to a file again, or is removed.")
                      .arg(path, Shown(disk.dangling), keeps);
    return change;
  }
  if (disk.state == DiskFile::State::Missing) {
    change.text = QStringLiteral(
                      "%1 was removed or moved away while the program runs.\n\n%2, and writes it "
                      "to %3 again at the next save. To start again from %4, quit the program "
                      "first, then move %3 away.")
                      .arg(path, keeps, Plain(std::string(kind.file)),
                           &kind == &kDrawsKind ? QStringLiteral("the built-in history")
                                                : QStringLiteral("nothing"));
    return change;
  }
  // Picks both the reason and the word in the name: a damaged file is explained by its damage and
  // set aside as "damaged", any other by its `unusable` text and its own kind.
  const bool damaged = disk.state == DiskFile::State::Damaged;
  change.kind = OutsideChange::Kind::Damaged;
  change.text = QStringLiteral(
                    "%1 was changed outside the program and cannot be used: %2.\n\n%3. Correct the "
                    "file and save it again, and the program takes it in; otherwise the next "
                    "save moves it aside as %4, so nothing of it is lost, and writes the %5 "
                    "anew.")
                    .arg(path, Plain(damaged ? FaultText(disk.damage) : disk.unusable), keeps,
                         AsideNamePattern(std::string(kind.stem), damaged ? "damaged" : disk.kind),
                         Word(kind.holding));
  return change;
}

}  // namespace

std::string FoundFault(const DiskFile& disk) {
  // Every state but Damaged takes the second form, so callers deal with a missing file themselves.
  return disk.state == DiskFile::State::Damaged ? FaultText(disk.damage) : "it " + disk.unusable;
}

bool BeforeReplace() {
  const auto& hook = BeforeReplaceHook();
  return !hook || hook();
}

KeptSaveResult SaveKept(const KeptKind& kind, const std::string& bytes,
                        const std::function<std::string()>& held,
                        const std::vector<ChangeLine>& lines) {
  Save save(kind, bytes, held, lines);
  // The plan exists only when this returns nothing; a stop before that leaves save.plan unset.
  if (std::optional<SaveResult> stopped = LookBeforeSave(save)) return {*stopped, {}};
  switch (save.plan.step) {
    case SavePlan::Step::Stop: return {Stopped(save), {}};
    // The returned result is only a copy of the one in save.out, which also carries the taken-in
    // version, so the whole of save.out is given back.
    case SavePlan::Step::TakeIn: TakeInBeforeSave(save); return std::move(save.out);
    case SavePlan::Step::Write: break;
  }
  // Setting aside comes first because it can change save.at, which the backup then reads from.
  // Both must be done before Replace touches the file's place.
  for (auto step : {SetAside, KeepBackup}) {
    if (std::optional<SaveResult> stopped = step(save)) return {*stopped, {}};
  }
  // Only the result is replaced; a version that Replace took in is already in save.out.takenIn and
  // goes to the caller with it.
  save.out.result = Replace(save);
  // A member of a local object is not moved by itself on return, so the move is spelled out to
  // spare a copy of the file's bytes.
  return std::move(save.out);
}

KeptCheck CheckKept(const KeptKind& kind, const QString& keeps) {
  KeptCheck check;
  OutsideChange& change = check.change;
  std::string fault;
  const Folder folder = OpenFolder(DataFolderPath(), false, fault);
  // A folder that cannot be opened is no reported change: the check comes back empty and the known
  // version stays.
  if (!folder.IsOpen()) return check;
  // A reference to the shared record, so what is set on it below lasts until the next check or
  // save.
  KnownFile& known = Known(kind);
  if (known.state == DiskFile::State::Good && SignatureOf(folder, kind.file) == known.signature) {
    return check;
  }
  DiskFile disk = LookAt(kind, folder);
  if (IsKnown(kind, disk)) {
    // The same contents under a new signature, as after saving without an edit. Taking over the
    // signature lets the next check end at the comparison above.
    if (disk.state == DiskFile::State::Good) known.signature = disk.signature;
    return check;
  }
  const QString path = ShownFile(kind.file);
  if (disk.state == DiskFile::State::Good) {
    std::string why;
    // Without leave to write, the change is still taken in, but no backup is made and no line is
    // added.
    const bool mayWrite = MayWrite(why);
    // Done before Remember, which puts the changed file in place of the version to be backed up.
    if (mayWrite) change.warning = NotKeptAsBackup(KeepKnownAsBackup(folder, kind));
    const std::string contents = kind.contents(disk.own);
    Remember(kind, disk);
    if (mayWrite) {
      AppendChange(folder, NoteLine("taken in: " + std::string(kind.file) +
                                    " was changed outside the program (" + contents + ")"));
    }
    change.kind = OutsideChange::Kind::TakenIn;
    change.text = QStringLiteral(
                      "%1 was changed outside the program. The program now uses the "
                      "changed file as its %2 (%3).")
                      .arg(path, Word(kind.holding), Plain(contents));
    check.takenIn = std::move(disk);
    return check;
  }
  // Marks what was last reported, so that repeated checks do not tell the same thing again. A
  // damaged file is marked by its bytes: the same bad contents are told once, and another edit
  // that is still bad is told anew. An unusable one is marked by its kind.
  const std::pair<DiskFile::State, std::size_t> seen{
      disk.state,
      std::hash<std::string>{}(disk.state == DiskFile::State::Unusable ? disk.kind : disk.bytes)};
  if (known.reported == seen) return check;
  known.reported = seen;
  // The bad version is not remembered, so the known one stays the version that later saves compare
  // with and back up.
  change = UnusableChange(kind, disk, QStringLiteral("The program keeps using the %1").arg(keeps));
  return check;
}

}  // namespace userdata
}  // namespace corvania
