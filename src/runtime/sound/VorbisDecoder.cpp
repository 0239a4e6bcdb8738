/*
 * Feeds vorbisfile from memory and turns its answers into a SoundFormat and 16-bit samples.
 * OpenStream opens the stream over a MemoryCursor and checks it in its constructor; readFormat()
 * just takes the format from it, while decode() pulls blocks until the stream ends. The bytes are
 * referenced, not copied, so they must outlive the OpenStream.
 */
#include "runtime/sound/VorbisDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

#include "runtime/core/Errors.h"

namespace runtime {

namespace {

// vorbisfile reads through these callbacks from a cursor over the bytes, so nothing touches the disk.
struct MemoryCursor {
    const ByteArray& bytes;
    std::size_t position = 0;
};

std::size_t readFromMemory(void* destination, std::size_t size, std::size_t count, void* source) {
    auto& cursor = *static_cast<MemoryCursor*>(source);
    if (size == 0) return 0;
    // Like fread, this hands over whole items and returns their count: with 10 bytes left, size 4
    // and count 5, it copies 2 items, 8 bytes.
    std::size_t wanted = std::min(count, (cursor.bytes.length() - cursor.position) / size);
    if (wanted == 0) return 0;
    std::memcpy(destination, cursor.bytes.data() + cursor.position, wanted * size);
    cursor.position += wanted * size;
    return wanted;
}

int seekInMemory(void* source, ogg_int64_t offset, int origin) {
    auto& cursor = *static_cast<MemoryCursor*>(source);
    ogg_int64_t base = origin == SEEK_SET ? 0
                       : origin == SEEK_CUR ? static_cast<ogg_int64_t>(cursor.position)
                                            : static_cast<ogg_int64_t>(cursor.bytes.length());
    ogg_int64_t target = base + offset;
    // The end itself is a valid position, needed for finding the length. A target outside the
    // bytes leaves the cursor where it was.
    if (target < 0 || target > static_cast<ogg_int64_t>(cursor.bytes.length())) return -1;
    cursor.position = static_cast<std::size_t>(target);
    return 0;
}

long tellInMemory(void* source) { return static_cast<long>(static_cast<MemoryCursor*>(source)->position); }

// One opened stream; closes itself.
class OpenStream {
public:
    explicit OpenStream(const ByteArray& bytes) : cursor_{bytes} {
        // There is no close callback because the bytes belong to the caller.
        ov_callbacks callbacks{readFromMemory, seekInMemory, nullptr, tellInMemory};
        if (ov_open_callbacks(&cursor_, &file_, nullptr, 0, callbacks) != 0) {
            throw FormatError("Sound data is not Ogg Vorbis.");
        }
        const vorbis_info* info = ov_info(&file_, -1);
        double seconds = ov_time_total(&file_, -1);
        if (info == nullptr || info->channels < 1 || seconds < 0) {
            // The destructor does not run when the constructor throws, so the opened file is
            // cleared here.
            ov_clear(&file_);
            throw FormatError("Sound data is not Ogg Vorbis.");
        }
        format_ = SoundFormat{static_cast<int>(info->rate), info->channels, seconds * 1000};
    }
    // file_ holds the address of cursor_, so a copy would read through the other object's cursor.
    OpenStream(const OpenStream&) = delete;
    OpenStream& operator=(const OpenStream&) = delete;
    ~OpenStream() { ov_clear(&file_); }

    const SoundFormat& format() const { return format_; }
    OggVorbis_File& file() { return file_; }

private:
    MemoryCursor cursor_;
    OggVorbis_File file_{};
    SoundFormat format_;
};

}  // namespace

// The format is copied out before the temporary stream closes.
SoundFormat VorbisDecoder::readFormat(const ByteArray& bytes) { return OpenStream(bytes).format(); }

DecodedSound VorbisDecoder::decode(const ByteArray& bytes) {
    OpenStream stream(bytes);
    DecodedSound sound{stream.format(), {}};
    ogg_int64_t frames = ov_pcm_total(&stream.file(), -1);
    // A frame has one sample per channel, so 44100 stereo frames reserve 88200 samples. A negative
    // total just skips the reservation.
    if (frames > 0) sound.samples.reserve(static_cast<std::size_t>(frames) * static_cast<std::size_t>(sound.format.channels));
    constexpr int BIG_ENDIAN_OUTPUT = std::endian::native == std::endian::big ? 1 : 0;
    char buffer[16384];
    for (;;) {
        int section = 0;
        // The arguments 2 and 1 ask for signed 16-bit samples. The result counts bytes and may be
        // less than the buffer holds: 4096 bytes are 2048 samples.
        long read = ov_read(&stream.file(), buffer, sizeof buffer, BIG_ENDIAN_OUTPUT, 2, 1, &section);
        if (read == OV_HOLE) continue;  // a gap in the data; decoding goes on after it
        if (read < 0) throw FormatError("Sound data is damaged.");
        if (read == 0) break;
        std::size_t count = static_cast<std::size_t>(read) / sizeof(std::int16_t);
        std::size_t start = sound.samples.size();
        sound.samples.resize(start + count);
        std::memcpy(sound.samples.data() + start, buffer, count * sizeof(std::int16_t));
    }
    return sound;
}

}  // namespace runtime
