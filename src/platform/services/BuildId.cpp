/*
 * Walks the note segments of the running program in memory, turns the GNU build id note into hex,
 * and keeps the result for later calls.
 */
#include "platform/services/BuildId.h"

#include <elf.h>
#include <link.h>

#include <cstdio>
#include <cstring>

namespace nm {
namespace {

// The first object dl_iterate_phdr reports is the executable itself.
int readFirstObject(dl_phdr_info* info, size_t, void* data) {
    auto& id = *static_cast<std::string*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_NOTE) continue;
        const auto* cursor =
            reinterpret_cast<const unsigned char*>(info->dlpi_addr + header.p_vaddr);
        const unsigned char* end = cursor + header.p_memsz;
        while (cursor + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            std::memcpy(&note, cursor, sizeof note);
            const unsigned char* name = cursor + sizeof note;
            // Name and descriptor are each padded to a multiple of 4 bytes: a size of 5 takes up
            // 8.
            const unsigned char* desc = name + ((note.n_namesz + 3) & ~3u);
            // The name size of 4 includes the terminator, which memcmp() checks too. The
            // descriptor must end within the segment before it is read.
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 &&
                std::memcmp(name, "GNU", 4) == 0 && desc + note.n_descsz <= end) {
                for (unsigned j = 0; j < note.n_descsz; ++j) {
                    char hex[3];
                    std::snprintf(hex, sizeof hex, "%02x", desc[j]);
                    id += hex;
                }
                return 1;
            }
            cursor = desc + ((note.n_descsz + 3) & ~3u);
        }
    }
    // A non-zero result stops dl_iterate_phdr(), so a library's id is not taken for the
    // executable's.
    return 1;
}

}  // namespace

const std::string& BuildId::ofExecutable() {
    static const std::string id = [] {
        std::string found;
        dl_iterate_phdr(readFirstObject, &found);
        return found.empty() ? std::string("unknown") : found;
    }();
    return id;
}

}  // namespace nm
