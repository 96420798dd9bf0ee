/*
 * Runs the soak from the watching side: it forks one child per session, reads that child's records
 * from a pipe and checks the store file once the child is gone. The kills are planned up front
 * from the seed. Each session then goes through playSession, which forks and waits, watchChild,
 * which feeds the store records into model_, and verifyStore, which compares the file with model_.
 * The folder and model_ carry over, so sessions must run one at a time and in order, and the first
 * broken invariant ends the loop.
 */
#include "app/SoakRunner.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>

#include "app/SoakSession.h"
#include "platform/Debug.h"
#include "platform/SqlitePrefStore.h"

namespace nm {
namespace {

// Must differ from the purposes in SoakSession.cpp, 1 and 2, or the kill draws would repeat the
// numbers behind a session's play or length.
constexpr uint64_t kKillPurpose = 3;
// A step plays at most a few minutes of game time, which takes seconds even in the sanitizer
// build: a process that tells nothing for this long is hung.
constexpr int kHangMilliseconds = 120'000;

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) std::_Exit(1);  // the watcher is gone
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

std::string describeEnd(int status) {
    if (WIFSIGNALED(status)) return "was killed by signal " + std::to_string(WTERMSIG(status));
    // With no fault told, a sanitizer's report (a leak) is the likely cause; it is in the output.
    return "exited with code " + std::to_string(WEXITSTATUS(status)) + " (see its output above)";
}

}  // namespace

SoakRunner::SoakRunner(Settings settings, AppParts parts, std::ostream& out, std::ostream& err)
    : settings_(settings), parts_(std::move(parts)), out_(out), err_(err) {}

int SoakRunner::run() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "nearmiss-soak-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        err_ << "nearmiss soak: cannot make a folder to play in: " << std::strerror(errno) << '\n';
        return 2;
    }
    folder_ = pattern;

    const std::map<long, long> kills = planKills();
    for (long session = 0; session < settings_.sessions && !broken_; ++session) {
        const auto kill = kills.find(session);
        const bool killed = kill != kills.end();
        if (playSession(session, killed ? std::optional(kill->second) : std::nullopt)) {
            verifyStore(session, killed);
        }
    }
    if (broken_) {
        err_ << "nearmiss soak: reproduce with: nearmiss soak --sessions " << settings_.sessions
             << " --kills " << settings_.kills << " --seed " << settings_.seed
             << " (the store is kept in " << folder_.string() << ")\n";
    } else {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    out_ << tally_.taps << " taps, " << tally_.playing << " steps in a run, " << tally_.shows
         << " full-screen ads shown, " << tally_.grants << " rewards paid, " << tally_.returns
         << " network returns, " << writes_ << " store writes" << '\n';
    out_ << played_ << " sessions played, " << killsSurvived_ << " kills survived, " << checks_
         << " invariant checks made" << std::endl;
    return broken_ ? 1 : 0;
}

// The sessions killed, each with the step it is killed at.
std::map<long, long> SoakRunner::planKills() const {
    // Session -1 is never played, so this stream stays apart from the per-session draws below.
    std::mt19937_64 random(SoakSession::derivedSeed(settings_.seed, -1, kKillPurpose));
    std::map<long, long> kills;
    // Each session is chosen with the chance of the kills still to place among those left.
    long toPlace = settings_.kills;
    // With 2000 sessions and 200 kills, session 0 is picked when a draw from 0 to 1999 is under
    // 200, one chance in ten. Once the sessions left equal the kills to place, every draw is under
    // toPlace, so all kills find a session unless more are asked for than there are sessions.
    for (long session = 0; session < settings_.sessions && toPlace > 0; ++session) {
        const long left = settings_.sessions - session;
        if (std::uniform_int_distribution<long>(0, left - 1)(random) >= toPlace) continue;
        --toPlace;
        // The remainder keeps the step below the session's step count: a draw of 47 in a session
        // of 20 steps gives step 7.
        const uint64_t draw = SoakSession::derivedSeed(settings_.seed, session, kKillPurpose);
        kills[session] = static_cast<long>(
            draw % static_cast<uint64_t>(SoakSession::stepCount(settings_.seed, session)));
    }
    return kills;
}

bool SoakRunner::playSession(long session, std::optional<long> killStep) {
    int fds[2];
    if (::pipe(fds) != 0) {
        broken("cannot make a pipe: " + std::string(std::strerror(errno)));
        return false;
    }
    // Whatever is still buffered at the fork would be copied into the child and printed a second
    // time when it exits.
    out_.flush();
    err_.flush();
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        broken("cannot start a process: " + std::string(std::strerror(errno)));
        return false;
    }
    // Each side closes the end it does not use. If the parent kept the write end open, its read
    // would never see the end of the stream after the child is gone.
    if (child == 0) {
        ::close(fds[0]);
        playInChild(session, killStep.has_value(), fds[1]);
    }
    ::close(fds[1]);

    const Watch watch = watchChild(child, fds[0], killStep);
    tally_ += watch.tally;
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const std::string where =
        "session " + std::to_string(session) + ", step " + std::to_string(watch.step);
    // Tested first, because a hung child was also ended by our own SIGKILL and would pass below
    // for a planned kill.
    if (watch.hung) {
        broken(where + ": nothing happened for " + std::to_string(kHangMilliseconds / 1000) +
               " s, the process hung");
        return false;
    }
    // A child whose session failed also exits with code 1; returning here keeps that from being
    // reported as a second break.
    for (const std::string& fault : watch.faults) broken(fault);
    if (!watch.faults.empty()) return false;
    if (watch.rejected > 0) {
        broken(where + ": " + std::to_string(watch.rejected) + " unreadable records");
    }
    // Both halves count: a SIGKILL this process did not send is a crash, and so is any other end
    // after a kill was sent.
    const bool killedAsPlanned =
        watch.killSent && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    const bool endedCleanly = !watch.killSent && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!killedAsPlanned && !endedCleanly) {
        broken(where + ": the process " + describeEnd(status));
        return false;
    }
    if (killedAsPlanned) {
        ++killsSurvived_;
        // A child killed after its End record was already counted in watchChild.
        if (!watch.ended) ++played_;
    }
    return !broken_;
}

// Keeps reading after a kill until the pipe is drained and closed, since the intents and Dones
// sent just before it decide what verifyStore expects.
SoakRunner::Watch SoakRunner::watchChild(pid_t child, int fd, std::optional<long> killStep) {
    Watch watch;
    SoakRecordReader reader;
    auto killAt = [&](long step) {
        if (!killStep || watch.killSent || step < *killStep) return;
        ::kill(child, SIGKILL);
        watch.killSent = true;
    };
    char buffer[1 << 16];
    pollfd watched{fd, POLLIN, 0};
    for (;;) {
        const int ready = ::poll(&watched, 1, kHangMilliseconds);
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0 && !watch.killSent) {
            ::kill(child, SIGKILL);
            watch.killSent = watch.hung = true;
        }
        if (ready == 0) continue;
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        for (const SoakRecord& record : reader.feed(std::string_view(buffer, got))) {
            switch (record.kind) {
                case SoakRecord::Kind::Step:
                    // Checks come as the number since the last Step and are added; the tally is a
                    // running total and replaces the old one. Checks of 5 then 7 add 12, while
                    // taps of 3 then 4 leave 4.
                    checks_ += record.checks;
                    watch.tally = record.tally;
                    watch.step = record.step;
                    killAt(record.step);
                    break;
                case SoakRecord::Kind::End:
                    checks_ += record.checks;
                    watch.tally = record.tally;
                    ++played_;
                    watch.ended = true;
                    // The app may quit before the planned step; the kill is then sent here, and
                    // the child waits for it.
                    if (killStep) killAt(*killStep);
                    break;
                case SoakRecord::Kind::Fault:
                    watch.faults.push_back(record.text);
                    break;
                default:
                    writes_ += record.kind == SoakRecord::Kind::Done;
                    model_.apply(record);
                    break;
            }
        }
    }
    watch.rejected = reader.rejected();
    return watch;
}

void SoakRunner::playInChild(long session, bool killed, int fd) {
    // The game's log would drown the soak's own lines.
    Debug::setSink([](LogLevel, std::string_view) {});
    // The game's own analytics queue and crash reports, in the soak's folder.
    ::setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (folder_ / "state").c_str(), 1);
    // The sink returns only once the whole record is in the pipe, so an intent told before a store
    // write outlives a kill during that write.
    auto sink = [fd](const SoakRecord& record) { writeAll(fd, record.encode()); };
    // Exits through the normal path, so that the sanitizer build checks it for leaks.
    if (!SoakSession({settings_.seed, session, folder_}, parts_, sink).play()) std::exit(1);
    ::close(fd);
    if (killed) {
        // Waits for the kill, which the watcher sends once it has read this far.
        for (;;) ::pause();
    }
    std::exit(0);
}

void SoakRunner::verifyStore(long session, bool killed) {
    std::vector<std::string> problems;
    const int listener = Debug::addListener([&problems](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) problems.emplace_back(line);
    });
    Debug::Sink previous = Debug::setSink([](LogLevel, std::string_view) {});
    {
        // The inner scope closes the store before the log is restored and before the next fork; an
        // open SQLite connection must not be carried into a child.
        SqlitePrefStore store(SoakSession::storeFile(folder_));
        if (!store.persistent()) problems.push_back("the preference store did not open");
        for (std::string& problem : model_.verify(store)) problems.push_back(std::move(problem));
    }
    Debug::setSink(std::move(previous));
    Debug::removeListener(listener);
    checks_ += 1 + model_.keys();
    const std::string when =
        (killed ? "after the kill in session " : "after session ") + std::to_string(session);
    for (const std::string& problem : problems) broken(when + ": " + problem);
}

void SoakRunner::broken(const std::string& what) {
    broken_ = true;
    err_ << "nearmiss soak: broken invariant (seed " << settings_.seed << "): " << what << '\n';
}

}  // namespace nm
