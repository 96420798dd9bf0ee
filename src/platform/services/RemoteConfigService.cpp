/*
 * Maps a fetch status to a fixed name; the views point to string literals and stay valid.
 */
#include "platform/services/RemoteConfigService.h"

namespace nm {

std::string_view lastFetchStatusName(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        case LastFetchStatus::Pending:
            return "Pending";
    }
    // Reached only by a value outside the enumerators.
    return "Pending";
}

}  // namespace nm
