#pragma once
// The data files of one program: the table of open files on the fixed file numbers
// 1 to 8, random-access and sequential files, printer and port devices, and the redo
// log (JOURNAL.DAT) that makes a multi-file operation all-or-nothing.
//
// Outside an operation record writes go straight to the file and a sequential file
// opened for output replaces the old one at its close (temporary file and rename).
// Inside an operation every write is held in memory, reads see the held writes, and
// commitOperation() logs them as one entry, syncs the log once, then applies them.
// Before a write straight to a file that a logged entry wrote since the last
// checkpoint, the store checkpoints, so that a replay never puts older bytes back.
//
// Links. The store's own bookkeeping files (JOURNAL.DAT, SHELVIO.LCK, the temporary
// files of whole-file rewrites) are never opened through a symbolic link, and the
// temporaries are created exclusively: a link there is refused with Path/File access
// error (75), its target untouched. A data file that is a link is written through it
// by every kind of write: record writes and appends write the file it names, and a
// whole-file rewrite replaces that file (by a temporary beside it), so the link stays
// and names the new content. Removing a data file removes the link, not its target.
//
// Cost of an operation. Committing costs one log entry and one sync (fdatasync of
// the log); applying it writes each effect once in place (a whole file too: the log
// holds what a replay needs, so no temporary file and rename), and the data files are
// synced only at a checkpoint, about once per megabyte of log: before the next
// operation begins or when the program ends, not while the committed one is waited
// for. Every bulk update (a posting run, receiving, a closing, re-pricing) follows the
// same rule: about one read and one write of each record it touches, plus one log
// entry and one sync. Read the records in runs (RandomFile::readRange), parse only
// the fields the work uses, keep the changed records in memory and write each once
// (writeRange for neighbours), all in one Operation committed once; never one
// operation per record, never a whole-file rewrite for a few records, never a second
// read of a record the work already holds.
//
// Reads. The store holds the directory lock, so while a program runs no other one
// writes its files: the pages of a record file read from disk are kept (a few MB at
// most) while the file is open and every write the store makes drops the pages it
// covers. A program that lets another one work on the directory before it goes on
// calls forgetCachedReads().
//
// Descriptors. A record file closed keeps its descriptor in the store; opening the name
// again takes it back when the name still names the same file (one stat), so a program
// that opens and closes a file per routine pays no open and close each time. Inside an
// operation a file checked once is not checked again until the operation's end: its
// size and its pages are kept across closes, and its effects are applied through it.
//
// New files. Opening a missing record file inside an operation makes it as one of the
// operation's held effects: nothing of an operation reaches the disk before its commit.
//
// Crash tests: SHELVIO_CRASH_AT=<point>:<n> (read when a DataStore is made) kills the
// process with SIGKILL at the n-th time the point is reached:
//   hold        before each write is held inside an operation
//   log-write   while the log entry is written (half of it reaches the log)
//   commit      after the log sync, before any data file is written
//   apply       before each effect of a committed entry is made to its data file
//   checkpoint  before each data-file sync of a checkpoint and before the log is emptied
//   replay      before each effect replayed from the log
//   write       before each write of a data file, a temporary file or the log
// Fault tests: SHELVIO_FAULT_AT=<point>:<n>[:<times>] makes the same points raise Disk
// full (61) from their n-th time on, `times` times, as a disk that fills and empties.
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/devices.h"

namespace frame {

class DataStore;
namespace store {
struct FileEntry;
}

// One number item of a sequential file: its number text.
struct NumberItem {
    std::string text;
    NumberItem(int32_t v);
    NumberItem(float v);
    NumberItem(double v);
};

class RandomFile {
  public:
    const std::string& name() const { return name_; }
    int recordLength() const { return recordLength_; }
    // Record numbers start at 1 (below 1: 63). A record past the end reads as blanks.
    std::string read(int32_t record);
    // The bytes are padded with blanks or cut to the record length; writing past the
    // end fills the gap with blank records.
    void write(int32_t record, std::string_view bytes);
    // Bulk forms for runs over many records: `count` records from `first` in one
    // string (records past the end as blanks), and whole records from `first` written
    // in one write (the last one padded with blanks) - one call, one held write or one
    // log effect instead of one per record.
    std::string readRange(int32_t first, int32_t count);
    void writeRange(int32_t first, std::string_view records);
    // Records the file holds (held writes of an operation included).
    int32_t recordCount();

  private:
    friend class DataStore;
    RandomFile(DataStore& store, std::string name, int recordLength, store::FileEntry& entry);
    int descriptor();
    DataStore& store_;
    std::string name_;
    int recordLength_;
    // The descriptor and the cached pages of the file (see DataStore), shared by every
    // file number open on the name and kept by the store after the close.
    store::FileEntry& entry_;
};

class SequentialFile {
  public:
    enum class Mode { Input, Output, Append };
    const std::string& name() const { return name_; }
    Mode mode() const { return mode_; }

    // Input (54 in another mode; 62 past the last item or line).
    // A text item ends at a comma or the line end ("..." runs to the next quote).
    std::string readItem();
    // A number item ends at a blank, a comma or the line end; read by ReadNumber.
    double readNumberItem();
    std::string readWholeLine();
    // count number items, each rounded as RoundToLong rounds it, into out: what count
    // calls of readNumberItem give, with a plain whole number read in one pass (an index
    // file is twenty thousand of them). An error stops it as it stops readNumberItem.
    void readWholeNumberItems(int32_t* out, size_t count);
    bool atEnd();  // nothing but blanks and line ends remain

    // Output and Append (54 in Input).
    void writeTextItem(std::string_view text);                       // text, CR LF
    void writeNumberItems(std::initializer_list<NumberItem> items);  // each + blank, CR LF
    void writeRaw(std::string_view bytes);                           // as it is

  private:
    friend class DataStore;
    SequentialFile(DataStore& store, std::string name, Mode mode, std::string content);
    void finish();  // at close: output replaces the file, append extends it
    // A large input is read in pieces as it is parsed (see readMore); parse runs one
    // item reader over what is read so far, reading on until its answer cannot change.
    bool readMore();
    void readRest();
    template <class Parse>
    auto parse(Parse reader);
    DataStore& store_;
    std::string name_;
    Mode mode_;
    // Input: the file from the piece at pos_ on (the whole file unless streamed);
    // output/append: what was written.
    std::string content_;
    size_t pos_ = 0;
    int fd_ = -1;         // a streamed input: the open file, -1 once read to its end
    int64_t readAt_ = 0;  // a streamed input: where the next piece starts in the file
  public:
    ~SequentialFile();
    SequentialFile(const SequentialFile&) = delete;
    SequentialFile& operator=(const SequentialFile&) = delete;

  private:
    bool ofOperation_ = false;  // opened inside an operation
    bool dropped_ = false;      // its operation was aborted: the close writes nothing
};

class DataStore {
  public:
    // All names are plain file names in the data directory (the current directory).
    explicit DataStore(std::string directory = ".");
    ~DataStore();
    DataStore(const DataStore&) = delete;
    DataStore& operator=(const DataStore&) = delete;

    // File numbers 1..8 (else 52); a number already open raises 55; a name that is not
    // a plain file name raises 64. A random file is created when missing.
    RandomFile& openRandom(int fileNumber, std::string_view name, int recordLength);
    // Input of a missing file raises 53.
    SequentialFile& openSequential(int fileNumber, std::string_view name,
                                   SequentialFile::Mode mode);
    // A printer or port ("LPT1:", "COM1:9600,...") on a file number.
    platform::Device& openDevice(int fileNumber, std::string_view deviceName);

    RandomFile& random(int fileNumber);          // 52 when not open as random
    SequentialFile& sequential(int fileNumber);  // 52 when not open as sequential
    platform::Device& device(int fileNumber);    // 52 when not open as a device
    bool isOpen(int fileNumber) const;
    // Nothing when not open. A sequential output closed while an error unwinds the
    // routine writing it is dropped: the file keeps what it held.
    void close(int fileNumber);
    void closeAll();

    bool exists(std::string_view name) const;       // held writes of an operation included
    int64_t fileSize(std::string_view name) const;  // -1 when missing
    // Held inside an operation; 53 when missing, 55 while open as a record file.
    void removeFile(std::string_view name);

    // Operations (one at a time: a second begin raises 5).
    void beginOperation();
    // Log entry with checksum and commit mark, one sync, apply. When the log cannot be
    // written the error is raised and nothing of the operation was written. Once the
    // log's sync has returned the operation is done, whatever follows: a failure while
    // applying it to the data files is never raised. It answers false when the data
    // files could not all be written (a full disk): every later access outside an
    // operation first finishes them from the log (and fails with the error while it
    // still cannot), and the next start replays it. Programs tell the user that the
    // work is stored and that the files are completed when the disk has room.
    bool commitOperation();
    void abortOperation();  // drop the held writes
    bool inOperation() const;
    // A committed entry is not yet in every data file (see commitOperation).
    bool completionPending() const;
    // After an error that ends the program: every sequential output still open was cut
    // short by it, so its close writes nothing and the old file stays.
    void dropOpenOutputs();

    // Start-up: replays the committed entries a crash left in JOURNAL.DAT, syncs and
    // empties the log; returns how many entries were replayed. Temporary files that an
    // interrupted whole-file write left are removed.
    // A complete, committed entry that fails its checksum (changed on the disk) is not
    // applied, nor what follows it; the entries before it are, and the whole log is kept
    // as JOURNAL.BAD (JOURNAL.B01... when taken), which the store never deletes. A torn
    // last entry (cut short by a crash) is dropped without a word.
    int replayJournal();
    // After replayJournal: the name the damaged log was kept under, else empty.
    const std::string& damagedLogKeptAs() const;
    // Syncs the data files written since the last checkpoint and empties the log.
    void checkpoint();
    // Drops every page of the record files read so far (another program wrote them).
    void forgetCachedReads();

    const std::string& directory() const { return directory_; }
    std::string path(std::string_view name) const;

  private:
    friend class RandomFile;
    friend class SequentialFile;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string directory_;
};

// One journaled operation for the scope that makes it: begun when made, committed by
// commit(), aborted (its held writes dropped) when the scope is left without a commit,
// as when an error unwinds it:
//   frame::Operation operation(files);
//   ... reads and writes ...
//   operation.commit();
class Operation {
  public:
    explicit Operation(DataStore& files) : files_(files) { files_.beginOperation(); }
    ~Operation() {
        if (!committed_ && files_.inOperation()) files_.abortOperation();
    }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;
    // True when complete; false when stored but not yet in every data file.
    bool commit() {
        committed_ = true;
        return files_.commitOperation();
    }

  private:
    DataStore& files_;
    bool committed_ = false;
};

// Closes a file number when the scope is left, by a return or an error, so that the
// next open of the number does not fail with 55. With `owned` false (the file was open
// before the routine) it leaves the file open. A failing close raises its error on a
// return; while an error unwinds the scope, that first error is the one that counts.
class CloseOnExit {
  public:
    CloseOnExit(DataStore& files, int fileNumber, bool owned = true)
        : files_(files),
          fileNumber_(fileNumber),
          owned_(owned),
          unwinding_(std::uncaught_exceptions()) {}
    ~CloseOnExit() noexcept(false) {
        if (!owned_) return;
        if (std::uncaught_exceptions() == unwinding_) {
            files_.close(fileNumber_);
            return;
        }
        try {
            files_.close(fileNumber_);
        } catch (...) {
        }
    }
    CloseOnExit(const CloseOnExit&) = delete;
    CloseOnExit& operator=(const CloseOnExit&) = delete;

  private:
    DataStore& files_;
    int fileNumber_;
    bool owned_;
    int unwinding_;
};

// The exclusive lock on the data directory (SHELVIO.LCK), kept across hand-overs:
// acquire() adopts the lock a previous program of the same run passed on, or takes
// it; it answers false when another program holds it.
class DirectoryLock {
  public:
    explicit DirectoryLock(std::string directory = ".");
    ~DirectoryLock();
    bool acquire();
    // Environment entries that pass the held lock on to the next program; the lock's
    // descriptor is made to survive the execv that follows (otherwise close-on-exec).
    std::vector<std::string> handOverEnvironment() const;
    // After a hand-over that failed: children started later must not inherit the lock.
    void keepFromChildren() const;

  private:
    std::string directory_;
    int fd_ = -1;
};

}  // namespace frame
