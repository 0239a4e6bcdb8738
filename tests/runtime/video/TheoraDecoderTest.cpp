/*
 * Runs the decoder over the committed clip, whole, cut short or with its first header altered, and
 * compares the pictures with the frame numbers that testclip::shownFrame reads back from the
 * disc's position. The refusal cases get most of their bytes from withIdentificationHeader, the
 * truncation cases find their cuts with pageStarts. A decoder reads the headers in its
 * constructor, so bad bytes throw there, while a stream that merely ends early shows as
 * decodeFrame returning false.
 */
#include "runtime/video/TheoraDecoder.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/Errors.h"
#include "runtime/video/TestClip.h"

namespace runtime {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The bytes of the clip with its first header changed, the first page's checksum set anew.
Bytes withIdentificationHeader(void (*change)(std::uint8_t* header)) {
    Bytes bytes = testclip::bytes();
    // Byte 26 of an Ogg page counts the segments, and the table after it holds one length byte for
    // each, so a page with one segment has a header of 28 bytes.
    const std::size_t headerLength = 27 + bytes[26];  // the fixed page header and its segment table
    // The callback gets the start of the packet, not of the page: header[0] is its type byte and
    // header[1] the first letter of the codec's name.
    change(bytes.data() + headerLength);
    std::size_t bodyLength = 0;
    for (std::size_t segment = 0; segment < bytes[26]; ++segment) bodyLength += bytes[27 + segment];
    // The page only points into the vector, so the checksum is written in place. Without it the
    // Ogg layer would drop the altered page as damaged, and a case would be refused for the wrong
    // reason.
    ogg_page page{bytes.data(), static_cast<long>(headerLength), bytes.data() + headerLength, static_cast<long>(bodyLength)};
    ogg_page_checksum_set(&page);
    return bytes;
}

// Writes the lowest byteCount bytes of the value, highest first: 0x10000 in 3 bytes becomes 01 00
// 00, by shifts of 16, 8 and 0.
void putBigEndian(std::uint8_t* at, std::uint32_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * (byteCount - 1 - i)));
}

TEST(TheoraDecoderTest, ReadsTheClipsFactsAndEveryFrameInOrder) {
    TheoraDecoder decoder(ByteArray(testclip::bytes()));
    EXPECT_EQ(decoder.width(), testclip::WIDTH);
    EXPECT_EQ(decoder.height(), testclip::HEIGHT);
    EXPECT_DOUBLE_EQ(decoder.framesPerSecond(), testclip::FRAMES_PER_SECOND);
    BitmapData picture(decoder.width(), decoder.height(), false, 0xFF000000);
    // One picture serves all frames, so its frame number is taken before the next call overwrites
    // it. In frame 3 the disc covers about x = 12 to 27, which gives the centre 20 and (20 - 8) /
    // 4 = 3.
    std::vector<int> shown;
    while (decoder.decodeFrame(picture)) shown.push_back(testclip::shownFrame(picture));
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // The end is lasting: a further call returns false again and neither throws nor starts over.
    EXPECT_FALSE(decoder.decodeFrame(picture));
    // The background keeps its colour: dark blue, opaque.
    const std::uint32_t background = picture.getPixel32(2, 2);
    EXPECT_EQ(background >> 24, 0xFFu);
    // Theora is lossy and stores colours as luma and chroma, so each channel is allowed to stray
    // by 12.
    EXPECT_NEAR(int(background >> 16 & 0xFF), 20, 12);
    EXPECT_NEAR(int(background >> 8 & 0xFF), 40, 12);
    EXPECT_NEAR(int(background & 0xFF), 120, 12);
}

TEST(TheoraDecoderTest, BytesThatHoldNoTheoraVideoAreRefused) {
    const Bytes clip = testclip::bytes();
    const std::string notTheora = "Video data is not Ogg Theora.";
    struct Case {
        const char* what;
        Bytes bytes;
        std::string message;
    };
    const std::vector<Case> cases{
        {"nothing", {}, notTheora},
        {"text", Bytes{'n', 'o', ' ', 'v', 'i', 'd', 'e', 'o'}, notTheora},
        {"the first page only", Bytes(clip.begin(), clip.begin() + 58), notTheora},
        {"the headers cut short", Bytes(clip.begin(), clip.begin() + 400), notTheora},
        {"pages of another stream only", withIdentificationHeader([](std::uint8_t* header) { header[0] = 0x01; }), notTheora},
        {"another codec's name", withIdentificationHeader([](std::uint8_t* header) { header[1] = 'T'; }), notTheora},
        {"pictures too large",
         withIdentificationHeader([](std::uint8_t* header) {
             // Frame and picture grow together: 0x1000 macro blocks of 16 pixels are 0x10000
             // pixels, so the picture still fits its frame and the size limit alone is at stake.
             putBigEndian(header + 10, 0x1000, 2);  // frame width and height in macro blocks
             putBigEndian(header + 12, 0x1000, 2);
             putBigEndian(header + 14, 0x10000, 3);  // picture width and height
             putBigEndian(header + 17, 0x10000, 3);
         }),
         "Video pictures must be 1 to 4096 pixels a side."},
        {"a reserved pixel format", withIdentificationHeader([](std::uint8_t* header) {
             // Bits 3 and 4 of the header's last byte hold the pixel format. Clearing both and
             // setting bit 3 gives format 1, which Theora reserves; the other bits stay as they
             // were.
             header[41] = static_cast<std::uint8_t>((header[41] & ~0x18) | 0x08);
         }),
         notTheora},
        {"no frame rate", withIdentificationHeader([](std::uint8_t* header) { putBigEndian(header + 22, 0, 4); }), notTheora},
    };
    for (const Case& c : cases) {
        // A constructor that returns is a failure. An exception of another type is not caught here
        // and fails the test too.
        try {
            TheoraDecoder decoder{ByteArray(c.bytes)};
            ADD_FAILURE() << c.what << " was read";
        } catch (const FormatError& error) {
            EXPECT_EQ(error.what(), c.message) << c.what;
        }
    }
}

// Where each Ogg page of the bytes begins.
std::vector<std::size_t> pageStarts(const Bytes& bytes) {
    std::vector<std::size_t> starts;
    // Stops when fewer than 27 bytes, the fixed part of a page header, remain. The bytes must be
    // intact pages, as the segment table is read without a further check of the length.
    for (std::size_t at = 0; at + 27 <= bytes.size();) {
        starts.push_back(at);
        std::size_t length = 27 + bytes[at + 26];
        for (std::size_t segment = 0; segment < bytes[at + 26]; ++segment) length += bytes[at + 27 + segment];
        at += length;
    }
    return starts;
}

TEST(TheoraDecoderTest, AStreamCutShortEndsAfterTheFramesItHolds) {
    const Bytes clip = testclip::bytes();
    const std::vector<std::size_t> pages = pageStarts(clip);
    ASSERT_EQ(pages.size(), 2u + testclip::FRAMES);  // two pages of headers, then one page per frame
    struct Case {
        const char* what;
        std::size_t length;
        int frames;
    };
    // Pages 0 and 1 are headers, so page 2 + n holds frame n. A cut 10 bytes into page 6 damages
    // frame 4 and leaves pages 2 to 5, four whole frames.
    const Case cases[] = {
        {"the headers only", pages[2], 0},
        {"inside the fifth frame's page", pages[6] + 10, 4},
        {"inside the last frame's page", clip.size() - 1, testclip::FRAMES - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TheoraDecoder decoder{ByteArray(Bytes(clip.begin(), clip.begin() + static_cast<long>(c.length)))};
        BitmapData picture(decoder.width(), decoder.height(), false);
        std::vector<int> shown;
        while (decoder.decodeFrame(picture)) shown.push_back(testclip::shownFrame(picture));
        std::vector<int> expected;
        for (int frame = 0; frame < c.frames; ++frame) expected.push_back(frame);
        EXPECT_EQ(shown, expected);
    }
}

TEST(TheoraDecoderTest, APictureOfAnotherSizeIsRefused) {
    TheoraDecoder decoder(ByteArray(testclip::bytes()));
    // Only the width differs, 32 instead of 64, so one wrong side is enough for the refusal.
    BitmapData wrongSize(decoder.width() / 2, decoder.height(), false);
    EXPECT_THROW(decoder.decodeFrame(wrongSize), ArgumentError);
}

TEST(TheoraDecoderTest, DecodingMarksThePictureChanged) {
    TheoraDecoder decoder(ByteArray(testclip::bytes()));
    BitmapData picture(decoder.width(), decoder.height(), false);
    // Read after the picture is built, so that only the decoding can account for the growth.
    const std::uint64_t before = picture.version();
    ASSERT_TRUE(decoder.decodeFrame(picture));
    EXPECT_GT(picture.version(), before);
}

}  // namespace
}  // namespace runtime
