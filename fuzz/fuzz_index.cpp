// The sound-alike index reader and the correction search on any index bytes:
// the first byte gives the number of records (up to 63), then come the data
// file's records and after them the index file.
#include <algorithm>

#include "config/config.h"
#include "database/file.h"
#include "fuzz_support.h"
#include "soundex/soundex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t dataSize = std::min<size_t>(input.size(), (data[0] % 64) * size_t{kRecordSize});
    const std::string records = scratchFile("i.wb", input.substr(0, dataSize));
    scratchFile("i.sdx", input.substr(dataSize));
    guarded([&] {
        CConfig config;
        file db;
        db.open(records, config, "source charset", false, false);
        std::string source, target;
        for (int32_t n = 0; n < std::min<int32_t>(db.length(), 4); ++n) {
            db.read(n, source, target);
            std::string word = source;
            db.trivialize(word);
            db.search_soundex(soundex(word));
            db.candidates(source);
        }
        for (const char* code : {"A000", "B123", "Z666"}) db.search_soundex(code);
    });
    return 0;
}
