/*
 * Both classes do their work in the constructor and take it back in the destructor, so a local in
 * a test is enough and a failed assertion still cleans up. Neither can be copied, since two owners
 * would undo the same thing twice. The two free functions write and read bytes unchanged, in
 * binary mode.
 */
#pragma once
// A fresh, empty folder per test, removed afterwards; and an env variable set for one scope.
#include <cstdlib>
#include <stdexcept>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace engine::testing_support {

class TempDir {
public:
    TempDir() {
        // mkdtemp writes the chosen name over the six X's, so it needs a writable string, not a
        // literal.
        std::string tmpl = (std::filesystem::path(::testing::TempDir()) / "bw-platform-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline void WriteRaw(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::optional<std::string> ReadRaw(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, because setenv may invalidate getenv's
        // pointer. An empty old_ means the variable was not set.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace engine::testing_support
