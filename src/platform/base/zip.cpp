/*
 * Reads and writes zip archives through libzip. A reader opens a source, either a file served by
 * callbacks or bytes held in memory, and lists its entries once; Find() then gives an index, and
 * Stream() unpacks that entry in pieces, which Read() joins. WriteZip() builds an archive in a
 * memory buffer, which is filled when the archive is closed and then read back. Sources are
 * counted by reference, so that an archive and a SourcePointer can each hold a share.
 */
#include "platform/base/zip.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <unordered_map>

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include "platform/base/error.h"
#include "platform/base/files.h"

namespace marchland {
namespace {

// Lets a unique_ptr release its resource through a libzip function. A zip_t is discarded, not
// closed, so an archive given up because of an Error is not written.
template <auto Release>
struct Releaser {
    void operator()(auto* resource) const { Release(resource); }
};
using ZipPointer = std::unique_ptr<zip_t, Releaser<zip_discard>>;
using SourcePointer = std::unique_ptr<zip_source_t, Releaser<zip_source_free>>;
using EntryPointer = std::unique_ptr<zip_file_t, Releaser<zip_fclose>>;

class ZipError {
public:
    ZipError() { zip_error_init(&_error); }
    ZipError(const ZipError&) = delete;
    ZipError& operator=(const ZipError&) = delete;
    ~ZipError() { zip_error_fini(&_error); }

    zip_error_t* Get() { return &_error; }
    const char* Text() { return zip_error_strerror(&_error); }

private:
    zip_error_t _error{};
};

/// The archive takes a share of the source. `what` names it in messages.
ZipPointer Open(const SourcePointer& source, int flags, std::string_view what) {
    if (!source) Fail("cannot open {}", what);
    ZipError error;
    ZipPointer zip(zip_open_from_source(source.get(), flags, error.Get()));
    if (!zip) Fail("cannot open {}: {}", what, error.Text());
    // A successful open takes over the caller's reference, which the SourcePointer will free as
    // well. One more reference gives each its own.
    zip_source_keep(source.get());
    return zip;
}

void AddItem(zip_t* zip, const ZipItem& item) {
    // A DOS date holds the day in the low 5 bits, then the month, then the years since 1980, so 33
    // is day 1 of month 1. A fixed date keeps the time of writing out of the archive.
    constexpr zip_uint16_t NEW_YEAR_1980 = 1 << 5 | 1;
    constexpr zip_uint32_t COMPRESSION_LEVEL = 6;
    // The library neither copies nor frees these bytes, so the item must stay unchanged until the
    // archive is closed.
    zip_source_t* content = zip_source_buffer(zip, item.bytes.data(), item.bytes.size(), 0);
    const zip_int64_t added = zip_file_add(zip, item.name.c_str(), content, ZIP_FL_ENC_UTF_8);
    if (added < 0) {
        // Only a successful add takes the source over.
        zip_source_free(content);
        Fail("cannot put \"{}\" into a zip archive: {}", item.name, zip_strerror(zip));
    }
    const auto index = static_cast<zip_uint64_t>(added);
    zip_file_set_dostime(zip, index, 0, NEW_YEAR_1980, 0);
    zip_set_file_compression(zip, index, ZIP_CM_DEFLATE, COMPRESSION_LEVEL);
}

/// A file that the archive reads at offsets of its choice.
class FileSource {
public:
    /// Takes the descriptor. An Error when there is no such file.
    static zip_source_t* Create(const std::string& path) {
        const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (file < 0) Fail("cannot open the zip archive \"{}\": {}", path, std::strerror(errno));
        auto* self = new FileSource(file, static_cast<std::uint64_t>(FileSize(path)));
        ZipError error;
        zip_source_t* source = zip_source_function_create(&FileSource::Serve, self, error.Get());
        // A source that was made owns the object and deletes it through ZIP_SOURCE_FREE. Without
        // one it is deleted here, and Open() reports the null.
        if (!source) delete self;
        return source;
    }

    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;
    ~FileSource() {
        close(_file);
        zip_error_fini(&_error);
    }

private:
    FileSource(int file, std::uint64_t size) : _file(file), _size(size) { zip_error_init(&_error); }

    // Answers the library's requests for this source. A failed read or seek leaves its reason in
    // `_error`, which the library fetches with ZIP_SOURCE_ERROR.
    static zip_int64_t Serve(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command) {
        auto* self = static_cast<FileSource*>(userdata);
        switch (command) {
            case ZIP_SOURCE_OPEN:
                self->_offset = 0;
                return 0;
            case ZIP_SOURCE_READ:
                return self->Read(data, length);
            case ZIP_SOURCE_CLOSE:
                return 0;
            case ZIP_SOURCE_STAT: {
                auto* status = static_cast<zip_stat_t*>(data);
                zip_stat_init(status);
                status->size = self->_size;
                status->valid |= ZIP_STAT_SIZE;
                return sizeof(zip_stat_t);
            }
            case ZIP_SOURCE_ERROR:
                return zip_error_to_data(&self->_error, data, length);
            case ZIP_SOURCE_FREE:
                delete self;
                return 0;
            case ZIP_SOURCE_SEEK: {
                const zip_int64_t offset =
                    zip_source_seek_compute_offset(self->_offset, self->_size, data, length, &self->_error);
                if (offset < 0) return -1;
                self->_offset = static_cast<std::uint64_t>(offset);
                return 0;
            }
            case ZIP_SOURCE_TELL:
                return static_cast<zip_int64_t>(self->_offset);
            case ZIP_SOURCE_SUPPORTS:
                return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                      ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                                      ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS, -1);
            default:
                zip_error_set(&self->_error, ZIP_ER_OPNOTSUPP, 0);
                return -1;
        }
    }

    zip_int64_t Read(void* data, zip_uint64_t length) {
        // pread() leaves the descriptor's own position alone, so `_offset` is the one that counts.
        // It moves by what was really read, which near the end may be less than `length`.
        const ssize_t count = pread(_file, data, length, static_cast<off_t>(_offset));
        if (count < 0) {
            zip_error_set(&_error, ZIP_ER_READ, errno);
            return -1;
        }
        _offset += static_cast<std::uint64_t>(count);
        return count;
    }

    int _file;
    std::uint64_t _size;
    std::uint64_t _offset = 0;
    zip_error_t _error{};
};

std::string ReadSource(zip_source_t* source) {
    zip_stat_t status;
    if (zip_source_stat(source, &status) == 0 && zip_source_open(source) == 0) {
        std::string bytes(status.size, '\0');
        const zip_int64_t count = zip_source_read(source, bytes.data(), bytes.size());
        zip_source_close(source);
        if (count == std::ssize(bytes)) return bytes;
    }
    Fail("cannot write a zip archive: {}", zip_error_strerror(zip_source_error(source)));
}

}  // namespace

struct ZipReader::Archive {
    void Index(const SourcePointer& source, std::string_view what) {
        zip = Open(source, ZIP_RDONLY, what);
        // The keys of `indices` are views of the names in `entries`, so the vector gets its full
        // size first and must not change afterwards.
        entries.resize(static_cast<std::size_t>(zip_get_num_entries(zip.get(), 0)));
        indices.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            zip_stat_t status;
            if (zip_stat_index(zip.get(), i, ZIP_FL_ENC_GUESS, &status) != 0) {
                Fail("cannot open {}: {}", what, zip_strerror(zip.get()));
            }
            entries[i] = {status.name, status.size, status.comp_size};
            // When a name occurs twice, the first index stays, and Find() returns that one.
            indices.emplace(entries[i].name, i);
        }
    }

    // Declared before `zip`, which may read from it, and so destroyed after it.
    std::string bytes;
    ZipPointer zip;
    std::vector<Entry> entries;
    std::unordered_map<std::string_view, std::size_t> indices;
};

ZipReader::ZipReader(std::unique_ptr<Archive> archive) : _archive(std::move(archive)) {}
ZipReader::ZipReader(ZipReader&&) noexcept = default;
ZipReader& ZipReader::operator=(ZipReader&&) noexcept = default;
ZipReader::~ZipReader() = default;

ZipReader ZipReader::FromFile(const std::string& path) {
    const std::string what = fmt::format("the zip archive \"{}\"", path);
    // The library can take an empty source for an archive without entries, so an empty file is
    // refused here.
    if (FileSize(path) == 0) Fail("cannot open {}: it is empty", what);
    auto archive = std::make_unique<Archive>();
    archive->Index(SourcePointer(FileSource::Create(path)), what);
    return ZipReader(std::move(archive));
}

ZipReader ZipReader::FromBytes(std::string bytes) {
    if (bytes.empty()) Fail("cannot open the zip archive: it is empty");
    auto archive = std::make_unique<Archive>();
    // The bytes move to their final place before the source points at them. They stay there when
    // the reader is moved, since only the pointer to the archive changes hands.
    archive->bytes = std::move(bytes);
    const SourcePointer source(zip_source_buffer_create(archive->bytes.data(), archive->bytes.size(), 0, nullptr));
    archive->Index(source, "the zip archive");
    return ZipReader(std::move(archive));
}

const std::vector<ZipReader::Entry>& ZipReader::Entries() const { return _archive->entries; }

std::optional<std::size_t> ZipReader::Find(std::string_view name) const {
    const auto found = _archive->indices.find(name);
    if (found == _archive->indices.end()) return std::nullopt;
    return found->second;
}

std::string ZipReader::Read(std::size_t index) {
    // The size comes from the archive and may be wrong, so at most 4 MiB are reserved ahead. A
    // larger entry is still read whole, as the string grows.
    constexpr std::uint64_t TRUSTED_SIZE = 4 << 20;
    std::string bytes;
    bytes.reserve(std::min(Entries().at(index).size, TRUSTED_SIZE));
    Stream(index, [&](std::string_view piece) { bytes += piece; });
    return bytes;
}

// `receive` gets pieces as they are unpacked, so it may have had some by the time an Error comes.
// Each piece is valid only during its call, because the next one overwrites the buffer.
void ZipReader::Stream(std::size_t index, const std::function<void(std::string_view)>& receive) {
    const Entry& entry = Entries().at(index);
    const auto fail = [&](const char* reason) { Fail("cannot read the zip entry \"{}\": {}", entry.name, reason); };
    const EntryPointer file(zip_fopen_index(_archive->zip.get(), index, 0));
    if (!file) fail(zip_strerror(_archive->zip.get()));

    std::array<char, 64 << 10> piece;
    std::uint64_t total = 0;
    while (const zip_int64_t count = zip_fread(file.get(), piece.data(), piece.size())) {
        if (count < 0) fail(zip_file_strerror(file.get()));
        total += static_cast<std::uint64_t>(count);
        // Checked before the piece is passed on, so `receive` never gets more than the stated
        // size: with 100 bytes stated, a piece that brings the total to 101 is held back.
        if (total > entry.size) fail("it is longer than the archive says");
        receive({piece.data(), static_cast<std::size_t>(count)});
    }
    if (total < entry.size) fail("it is shorter than the archive says");
}

std::string WriteZip(std::span<const ZipItem> items) {
    // The library writes nothing at all for no items. An empty archive is its closing record alone.
    if (items.empty()) return "PK\5\6" + std::string(18, '\0');

    const SourcePointer buffer(zip_source_buffer_create(nullptr, 0, 0, nullptr));
    ZipPointer zip = Open(buffer, ZIP_TRUNCATE, "a new zip archive");
    for (const ZipItem& item : items) AddItem(zip.get(), item);
    // Closing frees the archive, unless it fails.
    zip_t* closing = zip.release();
    if (zip_close(closing) != 0) {
        // Owned again, the archive still has its message to give and is discarded when the Error
        // leaves.
        zip.reset(closing);
        Fail("cannot write a zip archive: {}", zip_strerror(closing));
    }
    // The close gave up the archive's share of the source; the one that `buffer` holds keeps the
    // written bytes alive.
    return ReadSource(buffer.get());
}

}  // namespace marchland
