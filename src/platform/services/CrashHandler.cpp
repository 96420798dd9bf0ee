// Crash handler: static storage, the async-signal-safe report writer, the signal and terminate
// handlers, install and uninstall.
#include "platform/services/CrashHandler.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <typeinfo>

namespace nm {
namespace {

// An entry's position here is also its slot in CrashState::previous, so install() and uninstall()
// must walk both arrays with the same index.
constexpr int fatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int signalCount = sizeof fatalSignals / sizeof fatalSignals[0];
constexpr int logLines = 16;
constexpr int logLineBytes = 200;
constexpr int maxFrames = 64;
// The report writer puts two PATH_MAX paths and 64 frame addresses on this stack, about 8.7 KB
// with 4096-byte paths and 8-byte pointers, before backtrace() takes its own share.
constexpr std::size_t alternateStackBytes = 64 * 1024;

// Everything the handlers touch lives here, zero-initialised, so a crash never allocates.
struct CrashState {
    char directory[PATH_MAX];
    char buildId[128];
    char executable[PATH_MAX];
    bool installed;
    struct sigaction previous[signalCount];
    std::terminate_handler previousTerminate;
    // The alternate stack the installing thread had before, put back by uninstall().
    stack_t previousStack;
    alignas(16) char alternateStack[alternateStackBytes];
    char log[logLines][logLineBytes];
    // Counts the lines added so far; the slot is this value modulo 16. install() does not reset
    // it, so lines added earlier still reach a report.
    std::atomic<unsigned> nextLogLine;
    // Whoever turns this from false to true writes the report, and is thereby the one user of the
    // three buffers below. install() clears it again.
    std::atomic<bool> reportStarted;
    char exceptionText[512];
    char output[4096];
    char copyBuffer[4096];
};

CrashState state;

const char* signalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGABRT:
            return "SIGABRT";
        case SIGBUS:
            return "SIGBUS";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        default:
            return "signal";
    }
}

// Cuts the text to size - 1 bytes and terminates it, so size must be at least 1. Newlines become
// spaces because the report holds one field per line.
void copyText(char* target, std::size_t size, const char* text) {
    std::size_t i = 0;
    for (; text[i] && i + 1 < size; ++i) target[i] = text[i] == '\n' ? ' ' : text[i];
    target[i] = '\0';
}

// Buffered output through write(2) only.
class SignalSafeWriter {
  public:
    // The buffer is the shared state.output but the fill count belongs to the object, so two
    // writers in use at once would overwrite each other's text.
    explicit SignalSafeWriter(int fd) : fd_(fd) {}
    ~SignalSafeWriter() { flush(); }

    SignalSafeWriter& text(const char* value) {
        while (*value) put(*value++);
        return *this;
    }
    SignalSafeWriter& decimal(unsigned long long value) {
        // A 64-bit value has at most 20 digits. They are produced lowest first and put out in
        // reverse; the do-while makes 0 print as "0".
        char digits[24];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value);
        while (count) put(digits[--count]);
        return *this;
    }
    SignalSafeWriter& hex(std::uintptr_t value) {
        text("0x");
        char digits[2 * sizeof value];
        int count = 0;
        do {
            digits[count++] = "0123456789abcdef"[value & 0xf];
            value >>= 4;
        } while (value);
        while (count) put(digits[--count]);
        return *this;
    }
    // Bypasses the buffer, so pending text goes out first to keep the order. write() may take only
    // part of the data, hence the loop; when it writes nothing or fails, the rest is dropped.
    void raw(const char* data, std::size_t size) {
        flush();
        while (size > 0) {
            const ssize_t written = ::write(fd_, data, size);
            if (written <= 0) return;
            data += written;
            size -= static_cast<std::size_t>(written);
        }
    }
    void flush() {
        // The count is cleared before raw() runs because raw() calls flush() again; with used_
        // still set, the two would call each other without end.
        const std::size_t pending = used_;
        used_ = 0;
        if (pending) raw(state.output, pending);
    }

  private:
    void put(char c) {
        if (used_ == sizeof state.output) flush();
        state.output[used_++] = c;
    }

    int fd_;
    std::size_t used_ = 0;
};

// Gives 0 without a context, as on the terminate path, or on another architecture; writeReport()
// then leaves out the "pc" line.
std::uintptr_t faultingPc(void* context) {
    if (!context) return 0;
    const auto* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    return static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return static_cast<std::uintptr_t>(uc->uc_mcontext.pc);
#else
    (void)uc;
    return 0;
#endif
}

// <directory>/crash-<seconds>-<pid>.crash plus `suffix`, built without allocating.
void reportPath(char* path, std::size_t size, unsigned long long seconds, int pid,
                const char* suffix) {
    char number[24];
    std::size_t used = 0;
    // Stops one byte short of size to leave room for the terminator. The length check in install()
    // keeps real paths from being cut here.
    auto add = [&](const char* part) {
        while (*part && used + 1 < size) path[used++] = *part++;
    };
    auto addNumber = [&](unsigned long long value) {
        int count = 0;
        do {
            number[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value);
        while (count && used + 1 < size) path[used++] = number[--count];
    };
    add(state.directory);
    add("/crash-");
    addNumber(seconds);
    add("-");
    addNumber(static_cast<unsigned long long>(pid));
    add(".crash");
    add(suffix);
    path[used] = '\0';
}

// A non-null exception selects the exception form of the report, and signal and info are then not
// used. Both file names come from one clock reading, so they differ only in the suffix.
void writeReport(int signal, const siginfo_t* info, void* context, const char* exception) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const int pid = getpid();
    char partial[PATH_MAX];
    char complete[PATH_MAX];
    reportPath(partial, sizeof partial, static_cast<unsigned long long>(now.tv_sec), pid,
               ".partial");
    reportPath(complete, sizeof complete, static_cast<unsigned long long>(now.tv_sec), pid, "");
    const int fd = ::open(partial, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    {
        // The enclosing block ends the writer's life, and with it the last flush, before fd is
        // closed and the file renamed.
        SignalSafeWriter out(fd);
        out.text("NearMiss crash report\n");
        if (exception) {
            out.text("reason exception\nexception ").text(exception).text("\n");
        } else {
            out.text("reason signal\nsignal ").decimal(static_cast<unsigned>(signal)).text(" ");
            out.text(signalName(signal)).text("\n");
            // SIGABRT is sent by a call and not caused by a memory access, so si_addr holds no
            // fault address for it.
            if (info && signal != SIGABRT) {
                out.text("fault ").hex(reinterpret_cast<std::uintptr_t>(info->si_addr)).text("\n");
            }
        }
        out.text("time ").decimal(static_cast<unsigned long long>(now.tv_sec)).text("\n");
        out.text("pid ").decimal(static_cast<unsigned>(pid)).text("\n");
        out.text("build ").text(state.buildId).text("\n");
        out.text("executable ").text(state.executable).text("\n");
        if (const std::uintptr_t pc = faultingPc(context)) out.text("pc ").hex(pc).text("\n");
        void* frames[maxFrames];
        // backtrace() starts with its caller, so the first frames are this function and the
        // handler that called it, ahead of the code that failed.
        const int count = backtrace(frames, maxFrames);
        for (int i = 0; i < count; ++i) {
            out.text("frame ").hex(reinterpret_cast<std::uintptr_t>(frames[i])).text("\n");
        }
        const unsigned next = state.nextLogLine.load();
        for (unsigned i = next > logLines ? next - logLines : 0; i < next; ++i) {
            out.text("log ").text(state.log[i % logLines]).text("\n");
        }
        out.text("maps\n");
        out.flush();
        const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
        if (maps >= 0) {
            ssize_t got = 0;
            while ((got = ::read(maps, state.copyBuffer, sizeof state.copyBuffer)) > 0) {
                out.raw(state.copyBuffer, static_cast<std::size_t>(got));
            }
            ::close(maps);
        }
    }
    ::close(fd);
    ::rename(partial, complete);
}

void onSignal(int signal, siginfo_t* info, void* context) {
    // One report per process: a second crashing thread, or abort() after the terminate
    // handler wrote its report, only dies.
    if (!state.reportStarted.exchange(true)) writeReport(signal, info, context, nullptr);
    // SA_RESETHAND has restored the default action; the raised signal is delivered on return.
    raise(signal);
}

// Called as an ordinary function by std::terminate, not as a signal handler, so demangling may
// allocate here. It shares reportStarted with onSignal().
void onTerminate() {
    if (!state.reportStarted.exchange(true)) {
        const char* text = "std::terminate without an active exception";
        if (std::exception_ptr current = std::current_exception()) {
            int status = 0;
            const std::type_info* type = abi::__cxa_current_exception_type();
            char* demangled =
                type ? abi::__cxa_demangle(type->name(), nullptr, nullptr, &status) : nullptr;
            const char* typeName = demangled ? demangled : (type ? type->name() : "unknown");
            try {
                // Rethrowing tells a std::exception, whose what() is appended, from other types,
                // for which just the type name is kept.
                std::rethrow_exception(current);
            } catch (const std::exception& error) {
                copyText(state.exceptionText, sizeof state.exceptionText, typeName);
                const std::size_t used = std::strlen(state.exceptionText);
                // Each append starts at the previous terminator with the space that is left:
                // "std::runtime_error" fills 18 bytes, so ": " gets 512 - 18 = 494. The used
                // length is at most 511, so there is room for a terminator.
                copyText(state.exceptionText + used, sizeof state.exceptionText - used, ": ");
                const std::size_t more = std::strlen(state.exceptionText);
                copyText(state.exceptionText + more, sizeof state.exceptionText - more,
                         error.what());
            } catch (...) {
                copyText(state.exceptionText, sizeof state.exceptionText, typeName);
            }
            std::free(demangled);
            text = state.exceptionText;
        }
        writeReport(0, nullptr, nullptr, text);
    }
    // abort() covers an earlier handler that is null or returns. Its SIGABRT finds reportStarted
    // set, so onSignal() writes no second report.
    if (state.previousTerminate) state.previousTerminate();
    std::abort();
}

// A worker thread's alternate stack; the thread's exit takes it down before freeing it.
class ThreadStack {
  public:
    ThreadStack() : memory_(std::make_unique<char[]>(alternateStackBytes)) {
        stack_t stack{};
        stack.ss_sp = memory_.get();
        stack.ss_size = alternateStackBytes;
        sigaltstack(&stack, nullptr);
    }
    ~ThreadStack() {
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
    }
    ThreadStack(const ThreadStack&) = delete;
    ThreadStack& operator=(const ThreadStack&) = delete;

  private:
    std::unique_ptr<char[]> memory_;
};

}  // namespace

// The thread_local is built on a thread's first call; later calls change nothing. sigaltstack()
// affects the calling thread alone, so install() cannot do this for other threads.
void CrashHandler::prepareThread() {
    thread_local ThreadStack stack;
}

// Fills in the state before hooking anything, since a fatal signal may arrive right after the
// first sigaction(). A repeated call undoes the earlier install first; otherwise `previous` would
// record these handlers as their own predecessors.
bool CrashHandler::install(const std::string& directory, const std::string& buildId) {
    if (state.installed) uninstall();
    // Leaves room for the rest of the path: "/crash-" 7, seconds up to 20, "-" 1, pid up to 20,
    // ".crash" 6, ".partial" 8 and the terminator make 63 bytes.
    if (directory.size() + 64 >= sizeof state.directory) return false;
    copyText(state.directory, sizeof state.directory, directory.c_str());
    copyText(state.buildId, sizeof state.buildId, buildId.c_str());
    const ssize_t length =
        ::readlink("/proc/self/exe", state.executable, sizeof state.executable - 1);
    // readlink() does not terminate its result and returns -1 on failure, which gives an empty
    // name here.
    state.executable[length > 0 ? length : 0] = '\0';
    state.reportStarted.store(false);

    // The first backtrace() loads libgcc's unwinder, which must not happen inside a handler.
    void* frames[2];
    backtrace(frames, 2);

    stack_t stack{};
    stack.ss_sp = state.alternateStack;
    stack.ss_size = sizeof state.alternateStack;
    sigaltstack(&stack, &state.previousStack);

    struct sigaction action {};
    action.sa_sigaction = onSignal;
    // SA_SIGINFO delivers the fault address and registers, SA_ONSTACK switches to the alternate
    // stack, and SA_RESETHAND lets the raise() in onSignal() end the process instead of entering
    // the handler again.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < signalCount; ++i) sigaction(fatalSignals[i], &action, &state.previous[i]);
    state.previousTerminate = std::set_terminate(onTerminate);
    state.installed = true;
    return true;
}

// Belongs on the thread that installed, because the alternate stack is per thread. Does nothing
// when not installed, so the saved values are put back once per install.
void CrashHandler::uninstall() {
    if (!state.installed) return;
    for (int i = 0; i < signalCount; ++i) sigaction(fatalSignals[i], &state.previous[i], nullptr);
    std::set_terminate(state.previousTerminate);
    sigaltstack(&state.previousStack, nullptr);
    state.installed = false;
}

bool CrashHandler::installed() {
    return state.installed;
}

// NUL bytes become spaces like newlines, since the report writer would stop at one. At most 199
// bytes are kept, the last of the 200 being the terminator.
void CrashHandler::addLogLine(std::string_view line) {
    const unsigned slot = state.nextLogLine.load() % logLines;
    const std::size_t size = std::min<std::size_t>(line.size(), logLineBytes - 1);
    for (std::size_t i = 0; i < size; ++i) {
        state.log[slot][i] = line[i] == '\n' || line[i] == '\0' ? ' ' : line[i];
    }
    state.log[slot][size] = '\0';
    // Raised last, so the new line is counted only once its text and terminator are in place.
    state.nextLogLine.fetch_add(1);
}

}  // namespace nm
