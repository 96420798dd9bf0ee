#include "app/AdSdkTrace.h"

#include <vector>

#include "ads/sdk/SimulatedAdNetworks.h"
#include "platform/Trace.h"

namespace nm {
namespace {

void emitRecord(std::string_view direction, const AdSdkRecord& record) {
    if (!Trace::enabled()) return;
    std::vector<Trace::Field> fields{
        {"direction", direction}, {"network", record.network}, {"name", record.name}};
    // The fixed fields come first and win over a detail of the same name.
    for (const auto& [key, value] : record.details) fields.emplace_back(key, value);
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
