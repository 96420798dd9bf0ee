#include "platform/Trace.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/Engine.h"

namespace nm {
namespace {

Trace::Writer& writer() {
    static Trace::Writer w;
    return w;
}

nlohmann::ordered_json toJson(const TraceValue& value) {
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value.storage());
}

// Set while a line is being written: a writer that logs would otherwise feed itself.
bool g_emitting = false;

struct EmittingScope {
    EmittingScope() { g_emitting = true; }
    ~EmittingScope() { g_emitting = false; }
    EmittingScope(const EmittingScope&) = delete;
    EmittingScope& operator=(const EmittingScope&) = delete;
};

}  // namespace

TraceValue::TraceValue(float number) : value_(static_cast<double>(number)) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, number);
    double shortest = 0.0;
    if (written.ec == std::errc() &&
        std::from_chars(text, written.ptr, shortest).ec == std::errc()) {
        value_ = shortest;
    }
}

bool Trace::enabled() {
    return static_cast<bool>(writer());
}

Trace::Writer Trace::setWriter(Writer w) {
    auto previous = std::move(writer());
    writer() = std::move(w);
    return previous;
}

void Trace::emit(std::string_view kind, std::initializer_list<Field> fields) {
    emit(kind, std::span<const Field>(fields.begin(), fields.size()));
}

void Trace::emit(std::string_view kind, std::span<const Field> fields) {
    if (!enabled() || g_emitting) return;
    const EmittingScope scope;
    nlohmann::ordered_json line;
    line["kind"] = kind;
    if (Engine* engine = Engine::currentOrNull()) {
        line["game_time"] = engine->time().gameTime;
        line["real_time"] = engine->time().realTime;
    } else {
        line["game_time"] = nullptr;
        line["real_time"] = nullptr;
    }
    // The fixed keys come first and win over a field of the same name.
    for (const auto& [key, value] : fields) line.emplace(std::string(key), toJson(value));
    // Log lines and remote values may hold any bytes; a bad sequence must not lose the line.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    writer()(text);
}

}  // namespace nm
