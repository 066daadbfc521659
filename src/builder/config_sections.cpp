/*
 * Builds the text of a configuration file without the chosen sections. The configuration reader
 * hands every line, with its section, to a visitor that keeps the lines of the other sections.
 */
#include "builder/config_sections.h"

#include "config/config.h"

namespace {

class KeptLines : public CVisitor {
public:
    explicit KeptLines(const std::set<std::string>& omitted) : omitted_(omitted) {}

    void Visit(const std::string& line, const std::string& section) override {
        // A line is added only when its section is not among the omitted names.
        if (omitted_.count(section) == 0) text += line;
    }

    std::string text;

private:
    const std::set<std::string>& omitted_;
};

}  // namespace

std::string configurationWithout(const std::string& path, const std::set<std::string>& sections) {
    KeptLines kept(sections);
    CConfig config;
    config.Load(path, &kept);
    return kept.text;
}
