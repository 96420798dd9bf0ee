#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nm {

// Plain files of records, each appended with one write(2): once `append` returns the record is
// in the kernel's hands, so it survives a kill of the process (not necessarily a power cut),
// at the cost of a system call and no fsync. A store writes its changes here on the calling
// thread and applies them to its database later, elsewhere; replaying the records at the next
// open loses nothing a kill interrupted. A record cut short (a full disk) is cut off again, so
// the files only ever hold whole records.
//
// Two files, <path>-0 and <path>-1, take turns: `rotate` sends later appends to the other one,
// and `clearRetired` empties the one left behind once the store holds its records. Emptying a
// long file takes a while; this way it never holds up an append. The caller serialises
// `append` and `rotate`; `clearRetired` may run beside `append`, not beside `rotate`.
class AppendJournal {
  public:
    AppendJournal() = default;
    ~AppendJournal();
    AppendJournal(const AppendJournal&) = delete;
    AppendJournal& operator=(const AppendJournal&) = delete;

    // Opens or creates both files (mode 0600) and reads the records they hold; false with
    // `error()` set when it cannot.
    bool open(const std::string& path);
    bool isOpen() const { return files_[0].fd >= 0 && files_[1].fd >= 0; }
    const std::string& error() const { return error_; }
    // The records found by `open`, oldest first; a torn record at the end is left out.
    std::vector<std::string> takeRecovered() { return std::move(recovered_); }

    bool append(std::string_view record);
    // Appends go to the other file from now on, if it has been cleared; false when not.
    bool rotate();
    // Forgets the records of the file `rotate` left behind: the store holds them now. False
    // when the file cannot be cut (its records then replay again, harmlessly).
    bool clearRetired();

  private:
    struct File {
        std::string path;
        int fd = -1;
        long long size = 0;
        std::uint64_t lastSequence = 0;
    };

    bool load(File& file, std::vector<std::pair<std::uint64_t, std::string>>& records);
    bool fail(const std::string& what, const std::string& path);

    File files_[2];
    int active_ = 0;
    std::uint64_t nextSequence_ = 1;
    std::string error_;
    std::vector<std::string> recovered_;
};

}  // namespace nm
