#pragma once
// A history file damaged as a failing disk or a bad copy damages one: every page after the
// first, where the schema lives, overwritten with garbage. It still opens as a history, but
// SQLite's integrity check finds it malformed and every read of a table meets the damage.
#include <sqlite3.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kez::test {

inline std::vector<char> fileBytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Overwrites the pages of `file` after its first; every writer must have closed it, so that
// its log is folded into it. Returns the file's bytes as they are then.
inline std::vector<char> overwritePagesAfterTheFirst(const std::filesystem::path& file) {
    std::vector<char> bytes = fileBytesOf(file);
    if (bytes.size() < 100) return bytes;
    const std::size_t pageSize = static_cast<std::size_t>(static_cast<unsigned char>(bytes[16]) << 8 |
                                                          static_cast<unsigned char>(bytes[17]));
    for (std::size_t k = pageSize; k < bytes.size(); ++k) bytes[k] = static_cast<char>(0xAB);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// What SQLite's PRAGMA integrity_check says of `file`: "ok", its first finding, or the error
// that stopped it.
inline std::string integrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string verdict;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr);
        const int rc = sqlite3_step(q);
        verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(q, 0)) : sqlite3_errmsg(db);
        sqlite3_finalize(q);
    } else {
        verdict = sqlite3_errmsg(db);
    }
    sqlite3_close(db);
    return verdict;
}

}  // namespace kez::test
