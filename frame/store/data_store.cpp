#include "frame/store/data_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <set>

#include "frame/store/file_io.h"
#include "frame/store/journal.h"
#include "frame/text/items.h"
#include "frame/text/number_text.h"
#include "platform/runtime_error.h"

namespace frame {

namespace store {
// What the store knows of one record file by name: its descriptor (kept after the file
// is closed), the file it named when last checked, and the pages read from it.
struct FileEntry {
    int fd = -1;
    dev_t device = 0;
    ino_t inode = 0;
    int64_t size = -1;       // the size on disk, when checked in the running operation
    uint64_t checkedIn = 0;  // the operation it was checked in (0: none)
    int users = 0;           // file numbers open on it
    std::unordered_map<int64_t, std::string> pages;  // by page number; short at the end
};
}  // namespace store

using store::Effect;
using store::FileEntry;
namespace err = platform::err;

namespace {
constexpr int64_t kPageSize = 4096;
constexpr size_t kMostPages = 1024;           // 4 MB of pages per file at most
constexpr size_t kLargestCachedRead = 65536;  // bulk reads go straight to the file

// Reads of a record file on disk go through the cache of its pages.
// knownSize (-1: not known) is the file's size, so that a page at its end takes one read.
std::string CachedRead(FileEntry& e, const std::string& name, int64_t offset, size_t length,
                       int64_t knownSize = -1) {
    auto& pages = e.pages;
    if (length > kLargestCachedRead) return store::ReadAt(e.fd, offset, length, name);
    if (pages.size() > kMostPages) pages.clear();
    const int64_t first = offset / kPageSize;
    const int64_t last = (offset + static_cast<int64_t>(length) - 1) / kPageSize;
    if (first == last) {
        // Within one page already held (most record reads): one look-up.
        auto held = pages.find(first);
        if (held != pages.end()) {
            const std::string& page = held->second;
            const size_t from = static_cast<size_t>(offset - first * kPageSize);
            if (from >= page.size()) return {};
            return page.substr(from, length);
        }
    }
    // The pages not yet held, in one read per run of them.
    for (int64_t p = first; p <= last; ++p) {
        if (pages.count(p)) continue;
        int64_t q = p;
        while (q < last && !pages.count(q + 1)) ++q;
        int64_t runLength = (q - p + 1) * kPageSize;
        if (knownSize >= 0)
            runLength = std::clamp<int64_t>(knownSize - p * kPageSize, 0, runLength);
        const std::string run =
            store::ReadAt(e.fd, p * kPageSize, static_cast<size_t>(runLength), name);
        for (int64_t k = p; k <= q; ++k) {
            const size_t from = static_cast<size_t>((k - p) * kPageSize);
            pages[k] = from < run.size() ? run.substr(from, kPageSize) : std::string();
        }
        p = q;
    }
    std::string out;
    out.reserve(length);
    for (int64_t p = first; p <= last; ++p) {
        const std::string& page = pages[p];
        const int64_t pageStart = p * kPageSize;
        const int64_t from = std::max(offset, pageStart) - pageStart;
        const int64_t to =
            std::min(offset + static_cast<int64_t>(length), pageStart + kPageSize) - pageStart;
        if (from < static_cast<int64_t>(page.size()))
            out.append(page, static_cast<size_t>(from),
                       static_cast<size_t>(std::min<int64_t>(to, page.size()) - from));
        // Past the end of the file the read stops: the caller pads with blanks.
        if (static_cast<int64_t>(page.size()) < to) break;
    }
    return out;
}

void ForgetPages(FileEntry& e, int64_t from, int64_t to) {
    auto& pages = e.pages;
    if (pages.empty() || to <= from) return;
    if (to == INT64_MAX || (to - from) / kPageSize > static_cast<int64_t>(pages.size())) {
        pages.clear();
        return;
    }
    for (int64_t p = from / kPageSize; p <= (to - 1) / kPageSize; ++p) pages.erase(p);
}

}  // namespace

namespace {

constexpr const char* kJournalName = "JOURNAL.DAT";
// Past this size of the log the touched data files are synced and the log emptied.
constexpr int64_t kCheckpointThreshold = 1 << 20;
// The log grows by this much at a time, zeros past its last entry, so that most commits
// overwrite bytes the file already holds and their sync writes no new file size.
constexpr int64_t kLogGrowth = 64 << 10;
constexpr size_t kBlankChunk = 65536;
// Descriptors of closed record files the store keeps for their next open.
constexpr size_t kKeptDescriptors = 24;
// An input larger than this is read in pieces of kInputPiece as it is parsed, so that a
// large index read at start goes through a small buffer (no fresh pages to fault in).
constexpr int64_t kStreamedInput = 64 << 10;
constexpr size_t kInputPiece = 32 << 10;

[[noreturn]] void Fail(int code, std::string_view name = {}) {
    throw platform::RunTimeError(code, std::string(name));
}

// A plain file name of the data directory: nothing that leads out of it.
void CheckName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
        Fail(err::BadFileName, name);
}

// The file as an operation's held writes leave it, for the operation's own reads.
struct HeldFile {
    bool whole = false;          // content is the whole file
    bool missing = false;        // (whole) the file does not exist
    bool madeByOpening = false;  // (whole) a new file that opening made
    std::string content;
    int64_t size = 0;                        // (not whole) the size with the held writes
    int64_t baseSize = 0;                    // (not whole) the size on disk
    std::map<int64_t, std::string> patches;  // (not whole) held bytes by offset, disjoint

    int64_t viewSize() const {
        if (whole) return missing ? -1 : static_cast<int64_t>(content.size());
        return size;
    }
};

// Puts bytes at offset over the disjoint patches, cutting back what they cover.
void Overlay(std::map<int64_t, std::string>& patches, int64_t offset, std::string_view bytes) {
    const int64_t end = offset + static_cast<int64_t>(bytes.size());
    auto it = patches.lower_bound(offset);
    if (it != patches.begin()) {
        auto prev = std::prev(it);
        const int64_t prevEnd = prev->first + static_cast<int64_t>(prev->second.size());
        if (prevEnd > offset) {
            if (prevEnd > end) patches[end] = prev->second.substr(end - prev->first);
            prev->second.resize(offset - prev->first);
            if (prev->second.empty()) patches.erase(prev);
        }
    }
    it = patches.lower_bound(offset);
    while (it != patches.end() && it->first < end) {
        const int64_t itEnd = it->first + static_cast<int64_t>(it->second.size());
        if (itEnd > end) {
            std::string tail = it->second.substr(end - it->first);
            patches.erase(it);
            patches[end] = std::move(tail);
            break;
        }
        it = patches.erase(it);
    }
    patches[offset] = std::string(bytes);
}

// Writes blanks over [from, to) of fd.
void FillBlanks(store::CrashPoints& crash, int fd, int64_t from, int64_t to,
                std::string_view name) {
    const std::string blanks(kBlankChunk, ' ');
    while (from < to) {
        const int64_t n = std::min<int64_t>(to - from, kBlankChunk);
        store::WriteAt(crash, fd, from, std::string_view(blanks).substr(0, n), name);
        from += n;
    }
}

// A whole-file write that a crash interrupted leaves its temporary file behind; the
// temporary names are the store's own, so they are removed at start.
void RemoveLeftoverTemporaries(const std::string& directory) {
    DIR* d = ::opendir(directory.c_str());
    if (!d) return;
    while (dirent* e = ::readdir(d)) {
        std::string_view n(e->d_name);
        if (n.size() > 6 && n.substr(0, 2) == ".~" && n.substr(n.size() - 4) == ".new")
            ::unlink((directory + "/" + std::string(n)).c_str());
    }
    ::closedir(d);
}

}  // namespace

NumberItem::NumberItem(int32_t v) : text(NumberText(v)) {}
NumberItem::NumberItem(float v) : text(NumberText(v)) {}
NumberItem::NumberItem(double v) : text(NumberText(v)) {}

struct DataStore::Impl {
    struct Slot {
        std::unique_ptr<RandomFile> random;
        std::unique_ptr<SequentialFile> sequential;
        std::unique_ptr<platform::Device> device;
        bool open() const { return random || sequential || device; }
    };

    std::string directory;
    std::array<Slot, 9> slots;  // file numbers 1..8
    store::CrashPoints crash;

    bool inOperation = false;
    std::vector<Effect> effects;           // the operation's writes in the order made
    std::map<std::string, HeldFile> held;  // what they leave each file as

    int logFd = -1;
    int64_t logSize = 0;            // where the next entry goes: the end of the last one
    int64_t logFileSize = 0;        // the file's size: logSize and the zeros grown past it
    bool logLooked = false;         // a log left by an earlier run has been replayed
    std::set<std::string> touched;  // data files written by entries since the checkpoint
    bool applyFailed = false;       // a committed entry is not fully in the data files
    std::string damagedLogKeptAs;   // the name the last replay kept a damaged log under

    std::string path(std::string_view name) const { return directory + "/" + std::string(name); }
    std::string tempPath(std::string_view name) const {
        return directory + "/.~" + std::string(name) + ".new";
    }

    // Record files by name; the ones no file number holds stay for the next open.
    std::unordered_map<std::string, std::unique_ptr<FileEntry>> entries;
    uint64_t operationNumber = 0;  // counts the operations begun
    bool checking = false;         // an operation (or its commit) runs: checks hold

    ~Impl() {
        store::CloseFile(logFd);
        for (auto& [n, e] : entries) store::CloseFile(e->fd);
    }

    FileEntry& entryFor(const std::string& name) {
        auto it = entries.find(name);
        if (it == entries.end()) it = entries.emplace(name, std::make_unique<FileEntry>()).first;
        return *it->second;
    }
    FileEntry* findEntry(const std::string& name) {
        auto it = entries.find(name);
        return it == entries.end() ? nullptr : it->second.get();
    }

    bool checkedNow(const FileEntry& e) const {
        return checking && e.checkedIn == operationNumber && e.fd >= 0 && e.size >= 0;
    }

    int64_t sizeIfChecked(const FileEntry& e) const { return checkedNow(e) ? e.size : -1; }

    void dropDescriptor(FileEntry& e) {
        store::CloseFile(e.fd);
        e.fd = -1;
        e.size = -1;
        e.checkedIn = 0;
        e.pages.clear();
    }

    // Takes fd (just opened on name) as the entry's descriptor.
    void adopt(FileEntry& e, int fd, const std::string& name) {
        struct stat st;
        if (::fstat(fd, &st) != 0) {
            const int error = errno;
            store::CloseFile(fd);
            store::ThrowErrno(error, name);
        }
        e.fd = fd;
        e.device = st.st_dev;
        e.inode = st.st_ino;
        e.size = static_cast<int64_t>(st.st_size);
        e.checkedIn = checking ? operationNumber : 0;
        e.pages.clear();
    }

    // Makes sure the entry's descriptor is that of the file the name now names, and its
    // size known: nothing when checked in this operation, fstat while a file number
    // holds it (its pages are good), else a stat of the name; a descriptor of a file
    // the name no longer names is closed (fd -1 after).
    void check(FileEntry& e, const std::string& name) {
        if (e.fd < 0 || checkedNow(e)) return;
        struct stat st;
        if (e.users > 0) {
            if (::fstat(e.fd, &st) != 0) store::ThrowErrno(errno, name);
        } else if (::stat(path(name).c_str(), &st) != 0 || st.st_dev != e.device ||
                   st.st_ino != e.inode) {
            dropDescriptor(e);
            return;
        } else {
            e.pages.clear();
        }
        e.size = static_cast<int64_t>(st.st_size);
        e.checkedIn = checking ? operationNumber : 0;
    }

    // The entry with a descriptor of name, opened (and made when missing) if need be.
    FileEntry& descriptorOf(const std::string& name) {
        FileEntry& e = entryFor(name);
        check(e, name);
        if (e.fd < 0) adopt(e, store::OpenFile(path(name), O_RDWR | O_CREAT, name), name);
        return e;
    }

    // At the end of an operation nothing checked in it holds any longer; the pages of
    // files no file number holds go, and so do descriptors past a handful.
    void endChecks() {
        checking = false;
        size_t kept = 0;
        for (auto it = entries.begin(); it != entries.end();) {
            FileEntry& e = *it->second;
            if (e.users == 0) {
                e.pages.clear();
                if (e.fd < 0 || ++kept > kKeptDescriptors) {
                    store::CloseFile(e.fd);
                    it = entries.erase(it);
                    continue;
                }
            }
            ++it;
        }
    }

    HeldFile* view(const std::string& name) {
        auto it = held.find(name);
        return it == held.end() ? nullptr : &it->second;
    }

    HeldFile& hold(const std::string& name) {
        crash.reach("hold");
        if (HeldFile* h = view(name)) return *h;
        HeldFile h;
        int64_t size = -1;
        if (FileEntry* e = findEntry(name)) check(*e, name);
        if (FileEntry* e = findEntry(name); e && e->fd >= 0)
            size = e->size;
        else
            size = store::SizeAt(path(name));
        if (size < 0) {
            h.whole = true;
            h.missing = true;
        } else {
            h.size = h.baseSize = size;
        }
        return held.emplace(name, std::move(h)).first->second;
    }

    // Bytes [offset, offset + length) of a held file, cut at its end.
    std::string readHeld(const HeldFile& h, const std::string& name, FileEntry* entry,
                         int64_t offset, size_t length) {
        const int64_t size = h.viewSize();
        if (offset >= size) return {};
        const size_t n = static_cast<size_t>(std::min<int64_t>(length, size - offset));
        if (h.whole) return h.content.substr(static_cast<size_t>(offset), n);
        std::string out;
        if (offset < h.baseSize) {
            const size_t fromBase = static_cast<size_t>(std::min<int64_t>(n, h.baseSize - offset));
            if (entry && entry->fd >= 0) {
                out = CachedRead(*entry, name, offset, fromBase, sizeIfChecked(*entry));
            } else {
                int own = store::OpenFile(path(name), O_RDONLY, name);
                try {
                    out = store::ReadAt(own, offset, fromBase, name);
                } catch (...) {
                    store::CloseFile(own);
                    throw;
                }
                store::CloseFile(own);
            }
        }
        out.resize(n, ' ');
        const int64_t end = offset + static_cast<int64_t>(n);
        auto it = h.patches.upper_bound(offset);
        if (it != h.patches.begin()) --it;
        for (; it != h.patches.end() && it->first < end; ++it) {
            const int64_t from = std::max(offset, it->first);
            const int64_t to = std::min(end, it->first + static_cast<int64_t>(it->second.size()));
            if (from < to)
                out.replace(static_cast<size_t>(from - offset), static_cast<size_t>(to - from),
                            it->second, static_cast<size_t>(from - it->first),
                            static_cast<size_t>(to - from));
        }
        return out;
    }

    bool randomOpenOn(const std::string& name) const {
        for (const Slot& s : slots)
            if (s.random && s.random->name_ == name) return true;
        return false;
    }

    // The cached pages of the record file of name that bytes [from, to) touch.
    void forgetReads(const std::string& name, int64_t from, int64_t to) {
        if (FileEntry* e = findEntry(name)) ForgetPages(*e, from, to);
    }

    // A record file whose name was replaced or removed is opened again when a file
    // number holds it, so that it reads and writes the file that now has the name; a
    // kept descriptor of it is closed.
    void reopenRandom(const std::string& name) {
        FileEntry* e = findEntry(name);
        if (!e) return;
        if (e->users == 0) {
            dropDescriptor(*e);
            return;
        }
        int fd = store::OpenFile(path(name), O_RDWR | O_CREAT, name);
        dropDescriptor(*e);
        adopt(*e, fd, name);
    }

    // Before a write that goes straight to a file: a log left by an earlier run is
    // replayed first, and a file that logged entries wrote is checkpointed first, so that
    // a later replay never puts their older bytes back over this write.
    void beforeDirectWrite(const std::string& name, DataStore& store) {
        readInputsOf(name);
        lookForOldLog(store);
        if (touched.count(name) || applyFailed) store.checkpoint();
    }

    // A committed entry not yet fully in the data files is finished from the log before
    // any access outside an operation, so that nothing reads half-applied files; when
    // that fails again the access fails with its error.
    void settle(DataStore& store) {
        if (applyFailed && !inOperation) store.checkpoint();
    }

    void lookForOldLog(DataStore& store) {
        if (logLooked) return;
        logLooked = true;
        if (logFd < 0 && store::SizeAt(path(kJournalName)) > 0) store.replayJournal();
    }

    void openLog() {
        if (logFd >= 0) return;
        const std::string p = path(kJournalName);
        const bool existed = store::SizeAt(p) >= 0;
        // Never through a link: a link here is refused, its target untouched.
        logFd = store::OpenFile(p, O_RDWR | O_CREAT | O_NOFOLLOW, kJournalName);
        logSize = logFileSize = store::SizeOf(logFd, kJournalName);
        // The new log's directory entry must survive a crash as well as its contents.
        if (!existed) store::SyncDirectory(directory);
    }

    // Applies effects to the data files in order (unsynced); point names the crash point
    // reached before each one. Every effect is written in place, a whole file included
    // (written over and cut to its length): the log holds what a replay needs, so no
    // temporary file and rename is wanted. A file open as a record file is written
    // through that file's descriptor.
    void apply(const std::vector<Effect>& list, std::string_view point) {
        // The files this list has written, each checked once: the entry's size follows
        // the writes.
        std::map<std::string, FileEntry*> fds;
        auto targetOf = [&](const std::string& name) -> FileEntry& {
            auto it = fds.find(name);
            if (it != fds.end()) return *it->second;
            readInputsOf(name);
            FileEntry& t = descriptorOf(name);
            return *fds.emplace(name, &t).first->second;
        };
        auto forget = [&](const std::string& name) { fds.erase(name); };
        try {
            for (const Effect& e : list) {
                crash.reach(point);
                CheckName(e.name);
                touched.insert(e.name);
                const int64_t end = e.position + static_cast<int64_t>(e.data.size());
                switch (e.kind) {
                    case Effect::Kind::Write: {
                        FileEntry& t = targetOf(e.name);
                        forgetReads(e.name, std::min(t.size, e.position), end);
                        if (t.size < e.position)
                            FillBlanks(crash, t.fd, t.size, e.position, e.name);
                        t.size = std::max(t.size, e.position);
                        store::WriteAt(crash, t.fd, e.position, e.data, e.name);
                        t.size = std::max(t.size, end);
                        break;
                    }
                    case Effect::Kind::WholeFile: {
                        FileEntry& t = targetOf(e.name);
                        forgetReads(e.name, 0, INT64_MAX);
                        if (!e.data.empty()) store::WriteAt(crash, t.fd, 0, e.data, e.name);
                        if (t.size != static_cast<int64_t>(e.data.size()))
                            store::Truncate(t.fd, static_cast<int64_t>(e.data.size()), e.name);
                        t.size = static_cast<int64_t>(e.data.size());
                        break;
                    }
                    case Effect::Kind::Append: {
                        FileEntry& t = targetOf(e.name);
                        forgetReads(e.name, 0, INT64_MAX);
                        store::Truncate(t.fd, e.position, e.name);
                        t.size = e.position;
                        store::WriteAt(crash, t.fd, e.position, e.data, e.name);
                        t.size = end;
                        break;
                    }
                    case Effect::Kind::Remove:
                        forget(e.name);
                        readInputsOf(e.name);
                        if (::unlink(path(e.name).c_str()) != 0 && errno != ENOENT)
                            store::ThrowErrno(errno, e.name);
                        reopenRandom(e.name);
                        break;
                }
            }
        } catch (...) {
            // What a failed write left is not known: each file is checked again.
            for (auto& [n, t] : fds) {
                t->checkedIn = 0;
                t->pages.clear();
            }
            applyFailed = true;
            throw;
        }
    }

    // Every entry of the log on disk applied again (replaying is idempotent).
    int applyLog(std::string_view point, bool* damaged = nullptr) {
        if (logFd < 0) return 0;
        const std::string log = store::ReadAt(
            logFd, 0, static_cast<size_t>(store::SizeOf(logFd, kJournalName)), kJournalName);
        const store::DecodedLog decoded = store::DecodeLog(log);
        for (const auto& entry : decoded.entries) apply(entry, point);
        applyFailed = false;
        if (damaged) *damaged = decoded.damaged;
        return static_cast<int>(decoded.entries.size());
    }

    // The damaged log moves aside whole under a name not yet taken (never over a file,
    // never deleted by the store); the next commit starts a new log.
    void keepDamagedLog() {
        store::CloseFile(logFd);
        logFd = -1;
        logSize = logFileSize = 0;
        const std::string from = path(kJournalName);
        for (int n = 0; n < 100; ++n) {
            char name[16];
            if (n == 0)
                std::snprintf(name, sizeof name, "JOURNAL.BAD");
            else
                std::snprintf(name, sizeof name, "JOURNAL.B%02d", n);
            if (::link(from.c_str(), path(name).c_str()) == 0) {
                ::unlink(from.c_str());
                store::SyncDirectory(directory);
                damagedLogKeptAs = name;
                return;
            }
            if (errno != EEXIST) store::ThrowErrno(errno, kJournalName);
        }
        store::ThrowErrno(EEXIST, "JOURNAL.BAD");
    }

    void finishOutput(const std::string& name, const std::string& content, DataStore& store) {
        if (inOperation) {
            HeldFile& h = hold(name);
            h.whole = true;
            h.missing = false;
            h.content = content;
            h.patches.clear();
            effects.push_back({Effect::Kind::WholeFile, name, 0, content});
            return;
        }
        beforeDirectWrite(name, store);
        // Synced before the rename: even a power cut leaves the old file or the new one;
        // the directory synced after it, so the new one is the one that stays.
        store::ReplaceFile(crash, path(name), tempPath(name), content, true, name);
        store::SyncDirectory(directory);
        reopenRandom(name);
    }

    void finishAppend(const std::string& name, const std::string& content, DataStore& store) {
        if (inOperation) {
            HeldFile& h = hold(name);
            const int64_t before = std::max<int64_t>(h.viewSize(), 0);
            if (h.whole) {
                h.missing = false;
                h.content += content;
            } else {
                Overlay(h.patches, h.size, content);
                h.size += static_cast<int64_t>(content.size());
            }
            effects.push_back({Effect::Kind::Append, name, before, content});
            return;
        }
        beforeDirectWrite(name, store);
        forgetReads(name, 0, INT64_MAX);
        int fd = store::OpenFile(path(name), O_WRONLY | O_CREAT, name);
        int64_t before = -1;
        try {
            before = store::SizeOf(fd, name);
            if (!content.empty()) store::WriteAt(crash, fd, before, content, name);
        } catch (...) {
            // A full disk stops the write part-way: the file is cut back to its old
            // end, so that no half line is left for the next reader.
            if (before >= 0) ::ftruncate(fd, static_cast<off_t>(before));
            store::CloseFile(fd);
            throw;
        }
        store::CloseFile(fd);
    }

    // The content of an input, or (a large file on disk) the open file to stream it
    // from in fd with nothing read yet.
    std::string inputContent(const std::string& name, DataStore& store, int& fd) {
        settle(store);
        fd = -1;
        if (HeldFile* h = view(name)) {
            if (h->viewSize() < 0) Fail(err::FileNotFound, name);
            return readHeld(*h, name, nullptr, 0, static_cast<size_t>(h->viewSize()));
        }
        // A small file the store holds a descriptor of is read through it, whole.
        if (FileEntry* e = findEntry(name); e && e->fd >= 0 && (e->users == 0 || checkedNow(*e))) {
            check(*e, name);
            if (e->fd >= 0 && e->size <= kStreamedInput)
                return store::ReadAt(e->fd, 0, static_cast<size_t>(e->size), name);
        }
        const int own = store::OpenFile(path(name), O_RDONLY, name);
        std::string all;
        try {
            const int64_t size = store::SizeOf(own, name);
            if (size > kStreamedInput) {
                fd = own;
                return {};
            }
            all = store::ReadAt(own, 0, static_cast<size_t>(size), name);
            // A file that grew meanwhile is read to its end (a small read finds that it
            // did not).
            for (;;) {
                std::string more = store::ReadAt(own, static_cast<int64_t>(all.size()), 4096, name);
                if (more.empty()) break;
                all += more;
            }
        } catch (...) {
            store::CloseFile(own);
            throw;
        }
        store::CloseFile(own);
        return all;
    }

    // Before the store writes a file, an input still streaming it reads the rest, so
    // that it reads the file as it was when opened, as a whole read would.
    void readInputsOf(const std::string& name) {
        for (Slot& s : slots)
            if (s.sequential && s.sequential->fd_ >= 0 && s.sequential->name_ == name)
                s.sequential->readRest();
    }
};

// ---- RandomFile ----

RandomFile::RandomFile(DataStore& store, std::string name, int recordLength,
                       store::FileEntry& entry)
    : store_(store), name_(std::move(name)), recordLength_(recordLength), entry_(entry) {}

std::string RandomFile::read(int32_t record) { return readRange(record, 1); }

// A file first opened by an operation that was aborted is not on disk: it is made when
// next used outside one, as opening would have made it.
int RandomFile::descriptor() {
    if (entry_.fd < 0)
        store_.impl_->adopt(entry_, store::OpenFile(store_.path(name_), O_RDWR | O_CREAT, name_),
                            name_);
    return entry_.fd;
}

std::string RandomFile::readRange(int32_t first, int32_t count) {
    if (first < 1 || count < 0) Fail(err::BadRecordNumber, name_);
    const int64_t offset = static_cast<int64_t>(first - 1) * recordLength_;
    const size_t length = static_cast<size_t>(count) * static_cast<size_t>(recordLength_);
    DataStore::Impl& s = *store_.impl_;
    s.settle(store_);
    std::string bytes;
    if (HeldFile* h = s.view(name_))
        bytes = s.readHeld(*h, name_, &entry_, offset, length);
    else if (descriptor() >= 0)
        bytes = CachedRead(entry_, name_, offset, length, s.sizeIfChecked(entry_));
    bytes.resize(length, ' ');
    return bytes;
}

void RandomFile::write(int32_t record, std::string_view bytes) {
    std::string data(bytes.substr(0, static_cast<size_t>(recordLength_)));
    data.resize(static_cast<size_t>(recordLength_), ' ');
    writeRange(record, data);
}

void RandomFile::writeRange(int32_t first, std::string_view records) {
    if (first < 1) Fail(err::BadRecordNumber, name_);
    if (records.empty()) return;
    const size_t length = static_cast<size_t>(recordLength_);
    std::string data(records);
    data.resize((data.size() + length - 1) / length * length, ' ');
    const int32_t record = first;
    const int64_t offset = static_cast<int64_t>(record - 1) * recordLength_;
    DataStore::Impl& s = *store_.impl_;
    if (s.inOperation) {
        HeldFile& h = s.hold(name_);
        if (h.whole) {
            h.missing = false;
            const size_t end = static_cast<size_t>(offset) + data.size();
            if (h.content.size() < end) h.content.resize(end, ' ');
            h.content.replace(static_cast<size_t>(offset), data.size(), data);
        } else {
            if (offset > h.size) Overlay(h.patches, h.size, std::string(offset - h.size, ' '));
            Overlay(h.patches, offset, data);
            h.size = std::max(h.size, offset + static_cast<int64_t>(data.size()));
        }
        s.effects.push_back({Effect::Kind::Write, name_, offset, std::move(data)});
        return;
    }
    s.beforeDirectWrite(name_, store_);
    const int fd = descriptor();
    const int64_t size = store::SizeOf(fd, name_);
    s.forgetReads(name_, std::min(size, offset), offset + static_cast<int64_t>(data.size()));
    if (offset > size) FillBlanks(s.crash, fd, size, offset, name_);
    store::WriteAt(s.crash, fd, offset, data, name_);
}

int32_t RandomFile::recordCount() {
    DataStore::Impl& s = *store_.impl_;
    s.settle(store_);
    int64_t size;
    if (HeldFile* h = s.view(name_))
        size = std::max<int64_t>(h->viewSize(), 0);
    else if (s.checkedNow(entry_))
        size = entry_.size;
    else
        size = store::SizeOf(descriptor(), name_);
    const int64_t count = (size + recordLength_ - 1) / recordLength_;
    return static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX));
}

// ---- SequentialFile ----

SequentialFile::SequentialFile(DataStore& store, std::string name, Mode mode, std::string content)
    : store_(store), name_(std::move(name)), mode_(mode), content_(std::move(content)) {}

namespace {
void NeedMode(bool ok, const std::string& name) {
    if (!ok) Fail(err::BadFileMode, name);
}
}  // namespace

SequentialFile::~SequentialFile() { store::CloseFile(fd_); }

// The next piece of a streamed input after what is held; the part already parsed is
// dropped first. False when the file had nothing more (it is then closed).
bool SequentialFile::readMore() {
    if (fd_ < 0) return false;
    content_.erase(0, pos_);
    pos_ = 0;
    const std::string piece = store::ReadAt(fd_, readAt_, kInputPiece, name_);
    if (piece.empty()) {
        store::CloseFile(fd_);
        fd_ = -1;
        return false;
    }
    content_ += piece;
    readAt_ += static_cast<int64_t>(piece.size());
    return true;
}

void SequentialFile::readRest() {
    while (readMore()) {
    }
}

// Every item reader stops where it sets the position and looks at no byte past it; so
// an answer that leaves the position short of the end of what is held is the answer
// the whole file gives, and any other is asked again with more of the file.
template <class Parse>
auto SequentialFile::parse(Parse reader) {
    NeedMode(mode_ == Mode::Input, name_);
    for (;;) {
        size_t p = pos_;
        auto answer = reader(std::string_view(content_), p);
        if (fd_ < 0 || (answer && p < content_.size())) {
            pos_ = p;
            return answer;
        }
        readMore();
    }
}

std::string SequentialFile::readItem() {
    auto item = parse([](std::string_view b, size_t& p) { return ParseTextItem(b, p); });
    if (!item) Fail(err::InputPastEnd, name_);
    return std::move(*item);
}

double SequentialFile::readNumberItem() {
    double value = 0;
    const bool read =
        parse([&value](std::string_view b, size_t& p) { return ParseNumberItem(b, p, value); });
    if (!read) Fail(err::InputPastEnd, name_);
    return value;
}

std::string SequentialFile::readWholeLine() {
    auto line = parse([](std::string_view b, size_t& p) { return ParseWholeLine(b, p); });
    if (!line) Fail(err::InputPastEnd, name_);
    return std::move(*line);
}

void SequentialFile::readWholeNumberItems(int32_t* out, size_t count) {
    NeedMode(mode_ == Mode::Input, name_);
    for (size_t i = 0; i < count; ++i) {
        // Blanks and line ends, an optional minus, one to nine digits, then the item's end
        // and its separator, all within what is held: else the item reader answers.
        const std::string_view b(content_);
        size_t k = pos_;
        while (k < b.size() && (b[k] == ' ' || b[k] == '\r' || b[k] == '\n')) ++k;
        const bool negative = k < b.size() && b[k] == '-';
        if (negative) ++k;
        const size_t first = k;
        int32_t whole = 0;
        while (k < b.size() && k - first < 9 && b[k] >= '0' && b[k] <= '9')
            whole = whole * 10 + (b[k++] - '0');
        const size_t digits = k - first;
        if (digits >= 1 && digits <= 9 && k < b.size() &&
            (b[k] == ' ' || b[k] == ',' || b[k] == '\r' || b[k] == '\n')) {
            while (k < b.size() && b[k] == ' ') ++k;
            if (k < b.size() && b[k] == ',') {
                ++k;
            } else {
                if (k < b.size() && b[k] == '\r') ++k;
                if (k < b.size() && b[k] == '\n') ++k;
            }
            if (k < b.size()) {
                pos_ = k;
                out[i] = negative ? -whole : whole;
                continue;
            }
        }
        out[i] = RoundToLong(readNumberItem());
    }
}

bool SequentialFile::atEnd() {
    // "At the end" is the answer to ask again with more of the file; "not" stands.
    NeedMode(mode_ == Mode::Input, name_);
    for (;;) {
        if (!AtLastItem(content_, pos_)) return false;
        if (!readMore()) return true;
    }
}

void SequentialFile::writeTextItem(std::string_view text) {
    NeedMode(mode_ != Mode::Input, name_);
    content_ += FormatTextItem(text);
}

void SequentialFile::writeNumberItems(std::initializer_list<NumberItem> items) {
    NeedMode(mode_ != Mode::Input, name_);
    // As FormatNumberItems lays them out: each text and a blank, then the line end.
    for (const NumberItem& i : items) {
        content_ += i.text;
        content_ += ' ';
    }
    content_ += kLineEnd;
}

void SequentialFile::writeRaw(std::string_view bytes) {
    NeedMode(mode_ != Mode::Input, name_);
    content_ += bytes;
}

void SequentialFile::finish() {
    if (dropped_) return;
    DataStore::Impl& s = *store_.impl_;
    if (mode_ == Mode::Output)
        s.finishOutput(name_, content_, store_);
    else if (mode_ == Mode::Append)
        s.finishAppend(name_, content_, store_);
}

// ---- DataStore ----

DataStore::DataStore(std::string directory)
    : impl_(std::make_unique<Impl>()), directory_(std::move(directory)) {
    if (directory_.empty()) directory_ = ".";
    impl_->directory = directory_;
    impl_->crash.arm();
}

DataStore::~DataStore() {
    if (impl_->inOperation) abortOperation();
    try {
        closeAll();
    } catch (...) {
        // A destructor cannot report: what could not be closed is lost as at a crash.
    }
}

namespace {
void CheckNumber(int fileNumber) {
    if (fileNumber < 1 || fileNumber > 8) Fail(err::BadFileNumber);
}
}  // namespace

std::string DataStore::path(std::string_view name) const { return impl_->path(name); }

RandomFile& DataStore::openRandom(int fileNumber, std::string_view name, int recordLength) {
    CheckNumber(fileNumber);
    if (impl_->slots[fileNumber].open()) Fail(err::FileAlreadyOpen);
    CheckName(name);
    if (recordLength < 1 || recordLength > 32767) Fail(err::IllegalFunctionCall, name);
    std::string n(name);
    Impl& s = *impl_;
    FileEntry& e = s.entryFor(n);
    s.check(e, n);  // a kept descriptor of the file the name names, or none
    int fd = e.fd;
    HeldFile* h = s.view(n);
    // Inside an operation a missing file is not made on the disk (see below).
    const bool mayBeNew = s.inOperation && (!h || (h->whole && h->missing));
    if (mayBeNew && fd < 0) {
        do fd = ::open(path(n).c_str(), O_RDWR | O_CLOEXEC);
        while (fd < 0 && errno == EINTR);
        if (fd < 0 && errno != ENOENT) store::ThrowErrno(errno, n);
    }
    if (mayBeNew && (fd < 0 || h)) {
        // Opening makes the file; inside an operation that is one of its held effects,
        // so a new file reaches the disk with the commit and never without it. Its first
        // write makes it; one never written is made at the commit.
        HeldFile& held = h ? *h : s.held.emplace(n, HeldFile{}).first->second;
        held.whole = true;
        held.missing = false;
        held.madeByOpening = true;
        held.content.clear();
        held.patches.clear();
    } else if (fd < 0) {
        fd = store::OpenFile(path(n), O_RDWR | O_CREAT, n);
    }
    if (fd >= 0 && e.fd < 0) s.adopt(e, fd, n);
    ++e.users;
    impl_->slots[fileNumber].random.reset(new RandomFile(*this, n, recordLength, e));
    return *impl_->slots[fileNumber].random;
}

SequentialFile& DataStore::openSequential(int fileNumber, std::string_view name,
                                          SequentialFile::Mode mode) {
    CheckNumber(fileNumber);
    if (impl_->slots[fileNumber].open()) Fail(err::FileAlreadyOpen);
    CheckName(name);
    std::string n(name);
    std::string content;
    int streamFd = -1;
    switch (mode) {
        case SequentialFile::Mode::Input:
            content = impl_->inputContent(n, *this, streamFd);
            break;
        case SequentialFile::Mode::Output:
        case SequentialFile::Mode::Append:
            break;
        default:
            Fail(err::BadFileMode, name);
    }
    impl_->slots[fileNumber].sequential.reset(
        new SequentialFile(*this, n, mode, std::move(content)));
    impl_->slots[fileNumber].sequential->fd_ = streamFd;
    impl_->slots[fileNumber].sequential->ofOperation_ = impl_->inOperation;
    return *impl_->slots[fileNumber].sequential;
}

platform::Device& DataStore::openDevice(int fileNumber, std::string_view deviceName) {
    CheckNumber(fileNumber);
    if (impl_->slots[fileNumber].open()) Fail(err::FileAlreadyOpen);
    impl_->slots[fileNumber].device = platform::OpenDevice(deviceName);
    return *impl_->slots[fileNumber].device;
}

RandomFile& DataStore::random(int fileNumber) {
    CheckNumber(fileNumber);
    if (!impl_->slots[fileNumber].random) Fail(err::BadFileNumber);
    return *impl_->slots[fileNumber].random;
}

SequentialFile& DataStore::sequential(int fileNumber) {
    CheckNumber(fileNumber);
    if (!impl_->slots[fileNumber].sequential) Fail(err::BadFileNumber);
    return *impl_->slots[fileNumber].sequential;
}

platform::Device& DataStore::device(int fileNumber) {
    CheckNumber(fileNumber);
    if (!impl_->slots[fileNumber].device) Fail(err::BadFileNumber);
    return *impl_->slots[fileNumber].device;
}

bool DataStore::isOpen(int fileNumber) const {
    return fileNumber >= 1 && fileNumber <= 8 && impl_->slots[fileNumber].open();
}

void DataStore::close(int fileNumber) {
    if (fileNumber < 1 || fileNumber > 8) return;
    // The number is free whatever the closing does, so a failure is raised only once.
    Impl::Slot slot = std::move(impl_->slots[fileNumber]);
    impl_->slots[fileNumber] = Impl::Slot{};
    if (slot.random) {
        // The descriptor stays with the store for the next open of the name; outside an
        // operation the pages go with the last file number that held them.
        FileEntry& e = slot.random->entry_;
        if (--e.users == 0 && !impl_->checking) e.pages.clear();
    }
    if (slot.sequential) {
        // Closed while an error unwinds the routine that was writing it: what was
        // written is incomplete, and the file keeps what it held before.
        if (std::uncaught_exceptions() == 0) slot.sequential->finish();
    }
    if (slot.device) slot.device->close();
}

void DataStore::closeAll() {
    std::exception_ptr first;
    for (int n = 1; n <= 8; ++n) {
        try {
            close(n);
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

bool DataStore::exists(std::string_view name) const {
    CheckName(name);
    impl_->settle(const_cast<DataStore&>(*this));
    std::string n(name);
    if (HeldFile* h = impl_->view(n)) return h->viewSize() >= 0;
    // A record file the store holds a descriptor of: checking it answers (and spares the
    // next open of the name its check).
    if (FileEntry* e = impl_->findEntry(n);
        e && e->fd >= 0 && (e->users == 0 || impl_->checkedNow(*e))) {
        impl_->check(*e, n);
        if (e->fd >= 0) return true;
    }
    struct stat st;
    return ::stat(path(n).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int64_t DataStore::fileSize(std::string_view name) const {
    CheckName(name);
    impl_->settle(const_cast<DataStore&>(*this));
    std::string n(name);
    if (HeldFile* h = impl_->view(n)) return h->viewSize();
    return store::SizeAt(path(n));
}

const std::string& DataStore::damagedLogKeptAs() const { return impl_->damagedLogKeptAs; }

void DataStore::removeFile(std::string_view name) {
    CheckName(name);
    std::string n(name);
    // As on DOS, an open record file cannot be removed.
    if (impl_->randomOpenOn(n)) Fail(err::FileAlreadyOpen, name);
    if (!exists(n)) Fail(err::FileNotFound, name);
    if (impl_->inOperation) {
        HeldFile& h = impl_->hold(n);
        h.whole = true;
        h.missing = true;
        h.content.clear();
        h.patches.clear();
        impl_->effects.push_back({Effect::Kind::Remove, n, 0, {}});
        return;
    }
    impl_->beforeDirectWrite(n, *this);
    if (::unlink(path(n).c_str()) != 0) store::ThrowErrno(errno, name);
    impl_->reopenRandom(n);  // no file number holds it: a kept descriptor is closed
}

void DataStore::beginOperation() {
    if (impl_->inOperation) Fail(err::IllegalFunctionCall);
    impl_->lookForOldLog(*this);
    // A committed entry not yet fully in the data files is finished first, so that the
    // operation reads what the log holds and its entry follows the good ones.
    if (impl_->applyFailed) checkpoint();
    // The log has passed its size: the data files its entries wrote are synced and the
    // log emptied before it takes another entry.
    if (impl_->logSize > kCheckpointThreshold) {
        try {
            checkpoint();
        } catch (...) {
            // The log keeps the entries; the next checkpoint or start completes them.
        }
    }
    impl_->inOperation = true;
    ++impl_->operationNumber;
    impl_->checking = true;
    impl_->effects.clear();
    impl_->held.clear();
}

bool DataStore::commitOperation() {
    Impl& s = *impl_;
    if (!s.inOperation) return true;
    std::vector<Effect> effects = std::move(s.effects);
    for (const auto& [heldName, h] : s.held) {
        if (!h.madeByOpening || h.missing) continue;
        const std::string& name = heldName;  // a structured binding clang 14 cannot capture
        const bool written = std::any_of(effects.begin(), effects.end(),
                                         [&](const Effect& e) { return e.name == name; });
        if (!written) effects.push_back({Effect::Kind::WholeFile, name, 0, {}});
    }
    s.effects.clear();
    s.held.clear();
    s.inOperation = false;
    // What was checked in the operation holds until its entry is applied.
    struct EndChecks {
        Impl& s;
        ~EndChecks() { s.endChecks(); }
    } endChecks{s};
    if (effects.empty()) return true;

    std::string entry = store::EncodeEntry(effects);
    const size_t entryLength = entry.size();
    s.openLog();
    // An entry that passes the file's end takes zeros after it up to the next step of
    // growth (to the checkpoint's size at most): a replay stops at them as at the end.
    const int64_t needed = s.logSize + static_cast<int64_t>(entryLength);
    if (needed > s.logFileSize && needed < kCheckpointThreshold) {
        const int64_t grown =
            std::min((needed + kLogGrowth - 1) / kLogGrowth * kLogGrowth, kCheckpointThreshold);
        entry.resize(entry.size() + static_cast<size_t>(grown - needed), '\0');
    }
    try {
        if (s.crash.hit("log-write")) {
            // A torn entry: the first half reaches the log, then the process dies.
            (void)::pwrite(s.logFd, entry.data(), entryLength / 2, s.logSize);
            store::CrashPoints::die();
        }
        store::WriteAt(s.crash, s.logFd, s.logSize, entry, kJournalName);
        s.logFileSize = std::max(s.logFileSize, s.logSize + static_cast<int64_t>(entry.size()));
        store::SyncData(s.logFd, kJournalName);  // the commit
    } catch (...) {
        // Not committed: nothing was written. The log is cut back so that the next entry
        // follows the last good one.
        try {
            store::Truncate(s.logFd, s.logSize, kJournalName);
            s.logFileSize = s.logSize;
        } catch (...) {
        }
        throw;
    }
    s.logSize += static_cast<int64_t>(entryLength);
    // From here the operation is done: the log holds it. A failure while it is applied
    // (a disk that fills) is finished from the log, at once when a second try succeeds,
    // else before the next access or by the next start; never raised as "not done".
    s.crash.reach("commit");
    try {
        s.apply(effects, "apply");
    } catch (...) {
        try {
            s.applyLog("apply");
        } catch (...) {
            return false;
        }
    }
    // A log past its size is checkpointed before the next operation begins (or when the
    // program ends), not while the user waits for this one.
    return true;
}

bool DataStore::completionPending() const { return impl_->applyFailed; }

void DataStore::abortOperation() {
    // A file the operation was still writing belongs to it: its later close writes nothing.
    for (Impl::Slot& slot : impl_->slots)
        if (slot.sequential && slot.sequential->ofOperation_) slot.sequential->dropped_ = true;
    impl_->inOperation = false;
    impl_->effects.clear();
    impl_->held.clear();
    impl_->endChecks();
}

bool DataStore::inOperation() const { return impl_->inOperation; }

void DataStore::dropOpenOutputs() {
    for (Impl::Slot& slot : impl_->slots)
        if (slot.sequential && slot.sequential->mode() != SequentialFile::Mode::Input)
            slot.sequential->dropped_ = true;
}

int DataStore::replayJournal() {
    Impl& s = *impl_;
    if (s.inOperation) Fail(err::IllegalFunctionCall);
    s.logLooked = true;
    RemoveLeftoverTemporaries(directory_);
    if (s.logFd < 0) {
        if (store::SizeAt(path(kJournalName)) < 0) return 0;
        s.openLog();
    }
    s.damagedLogKeptAs.clear();
    bool damaged = false;
    const int replayed = s.applyLog("replay", &damaged);
    if (damaged) {
        // The good entries before the damaged one are made durable, then the whole log is
        // kept aside for a person to look at; the damaged entry is not applied.
        for (const std::string& name : s.touched) store::SyncPath(path(name), name);
        store::SyncDirectory(directory_);
        s.touched.clear();
        s.keepDamagedLog();
        return replayed;
    }
    checkpoint();
    return replayed;
}

void DataStore::forgetCachedReads() {
    // Another program may have replaced a file as well as written it: the descriptors
    // no file number holds go too.
    for (auto it = impl_->entries.begin(); it != impl_->entries.end();) {
        FileEntry& e = *it->second;
        e.pages.clear();
        e.checkedIn = 0;
        if (e.users == 0) {
            store::CloseFile(e.fd);
            it = impl_->entries.erase(it);
        } else {
            ++it;
        }
    }
}

void DataStore::checkpoint() {
    Impl& s = *impl_;
    // A committed entry that could not be applied in full is applied from the log first.
    if (s.applyFailed) s.applyLog("replay");
    if (s.touched.empty() && s.logSize == 0) return;
    for (const std::string& name : s.touched) {
        s.crash.reach("checkpoint");
        store::SyncPath(path(name), name);
    }
    store::SyncDirectory(directory_);
    s.crash.reach("checkpoint");
    if (s.logFd >= 0) {
        store::Truncate(s.logFd, 0, kJournalName);
        store::SyncData(s.logFd, kJournalName);
    }
    s.logSize = s.logFileSize = 0;
    s.touched.clear();
}

}  // namespace frame
