// A simulator script: every line through the tokenizer and the parser of its command, with
// the simulator's whole command table. A bad script is refused with a ScriptError naming the
// line; nothing else may escape.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "app/CommandLine.h"
#include "app/ScriptError.h"
#include "app/Simulator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const nm::CommandLine options;
    static std::ostringstream out;
    static nm::Simulator simulator(options, {}, out, out);
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    try {
        simulator.scriptRunner().load(script, "fuzz.nms");
    } catch (const nm::ScriptError&) {
    }
    return 0;
}
