// The configuration loader on any bytes, with the copy that leaves sections
// out (the probe's rewrite) visiting every line.
#include "config/config.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = scratchFile("config.ini", std::string(reinterpret_cast<const char*>(data), size));
    guarded([&] {
        CConfig config;
        COmit copy({"source charset"}, scratchDirectory() + "/copy.ini");
        config.Load(path, &copy);
        // What was accepted holds no NUL byte: names made of it reach the system whole.
        for (const auto& [section, entries] : config) {
            for (const auto& [key, value] : entries) {
                if (key.find('\0') != std::string::npos || value.find('\0') != std::string::npos) __builtin_trap();
            }
        }
    });
    return 0;
}
