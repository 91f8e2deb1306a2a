#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace marchland {

/// A zip archive, opened and indexed once. Failures, a wrong checksum among them, are Errors that name the entry.
/// One thread at a time may read entries; any may list and find them meanwhile.
class ZipReader {
public:
    struct Entry {
        std::string name;
        std::uint64_t size = 0;
        std::uint64_t packedSize = 0;
    };

    /// Keeps the file open. Entry names that carry no mark of their encoding are read as UTF-8 when they are valid
    /// UTF-8, else in the old DOS code page.
    static ZipReader FromFile(const std::string& path);
    /// Keeps the bytes and no file.
    static ZipReader FromBytes(std::string bytes);
    ZipReader(ZipReader&&) noexcept;
    ZipReader& operator=(ZipReader&&) noexcept;
    ~ZipReader();

    /// In the archive's order. A folder's name ends in "/".
    const std::vector<Entry>& Entries() const;
    std::optional<std::size_t> Find(std::string_view name) const;
    /// Memory grows with the bytes that really come, not with the size that the archive claims.
    std::string Read(std::size_t index);
    /// Hands the entry over in pieces, holding one at a time.
    void Stream(std::size_t index, const std::function<void(std::string_view)>& receive);

private:
    struct Archive;
    explicit ZipReader(std::unique_ptr<Archive> archive);

    std::unique_ptr<Archive> _archive;
};

struct ZipItem {
    std::string name;
    std::string bytes;
};

/// An archive of the items, in their order. The same items give the same bytes.
std::string WriteZip(std::span<const ZipItem> items);

}  // namespace marchland
