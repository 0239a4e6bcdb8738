/*
 * Decodes tones made in memory and checks format, length and loudness, then feeds in bytes that
 * are no complete Ogg Vorbis stream and expects the same refusal for each.
 */
#include "runtime/sound/VorbisDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/Errors.h"
#include "runtime/sound/ToneMaker.h"

namespace runtime {
namespace {

TEST(VorbisDecoderTest, ReadsTheFormatAndDecodesEverySample) {
    auto tone = testing::makeTone(200, 22050);
    SoundFormat format = VorbisDecoder::readFormat(*tone);
    EXPECT_EQ(format.sampleRate, 22050);
    EXPECT_EQ(format.channels, 1);
    EXPECT_NEAR(format.durationMs, 200, 0.1);

    DecodedSound sound = VorbisDecoder::decode(*tone);
    // 200 ms at 22050 samples a second in one channel make exactly 4410, so no padding from the
    // codec's blocks may remain.
    EXPECT_EQ(sound.samples.size(), 4410u);
    auto loudest = std::max_element(sound.samples.begin(), sound.samples.end());
    // The tone peaks at 0.3 of full scale, about 9830 in 16-bit samples, which leaves room for the
    // losses of the encoding.
    EXPECT_GT(*loudest, 5000);  // the tone is there, not silence
}

TEST(VorbisDecoderTest, BytesThatAreNoOggVorbisAreRefused) {
    auto tone = testing::makeTone(100);
    // The first page takes 58 bytes, so 40 end inside its packet.
    std::vector<std::uint8_t> cut(tone->bytes().begin(), tone->bytes().begin() + 40);
    const std::vector<std::pair<std::string, std::shared_ptr<ByteArray>>> cases = {
        {"empty", std::make_shared<ByteArray>()},
        {"text", ByteArray::fromText("this is not a sound at all, just some words")},
        {"first page cut short", std::make_shared<ByteArray>(cut)},
        {"wave header", ByteArray::fromText("RIFF\x24\x00\x00\x00WAVEfmt ")},
    };
    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        try {
            VorbisDecoder::readFormat(*bytes);
            ADD_FAILURE() << "accepted";
        } catch (const FormatError& error) {
            EXPECT_STREQ(error.what(), "Sound data is not Ogg Vorbis.");
        }
        EXPECT_THROW(VorbisDecoder::decode(*bytes), FormatError);
    }
}

}  // namespace
}  // namespace runtime
