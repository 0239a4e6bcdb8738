/*
 * Turns RGB pictures into an Ogg Theora stream held in memory and then saves it. The constructor
 * sets up the encoder and writes the stream headers, addFrame converts and encodes one picture at
 * a time, and write stores the bytes gathered so far. Packets go from the Theora encoder into the
 * Ogg stream, and flushPages moves them on as pages into the byte buffer. Frames must come in
 * order, with the last one marked, before the file is written.
 */
#include "TheoraWriter.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace clipgen {

namespace {

// One serial number for every clip, so that the bytes never change.
constexpr int STREAM_SERIAL = 0x7A76;

// Clamps before rounding, since a value outside 0 to 255 would not fit the byte: 300 gives 255, -3
// gives 0 and 127.6 gives 128.
std::uint8_t toByte(double value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0))); }

// Studio-range Y'CbCr of the BT.601 primaries, as Theora's decoders read it.
double luma(double r, double g, double b) { return 16 + (65.481 * r + 128.553 * g + 24.966 * b) / 255; }
// The three weights add up to zero, so any grey gives exactly 128; full blue gives 240.
double blueDifference(double r, double g, double b) { return 128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255; }
// Grey gives 128 here too, and full red gives 240.
double redDifference(double r, double g, double b) { return 128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255; }

}  // namespace

// Owns the C libraries' state. The members start out zeroed because a constructor that throws
// still destroys this object, for an odd width even before the context and the stream are set up.
struct TheoraWriter::Encoder {
    th_info info{};
    th_enc_ctx* context = nullptr;
    ogg_stream_state stream{};

    ~Encoder() {
        if (context != nullptr) th_encode_free(context);
        ogg_stream_clear(&stream);
        th_info_clear(&info);
    }

    // Moves every packet of the stream onto pages and the pages into bytes.
    void flushPages(std::vector<std::uint8_t>& bytes) {
        // The page only points into the stream's own memory, so its bytes are copied before the
        // next flush call. Flushing forces out a page even when it is not full.
        ogg_page page;
        while (ogg_stream_flush(&stream, &page) > 0) {
            bytes.insert(bytes.end(), page.header, page.header + page.header_len);
            bytes.insert(bytes.end(), page.body, page.body + page.body_len);
        }
    }
};

TheoraWriter::TheoraWriter(int width, int height, int framesPerSecond, int quality)
    : encoder_(std::make_unique<Encoder>()) {
    // Chroma is taken from 2 x 2 blocks, so an odd size would make addFrame read beyond the last
    // column or row.
    if (width % 2 != 0 || height % 2 != 0) throw std::invalid_argument("the picture size must be even");
    th_info& info = encoder_->info;
    th_info_init(&info);
    // Theora codes frames in multiples of 16, so the size is rounded up: 48 stays 48 and 50
    // becomes 64. The real picture size is kept beside it for the player to crop to.
    info.frame_width = static_cast<ogg_uint32_t>((width + 15) & ~15);
    info.frame_height = static_cast<ogg_uint32_t>((height + 15) & ~15);
    info.pic_width = static_cast<ogg_uint32_t>(width);
    info.pic_height = static_cast<ogg_uint32_t>(height);
    // No offset, as addFrame puts the picture at the top left of the planes and the padding to the
    // right and below.
    info.pic_x = 0;
    info.pic_y = 0;
    info.fps_numerator = static_cast<ogg_uint32_t>(framesPerSecond);
    info.fps_denominator = 1;
    info.aspect_numerator = 1;
    info.aspect_denominator = 1;
    info.colorspace = TH_CS_ITU_REC_470BG;
    info.pixel_fmt = TH_PF_420;
    info.quality = quality;
    encoder_->context = th_encode_alloc(&info);
    if (encoder_->context == nullptr) throw std::runtime_error("the Theora encoder refused the settings");
    ogg_stream_init(&encoder_->stream, STREAM_SERIAL);

    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    // The first header goes on a page of its own, as the stream's first page must hold it alone.
    bool first = true;
    // The headers must be drained before the first frame goes in; the call returns 0 when none is
    // left.
    while (th_encode_flushheader(encoder_->context, &comment, &packet) > 0) {
        ogg_stream_packetin(&encoder_->stream, &packet);
        if (first) encoder_->flushPages(bytes_);
        first = false;
    }
    th_comment_clear(&comment);
    // Ends the page after the remaining headers, so that the first frame starts on a new one.
    encoder_->flushPages(bytes_);
}

// Defined here because the unique_ptr needs the complete Encoder to delete it, and the header only
// declares it.
TheoraWriter::~TheoraWriter() = default;

void TheoraWriter::addFrame(const RgbPicture& picture, bool last) {
    const th_info& info = encoder_->info;
    const int frameWidth = static_cast<int>(info.frame_width);
    const int frameHeight = static_cast<int>(info.frame_height);
    // The loops below index by the picture's size, so a different one is refused first. The rgb
    // vector must hold width * height * 3 bytes.
    if (picture.width != static_cast<int>(info.pic_width) || picture.height != static_cast<int>(info.pic_height)) {
        throw std::invalid_argument("a picture of another size than the clip");
    }
    // Filled with black (luma 16, neutral chroma 128), which remains in the padding. Each chroma
    // plane has half the width and half the height, so a quarter of the samples.
    std::vector<std::uint8_t> planes[3] = {
        std::vector<std::uint8_t>(static_cast<std::size_t>(frameWidth * frameHeight), 16),
        std::vector<std::uint8_t>(static_cast<std::size_t>(frameWidth * frameHeight / 4), 128),
        std::vector<std::uint8_t>(static_cast<std::size_t>(frameWidth * frameHeight / 4), 128),
    };
    auto rgbAt = [&picture](int x, int y, int channel) {
        return double(picture.rgb[static_cast<std::size_t>((y * picture.width + x) * 3 + channel)]);
    };
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            planes[0][static_cast<std::size_t>(y * frameWidth + x)] = toByte(luma(rgbAt(x, y, 0), rgbAt(x, y, 1), rgbAt(x, y, 2)));
        }
    }
    // Chroma of each 2 x 2 block from the block's mean colour.
    for (int y = 0; y < picture.height; y += 2) {
        for (int x = 0; x < picture.width; x += 2) {
            double mean[3] = {};
            for (int channel = 0; channel < 3; ++channel) {
                mean[channel] = (rgbAt(x, y, channel) + rgbAt(x + 1, y, channel) + rgbAt(x, y + 1, channel) +
                                 rgbAt(x + 1, y + 1, channel)) / 4;
            }
            // Dividing by 2 after the multiplication is exact, as the frame width is a multiple of
            // 16. With width 64, pixel (6, 4) gives 2 * 64 / 2 + 3 = 67.
            const auto at = static_cast<std::size_t>(y / 2 * frameWidth / 2 + x / 2);
            planes[1][at] = toByte(blueDifference(mean[0], mean[1], mean[2]));
            planes[2][at] = toByte(redDifference(mean[0], mean[1], mean[2]));
        }
    }
    th_ycbcr_buffer buffer;
    for (int plane = 0; plane < 3; ++plane) {
        const int divisor = plane == 0 ? 1 : 2;
        buffer[plane].width = frameWidth / divisor;
        buffer[plane].height = frameHeight / divisor;
        buffer[plane].stride = frameWidth / divisor;
        buffer[plane].data = planes[plane].data();
    }
    if (th_encode_ycbcr_in(encoder_->context, buffer) != 0) throw std::runtime_error("the Theora encoder refused a frame");
    // The last flag makes the encoder mark the final packet as the end of the stream, so it
    // belongs to the final frame alone.
    ogg_packet packet;
    while (th_encode_packetout(encoder_->context, last ? 1 : 0, &packet) > 0) ogg_stream_packetin(&encoder_->stream, &packet);
    // A page per frame, as a stream that is played while it arrives would have it.
    encoder_->flushPages(bytes_);
}

std::uintmax_t TheoraWriter::write(const std::filesystem::path& path) const {
    std::filesystem::create_directories(path.parent_path());
    // Beside the target, so the rename stays within one directory.
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        // The inner scope closes the file before it is renamed. A failure noticed here throws
        // first and leaves an existing target as it was.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
        if (!file) throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, path);
    return bytes_.size();
}

}  // namespace clipgen
