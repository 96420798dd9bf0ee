/*
 * Ties a directory on disk to one object's lifetime; file() only builds a path inside it and
 * creates nothing.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace nm::test {

// A fresh directory under the system's temporary directory, removed with its contents.
class TempDirectory {
  public:
    TempDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "nearmiss-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so it needs a writable buffer.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDirectory() {
        // With an error_code, a failed removal doesn't throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy's destructor would remove the directory while the other object still uses it.
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

}  // namespace nm::test
