#include "platform/base/zip_stream.h"

#include <algorithm>
#include <array>

#include <archive.h>
#include <archive_entry.h>
#include <locale.h>

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

namespace marchland {
namespace {

/// What the library reads of the file at a time.
constexpr std::size_t BLOCK_SIZE = 128 << 10;

/// The old DOS code page from 0x80 on; below, it is ASCII.
constexpr std::array<char16_t, 128> DOS_CODE_PAGE = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

std::string FromDosCodePage(std::string_view bytes) {
    std::string text;
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        AppendCodePoint(text, code < 0x80 ? code : DOS_CODE_PAGE[code - 0x80]);
    }
    return text;
}

/// A name without the mark of UTF-8 is read as UTF-8 when it is valid UTF-8, as most tools now write such names, and
/// otherwise byte for byte in the old DOS code page, the format's own rule. Each byte then stands for a character of
/// its own, so that names that differ stay different whatever code page their tool wrote them in.
std::string EntryName(std::string_view raw) {
    if (IsValidUtf8(raw)) return std::string(raw);
    return FromDosCodePage(raw);
}

/// The library gives a name that its entry marks as UTF-8 in the characters of the thread's locale, and fails on it
/// when they lack some; a name without the mark, it gives as it is. While it works, the thread's locale is one of
/// UTF-8, whatever the device's, so that the first kind arrives whole and the second is read here.
class Utf8Locale {
public:
    Utf8Locale() : _previous(uselocale(Utf8())) {}
    Utf8Locale(const Utf8Locale&) = delete;
    Utf8Locale& operator=(const Utf8Locale&) = delete;
    ~Utf8Locale() { uselocale(_previous); }

private:
    static locale_t Utf8() {
        static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
        return utf8 != locale_t{} ? utf8 : LC_GLOBAL_LOCALE;
    }

    locale_t _previous;
};

struct ArchiveFree {
    void operator()(archive* reader) const { archive_read_free(reader); }
};
using ArchivePointer = std::unique_ptr<archive, ArchiveFree>;

/// The archive read in one of the library's two ways, or none and why not.
ArchivePointer Open(const std::string& path, int (*way)(archive*), std::string& reason) {
    ArchivePointer reader(archive_read_new());
    if (!reader) Fail("cannot open the zip archive \"{}\": there is no memory for it", path);
    way(reader.get());
    if (archive_read_open_filename(reader.get(), path.c_str(), BLOCK_SIZE) == ARCHIVE_OK) return reader;
    const char* text = archive_error_string(reader.get());
    reason = text ? text : "it is not a zip archive";
    return nullptr;
}

}  // namespace

struct ZipStream::State {
    explicit State(const std::string& path) : path(path) {
        const Utf8Locale locale;
        std::string reason;
        // The list at the end gives the entries in the order in which they lie, and the places and sizes of those
        // whose sizes follow their data. Without it, the archive is read from its start.
        reader = Open(path, archive_read_support_format_zip_seekable, reason);
        if (!reader) reader = Open(path, archive_read_support_format_zip_streamable, reason);
        if (!reader) Fail("cannot open the zip archive \"{}\": {}", path, reason);
    }

    /// What the library says of its last failure.
    std::string Reason(const char* otherwise) const {
        const char* text = archive_error_string(reader.get());
        return text ? text : otherwise;
    }
    [[noreturn]] void FailEntry(std::string_view reason) const {
        Fail("cannot read the zip entry \"{}\" of \"{}\": {}", name, path, reason);
    }
    std::uint64_t Offset() const { return static_cast<std::uint64_t>(archive_filter_bytes(reader.get(), -1)); }
    /// Entries whose data overlaps could take the offset back.
    void Advance() { position = std::max(position, Offset()); }

    /// Runs a step that reads the file; after its failure the file's place is unknown.
    template <class Step>
    auto Guarded(Step step) {
        if (broken) Fail("cannot read the zip archive \"{}\" beyond the failure before", path);
        const Utf8Locale locale;
        try {
            return step();
        } catch (const Error&) {
            broken = true;
            throw;
        }
    }

    std::optional<std::string> ReadHeader() {
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF) return std::nullopt;
        const char* raw = status >= ARCHIVE_WARN ? archive_entry_pathname(entry) : nullptr;
        if (!raw) {
            const std::uint64_t at = Offset();
            // With the thread's locale one of UTF-8, a name can fail to arrive only if its mark of UTF-8 is false.
            if (status == ARCHIVE_WARN) {
                Fail(
                    "cannot read the zip archive \"{}\" at byte {}: the entry's header that ends there has a name that "
                    "is marked as UTF-8 and is not valid UTF-8",
                    path, at);
            }
            if (status == ARCHIVE_FATAL && !archive_error_string(reader.get()) &&
                at >= static_cast<std::uint64_t>(FileSize(path))) {
                Fail("the zip archive \"{}\" ends at byte {}, before its list of entries", path, at);
            }
            Fail("cannot read the zip archive \"{}\" at byte {}: {}", path, at, Reason("it holds no entry there"));
        }
        name = EntryName(raw);
        dataLeft = true;
        Advance();
        return name;
    }

    void ReadData(const std::function<void(std::string_view)>& receive) {
        if (!dataLeft) FailEntry("its data has been read already");
        dataLeft = false;
        if (archive_entry_is_encrypted(entry)) FailEntry("it is encrypted");
        if (archive_entry_filetype(entry) == AE_IFLNK) {
            // The library has read the path that the link holds as the entry's data.
            const char* target = archive_entry_symlink(entry);
            SkipData();
            if (target) receive(target);
            return;
        }
        const void* block = nullptr;
        std::size_t size = 0;
        la_int64_t offset = 0;
        std::uint64_t total = 0;
        for (;;) {
            const int status = archive_read_data_block(reader.get(), &block, &size, &offset);
            if (status == ARCHIVE_EOF) break;
            // A warning is a wrong size or checksum, found at the end.
            if (status != ARCHIVE_OK) FailEntry(Reason("its data is damaged"));
            if (offset < 0 || static_cast<std::uint64_t>(offset) != total) FailEntry("its data has a gap");
            total += size;
            receive({static_cast<const char*>(block), size});
        }
        Advance();
    }

    void SkipData() {
        dataLeft = false;
        if (archive_read_data_skip(reader.get()) != ARCHIVE_OK) FailEntry(Reason("its data is damaged"));
        Advance();
    }

    std::string path;
    ArchivePointer reader;
    /// The library's, valid until the next header.
    archive_entry* entry = nullptr;
    std::string name;
    /// Whether the current entry's data lies ahead.
    bool dataLeft = false;
    bool broken = false;
    std::uint64_t position = 0;
};

ZipStream::ZipStream(const std::string& path) : _state(std::make_unique<State>(path)) {}
ZipStream::ZipStream(ZipStream&&) noexcept = default;
ZipStream& ZipStream::operator=(ZipStream&&) noexcept = default;
ZipStream::~ZipStream() = default;

std::optional<std::string> ZipStream::Next() {
    if (_state->dataLeft) Skip();
    return _state->Guarded([&] { return _state->ReadHeader(); });
}

void ZipStream::Stream(const std::function<void(std::string_view)>& receive) {
    _state->Guarded([&] { _state->ReadData(receive); });
}

void ZipStream::Skip() {
    if (!_state->dataLeft) return;
    _state->Guarded([&] { _state->SkipData(); });
}

std::uint64_t ZipStream::Position() const { return _state->position; }

}  // namespace marchland
