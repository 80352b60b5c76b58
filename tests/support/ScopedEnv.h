#pragma once
// An environment variable set (or unset) for a scope: the value it had before, or its absence,
// comes back when the guard goes, also when an assertion ends the test early. Changes made to
// the variable meanwhile are undone as well.

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/TempDir.h"

class ScopedEnv {
public:
    // No value: the variable is unset for the scope.
    ScopedEnv(const std::string& name, const std::optional<std::string>& value) : m_name(name) {
        if (const char* old = getenv(m_name.c_str()))
            m_old = old;
        if (value)
            setenv(m_name.c_str(), value->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }
    ~ScopedEnv() {
        if (m_old)
            setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// A fresh data folder (ZARN_HOME) for a scope, removed afterwards. An application object built
// inside the scope takes it; theApp keeps the folder it was built with.
class ScopedDataFolder {
public:
    const std::filesystem::path& path() const { return m_dir.path(); }
    std::string file(const std::string& name) const { return m_dir.file(name); }

private:
    TempDir m_dir;
    ScopedEnv m_env{"ZARN_HOME", m_dir.path().string()};
};
