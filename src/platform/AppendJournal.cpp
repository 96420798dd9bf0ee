/*
 * Keeps a journal of records in two files that take turns, and puts the surviving ones back in
 * order when it opens. `open` loads both files, cuts each after its last whole record, merges the
 * records by sequence and picks the file to continue. `append` writes to the active file, `rotate`
 * swaps the two, and `clearRetired` empties the one left behind, which the next `rotate` needs.
 * The descriptors belong to the object; -1 marks a file that takes no writes.
 */
#include "platform/AppendJournal.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace nm {
namespace {

// Each record: the length of its bytes, its sequence across both files, the bytes, then a
// checksum of sequence and bytes, so that the zeros or garbage a power cut may leave at the
// end read as the end and not as records.
constexpr std::size_t kHeader = 12;
// Holds the checksum alone. The header is a four-byte length and an eight-byte sequence, so an
// empty record still takes 16 bytes.
constexpr std::size_t kTrailer = 4;

// Covers the sequence as well as the data. Both constants are odd, so sixteen zero bytes, which
// read as an empty record with sequence 0, hash to an odd number and fail against their stored 0.
std::uint32_t checksum(const unsigned char* sequence, std::string_view bytes) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    auto mix = [&hash](unsigned char c) {
        hash ^= c;
        hash *= 16777619u;
    };
    for (int i = 0; i < 8; ++i) mix(sequence[i]);
    for (const char c : bytes) mix(static_cast<unsigned char>(c));
    return hash;
}

// Lowest byte first whatever the machine's own order: 300 in four bytes is 2C 01 00 00. `get`
// reverses it.
void put(unsigned char* out, std::uint64_t word, int bytes) {
    for (int i = 0; i < bytes; ++i) out[i] = static_cast<unsigned char>(word >> (8 * i));
}

std::uint64_t get(const unsigned char* in, int bytes) {
    std::uint64_t word = 0;
    for (int i = 0; i < bytes; ++i) word |= std::uint64_t(in[i]) << (8 * i);
    return word;
}

bool readAll(int fd, std::string& contents) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        contents.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace

AppendJournal::~AppendJournal() {
    for (File& file : files_) {
        if (file.fd >= 0) ::close(file.fd);
    }
}

bool AppendJournal::fail(const std::string& what, const std::string& path) {
    error_ = what + " " + path + ": " + std::strerror(errno);
    return false;
}

bool AppendJournal::open(const std::string& path) {
    std::vector<std::pair<std::uint64_t, std::string>> records;
    for (int i = 0; i < 2; ++i) {
        files_[i].path = path + "-" + std::to_string(i);
        if (!load(files_[i], records)) return false;
    }
    // Sequences run across both files, so sorting on them restores the order of the appends
    // whichever file holds the older part.
    std::sort(records.begin(), records.end());
    for (auto& record : records) recovered_.push_back(std::move(record.second));
    // With last sequences 7 and 12, file 1 goes on and the next record is 13. Two empty files
    // start with file 0 and sequence 1.
    active_ = files_[1].lastSequence > files_[0].lastSequence ? 1 : 0;
    nextSequence_ = std::max(files_[0].lastSequence, files_[1].lastSequence) + 1;
    return true;
}

bool AppendJournal::load(File& file, std::vector<std::pair<std::uint64_t, std::string>>& records) {
    // O_APPEND puts each write at the file's current end, so neither the read below nor a later
    // cut calls for a seek.
    file.fd = ::open(file.path.c_str(), O_CREAT | O_RDWR | O_APPEND | O_CLOEXEC, 0600);
    if (file.fd < 0) return fail("cannot open", file.path);
    std::string contents;
    if (!readAll(file.fd, contents)) return fail("cannot read", file.path);
    const auto* bytes = reinterpret_cast<const unsigned char*>(contents.data());
    std::size_t at = 0;
    while (contents.size() - at >= kHeader + kTrailer) {
        const std::size_t length = get(bytes + at, 4);
        // Compares by subtraction, which the loop condition keeps from going below zero; a garbage
        // length ends the replay here before anything is read past the buffer.
        if (contents.size() - at - kHeader - kTrailer < length) break;
        const std::string_view record(contents.data() + at + kHeader, length);
        if (get(bytes + at + kHeader + length, 4) != checksum(bytes + at + 4, record)) break;
        file.lastSequence = get(bytes + at + 4, 8);
        records.emplace_back(file.lastSequence, record);
        at += kHeader + length + kTrailer;
    }
    file.size = static_cast<long long>(at);
    // Appends go after the last whole record.
    if (at != contents.size() && ::ftruncate(file.fd, file.size) != 0) {
        return fail("cannot repair", file.path);
    }
    return true;
}

bool AppendJournal::append(std::string_view record) {
    File& file = files_[active_];
    if (file.fd < 0) {
        error_ = "journal " + file.path + " is not open";
        return false;
    }
    unsigned char header[kHeader];
    unsigned char trailer[kTrailer];
    put(header, record.size(), 4);
    put(header + 4, nextSequence_, 8);
    put(trailer, checksum(header + 4, record), 4);
    iovec parts[] = {
        {header, kHeader}, {const_cast<char*>(record.data()), record.size()}, {trailer, kTrailer}};
    const auto total = static_cast<ssize_t>(kHeader + record.size() + kTrailer);
    ssize_t written = 0;
    // An interrupted call that returns -1 has written nothing, so repeating it cannot double the
    // record.
    do {
        written = ::writev(file.fd, parts, 3);
    } while (written < 0 && errno == EINTR);
    if (written == total) {
        file.size += total;
        // Moves on only after a whole write; a failed append leaves its number to the next one.
        ++nextSequence_;
        return true;
    }
    // A short write sets no errno, so it is reported as a full disk. The cause is saved because
    // the cut and the close below may overwrite errno, which `fail` reads.
    const int cause = written < 0 ? errno : ENOSPC;
    // A torn record would hide every later one from the replay: cut it off, or take no more.
    if (written > 0 && ::ftruncate(file.fd, file.size) != 0) {
        ::close(file.fd);
        file.fd = -1;
    }
    errno = cause;
    return fail("cannot append to", file.path);
}

bool AppendJournal::rotate() {
    // Refuses while the other file still holds records; new ones mixed in with them would be lost
    // at the next `clearRetired`.
    if (files_[1 - active_].size != 0) return false;
    active_ = 1 - active_;
    return true;
}

bool AppendJournal::clearRetired() {
    File& file = files_[1 - active_];
    if (file.fd < 0 || file.size == 0) return true;
    // No error text: appends may be setting it on another thread meanwhile.
    if (::ftruncate(file.fd, 0) != 0) return false;
    // Set only after the cut succeeded, so a failed one keeps `rotate` refusing.
    file.size = 0;
    return true;
}

}  // namespace nm
