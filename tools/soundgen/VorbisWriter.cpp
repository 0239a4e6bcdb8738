// Writes a sound as a mono Ogg Vorbis file.
#include "VorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>

#include "Random.h"
#include "runtime/core/Errors.h"

namespace soundgen {

namespace {

// Encodes a sound in blocks of this many samples and writes the resulting Ogg pages to a temporary
// file, which is then renamed to the target. Encoder owns the library's structures for one file.
// write sends the three header packets first, then passes samples through analysis, bitrate
// management and the Ogg stream until the page marked as the last has been written. Both the
// random-looking serial number and the audio depend on nothing but the arguments and the quality.
constexpr int BLOCK = 1024;

// The encoder's structures, released together whatever happens.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};

    Encoder(double quality, int serial, const std::string& title) {
        vorbis_info_init(&info);
        if (vorbis_encode_init_vbr(&info, 1, Sound::RATE, static_cast<float>(quality)) != 0) {
            // A constructor that throws gets no destructor call, so info is released here by hand.
            vorbis_info_clear(&info);
            throw runtime::ArgumentError("The Vorbis encoder refuses quality " + std::to_string(quality) + ".");
        }
        vorbis_comment_init(&comment);
        vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, serial);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    // Released in the reverse order of setting up, because the block refers to dsp and dsp refers
    // to info.
    ~Encoder() {
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

void writePage(std::ofstream& out, const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

// A fixed stream serial number from the title: a random one would change the bytes on every run.
int serialFor(const std::string& title) {
    // unit stays below 1, so the product stays below 0x7FFFFFFF and fits an int.
    return static_cast<int>(Random(title).unit() * 0x7FFFFFFF);
}

}  // namespace

VorbisWriter::VorbisWriter(double quality) : quality_(quality) {}

std::uintmax_t VorbisWriter::write(const Sound& sound, const std::string& title,
                                   const std::filesystem::path& path) const {
    Encoder encoder(quality_, serialFor(title), title);
    // Placed beside the target so that the rename stays within one folder.
    const std::filesystem::path temporary = path.string() + ".part";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw runtime::Error("Cannot write " + temporary.string() + ".");
    }

    ogg_packet identification;
    ogg_packet comments;
    ogg_packet codebooks;
    vorbis_analysis_headerout(&encoder.dsp, &encoder.comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&encoder.stream, &identification);
    ogg_stream_packetin(&encoder.stream, &comments);
    ogg_stream_packetin(&encoder.stream, &codebooks);
    ogg_page page;
    // Flushing forces the headers out even when they do not fill a page, so the audio starts on a
    // fresh page as the format requires.
    while (ogg_stream_flush(&encoder.stream, &page) != 0) {
        writePage(out, page);
    }

    std::size_t written = 0;
    bool ended = false;
    while (!ended) {
        // 2500 samples go in as 1024, 1024, 452 and finally 0.
        const std::size_t count = std::min<std::size_t>(BLOCK, sound.size() - written);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&encoder.dsp, BLOCK);
            std::copy_n(sound.samples().begin() + static_cast<std::ptrdiff_t>(written), count, buffer[0]);
        }
        // A call with 0 samples marks the end of the stream.
        vorbis_analysis_wrote(&encoder.dsp, static_cast<int>(count));
        written += count;
        // One submission may complete no block or several, so the encoder is drained before more
        // samples go in.
        while (vorbis_analysis_blockout(&encoder.dsp, &encoder.block) == 1) {
            // No packet is taken here, since the bitrate manager hands them out below.
            vorbis_analysis(&encoder.block, nullptr);
            vorbis_bitrate_addblock(&encoder.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&encoder.dsp, &packet) != 0) {
                ogg_stream_packetin(&encoder.stream, &packet);
                while (ogg_stream_pageout(&encoder.stream, &page) != 0) {
                    writePage(out, page);
                    // The end flag appears after the call with 0 samples, once the last packets
                    // have gone through, and stops the outer loop.
                    ended = ogg_page_eos(&page) != 0;
                }
            }
        }
    }
    // Closed before the check, so that a failure to write the last buffered bytes is noticed
    // before the target is replaced.
    out.close();
    if (!out) {
        throw runtime::Error("Cannot write " + temporary.string() + ".");
    }
    std::filesystem::rename(temporary, path);
    return std::filesystem::file_size(path);
}

}  // namespace soundgen
