#pragma once
// A SQLite file layer for tests that passes everything to the real one, except for one chosen file:
// it can be made to open read-only (as a write-protected file does), refuse to open (no permission),
// fail its reads or writes with a disk I/O error, or fail its writes as a full disk does. Installed as the
// default while an object lives.
#include <sqlite3.h>

#include <cstring>
#include <string>

namespace testing_support {

class FaultVfs {
  public:
    enum class Mode { None, ReadOnly, NoAccess, FailReads, FailWrites, DiskFull };

    FaultVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "fault";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = &Open;
        vfs_.pAppData = this;
        Methods();
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    // Faults `path` from now on: its opening (read-only, no access) or its reads and writes, which also
    // fail in its write-ahead log and journal.
    void Set(const std::string& path, Mode mode) {
        path_ = path;
        mode_ = mode;
    }

  private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        FaultVfs* owner;
        const char* name;  // SQLite keeps it valid until the file is closed
        int flags;
    };
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    bool Targets(const char* name, int flags) const {
        if (!name || mode_ == Mode::None) return false;
        const std::string n = name;
        if (mode_ == Mode::ReadOnly || mode_ == Mode::NoAccess)
            return n == path_ && (flags & SQLITE_OPEN_MAIN_DB);
        return n == path_ || n == path_ + "-wal" || n == path_ + "-journal";
    }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        auto* self = static_cast<FaultVfs*>(vfs->pAppData);
        File* file = reinterpret_cast<File*>(f);
        std::memset(file, 0, sizeof(File));
        file->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + sizeof(File));
        file->owner = self;
        file->name = name;
        file->flags = flags;
        const bool target = self->Targets(name, flags);
        if (target && self->mode_ == Mode::NoAccess) return SQLITE_CANTOPEN;
        if (target && self->mode_ == Mode::ReadOnly)
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        const int rc = self->real_->xOpen(self->real_, name, file->real, flags, outFlags);
        if (rc != SQLITE_OK) return rc;
        file->base.pMethods = &self->methods_;
        return SQLITE_OK;
    }

    // Whether a read or write of `f` fails now: the mode is looked at on every call, so a file opened
    // before the fault was set fails as well.
    static bool Fails(sqlite3_file* f, Mode mode) {
        const File* file = reinterpret_cast<const File*>(f);
        return file->owner->mode_ == mode && file->owner->Targets(file->name, file->flags);
    }

    void Methods() {
        sqlite3_io_methods& m = methods_;
        m = {};
        m.iVersion = 3;
        m.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) {
            return Real(f)->pMethods->xTruncate(Real(f), s);
        };
        m.xSync = [](sqlite3_file* f, int fl) { return Real(f)->pMethods->xSync(Real(f), fl); };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) {
            return Real(f)->pMethods->xFileSize(Real(f), s);
        };
        m.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
        m.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
        m.xCheckReservedLock = [](sqlite3_file* f, int* r) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), r);
        };
        m.xFileControl = [](sqlite3_file* f, int op, void* a) {
            return Real(f)->pMethods->xFileControl(Real(f), op, a);
        };
        m.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
        };
        m.xShmMap = [](sqlite3_file* f, int pg, int sz, int ext, void volatile** p) {
            return Real(f)->pMethods->xShmMap(Real(f), pg, sz, ext, p);
        };
        m.xShmLock = [](sqlite3_file* f, int o, int n, int fl) {
            return Real(f)->pMethods->xShmLock(Real(f), o, n, fl);
        };
        m.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
        m.xShmUnmap = [](sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); };
        m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
            *p = nullptr;  // no memory mapping: every read goes through xRead
            (void)f, (void)o, (void)n;
            return SQLITE_OK;
        };
        m.xUnfetch = [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; };
        m.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            if (Fails(f, Mode::FailReads)) return SQLITE_IOERR_READ;
            return Real(f)->pMethods->xRead(Real(f), b, n, o);
        };
        m.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            if (Fails(f, Mode::FailWrites)) return SQLITE_IOERR_WRITE;
            if (Fails(f, Mode::DiskFull)) return SQLITE_FULL;
            return Real(f)->pMethods->xWrite(Real(f), b, n, o);
        };
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
    std::string path_;
    Mode mode_ = Mode::None;
};

}  // namespace testing_support
