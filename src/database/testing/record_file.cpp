/*
 * Writes the files tests open: record data files, raw bytes and ini configurations, each through
 * create and finish, so that failing to open or to write a file throws runtime_error naming its
 * path. TempDir gives them a fresh directory and removes it, with everything in it, when it goes;
 * openRecords writes the records first and then opens db on the finished file.
 */
#include "database/testing/record_file.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "database/file.h"

namespace testdata {

namespace {

// Truncating lets a test write the same path again, replacing what an earlier call left there.
std::ofstream create(const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot create " + path);
    return out;
}

// Closing flushes the buffered bytes, so checking the stream afterwards also catches a write that
// failed late, which out.write alone would not report.
void finish(std::ofstream& out, const std::string& path) {
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

// mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable buffer ending
// in those six letters.
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lexaro-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
    path_ = pattern;
}

// The error_code overload keeps a failed removal from throwing out of the destructor.
TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// The :: is needed: an unqualified call would find only this one-argument function in testdata.
std::string encodeRecord(const Record& record) {
    return ::encodeRecord(record.source, record.target);
}

void writeRecords(const std::string& path, const std::vector<Record>& records) {
    std::string bytes;
    for (const Record& record : records) bytes += encodeRecord(record);
    writeBytes(path, bytes);
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out = create(path);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    finish(out, path);
}

void writeIni(const std::string& path, const CConfig& config) {
    std::ofstream out = create(path);
    for (const auto& [section, keys] : config) {
        out << '[' << section << "]\n";
        for (const auto& [key, value] : keys) out << key << '=' << value << '\n';
    }
    finish(out, path);
}

CConfig charsetConfig(const std::string& input, const std::string& output,
                      const std::string& sort) {
    CConfig config;
    CSection& section = config[kCharsetSection];
    if (!input.empty()) section["input"] = input;
    if (!output.empty()) section["output"] = output;
    if (!sort.empty()) section["sort"] = sort;
    return config;
}

void openRecords(file& db, const std::string& path, const std::vector<Record>& records,
                 CConfig config, bool translate) {
    writeRecords(path, records);
    db.open(path, config, kCharsetSection, translate, false);
}

}  // namespace testdata
