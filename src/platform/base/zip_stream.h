#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/zip.h"

namespace marchland {

/// A zip archive of the file system read once from its start, entry after entry in the order in which they lie in the
/// file, as if it were still arriving. It never looks at the list of entries at the archive's end, so an archive that
/// was cut short gives every entry that lies whole before the cut. Entries that are stored or deflated are read, with
/// their sizes and checksum ahead of the data or after it. Failures are Errors that name the archive or the entry;
/// after one, nothing more can be read. One thread at a time.
class ZipStream {
public:
    /// An Error when the file cannot be opened.
    explicit ZipStream(const std::string& path, ZipReader::Names names = ZipReader::Names::Guess);
    ZipStream(ZipStream&&) noexcept;
    ZipStream& operator=(ZipStream&&) noexcept;
    ~ZipStream();

    /// Passes over what is left of the current entry, then reads the next one's header and returns its name, which
    /// for a folder ends in "/". None once the entries have ended. An Error when the file holds something else there,
    /// or ends.
    std::optional<std::string> Next();
    /// Hands over the current entry's data in pieces, holding one at a time, and then checks its size and checksum.
    void Stream(const std::function<void(std::string_view)>& receive);
    /// Passes over the current entry's data, reading only what is needed to find its end.
    void Skip();

    /// Bytes of the file read so far: the end of the last header, or of the last entry read or passed over whole.
    std::uint64_t Position() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace marchland
