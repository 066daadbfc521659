#include "import/irregular_forms.h"

#include <fstream>
#include <set>
#include <sstream>

IrregularForms irregularForms(const std::string& directory) {
    std::set<std::string> entries;
    for (const char* list : {"noun.exc", "verb.exc", "adj.exc", "adv.exc"}) {
        std::ifstream in(directory + "/" + list);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string form;
            std::string stem;
            words >> form;
            // "went_deep go_deep": phrases are no single typed word.
            if (form.find('_') != std::string::npos) continue;
            while (words >> stem)
                if (stem != form && stem.find('_') == std::string::npos)
                    entries.insert(form + "\tst:" + stem);
        }
    }
    if (entries.empty()) return {};
    IrregularForms forms{"SET UTF-8\n", std::to_string(entries.size()) + "\n"};
    for (const std::string& entry : entries) forms.dic += entry + "\n";
    return forms;
}
