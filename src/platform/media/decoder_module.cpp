// The decoder on FFmpeg. It is a module of its own and links nothing else of the platform.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "platform/base/error.h"
#include "platform/media/decoder.h"

namespace marchland {
namespace {

// Containers that hold their own data. Playlists and their like, which name other files, are left out.
constexpr const char* VIDEO_CONTAINERS = "mov,matroska,avi,ogg,flv,mpegts,mpeg,yuv4mpegpipe,gif";
constexpr const char* SOUND_CONTAINERS = "wav,mp3,ogg";

constexpr int READ_BUFFER_SIZE = 64 * 1024;
constexpr std::int64_t MAX_PICTURE_PIXELS = 8192 * 4320;
/// Some twenty minutes in stereo. A few megabytes of packed silence can claim far more than any device holds.
constexpr std::size_t MAX_SOUND_SAMPLES = std::size_t{1} << 27;

// Passes results of 0 or more through, so a call can be wrapped right where its value is used, as
// with the stream index in OpenCodec. A negative status becomes an Error with FFmpeg's text for
// it.
int Check(int status) {
    if (status >= 0) return status;
    // Many codecs answer a bare -1 to bad data, which would read as "Operation not permitted".
    if (status == -1) status = AVERROR_INVALIDDATA;
    char reason[AV_ERROR_MAX_STRING_SIZE];
    throw Error(av_make_error_string(reason, sizeof reason, status));
}

// Turns a null result into std::bad_alloc, which is no Error and so passes the handlers that catch
// only those.
template <class T>
T* Allocated(T* pointer) {
    if (!pointer) throw std::bad_alloc();
    return pointer;
}

// One deleter for the C handles here. Several of the free functions take the address of a pointer
// in order to null it; that clears only the parameter. A unique_ptr never calls its deleter on
// null, so fclose gets a real file.
struct Release {
    void operator()(std::FILE* file) const { std::fclose(file); }
    void operator()(AVFormatContext* container) const { avformat_close_input(&container); }
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
    void operator()(SwrContext* resampler) const { swr_free(&resampler); }
    void operator()(AVIOContext* input) const {
        // The buffer is freed through the context, because FFmpeg may have replaced the one that
        // was passed in at the start.
        av_freep(&input->buffer);
        avio_context_free(&input);
    }
};
template <class T>
using Owned = std::unique_ptr<T, Release>;

/// The bytes must outlive the result.
Owned<std::FILE> OpenBytes(std::string_view bytes) {
    // Tested first, since fmemopen may refuse a size of zero, which Allocated would report as a
    // lack of memory.
    if (bytes.empty()) throw Error("there is no data");
    // The cast only satisfies the signature: a stream opened with "rb" does not write to the
    // bytes.
    return Owned<std::FILE>(Allocated(fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb")));
}

int ReadFrom(void* opaque, std::uint8_t* buffer, int size) {
    auto* file = static_cast<std::FILE*>(opaque);
    const std::size_t count = std::fread(buffer, 1, size, file);
    // A short read is a success. The end must be AVERROR_EOF, as FFmpeg does not take 0 for the
    // end of the data.
    return count > 0 ? static_cast<int>(count) : std::ferror(file) ? AVERROR(EIO) : AVERROR_EOF;
}

std::int64_t SeekIn(void* opaque, std::int64_t offset, int whence) {
    auto* file = static_cast<std::FILE*>(opaque);
    // With AVSEEK_SIZE FFmpeg asks for the size and expects the position to stay. So this seeks to
    // the end, notes the offset there and goes back.
    if (whence & AVSEEK_SIZE) {
        const std::int64_t position = ftello(file);
        const std::int64_t size = SeekIn(file, 0, SEEK_END);
        fseeko(file, position, SEEK_SET);
        return size;
    }
    // AVSEEK_FORCE is a flag of FFmpeg's own, and fseeko would reject a whence that contains it.
    return fseeko(file, offset, whence & ~AVSEEK_FORCE) == 0 ? ftello(file) : AVERROR(EIO);
}

/// The frames of a file's main track of one kind, read from the file's start.
class Track {
public:
    // The container comes first, because the codec is chosen from the streams found in it.
    Track(std::FILE& file, const char* containers, AVMediaType kind) {
        OpenContainer(file, containers);
        OpenCodec(kind);
    }

    AVFormatContext& Container() const { return *_container; }
    AVStream& Stream() const { return *_stream; }

    /// False at the end.
    bool Decode(AVFrame& frame) {
        for (;;) {
            // Pulls before it pushes: one packet may hold several frames, and some codecs need
            // several packets before the first frame. EAGAIN means that the codec wants more
            // input. Once SendPacket has sent the end, the codec hands out the frames it still
            // holds and then answers AVERROR_EOF.
            const int status = avcodec_receive_frame(_codec.get(), &frame);
            if (status == AVERROR_EOF) return false;
            if (status != AVERROR(EAGAIN)) return Check(status) == 0;
            SendPacket();
        }
    }

private:
    void OpenContainer(std::FILE& file, const char* containers) {
        // Also clears the end-of-file and error marks that an earlier track may have left on the
        // same file.
        std::rewind(&file);
        auto* buffer = static_cast<std::uint8_t*>(Allocated(av_malloc(READ_BUFFER_SIZE)));
        _input.reset(Allocated(avio_alloc_context(buffer, READ_BUFFER_SIZE, 0, &file, ReadFrom, nullptr, SeekIn)));

        AVFormatContext* container = Allocated(avformat_alloc_context());
        container->pb = _input.get();
        // A copy from FFmpeg's allocator, since the context frees this string together with
        // itself.
        container->format_whitelist = Allocated(av_strdup(containers));
        // Refuses whatever else a demuxer asks to open, so reading stays within the given file.
        container->io_open = [](AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
            return AVERROR(EPERM);
        };
        // A failed call frees the context itself.
        if (avformat_open_input(&container, "", nullptr, nullptr) < 0) {
            throw Error("the data is damaged, or not of the expected format");
        }
        _container.reset(container);
        Check(avformat_find_stream_info(container, nullptr));
    }

    void OpenCodec(AVMediaType kind) {
        const AVCodec* codec = nullptr;
        // Gives the index of the stream and fills in its decoder. With no track of this kind, or
        // no decoder for it, the result is negative and Check throws before the array is indexed.
        _stream = _container->streams[Check(av_find_best_stream(_container.get(), kind, -1, -1, &codec, 0))];
        _codec.reset(Allocated(avcodec_alloc_context3(codec)));
        Check(avcodec_parameters_to_context(_codec.get(), _stream->codecpar));
        _codec->pkt_timebase = _stream->time_base;
        // 35,389,440 pixels; the codec turns down larger pictures.
        _codec->max_pixels = MAX_PICTURE_PIXELS;
        // The codec's own threads work ahead, so a frame seldom waits for its picture.
        _codec->thread_count = 2;
        Check(avcodec_open2(_codec.get(), codec, nullptr));
    }

    void SendPacket() {
        int status = 0;
        // Packets of other tracks are passed over. So are empty ones, since the codec would refuse
        // them or take them for the end of the stream.
        do {
            av_packet_unref(_packet.get());
            status = av_read_frame(_container.get(), _packet.get());
        } while (status >= 0 && (_packet->stream_index != _stream->index || _packet->size == 0));
        if (status != AVERROR_EOF) Check(status);
        // A null packet tells the codec that no more will come, which makes it release the frames
        // it has kept back.
        Check(avcodec_send_packet(_codec.get(), status == AVERROR_EOF ? nullptr : _packet.get()));
    }

    // Declared before the container, which reads through it: members are destroyed in reverse
    // order, so the container closes while its input still exists.
    Owned<AVIOContext> _input;
    Owned<AVFormatContext> _container;
    Owned<AVCodecContext> _codec;
    Owned<AVPacket> _packet{Allocated(av_packet_alloc())};
    AVStream* _stream = nullptr;
};

class Video final : public VideoStream {
public:
    explicit Video(Owned<std::FILE> file) : _file(std::move(file)) { Rewind(); }
    // The string is moved into the member before the file is opened on it, as the file reads that
    // very memory.
    explicit Video(std::string bytes) : _bytes(std::move(bytes)), _file(OpenBytes(_bytes)) { Rewind(); }

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    double Duration() const override { return _duration; }

    std::optional<double> NextPicture() override {
        // Decoding clears the frame that it is given, even when no picture follows. Going through
        // _next keeps the last picture for CopyPicture after the end.
        if (!_track->Decode(*_next)) return std::nullopt;
        std::swap(_picture, _next);
        // StartOf falls back on the old _shownUntil, so the sum is complete before the member
        // changes. With stamps of 80 and 120 ms and lengths of 40 ms, the first picture shows
        // until 0.04 and the second until 0.08.
        _shownUntil = StartOf(*_picture) + LengthOf(*_picture);
        return _shownUntil;
    }

    void CopyPicture(std::uint8_t* pixels) override {
        ConvertPicture();
        const int row = _width * 4;
        // Starts at the last row and steps backwards, which turns the top-down picture over. For 2
        // by 3 pixels a row has 8 bytes, and the rows land at bytes 16, 8 and 0.
        av_image_copy_plane(pixels + std::ptrdiff_t{row} * (_height - 1), -row, _converted->data[0],
                            _converted->linesize[0], row, _height);
    }

    // Opening anew works for every container, which seeking does not.
    void Rewind() override {
        // The old track goes first, so that two tracks never share the position of the one file.
        _track.reset();
        _track = std::make_unique<Track>(*_file, VIDEO_CONTAINERS, AVMEDIA_TYPE_VIDEO);
        // The size is taken from the stream once. Pictures that differ from it are scaled to it,
        // so callers can rely on a fixed buffer size.
        _width = _track->Stream().codecpar->width;
        _height = _track->Stream().codecpar->height;
        // An unknown duration is a large negative number, which max turns into 0. The unit is a
        // microsecond: 2,500,000 gives 2.5 seconds.
        _duration = static_cast<double>(std::max<std::int64_t>(_track->Container().duration, 0)) / AV_TIME_BASE;
        _firstStamp.reset();
        _shownUntil = 0;
    }

private:
    double ToSeconds(double ticks) const { return ticks * av_q2d(_track->Stream().time_base); }

    double StartOf(const AVFrame& picture) {
        // A picture without a stamp starts where the one before it ended.
        if (picture.best_effort_timestamp == AV_NOPTS_VALUE) return _shownUntil;
        const auto stamp = static_cast<double>(picture.best_effort_timestamp);
        if (!_firstStamp) _firstStamp = stamp;
        return ToSeconds(stamp - *_firstStamp);
    }

    double LengthOf(AVFrame& picture) const {
        // Takes the picture's own length if it has one, then the guessed frame rate, where 25/1
        // gives 0.04 seconds, and at last a thirtieth of a second. The result is above zero, so
        // the time moves on with each picture.
        if (picture.pkt_duration > 0) return ToSeconds(static_cast<double>(picture.pkt_duration));
        const AVRational rate = av_guess_frame_rate(&_track->Container(), &_track->Stream(), &picture);
        return rate.num > 0 && rate.den > 0 ? 1 / av_q2d(rate) : 1.0 / 30;
    }

    // The scaler writes past the end of a row, so it gets a padded frame and never the caller's pixels.
    void ConvertPicture() {
        // The call either returns the old scaler, when nothing has changed, or frees it and makes
        // another. Ownership is therefore released to it first; otherwise the old one would be
        // freed twice.
        _scaler.reset(sws_getCachedContext(_scaler.release(), _picture->width, _picture->height,
                                           static_cast<AVPixelFormat>(_picture->format), _width, _height,
                                           AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!_scaler) throw Error("the picture's format cannot be converted");
        const int* colors = sws_getCoefficients(_picture->colorspace);
        // Contrast and saturation are in 16.16 fixed point, where this is 1.0.
        constexpr int UNCHANGED = 1 << 16;
        // The source range follows the picture, full or limited, while the output is always full
        // range. Without this, limited-range video could come out with the wrong colours.
        sws_setColorspaceDetails(_scaler.get(), colors, _picture->color_range == AVCOL_RANGE_JPEG, colors, 1, 0,
                                 UNCHANGED, UNCHANGED);
        // The first call allocates the buffer of _converted, and later ones write into it again.
        Check(sws_scale_frame(_scaler.get(), _converted.get(), _picture.get()));
    }

    // The order matters: the track reads from the file and the file from these bytes, and
    // destruction runs the other way round.
    std::string _bytes;
    Owned<std::FILE> _file;
    std::unique_ptr<Track> _track;
    Owned<AVFrame> _picture{Allocated(av_frame_alloc())};
    Owned<AVFrame> _next{Allocated(av_frame_alloc())};
    Owned<AVFrame> _converted{Allocated(av_frame_alloc())};
    Owned<SwsContext> _scaler;
    int _width = 0;
    int _height = 0;
    double _duration = 0;
    std::optional<double> _firstStamp;
    double _shownUntil = 0;
};

// A named type admits its one container, so bytes of another kind fail on opening. Unknown admits
// all three and leaves the choice to FFmpeg's probing.
const char* ContainersOf(AudioType type) {
    switch (type) {
        case AudioType::Unknown:
            return SOUND_CONTAINERS;
        case AudioType::Wav:
            return "wav";
        case AudioType::Mpeg:
            return "mp3";
        case AudioType::OggVorbis:
            return "ogg";
    }
    // Reached when a number outside the enumeration was cast to it, such as 4.
    throw Error("there is no audio type " + std::to_string(static_cast<int>(type)));
}

// Converts frame by frame to interleaved floats at the file's own rate. As the rate stays the
// same, the resampler holds no samples back and needs no flush at the end.
Sound ReadSound(Track& track) {
    const Owned<AVFrame> frame(Allocated(av_frame_alloc()));
    const Owned<AVFrame> floats(Allocated(av_frame_alloc()));
    const Owned<SwrContext> resampler(Allocated(swr_alloc()));
    Sound sound;
    while (track.Decode(*frame)) {
        sound.channels = frame->ch_layout.nb_channels;
        sound.frequency = frame->sample_rate;
        // The resampler takes a file that names no speakers for a changed one, frame after frame.
        if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
            av_channel_layout_default(&frame->ch_layout, sound.channels);
        }
        // Drops the last output buffer, so that the resampler allocates one to fit this frame. It
        // also wipes the format, rate and layout, which is why they are set again each time.
        av_frame_unref(floats.get());
        floats->format = AV_SAMPLE_FMT_FLT;
        floats->sample_rate = sound.frequency;
        Check(av_channel_layout_copy(&floats->ch_layout, &frame->ch_layout));
        // The first frame configures the resampler. A later one with another rate, layout or
        // format is an error and ends the decoding.
        Check(swr_convert_frame(resampler.get(), floats.get(), frame.get()));

        const auto* first = reinterpret_cast<const float*>(floats->data[0]);
        // nb_samples counts per channel: 1152 in stereo are 2304 floats.
        sound.samples.insert(sound.samples.end(), first, first + std::ptrdiff_t{floats->nb_samples} * sound.channels);
        if (sound.samples.size() > MAX_SOUND_SAMPLES) throw Error("the sound is too long");
    }
    // Callers thus get at least one sample, never an empty sound.
    if (sound.samples.empty()) throw Error("there are no samples");
    return sound;
}

class FfmpegDecoder final : public Decoder {
public:
    // This setting holds for the whole process; failures are reported through Check instead.
    FfmpegDecoder() { av_log_set_level(AV_LOG_QUIET); }

    std::unique_ptr<VideoStream> OpenVideoFile(const std::string& path) const override {
        Owned<std::FILE> file(std::fopen(path.c_str(), "rbe"));
        if (!file) throw Error(std::strerror(errno));
        return std::make_unique<Video>(std::move(file));
    }

    std::unique_ptr<VideoStream> OpenVideoBytes(std::string bytes) const override {
        return std::make_unique<Video>(std::move(bytes));
    }

    Sound DecodeSound(std::string_view bytes, AudioType type) const override {
        // Declared before the track, and so closed after it. The samples are copied out, so the
        // bytes are needed only during this call.
        const Owned<std::FILE> file = OpenBytes(bytes);
        Track track(*file, ContainersOf(type), AVMEDIA_TYPE_AUDIO);
        return ReadSound(track);
    }
};

}  // namespace
}  // namespace marchland

const marchland::Decoder* MarchlandDecoder() {
    // Made on the first call and kept until the process ends. The caller gets a pointer that it
    // does not own, and the protected destructor of Decoder keeps it from deleting it.
    static const marchland::FfmpegDecoder decoder;
    return &decoder;
}
