#include "app/AdSdkTrace.h"

#include <string>
#include <vector>

#include "ads/sdk/SimulatedAdNetworks.h"
#include "platform/Trace.h"

namespace nm {
namespace {

void emitRecord(std::string_view direction, const AdSdkRecord& record) {
    if (!Trace::enabled()) return;
    std::vector<Trace::Field> fields{
        {"direction", direction}, {"network", record.network}, {"name", record.name}};
    // A detail named like a field of the line (the network that served an ad) is written
    // "ad_network" instead.
    std::vector<std::string> renamed;
    renamed.reserve(record.details.size());
    for (const auto& [key, value] : record.details) {
        const bool taken = key == "direction" || key == "network" || key == "name" ||
                           key == "kind" || key == "game_time" || key == "real_time";
        renamed.push_back(taken ? "ad_" + key : key);
        fields.emplace_back(renamed.back(), value);
    }
    Trace::emit("ad_sdk", fields);
}

}  // namespace

AdSdkTrace::AdSdkTrace(SimulatedAdNetworks& networks) : networks_(networks) {
    networks_.setObserver(this);
}

AdSdkTrace::~AdSdkTrace() {
    networks_.setObserver(nullptr);
}

void AdSdkTrace::onCall(const AdSdkRecord& call) {
    emitRecord("call", call);
}

void AdSdkTrace::onEvent(const AdSdkRecord& event) {
    emitRecord("event", event);
}

}  // namespace nm
