// Shared by the data-layer tests: a fresh current directory per test and file bytes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace soukan::test {

// Makes a fresh empty folder the current directory while it exists, and removes it after.
class ScratchDir
{
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;
    const std::filesystem::path &path() const { return m_path; }

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_path;
};

// The bytes of a regular file, "<missing>" when there is none, "<special>" for a pipe or device.
std::string readBytes(const std::string &path);
bool writeBytes(const std::string &path, std::string_view bytes);

// The names in a folder, sorted, hidden ones included.
std::string folderEntries(const std::filesystem::path &folder);

} // namespace soukan::test
