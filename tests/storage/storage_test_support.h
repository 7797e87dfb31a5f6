#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "storage/records.h"

namespace kez::storage::testing {

// A record written out by hand: the given leading bytes, then zero padding to 128.
inline RecordBytes record(std::initializer_list<int> leading) {
    RecordBytes r{};
    std::size_t i = 0;
    for (const int b : leading) {
        r.at(i++) = static_cast<std::uint8_t>(b);
    }
    return r;
}

// Appends a text field (length, then bytes) to a byte list being built by hand.
inline void appendText(std::vector<int>& out, std::string_view cp1252) {
    out.push_back(static_cast<int>(cp1252.size() & 0xFF));
    out.push_back(static_cast<int>(cp1252.size() >> 8));
    for (const char c : cp1252) {
        out.push_back(static_cast<unsigned char>(c));
    }
}

inline RecordBytes record(const std::vector<int>& leading) {
    RecordBytes r{};
    for (std::size_t i = 0; i < leading.size(); ++i) {
        r.at(i) = static_cast<std::uint8_t>(leading[i]);
    }
    return r;
}

// A fresh program folder per test, removed afterwards.
class ProgramFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        folder_ = std::filesystem::temp_directory_path() /
                  ("kez-storage-" + std::to_string(seed()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(folder_ / "program");
        folder = folder_ / "program";
    }
    void TearDown() override {
        std::error_code ec;
        // Windows deletes no file marked read-only, so the marks go first.
        for (auto it = std::filesystem::recursive_directory_iterator(folder_, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            std::error_code ignored;
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add, ignored);
        }
        std::filesystem::remove_all(folder_, ec);
    }

    static std::vector<std::uint8_t> contents(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void put(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<std::uint8_t> asVector(const RecordBytes& r) { return {r.begin(), r.end()}; }

    // The folder the program lives in; its parent is free for files that must stay untouched.
    std::filesystem::path folder;
    std::filesystem::path folder_;
};

}  // namespace kez::storage::testing
