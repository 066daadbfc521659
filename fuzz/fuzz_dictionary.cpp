// Opening and searching a dictionary made of any bytes: the input is the
// configuration text, a NUL byte, then the data file.
#include <algorithm>

#include "config/config.h"
#include "database/file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    const std::string ini = scratchFile("d.ini", input.substr(0, nul));
    const std::string records = scratchFile("d.wb", nul == std::string::npos ? "" : input.substr(nul + 1));
    guarded([&] {
        CConfig config;
        config.Load(ini, nullptr);
        file db;
        // Translating tables are read only when the configuration asks for them.
        db.open(records, config, "source charset", size % 2 == 1, false);
        std::string source, target, found;
        for (int32_t n = 0; n < std::min<int32_t>(db.length(), 6); ++n) {
            db.read(n, source, target);
            db.convert(source);
            db.search(source, found);
        }
        for (const char* word : {"a", "Zz", "", "a b"}) db.search(word, found);
    });
    return 0;
}
