/*
 * Encodes a sine wave as Ogg Vorbis in memory. The three header packets go first, then the samples
 * are analysed block by block, and the packets pass through an Ogg stream whose finished pages are
 * appended to the result. The library calls build on one another, so their order has to stay.
 */
#include "runtime/sound/ToneMaker.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <numbers>

namespace runtime::testing {

namespace {

// Without `flush` only pages that have filled up come out; with it the remaining packets are
// forced into a page, however short.
void appendPages(ogg_stream_state& stream, ByteArray& out, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        out.append(page.header, static_cast<std::size_t>(page.header_len));
        out.append(page.body, static_cast<std::size_t>(page.body_len));
    }
}

}  // namespace

std::shared_ptr<const ByteArray> makeTone(double durationMs, int sampleRate, double frequency) {
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, 1, sampleRate, 0.1f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    auto out = std::make_shared<ByteArray>();
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Flushed here because Vorbis audio has to begin on a fresh page after the headers.
    appendPages(stream, *out, true);

    auto frames = static_cast<int>(std::lround(durationMs * sampleRate / 1000));
    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    for (int frame = 0; frame < frames; ++frame) {
        buffer[0][frame] = 0.3f * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * frame / sampleRate));
    }
    vorbis_analysis_wrote(&dsp, frames);
    // Zero samples mark the end of the stream; without this the last blocks would never be handed
    // out.
    vorbis_analysis_wrote(&dsp, 0);
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            appendPages(stream, *out, false);
        }
    }
    appendPages(stream, *out, true);

    // Released in reverse order of setup, as the block refers to the analysis state and that state
    // to `info`.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace runtime::testing
