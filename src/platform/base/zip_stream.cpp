#include "platform/base/zip_stream.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#define ZLIB_CONST
#include <zlib.h>

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace marchland {
namespace {

constexpr std::uint32_t ENTRY_SIGNATURE = 0x04034b50;
constexpr std::uint32_t DESCRIPTOR_SIGNATURE = 0x08074b50;
/// Records that may follow the last entry: the list of entries, its end, the larger forms of its end, a signature
/// and the extra data of an encrypted list.
constexpr std::array<std::uint32_t, 5> AFTER_THE_ENTRIES = {0x02014b50, 0x06054b50, 0x06064b50, 0x05054b50, 0x08064b50};
constexpr std::size_t HEADER_SIZE = 30;
constexpr std::uint32_t SIZE_ELSEWHERE = 0xFFFFFFFF;

constexpr std::uint16_t ENCRYPTED = 1 << 0;
constexpr std::uint16_t SIZES_AFTER_DATA = 1 << 3;
constexpr std::uint16_t NAME_IN_UTF8 = 1 << 11;
constexpr std::uint16_t STORED = 0;
constexpr std::uint16_t DEFLATED = 8;
constexpr std::uint16_t LARGE_SIZES_FIELD = 0x0001;
constexpr std::uint16_t UTF8_NAME_FIELD = 0x7075;

/// Holds a header with the longest name and extra fields, and reads the file in few calls.
constexpr std::size_t BUFFER_SIZE = 256 << 10;
constexpr std::size_t PIECE_SIZE = 64 << 10;
/// zlib counts its input in 32 bits.
constexpr std::size_t LARGEST_INPUT = std::size_t{1} << 30;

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

/// A little-endian number of `width` bytes at `at`.
std::uint64_t Number(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = width; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::uint32_t Checksum(std::uint32_t sum, std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t count = std::min(bytes.size(), LARGEST_INPUT);
        sum = static_cast<std::uint32_t>(
            crc32(sum, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(count)));
        bytes.remove_prefix(count);
    }
    return sum;
}

std::string FromDosCodePage(std::string_view bytes) {
    std::string text;
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        AppendCodePoint(text, code < 0x80 ? code : DOS_CODE_PAGE[code - 0x80]);
    }
    return text;
}

/// The file read forward through a buffer. Its position is how far the archive has been taken in, which the buffer
/// may have read beyond.
class ForwardFile {
public:
    explicit ForwardFile(const std::string& path)
        : _path(path), _file(open(path.c_str(), O_RDONLY | O_CLOEXEC)), _buffer(BUFFER_SIZE) {
        if (_file < 0) Fail("cannot open the zip archive \"{}\": {}", path, std::strerror(errno));
    }
    ForwardFile(const ForwardFile&) = delete;
    ForwardFile& operator=(const ForwardFile&) = delete;
    ~ForwardFile() { close(_file); }

    /// What lies ahead in the buffer: at least `count` bytes, unless the file ends first.
    std::string_view Ahead(std::size_t count) {
        if (_end - _begin < count) Refill(count);
        return {_buffer.data() + _begin, _end - _begin};
    }
    /// Takes in bytes that Ahead() gave.
    void Take(std::size_t count) { _begin += count; }
    /// Takes in bytes without reading them. False when the file ends first.
    bool Pass(std::uint64_t count) {
        if (count <= _end - _begin) {
            _begin += count;
            return true;
        }
        struct stat status {};
        if (fstat(_file, &status) != 0) Fail("cannot read the zip archive \"{}\": {}", _path, std::strerror(errno));
        const auto size = static_cast<std::uint64_t>(status.st_size);
        const bool fits = count <= size - std::min(size, Position());
        _offset = fits ? Position() + count : size;
        _begin = _end = 0;
        if (lseek(_file, static_cast<off_t>(_offset), SEEK_SET) < 0) {
            Fail("cannot read the zip archive \"{}\": {}", _path, std::strerror(errno));
        }
        return fits;
    }

    std::uint64_t Position() const { return _offset + _begin; }
    const std::string& Path() const { return _path; }

private:
    void Refill(std::size_t count) {
        std::memmove(_buffer.data(), _buffer.data() + _begin, _end - _begin);
        _offset += _begin;
        _end -= _begin;
        _begin = 0;
        while (_end < count) {
            const ssize_t read = ::read(_file, _buffer.data() + _end, _buffer.size() - _end);
            if (read < 0 && errno == EINTR) continue;
            if (read < 0) Fail("cannot read the zip archive \"{}\": {}", _path, std::strerror(errno));
            if (read == 0) return;
            _end += static_cast<std::size_t>(read);
        }
    }

    std::string _path;
    int _file;
    std::vector<char> _buffer;
    /// The file's offset of the buffer's first byte.
    std::uint64_t _offset = 0;
    std::size_t _begin = 0;
    std::size_t _end = 0;
};

struct Header {
    std::string name;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint32_t checksum = 0;
    /// None when only the data's end shows where it ends.
    std::optional<std::uint64_t> packedSize;
    /// None when it follows the data.
    std::optional<std::uint64_t> size;
    /// Whether sizes are given in 64 bits.
    bool large = false;
};

/// What the extra fields of a header tell.
struct Extras {
    std::optional<std::string> utf8Name;
    bool large = false;
};

Extras ReadExtras(std::string_view fields, std::string_view rawName, std::uint64_t& size, std::uint64_t& packedSize) {
    Extras extras;
    while (fields.size() >= 4) {
        const auto id = static_cast<std::uint16_t>(Number(fields, 0, 2));
        const std::string_view field = fields.substr(4, std::min<std::size_t>(Number(fields, 2, 2), fields.size() - 4));
        fields.remove_prefix(4 + field.size());
        if (id == LARGE_SIZES_FIELD) {
            // Only the sizes that the header could not hold are here, in this order.
            extras.large = true;
            std::size_t at = 0;
            for (std::uint64_t* value : {&size, &packedSize}) {
                if (*value == SIZE_ELSEWHERE && at + 8 <= field.size()) {
                    *value = Number(field, at, 8);
                    at += 8;
                }
            }
        } else if (id == UTF8_NAME_FIELD && field.size() > 5 && field[0] == 1 &&
                   Number(field, 1, 4) == Checksum(0, rawName)) {
            // It holds for the name only while the name is the one it was written beside.
            extras.utf8Name = std::string(field.substr(5));
        }
    }
    return extras;
}

std::string EntryName(std::string_view raw, std::uint16_t flags, const Extras& extras, ZipReader::Names names) {
    if (names == ZipReader::Names::Utf8 || (flags & NAME_IN_UTF8) != 0) return WithValidUtf8(raw);
    if (extras.utf8Name) return WithValidUtf8(*extras.utf8Name);
    if (std::string valid = WithValidUtf8(raw); valid == raw) return valid;
    return FromDosCodePage(raw);
}

/// A run of zlib's raw inflation.
class Inflation {
public:
    Inflation() {
        if (inflateInit2(&_stream, -MAX_WBITS) != Z_OK) Fail("cannot start to unpack: {}", _stream.msg);
    }
    Inflation(const Inflation&) = delete;
    Inflation& operator=(const Inflation&) = delete;
    ~Inflation() { inflateEnd(&_stream); }

    z_stream& Stream() { return _stream; }

private:
    z_stream _stream{};
};

}  // namespace

struct ZipStream::State {
    State(const std::string& path, ZipReader::Names names) : file(path), names(names) {}

    [[noreturn]] void FailEntry(std::string_view reason) const {
        Fail("cannot read the zip entry \"{}\": {}", header.name, reason);
    }
    [[noreturn]] void FailCut() const { FailEntry("the archive ends before the entry does"); }

    /// Runs a step that reads the file; after its failure the file's place is unknown.
    template <class Step>
    auto Guarded(Step step) {
        if (broken) Fail("cannot read the zip archive \"{}\" beyond the failure before", file.Path());
        try {
            return step();
        } catch (const Error&) {
            broken = true;
            throw;
        }
    }

    std::optional<std::string> ReadHeader() {
        const std::uint64_t at = file.Position();
        const std::string_view signature = file.Ahead(4);
        if (signature.size() < 4) {
            if (at == 0) Fail("cannot open the zip archive \"{}\": it is not a zip archive", file.Path());
            Fail("the zip archive \"{}\" ends at byte {}, before its list of entries", file.Path(), at);
        }
        const auto kind = static_cast<std::uint32_t>(Number(signature, 0, 4));
        if (std::find(AFTER_THE_ENTRIES.begin(), AFTER_THE_ENTRIES.end(), kind) != AFTER_THE_ENTRIES.end()) {
            return std::nullopt;
        }
        if (kind != ENTRY_SIGNATURE) {
            if (at == 0) Fail("cannot open the zip archive \"{}\": it is not a zip archive", file.Path());
            Fail("the zip archive \"{}\" holds no entry at byte {}", file.Path(), at);
        }

        const auto cutInHeader = [&] {
            Fail("the zip archive \"{}\" ends inside the header of an entry at byte {}", file.Path(), at);
        };
        std::string_view bytes = file.Ahead(HEADER_SIZE);
        if (bytes.size() < HEADER_SIZE) cutInHeader();
        const auto nameLength = static_cast<std::size_t>(Number(bytes, 26, 2));
        const auto extraLength = static_cast<std::size_t>(Number(bytes, 28, 2));
        bytes = file.Ahead(HEADER_SIZE + nameLength + extraLength);
        if (bytes.size() < HEADER_SIZE + nameLength + extraLength) cutInHeader();

        header = {};
        header.flags = static_cast<std::uint16_t>(Number(bytes, 6, 2));
        header.method = static_cast<std::uint16_t>(Number(bytes, 8, 2));
        header.checksum = static_cast<std::uint32_t>(Number(bytes, 14, 4));
        std::uint64_t packedSize = Number(bytes, 18, 4);
        std::uint64_t size = Number(bytes, 22, 4);
        const std::string_view rawName = bytes.substr(HEADER_SIZE, nameLength);
        const Extras extras =
            ReadExtras(bytes.substr(HEADER_SIZE + nameLength, extraLength), rawName, size, packedSize);
        header.name = EntryName(rawName, header.flags, extras, names);
        header.large = extras.large;
        if ((header.flags & SIZES_AFTER_DATA) == 0) {
            header.size = size;
            header.packedSize = packedSize;
        } else if (header.method == STORED) {
            // Some writers give a stored entry's size ahead as well. Where one gives none, the entry is empty, or
            // cannot be read in order: what follows its data tells which.
            header.packedSize = packedSize == SIZE_ELSEWHERE ? 0 : packedSize;
        }
        file.Take(HEADER_SIZE + nameLength + extraLength);
        dataLeft = true;
        return header.name;
    }

    void ReadData(const std::function<void(std::string_view)>& receive) {
        if (!dataLeft) FailEntry("its data has been read already");
        if ((header.flags & ENCRYPTED) != 0) FailEntry("it is encrypted");
        if (header.method != STORED && header.method != DEFLATED) {
            FailEntry(fmt::format("it is packed by method {}, which is not read here", header.method));
        }
        std::uint32_t checksum = 0;
        std::uint64_t size = 0;
        const auto deliver = [&](std::string_view piece) {
            size += piece.size();
            if (header.size && size > *header.size) FailEntry("it is longer than the archive says");
            checksum = Checksum(checksum, piece);
            receive(piece);
        };
        const std::uint64_t start = file.Position();
        if (header.method == STORED) {
            Copy(*header.packedSize, deliver);
        } else {
            Inflate(deliver);
        }
        const std::uint64_t packedSize = file.Position() - start;
        if ((header.flags & SIZES_AFTER_DATA) != 0) ReadDescriptor(checksum, packedSize, size);
        dataLeft = false;
        if (header.size && size != *header.size) FailEntry("it is shorter than the archive says");
        if (checksum != header.checksum) FailEntry("CRC error");
    }

    void Copy(std::uint64_t count, const std::function<void(std::string_view)>& deliver) {
        while (count > 0) {
            const std::string_view ahead = file.Ahead(1);
            if (ahead.empty()) FailCut();
            const std::string_view piece = ahead.substr(0, std::min<std::uint64_t>(ahead.size(), count));
            deliver(piece);
            file.Take(piece.size());
            count -= piece.size();
        }
    }

    void Inflate(const std::function<void(std::string_view)>& deliver) {
        Inflation inflation;
        z_stream& stream = inflation.Stream();
        std::vector<char> piece(PIECE_SIZE);
        std::optional<std::uint64_t> left = header.packedSize;
        for (int status = Z_OK; status != Z_STREAM_END;) {
            std::string_view ahead = file.Ahead(1);
            if (left) ahead = ahead.substr(0, std::min<std::uint64_t>(ahead.size(), *left));
            if (ahead.empty()) {
                if (left && *left == 0) FailEntry("its packed data ends too soon");
                FailCut();
            }
            stream.next_in = reinterpret_cast<const Bytef*>(ahead.data());
            stream.avail_in = static_cast<uInt>(std::min(ahead.size(), LARGEST_INPUT));
            const std::size_t offered = stream.avail_in;
            do {
                stream.next_out = reinterpret_cast<Bytef*>(piece.data());
                stream.avail_out = static_cast<uInt>(piece.size());
                status = inflate(&stream, Z_NO_FLUSH);
                if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
                    FailEntry(fmt::format("its packed data is damaged ({})", stream.msg ? stream.msg : "zlib"));
                }
                if (const std::size_t made = piece.size() - stream.avail_out; made > 0) {
                    deliver({piece.data(), made});
                }
            } while (status != Z_STREAM_END && stream.avail_out == 0);
            const std::size_t taken = offered - stream.avail_in;
            file.Take(taken);
            if (left) *left -= taken;
        }
        // Bytes beyond the packed data's end, which the header counted, are nobody's.
        if (left && !file.Pass(*left)) FailCut();
    }

    /// The record after the data: an optional signature, the checksum and the two sizes in 32 or 64 bits. Writers
    /// differ on the signature and on when the sizes are large, so the form is the one whose values agree.
    void ReadDescriptor(std::uint32_t checksum, std::uint64_t packedSize, std::uint64_t size) {
        struct Form {
            std::size_t at;
            std::size_t width;
            std::size_t Length() const { return at + 4 + 2 * width; }
        };
        const std::size_t usual = header.large ? 8 : 4;
        const std::size_t other = 12 - usual;
        const std::string_view ahead = file.Ahead(4 + 4 + 8 + 8);
        const bool hasSignature = ahead.size() >= 4 && Number(ahead, 0, 4) == DESCRIPTOR_SIGNATURE;
        std::vector<Form> forms;
        if (hasSignature) forms.insert(forms.end(), {{4, usual}, {4, other}});
        forms.insert(forms.end(), {{0, usual}, {0, other}});
        std::erase_if(forms, [&](const Form& form) { return form.Length() > ahead.size(); });
        if (forms.empty()) FailCut();

        const auto agrees = [&](const Form& form) {
            return Number(ahead, form.at, 4) == checksum && Number(ahead, form.at + 4, form.width) == packedSize &&
                   Number(ahead, form.at + 4 + form.width, form.width) == size;
        };
        const auto found = std::find_if(forms.begin(), forms.end(), agrees);
        if (found == forms.end() && header.method == STORED) {
            FailEntry("it is stored, and its size comes only after its data");
        }
        // With none that agrees, the likeliest form says what is wrong.
        const Form form = found == forms.end() ? forms.front() : *found;
        if (Number(ahead, form.at + 4, form.width) != packedSize)
            FailEntry("the sizes after its data disagree with it");
        header.checksum = static_cast<std::uint32_t>(Number(ahead, form.at, 4));
        header.size = Number(ahead, form.at + 4 + form.width, form.width);
        file.Take(form.Length());
    }

    ForwardFile file;
    ZipReader::Names names;
    Header header;
    /// Whether the current entry's data lies ahead.
    bool dataLeft = false;
    bool broken = false;
};

ZipStream::ZipStream(const std::string& path, ZipReader::Names names) : _state(std::make_unique<State>(path, names)) {}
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
    State& state = *_state;
    if (!state.dataLeft) return;
    state.Guarded([&] {
        // Where sizes follow the data, its end is found only by reading it.
        if ((state.header.flags & SIZES_AFTER_DATA) != 0) return state.ReadData([](std::string_view) {});
        if (!state.file.Pass(*state.header.packedSize)) state.FailCut();
        state.dataLeft = false;
    });
}

std::uint64_t ZipStream::Position() const { return _state->file.Position(); }

}  // namespace marchland
