// Preloaded into a child process to break the system calls a save makes,
// steered by the environment:
//   ORVEL_FAULT_CALL    rename, fsync or write (writes to regular files only)
//   ORVEL_FAULT_AT      which call of that kind, counted from 1
//   ORVEL_FAULT_ACTION  kill: the call is made, then the process is killed;
//                       fail: the call is not made and fails;
//                       failfrom: that call and every later one fail
//   ORVEL_FAULT_NO_LINKS  set: hard links fail, as on FAT or under
//                       fs.protected_hardlinks for another user's file
//   ORVEL_FAULT_DELAY_US  a pause before every rename, to widen races
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

enum class Action { None, Kill, Fail, FailFrom };

struct Fault {
    const char* call = nullptr;
    long at = 0;
    Action action = Action::None;
    bool noLinks = false;
    useconds_t delay = 0;
};

const Fault& TheFault() {
    static const Fault fault = [] {
        Fault f;
        f.call = std::getenv("ORVEL_FAULT_CALL");
        const char* at = std::getenv("ORVEL_FAULT_AT");
        f.at = at ? std::atol(at) : 0;
        const char* action = std::getenv("ORVEL_FAULT_ACTION");
        if (action && std::strcmp(action, "kill") == 0) f.action = Action::Kill;
        if (action && std::strcmp(action, "fail") == 0) f.action = Action::Fail;
        if (action && std::strcmp(action, "failfrom") == 0) f.action = Action::FailFrom;
        f.noLinks = std::getenv("ORVEL_FAULT_NO_LINKS") != nullptr;
        const char* delay = std::getenv("ORVEL_FAULT_DELAY_US");
        f.delay = delay ? static_cast<useconds_t>(std::atol(delay)) : 0;
        return f;
    }();
    return fault;
}

// The action for this call of kind `call`.
Action Count(const char* call) {
    static long counted = 0;
    const Fault& fault = TheFault();
    if (fault.call == nullptr || std::strcmp(fault.call, call) != 0) return Action::None;
    ++counted;
    if (fault.action == Action::FailFrom) return counted >= fault.at ? Action::Fail : Action::None;
    return counted == fault.at ? fault.action : Action::None;
}

template <class Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Makes the call unless it is to fail; kills after it when asked.
template <class Call>
auto Intercept(const char* kind, int failErrno, Call call) -> decltype(call()) {
    const Action action = Count(kind);
    if (action == Action::Fail) {
        errno = failErrno;
        return -1;
    }
    const auto result = call();
    if (action == Action::Kill) raise(SIGKILL);
    return result;
}

bool IsRegularFile(int fd) {
    struct stat st;
    return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

extern "C" {

int rename(const char* from, const char* to) {
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    if (TheFault().delay) usleep(TheFault().delay);
    return Intercept("rename", EPERM, [&] { return next(from, to); });
}

int fsync(int fd) {
    static const auto next = Next<int (*)(int)>("fsync");
    return Intercept("fsync", EIO, [&] { return next(fd); });
}

ssize_t write(int fd, const void* data, size_t size) {
    static const auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
    if (!IsRegularFile(fd)) return next(fd, data, size);
    return Intercept("write", ENOSPC, [&] { return next(fd, data, size); });
}

int link(const char* from, const char* to) {
    static const auto next = Next<int (*)(const char*, const char*)>("link");
    if (TheFault().noLinks) {
        errno = EPERM;
        return -1;
    }
    return next(from, to);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
    static const auto next = Next<int (*)(int, const char*, int, const char*, int)>("linkat");
    if (TheFault().noLinks) {
        errno = EPERM;
        return -1;
    }
    return next(fromDir, from, toDir, to, flags);
}

}  // extern "C"
