/*
 * Encodes float samples as a mono 16-bit PCM WAVE file: a 44-byte RIFF header followed by one
 * sample per input value. Fields are copied as raw memory, which is why native byte order must be
 * little-endian.
 */
#include "tools/skingen/WaveFile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace SkinGen {

namespace {

static_assert(std::endian::native == std::endian::little);

constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;

template <typename T>
void AppendWaveField(QByteArray& bytes, T value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

} // namespace

QByteArray EncodeWave(const std::vector<float>& samples, int sampleRate) {
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    const std::uint16_t blockAlign = kChannels * kBitsPerSample / 8;
    QByteArray bytes;
    bytes.append("RIFF");
    AppendWaveField<std::uint32_t>(bytes, 36 + dataSize); // what follows this field
    bytes.append("WAVE");
    bytes.append("fmt ");
    AppendWaveField<std::uint32_t>(bytes, 16);
    AppendWaveField(bytes, kPcmFormat);
    AppendWaveField(bytes, kChannels);
    AppendWaveField<std::uint32_t>(bytes, static_cast<std::uint32_t>(sampleRate));
    // Byte rate: samples per second times the two bytes of one block.
    AppendWaveField<std::uint32_t>(bytes, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    AppendWaveField(bytes, blockAlign);
    AppendWaveField(bytes, kBitsPerSample);
    bytes.append("data");
    AppendWaveField(bytes, dataSize);
    for (float sample : samples) {
        const float clipped = std::clamp(sample, -1.0f, 1.0f);
        // Clamps to [-1, 1] and scales by 32767, so -1 becomes -32767 and 0.5 rounds to 16384.
        AppendWaveField(bytes, static_cast<std::int16_t>(std::lround(clipped * 32767.0f)));
    }
    return bytes;
}

} // namespace SkinGen
