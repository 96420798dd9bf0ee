/*
 * Turns scene loads, preference changes and log lines into trace events by hanging a callback on
 * each source. The constructor registers all three; the destructor takes back the log and
 * preference ones. The preference store is held by reference and used in the destructor, so it
 * must outlive this object.
 */
#include "app/TraceFeed.h"

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Trace.h"

namespace nm {
namespace {

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Info:
            break;
    }
    return "info";
}

// An empty optional means the key was deleted. Otherwise the held type picks the "type" field, so
// an int 5 is traced as type "int", value 5.
void tracePref(std::string_view key, const std::optional<PrefStore::Value>& value) {
    if (!value) {
        Trace::emit("pref_delete", {{"key", key}});
    } else if (auto* i = std::get_if<int>(&*value)) {
        Trace::emit("pref_set", {{"key", key}, {"type", "int"}, {"value", *i}});
    } else if (auto* f = std::get_if<float>(&*value)) {
        Trace::emit("pref_set", {{"key", key}, {"type", "float"}, {"value", *f}});
    } else {
        Trace::emit("pref_set",
                    {{"key", key}, {"type", "string"}, {"value", std::get<std::string>(*value)}});
    }
}

}  // namespace

TraceFeed::TraceFeed(Engine& engine) : prefs_(engine.prefs()) {
    // The scene manager keeps its listeners for the engine's life; this one holds nothing.
    engine.scenes().addLoadListener([](int index, const std::string& name) {
        Trace::emit("scene_load", {{"index", index}, {"name", name}});
    });
    prefs_.setWriteListener(tracePref);
    logListener_ = Debug::addListener([](LogLevel level, std::string_view line) {
        Trace::emit("log", {{"level", levelName(level)}, {"text", line}});
    });
}

TraceFeed::~TraceFeed() {
    Debug::removeListener(logListener_);
    prefs_.setWriteListener(nullptr);
}

}  // namespace nm
