#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace marchland {

/// A zip archive of the file system read once, entry after entry in the order in which they lie in the file, whatever
/// the order of its list. The list of entries at the archive's end gives their places and sizes when it is there; when
/// it is not, as in an archive that was cut short, the archive is read from its start and gives every entry that lies
/// whole before the cut. Entries may be stored, deflated, or packed with bzip2, LZMA, xz or zstd, with their sizes
/// ahead of the data or after it, and a program may come before the first. Failures are Errors that name the archive
/// or the entry; an encrypted entry is one of them. After one, nothing more can be read. One thread at a time.
class ZipStream {
public:
    /// An Error when the file cannot be opened or holds no zip archive.
    explicit ZipStream(const std::string& path);
    ZipStream(ZipStream&&) noexcept;
    ZipStream& operator=(ZipStream&&) noexcept;
    ~ZipStream();

    /// Passes over what is left of the current entry, then reads the next one's header and returns its name, which
    /// for a folder ends in "/". None once the entries have ended. An Error when the file holds something else there,
    /// or ends.
    std::optional<std::string> Next();
    /// Hands over the current entry's data in pieces, holding one at a time, and then checks its size and checksum.
    /// A link's data is the path that it holds.
    void Stream(const std::function<void(std::string_view)>& receive);
    /// Passes over the current entry's data.
    void Skip();

    /// How far into the file the entries have been taken in, which only grows: the end of the last header, or of the
    /// data of the last entry read whole.
    std::uint64_t Position() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace marchland
