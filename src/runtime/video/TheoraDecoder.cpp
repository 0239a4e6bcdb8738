#include "runtime/video/TheoraDecoder.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "runtime/core/Errors.h"

namespace runtime {

namespace {

const char* const NOT_THEORA = "Video data is not Ogg Theora.";

std::uint8_t clampToByte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// Studio-range Y'CbCr (BT.601) to opaque ARGB, in 8.8 fixed point.
std::uint32_t opaqueArgb(int luma, int blueDifference, int redDifference) {
    const int c = 298 * (luma - 16) + 128;
    const int d = blueDifference - 128;
    const int e = redDifference - 128;
    return 0xFF000000u | std::uint32_t(clampToByte((c + 409 * e) >> 8)) << 16 |
           std::uint32_t(clampToByte((c - 100 * d - 208 * e) >> 8)) << 8 | clampToByte((c + 516 * d) >> 8);
}

}  // namespace

struct TheoraDecoder::Stream {
    ogg_sync_state sync{};
    ogg_stream_state video{};
    bool videoFound = false;
    th_info info{};
    th_comment comment{};
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
    // The first frame's packet, read while looking for the end of the headers.
    bool firstFramePending = false;
    ogg_packet packet{};

    explicit Stream(const ByteArray& bytes) {
        ogg_sync_init(&sync);
        th_info_init(&info);
        th_comment_init(&comment);
        // Everything is handed over at once: the sync layer keeps its own copy.
        char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.length()));
        if (buffer == nullptr) throw FormatError(NOT_THEORA);
        if (bytes.length() > 0) std::memcpy(buffer, bytes.data(), bytes.length());
        ogg_sync_wrote(&sync, static_cast<long>(bytes.length()));
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    ~Stream() {
        if (decoder != nullptr) th_decode_free(decoder);
        th_setup_free(setup);
        th_comment_clear(&comment);
        th_info_clear(&info);
        if (videoFound) ogg_stream_clear(&video);
        ogg_sync_clear(&sync);
    }

    void readHeaders() {
        for (;;) {
            if (!nextVideoPacket()) {
                // The setup header comes last: with it, this is a video without frames.
                if (setup == nullptr) throw FormatError(NOT_THEORA);
                break;
            }
            int result = th_decode_headerin(&info, &comment, &setup, &packet);
            if (result < 0) throw FormatError(NOT_THEORA);
            if (result == 0) {
                firstFramePending = true;
                break;
            }
        }
        if (info.pic_width == 0 || info.pic_height == 0 || info.pic_width > MAX_SIDE || info.pic_height > MAX_SIDE) {
            throw FormatError("Video pictures must be 1 to " + std::to_string(MAX_SIDE) + " pixels a side.");
        }
        decoder = th_decode_alloc(&info, setup);
        if (decoder == nullptr) throw FormatError(NOT_THEORA);
    }

    // The next packet of the video stream; false when the bytes have run out.
    bool nextVideoPacket() {
        for (;;) {
            if (videoFound) {
                int result = ogg_stream_packetout(&video, &packet);
                if (result > 0) return true;
                if (result < 0) continue;  // a gap in the stream; reading goes on after it
            }
            ogg_page page;
            int result = ogg_sync_pageout(&sync, &page);
            if (result == 0) return false;
            if (result < 0) continue;  // bytes skipped to the next page
            if (!videoFound) {
                // Every stream begins before any stream goes on: a later page means there is no Theora.
                if (ogg_page_bos(&page) == 0) throw FormatError(NOT_THEORA);
                adoptIfTheora(page);
                continue;
            }
            if (ogg_page_serialno(&page) == video.serialno) ogg_stream_pagein(&video, &page);
        }
    }

    // Makes the stream that this first page begins the video stream when it is Theora.
    void adoptIfTheora(ogg_page& page) {
        ogg_stream_state candidate;
        ogg_stream_init(&candidate, ogg_page_serialno(&page));
        ogg_stream_pagein(&candidate, &page);
        ogg_packet first;
        bool theora = ogg_stream_packetout(&candidate, &first) > 0 && th_packet_isheader(&first) != 0 &&
                      th_decode_headerin(&info, &comment, &setup, &first) > 0;
        if (!theora) {
            ogg_stream_clear(&candidate);
            return;
        }
        video = candidate;  // takes over the candidate's buffers
        videoFound = true;
    }

    void convert(const th_ycbcr_buffer& planes, BitmapData& picture) const {
        // Chroma planes are halved across in 4:2:0 and 4:2:2, and down in 4:2:0.
        const int horizontalShift = info.pixel_fmt == TH_PF_444 ? 0 : 1;
        const int verticalShift = info.pixel_fmt == TH_PF_420 ? 1 : 0;
        const int left = static_cast<int>(info.pic_x);
        const int top = static_cast<int>(info.pic_y);
        std::uint32_t* out = picture.pixels();
        for (int y = 0; y < picture.height(); ++y) {
            const unsigned char* lumaRow = planes[0].data + (top + y) * planes[0].stride;
            const int chromaY = (top + y) >> verticalShift;
            const unsigned char* blueRow = planes[1].data + chromaY * planes[1].stride;
            const unsigned char* redRow = planes[2].data + chromaY * planes[2].stride;
            for (int x = 0; x < picture.width(); ++x) {
                const int chromaX = (left + x) >> horizontalShift;
                *out++ = opaqueArgb(lumaRow[left + x], blueRow[chromaX], redRow[chromaX]);
            }
        }
        picture.markChanged();
    }
};

TheoraDecoder::TheoraDecoder(const ByteArray& bytes) : stream_(std::make_unique<Stream>(bytes)) {
    stream_->readHeaders();
}

TheoraDecoder::~TheoraDecoder() = default;

int TheoraDecoder::width() const { return static_cast<int>(stream_->info.pic_width); }

int TheoraDecoder::height() const { return static_cast<int>(stream_->info.pic_height); }

double TheoraDecoder::framesPerSecond() const {
    return double(stream_->info.fps_numerator) / double(stream_->info.fps_denominator);
}

bool TheoraDecoder::decodeFrame(BitmapData& picture) {
    if (picture.width() != width() || picture.height() != height()) {
        throw ArgumentError("A video frame is decoded into a picture of the video's size.");
    }
    Stream& stream = *stream_;
    while (std::exchange(stream.firstFramePending, false) || stream.nextVideoPacket()) {
        ogg_int64_t granule = 0;
        int result = th_decode_packetin(stream.decoder, &stream.packet, &granule);
        if (result == TH_DUPFRAME) return true;
        if (result != 0) continue;
        th_ycbcr_buffer planes;
        if (th_decode_ycbcr_out(stream.decoder, planes) != 0) continue;
        stream.convert(planes, picture);
        return true;
    }
    return false;
}

}  // namespace runtime
