/*
 * Times unpacking and three functions bound to Lua against plain tools doing the same work on
 * generated tables. Unzip compares processor time with the unzip program, using a new output
 * folder each round, and also records memory growth. FromLua compares a script's call with one
 * direct call of zlib or OpenSSL on the same input, which reaches Lua as a global before timing
 * starts.
 */
#include <random>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#define ZLIB_CONST
#include <zlib.h>

#include "bindings/bindings.h"
#include "core/helpers/unzip.h"
#include "platform/base/files.h"
#include "platform/base/gzip.h"
#include "platform/base/service.h"
#include "platform/lua/binder.h"
#include "platform/scene/engine.h"
#include "support/memory.h"
#include "support/process.h"
#include "support/ratio.h"

namespace marchland {
namespace {

// Adding 16 to zlib's window bits selects the gzip header and trailer, so both bare calls use the
// gzip format: 15 + 16 = 31.
constexpr int GZIP_WINDOW_BITS = MAX_WBITS + 16;

/// Packs to about a third, as a game's tables do.
std::string Table(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string text;
    while (text.size() < size) {
        const unsigned draw = random();
        // One draw gives all three fields: id from 0 to 9972, hp a multiple of 50 up to 4800, and
        // the top ten bits, 0 to 1023.
        text += fmt::format("{{id={},hp={},at={}}},\n", draw % 9973, draw % 97 * 50, draw >> 22);
    }
    text.resize(size);
    return text;
}

void Unzip(benchmark::State& state) {
    // One entry is large, so that holding it whole would show.
    const TempFolder source;
    source.Write("files/large.bin", Table(50 * MEGABYTE, 0));
    for (unsigned i = 1; i < 2000; ++i) {
        source.Write(fmt::format("files/{}/{}.lua", i % 40, i), Table(150 * MEGABYTE / 1999, i));
    }
    // Runs inside the source folder so that entry names start with files/. The D flag leaves out
    // entries for folders, so an unpacker must make them itself.
    OutputOf({{"zip", "-qrD", "update.zip", "files"}, {}, source.Path()});
    const std::string archive = source / "update.zip";

    double ours = 0;
    double reference = 0;
    double growth = 0;
    int round = 0;
    for (auto _ : state) {
        // Nothing is deleted before the end: a file system is slow to make files where it has just freed some.
        const std::string out = source / std::to_string(++round);
        MakeFolders(out);
        // The unzip program is a process of its own, so its time is read from the children, and
        // ours from all threads.
        reference += SecondsOf(
            [&] {
                OutputOf({{"unzip", "-q", archive, "-d", out + "/theirs"}});
            },
            Threads::OfChildren);

        Engine engine;
        std::string result;
        double seconds = 0;
        const auto unpack = [&] {
            FunctionUtil::UnZipFile(archive, out + "/ours", [&](const std::string& text) { result = text; }, {});
            while (result.empty()) engine.RunFrame(0.02f);
        };
        // Time and memory come from the same run; growth keeps the worst round, while the times
        // add up.
        growth = std::max(growth, MegabytesNeededBy([&] { seconds = SecondsOf(unpack, Threads::All); }));
        state.SetIterationTime(seconds);
        ours += seconds;
        if (result != "success") state.SkipWithError(result.c_str());
    }
    state.counters["ratio"] = ours / reference;
    state.counters["growth_mb"] = growth;
    state.SetLabel("CPU time against unzip: ratio <= 1, growth_mb far below the largest entry's 50");
}
BENCHMARK(Unzip)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

/// One call of zlib, into a new buffer that is known to be large enough.
void CodeAtOnce(z_stream& stream, int (*code)(z_stream*, int), std::string_view input) {
    constexpr std::size_t ROOM = 65 * MEGABYTE;
    const auto output = std::make_unique_for_overwrite<Bytef[]>(ROOM);
    // ZLIB_CONST makes next_in a pointer to const; without it this would not compile.
    stream.next_in = reinterpret_cast<const Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = output.get();
    stream.avail_out = ROOM;
    // With all input given and room enough, Z_FINISH ends the stream in one call; another answer
    // means the work is incomplete.
    if (code(&stream, Z_FINISH) != Z_STREAM_END) Fail("zlib did not finish");
}

void BareCompress(std::string_view input) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, 8, Z_DEFAULT_STRATEGY);
    CodeAtOnce(stream, deflate, input);
    deflateEnd(&stream);
}

void BareDecompress(std::string_view input) {
    z_stream stream{};
    inflateInit2(&stream, GZIP_WINDOW_BITS);
    CodeAtOnce(stream, inflate, input);
    inflateEnd(&stream);
}

void BareMd5(std::string_view input) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    EVP_Digest(input.data(), input.size(), digest, nullptr, EVP_md5(), nullptr);
}

void FromLua(benchmark::State& state, const std::string& function, void (*bare)(std::string_view)) {
    const std::string plain = Table(64 * MEGABYTE, 1);
    // Decompress alone needs gzip data; its 64 MB of output fits the 65 MB in CodeAtOnce.
    const std::string input = function == "Decompress" ? Gzip(plain) : plain;
    Engine engine;
    auto& machine = Service<lua::Machine>();
    lua::Binder binder(machine);
    BindAll(binder);
    machine.Protected([&](lua_State* lua) {
        lua::Push(lua, input);
        lua_setglobal(lua, "input");
    });

    // Collecting at once frees the result within the timed call, so garbage does not build up over
    // the rounds.
    const std::string script = "FunctionUtil." + function + "(input) collectgarbage()";
    MeasureRatio(
        state, 1.2, "the bare library call on 64 MB", [&] { machine.Run(script); }, [&] { bare(input); });
}
BENCHMARK_CAPTURE(FromLua, Compress, "Compress", BareCompress)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FromLua, Decompress, "Decompress", BareDecompress)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FromLua, GetMd5, "GetMd5", BareMd5)->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace marchland
