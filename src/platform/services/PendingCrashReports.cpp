/*
 * Turns the raw crash files in a directory into readable text files and a list for the caller to
 * show. process finds and sorts the files, symbolizes those it can and writes the text beside
 * them, but leaves the raw files in place. markSeen then renames a file to end in .seen, which the
 * search does not match; until that is done, the next process picks it up again.
 */
#include "platform/services/PendingCrashReports.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services/CrashReportSymbolizer.h"

namespace nm {
namespace {

// Reports are small; a huge file is not ours and is not read whole.
constexpr std::uintmax_t maxReportBytes = 4 * 1024 * 1024;

// True when the whole text was written and close reported no error. A file created here is open to
// its owner only; an existing one is overwritten.
bool writePrivateFile(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the loop goes on from done. An error or a zero
    // count ends it, and the size check below then gives false.
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written <= 0) break;
        done += static_cast<std::size_t>(written);
    }
    // close stands first in the condition so that the descriptor is released after a short write
    // too.
    return ::close(fd) == 0 && done == text.size();
}

}  // namespace

std::vector<PendingCrashReports::Report> PendingCrashReports::process(
    const std::string& directory) {
    namespace fs = std::filesystem;
    std::vector<fs::path> pending;
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        // A .partial report is what a crash inside the crash handler left: still worth reading.
        if ((name.ends_with(".crash") || name.ends_with(".crash.partial")) &&
            it->is_regular_file(error)) {
            pending.push_back(it->path());
        }
    }
    // Directory order is unspecified; sorting by path makes the result repeatable.
    std::sort(pending.begin(), pending.end());

    std::vector<Report> reports;
    for (const fs::path& path : pending) {
        Report& report = reports.emplace_back();
        CrashReportSymbolizer::Result symbolized;
        if (fs::file_size(path, error) <= maxReportBytes && !error) {
            std::ifstream in(path, std::ios::binary);
            std::ostringstream raw;
            raw << in.rdbuf();
            symbolized = CrashReportSymbolizer::symbolize(raw.str());
        }
        std::string base = path.string();
        // "a.crash.partial" loses 8 characters here and 6 below, which leaves "a"; "a.crash" loses
        // just the 6.
        if (base.ends_with(".partial")) base.resize(base.size() - 8);
        base.resize(base.size() - 6);  // ".crash"
        if (symbolized.ok) {
            const std::string text = base + ".txt";
            if (writePrivateFile(text, symbolized.text)) report.reportPath = text;
            report.summary = symbolized.summary;
        } else {
            report.summary = "unreadable report";
        }
        report.rawPath = path.string();
        report.seenPath = base + ".crash.seen";
    }
    return reports;
}

void PendingCrashReports::markSeen(Report& report) {
    std::error_code error;
    std::filesystem::rename(report.rawPath, report.seenPath, error);
    // After a failed rename rawPath keeps the old name.
    if (!error) report.rawPath = report.seenPath;
}

}  // namespace nm
