#include "import/irregular_forms.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The next word of line, blanks skipped; empty at its end.
std::string_view nextWord(std::string_view& line) {
    while (!line.empty() && isSpace(line.front())) line.remove_prefix(1);
    size_t end = 0;
    while (end < line.size() && !isSpace(line[end])) ++end;
    const std::string_view word = line.substr(0, end);
    line.remove_prefix(end);
    return word;
}

std::string wholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

}  // namespace

IrregularForms irregularForms(const std::string& directory) {
    // An English import reads the lists every time: thousands of lines,
    // split in place, the entries written one after another into one text
    // and sorted as views of it rather than streamed into a set.
    std::string text;
    std::vector<std::pair<size_t, size_t>> places;  // of each entry in text
    for (const char* list : {"noun.exc", "verb.exc", "adj.exc", "adv.exc"}) {
        const std::string lines = wholeFile(directory + "/" + list);
        for (std::string_view rest = lines; !rest.empty();) {
            const size_t end = rest.find('\n');
            std::string_view line = rest.substr(0, end);
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
            const std::string_view form = nextWord(line);
            // "went_deep go_deep": phrases are no single typed word.
            if (form.find('_') != std::string_view::npos) continue;
            for (std::string_view stem = nextWord(line); !stem.empty(); stem = nextWord(line)) {
                if (stem == form || stem.find('_') != std::string_view::npos) continue;
                const size_t start = text.size();
                text += form;
                text += "\tst:";
                text += stem;
                places.emplace_back(start, text.size() - start);
            }
        }
    }
    if (places.empty()) return {};
    std::vector<std::string_view> entries;
    entries.reserve(places.size());
    for (const auto& [start, size] : places) entries.emplace_back(text.data() + start, size);
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    IrregularForms forms{"SET UTF-8\n", std::to_string(entries.size()) + "\n"};
    forms.dic.reserve(forms.dic.size() + text.size() + entries.size());
    for (const std::string_view entry : entries) {
        forms.dic += entry;
        forms.dic += '\n';
    }
    return forms;
}
