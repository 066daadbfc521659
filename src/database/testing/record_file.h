// Builds dictionary data files and configuration files for tests.
#pragma once

#include <string>
#include <vector>

#include "config/config.h"

class file;

namespace testdata {

struct Record {
    std::string source;
    std::string target;
};

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // The path of the entry called name inside the directory.
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The bytes of one record: each field NUL-padded to its width; longer text is
// cut. Embedded NUL bytes are kept, so damaged fields can be built too.
std::string encodeRecord(const Record& record);

// Writes the records, in the order given, as a data file.
void writeRecords(const std::string& path, const std::vector<Record>& records);

// Writes raw bytes, for files of odd length or with damaged records.
void writeBytes(const std::string& path, const std::string& bytes);

// Writes the configuration as an ".ini" file: "[section]" headers and
// "key=value" lines, in map order.
void writeIni(const std::string& path, const CConfig& config);

// The charset section that test databases are opened against.
inline const std::string kCharsetSection = "source charset";

// A configuration whose charset section holds the three strings; an empty
// string leaves its key out.
CConfig charsetConfig(const std::string& input, const std::string& output,
                      const std::string& sort);

// Writes the records as a data file at path and opens db on it against the
// charset section of config (none: the default charset).
void openRecords(file& db, const std::string& path, const std::vector<Record>& records,
                 CConfig config = {}, bool translate = false);

}  // namespace testdata
