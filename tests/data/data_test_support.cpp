// Scratch folders and file bytes for the data-layer tests.
#include "data_test_support.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <vector>

namespace soukan::test {

namespace fs = std::filesystem;

// Gives tests a private current folder and raw access to file bytes. The constructor remembers the
// current folder, creates a new one and moves into it, so relative paths land there; the
// destructor moves back and then deletes the tree. The current folder belongs to the whole
// process, so nested objects must end in reverse order of creation.
ScratchDir::ScratchDir() : m_previous(fs::current_path())
{
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
        const fs::path candidate =
            fs::temp_directory_path() / ("soukan-test-" + std::to_string(random()));
        // False means the name already exists; the loop then draws another number.
        if (fs::create_directory(candidate))
            m_path = candidate;
    }
    if (m_path.empty())
        throw std::runtime_error("no scratch folder");
    fs::current_path(m_path);
}

ScratchDir::~ScratchDir()
{
    // The error_code overloads report failures without throwing, which a destructor must not do.
    std::error_code error;
    fs::current_path(m_previous, error);
    fs::remove_all(m_path, error);
}

std::string readBytes(const std::string &path)
{
    std::error_code error;
    // Links are not followed, so even a dangling one reads as "<special>", not "<missing>".
    const fs::file_status status = fs::symlink_status(path, error);
    if (!fs::exists(status))
        return "<missing>";
    if (!fs::is_regular_file(status))
        return "<special>";
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return "<unreadable>";
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool writeBytes(const std::string &path, std::string_view bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing first brings out errors of buffered writes; a failed open also gives false.
    return static_cast<bool>(file.flush());
}

std::string folderEntries(const fs::path &folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator promises no order, so sorting makes the list comparable.
    std::sort(names.begin(), names.end());
    std::string list;
    for (const std::string &name : names)
        list += (list.empty() ? "" : " ") + name;
    return list;
}

} // namespace soukan::test
