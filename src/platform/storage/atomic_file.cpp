/*
 * Reads, writes, renames and sets aside whole files through thin wrappers over POSIX calls. A
 * write runs in a fixed order: create the temporary file, write, fsync, close, rename, then sync
 * the directory; a failure up to the rename removes the temporary file. Errors travel in errno, so
 * cleanup either comes after the report or saves and restores it. The test hook is one shared
 * function object, asked before the real call; closes and directory syncs bypass it.
 */
#include "platform/storage/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

FileFaultHook& Hook() {
    static FileFaultHook hook;
    return hook;
}

// True (with errno set) when the fault hook makes this call fail.
bool Injected(FileCall call, const std::filesystem::path& path) {
    if (!Hook()) return false;
    const int e = Hook()(call, path);
    if (e == 0) return false;
    errno = e;
    return true;
}

// Asks the hook once, then retries the real call while a signal interrupts it. O_CLOEXEC keeps the
// descriptor from leaking into programs this process starts.
int Open(const std::filesystem::path& path, int flags, mode_t mode = 0) {
    if (Injected(FileCall::Open, path)) return -1;
    int fd;
    do fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Must run while errno still holds the failure, before any cleanup call. It returns false so that
// a caller can report and return in one statement.
bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

// Writes all of text to fd; false with errno set.
bool WriteAll(int fd, const std::filesystem::path& path, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    // write may take only part of the data: if 4 of 10 bytes go out, p moves on by 4 and 6 remain.
    // Empty text makes no call and succeeds.
    while (left > 0) {
        if (Injected(FileCall::Write, path)) return false;
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool Sync(int fd, const std::filesystem::path& path) {
    if (Injected(FileCall::Fsync, path)) return false;
    return ::fsync(fd) == 0;
}

// Flushing a file need not make its name durable, so the directory is synced as well. A bare file
// name has an empty parent path, which means the current directory. Failures are ignored because
// the new name is already in place.
void SyncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Closes fd and removes a temporary file after a failed write, keeping the write's errno.
void Abandon(int fd, const std::filesystem::path& tmp) {
    const int saved = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    errno = saved;
}

}  // namespace

void SetFileFaultHook(FileFaultHook hook) { Hook() = std::move(hook); }

const char* FileCallName(FileCall call) {
    switch (call) {
        case FileCall::Open: return "open";
        case FileCall::Read: return "read";
        case FileCall::Write: return "write";
        case FileCall::Fsync: return "fsync";
        case FileCall::Rename: return "rename";
    }
    return "?";
}

bool WriteFileAtomic(const std::filesystem::path& path, const std::string& text, std::string* error) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // The temporary file sits in the target's directory because rename works only within one file
    // system. O_TRUNC below clears one left by an earlier kill.
    const std::filesystem::path tmp = path.string() + ".tmp";
    int fd = Open(tmp, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return Fail(error, "cannot create " + tmp.string());
    if (!WriteAll(fd, tmp, text)) {
        Fail(error, "cannot write " + tmp.string());
        Abandon(fd, tmp);
        return false;
    }
    // Flush before the rename: otherwise the new name could reach the disk ahead of the data, and
    // a power cut could leave an empty or partial target.
    if (!Sync(fd, tmp)) {
        Fail(error, "cannot flush " + tmp.string());
        Abandon(fd, tmp);
        return false;
    }
    // Some file systems report a delayed write error only at close, so its result decides whether
    // the target is replaced.
    if (::close(fd) != 0) {
        Fail(error, "cannot close " + tmp.string());
        ::unlink(tmp.c_str());
        return false;
    }
    if (!RenameFile(tmp, path, error)) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

bool RenameFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error) {
    if (Injected(FileCall::Rename, to) || ::rename(from.c_str(), to.c_str()) != 0)
        return Fail(error, "cannot replace " + to.string());
    SyncDirectory(to.parent_path());
    return true;
}

bool CopyFileAtomic(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error) {
    auto text = ReadFile(from, error);
    if (!text) return false;
    return WriteFileAtomic(to, *text, error);
}

std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* error, int* errorNumber) {
    auto fail = [&](const std::string& what) -> std::optional<std::string> {
        if (errorNumber) *errorNumber = errno;
        Fail(error, what + " " + path.string());
        return std::nullopt;
    };
    int fd = Open(path, O_RDONLY);
    if (fd < 0) return fail("cannot open");
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return fail("cannot read");
    }
    std::string text;
    // The size is only a hint: the loop reads until read returns 0, so a file that grows or
    // reports size 0 is still read to its end.
    if (info.st_size > 0) text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = Injected(FileCall::Read, path) ? -1 : ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return fail("cannot read");
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (errorNumber) *errorNumber = 0;
    return text;
}

bool IsNoSuchFile(int errorNumber) { return errorNumber == ENOENT || errorNumber == ENOTDIR; }

std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = file.string() + ".damaged-" + std::to_string(n);
        // symlink_status does not follow links, so a dangling symlink counts as a taken name. The
        // name found is not reserved, which is why the callers search again on EEXIST.
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) return candidate;
    }
}

std::optional<std::filesystem::path> SetFileAside(const std::filesystem::path& file, std::string* error) {
    // Another process can take the name between the search and the link; EEXIST then starts a new
    // search, up to 100 times. Until the unlink both names point to the same data, so a kill in
    // between loses nothing.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path aside = FreeAsideName(file);
        if (Injected(FileCall::Rename, aside)) break;
        // A hard link never replaces an existing name, so a name taken meanwhile is never lost.
        if (::link(file.c_str(), aside.c_str()) == 0) {
            ::unlink(file.c_str());
            SyncDirectory(file.parent_path());
            return aside;
        }
        if (errno == EEXIST) continue;
        // File systems without hard links: a rename onto the name just found free.
        if (::rename(file.c_str(), aside.c_str()) == 0) {
            SyncDirectory(file.parent_path());
            return aside;
        }
        break;
    }
    Fail(error, "cannot set " + file.string() + " aside");
    return std::nullopt;
}

std::optional<std::filesystem::path> KeepCopyAside(const std::filesystem::path& file, const std::string& text,
                                                   std::string* error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path aside = FreeAsideName(file);
        // O_EXCL: the copy never replaces a file set aside earlier.
        int fd = Open(aside, O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) break;
        // A partial copy is removed, so a returned name stands for a fully written and flushed
        // file.
        if (!WriteAll(fd, aside, text) || !Sync(fd, aside)) {
            Fail(error, "cannot write " + aside.string());
            Abandon(fd, aside);
            return std::nullopt;
        }
        ::close(fd);
        SyncDirectory(file.parent_path());
        return aside;
    }
    Fail(error, "cannot keep a copy of " + file.string());
    return std::nullopt;
}

std::filesystem::path DefaultDataDirectory() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "tricircuit";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "tricircuit";
    return std::filesystem::current_path() / "tricircuit-data";
}

}  // namespace engine
